#ifndef HLDATAVIEWWINDOWSLISTCONFIGWIDGET_H
#define HLDATAVIEWWINDOWSLISTCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewitemslistconfigwidget.h"

class HLConfigDataview;
class HLConfigDataviewWindow;
class HLDataviewWindowsModel;

// The windows of a data view: one row per window, titled by the window, with add, remove, move up and move down
// (a tool bar below the table and the table's context menu, only when editing is enabled). Selecting a row makes
// that window current for the rest of the page. Every change is an operation; with editing disabled the titles are
// read-only too. The shortcuts act only while the focus is in this list. GUI thread only.
class HLDataviewWindowsListConfigWidget : public HLDataviewItemsListConfigWidget
{
    Q_OBJECT
public:
    explicit HLDataviewWindowsListConfigWidget(QWidget *parent = nullptr);
    ~HLDataviewWindowsListConfigWidget() override;

    // Called once: binds the data view (not owned) and selects its first window.
    void init(HLConfigDataview *dataview, bool editEnabled);

    HLConfigDataviewWindow *currentWindow() const;
    void selectRow(int row);
    // Nothing for a window not listed.
    void selectWindow(HLConfigDataviewWindow *window);

    HLDataviewWindowsModel *model() const;
    QAction *addWindowAction() const { return addItemAction(); }
    QAction *removeWindowAction() const { return removeItemAction(); }

    void retranslateUi() override;

signals:
    void currentWindowChanged(HLConfigDataviewWindow *window);

public slots:
    void addWindow() { addItem(); }
    void removeWindow() { removeItem(); }
    void actionMoveWindowUp() { moveItemUp(); }
    void actionMoveWindowDown() { moveItemDown(); }

protected:
    QObject *currentItem() const override;
    int itemRow(QObject *item) const override;
    void announce(QObject *item) override;
    void setModelReadOnly(bool readOnly) override;
    bool canAdd() const override;
    HLConfigModificationOp *makeAddOp(int position) const override;
    HLConfigModificationOp *makeRemoveOp(QObject *item) const override;
    HLConfigModificationOp *makeMoveOp(QObject *item, int row) const override;

private:
    // model is owned by the list.
    HLDataviewWindowsListConfigWidget(QWidget *parent, HLDataviewWindowsModel *model);
};

#endif // HLDATAVIEWWINDOWSLISTCONFIGWIDGET_H

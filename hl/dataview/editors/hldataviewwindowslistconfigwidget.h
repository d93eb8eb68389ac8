#ifndef HLDATAVIEWWINDOWSLISTCONFIGWIDGET_H
#define HLDATAVIEWWINDOWSLISTCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewitemslistconfigwidget.h"
#include "hl/dataview/editors/hldataviewwindowops.h"
#include "hl/dataview/editors/hldataviewwindowsmodel.h"

class HLConfigDataview;
class HLConfigDataviewWindow;

// The windows of a data view: one row per window, titled by the window, with add, remove, move up and move down
// (a tool bar below the table and the table's context menu, only when editing is enabled). Selecting a row makes
// that window current for the rest of the page. Every change is an operation; with editing disabled the titles are
// read-only too. The shortcuts act only while the focus is in this list. GUI thread only.
class HLDataviewWindowsListConfigWidget : public HLDataviewItemsListOf<HLConfigDataviewWindow, HLDataviewWindowsModel,
                                                                       HLDataviewOpWindowRemove, HLDataviewOpWindowMove>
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
    void announce(QObject *item) override;
    bool canAdd() const override;
    HLConfigModificationOp *makeAddOp(int position) const override;
};

#endif // HLDATAVIEWWINDOWSLISTCONFIGWIDGET_H

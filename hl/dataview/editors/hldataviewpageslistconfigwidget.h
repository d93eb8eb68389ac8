#ifndef HLDATAVIEWPAGESLISTCONFIGWIDGET_H
#define HLDATAVIEWPAGESLISTCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewitemslistconfigwidget.h"

class HLConfigDataview;
class HLConfigDataviewPage;
class HLConfigDataviewWindow;
class HLDataviewPagesModel;

// The pages of the current window, built like the windows list: one row per page with add, remove, move up and
// move down while editing is enabled; a window always keeps one page. Showing a window selects its first page.
// Every change is an operation; with editing disabled the titles are read-only too. The shortcuts act only while
// the focus is in this list. GUI thread only.
class HLDataviewPagesListConfigWidget : public HLDataviewItemsListConfigWidget
{
    Q_OBJECT
public:
    explicit HLDataviewPagesListConfigWidget(QWidget *parent = nullptr);
    ~HLDataviewPagesListConfigWidget() override;

    // Called once; the window shown comes through setWindow.
    void init(HLConfigDataview *dataview, bool editEnabled);

    HLConfigDataviewWindow *window() const;
    HLConfigDataviewPage *currentPage() const;

    HLDataviewPagesModel *model() const;
    QAction *addPageAction() const { return addItemAction(); }
    QAction *removePageAction() const { return removeItemAction(); }

    void retranslateUi() override;

signals:
    void currentPageChanged(HLConfigDataviewPage *page);

public slots:
    // Not owned; null shows nothing.
    void setWindow(HLConfigDataviewWindow *window);
    // Selects the row and focuses the table; nothing outside the rows.
    void selectPage(int row);
    // Nothing for a page of another window.
    void selectPage(HLConfigDataviewPage *page);
    void addPage() { addItem(); }
    void removePage() { removeItem(); }
    void movePageUp() { moveItemUp(); }
    void movePageDown() { moveItemDown(); }
    void updateTitle();
    void onWindowRemoved(HLConfigDataviewWindow *window);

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
    HLDataviewPagesListConfigWidget(QWidget *parent, HLDataviewPagesModel *model);
};

#endif // HLDATAVIEWPAGESLISTCONFIGWIDGET_H

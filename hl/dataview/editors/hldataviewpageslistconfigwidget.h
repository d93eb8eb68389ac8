#ifndef HLDATAVIEWPAGESLISTCONFIGWIDGET_H
#define HLDATAVIEWPAGESLISTCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewitemslistconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageops.h"
#include "hl/dataview/editors/hldataviewpagesmodel.h"

class HLConfigDataview;
class HLConfigDataviewPage;
class HLConfigDataviewWindow;

// The pages of the current window, built like the windows list: one row per page with add, remove, move up and
// move down while editing is enabled; a window always keeps one page. Showing a window selects its first page.
// Every change is an operation; with editing disabled the titles are read-only too. The shortcuts act only while
// the focus is in this list. GUI thread only.
class HLDataviewPagesListConfigWidget : public HLDataviewItemsListOf<HLConfigDataviewPage, HLDataviewPagesModel,
                                                                     HLDataviewOpPageRemove, HLDataviewOpPageMove>
{
    Q_OBJECT
public:
    explicit HLDataviewPagesListConfigWidget(QWidget *parent = nullptr);
    ~HLDataviewPagesListConfigWidget() override;

    // Called once; the window shown comes through setWindow.
    void init(HLConfigDataview *dataview, bool editEnabled);

    HLConfigDataviewWindow *window() const;
    HLConfigDataviewPage *currentPage() const;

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
    void announce(QObject *item) override;
    bool canAdd() const override;
    HLConfigModificationOp *makeAddOp(int position) const override;
};

#endif // HLDATAVIEWPAGESLISTCONFIGWIDGET_H

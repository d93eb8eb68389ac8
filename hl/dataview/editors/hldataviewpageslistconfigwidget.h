#ifndef HLDATAVIEWPAGESLISTCONFIGWIDGET_H
#define HLDATAVIEWPAGESLISTCONFIGWIDGET_H

#include "hl/widgets/hlbasewidget.h"

#include <QPointer>

class HLConfigDataview;
class HLConfigDataviewPage;
class HLConfigDataviewWindow;
class HLDataviewPagesModel;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class TableParamsView;

// The pages of the current window, built like the windows list: one row per page with add, remove, move up and
// move down while editing is enabled; a window always keeps one page. Showing a window selects its first page.
// Every change is an operation; with editing disabled the titles are read-only too. The shortcuts act only while
// the focus is in this list. GUI thread only.
class HLDataviewPagesListConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDataviewPagesListConfigWidget(QWidget *parent = nullptr);
    ~HLDataviewPagesListConfigWidget() override;

    // Called once; the window shown comes through setWindow.
    void init(HLConfigDataview *dataview, bool editEnabled);

    HLConfigDataviewWindow *window() const;
    HLConfigDataviewPage *currentPage() const;
    // The row of the first selected index, -1 when none.
    int selectedRow() const;

    HLDataviewPagesModel *model() const { return m_model; }
    TableParamsView *view() const { return m_view; }
    QGroupBox *groupBox() const { return m_groupBox; }
    // Null while editing is disabled.
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    QAction *addPageAction() const { return m_actionAdd; }
    QAction *removePageAction() const { return m_actionRemove; }
    QAction *moveUpAction() const { return m_actionUp; }
    QAction *moveDownAction() const { return m_actionDown; }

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
    void selectionChanged();
    void updateActionsState();
    void addPage();
    void removePage();
    void movePageUp();
    void movePageDown();
    void updateTitle();
    void onWindowRemoved(HLConfigDataviewWindow *window);

private:
    // After rows went or the model was reset: a selection cleared without a signal is announced too.
    void onRowsGone();

    HLDataviewPagesModel *m_model;
    bool m_editEnabled = false;
    QPointer<HLConfigDataviewPage> m_announced;
    HLSideToolBarCtl *m_toolBar = nullptr;
    QAction *m_actionAdd;
    QAction *m_actionRemove;
    QAction *m_actionUp;
    QAction *m_actionDown;
    QGroupBox *m_groupBox;
    TableParamsView *m_view;
};

#endif // HLDATAVIEWPAGESLISTCONFIGWIDGET_H

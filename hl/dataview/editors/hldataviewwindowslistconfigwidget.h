#ifndef HLDATAVIEWWINDOWSLISTCONFIGWIDGET_H
#define HLDATAVIEWWINDOWSLISTCONFIGWIDGET_H

#include "hl/widgets/hlbasewidget.h"

#include <QPointer>

class HLConfigDataview;
class HLConfigDataviewWindow;
class HLDataviewWindowsModel;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class QItemSelection;
class TableParamsView;

// The windows of a data view: one row per window, titled by the window, with add, remove, move up and move down
// (a tool bar below the table and the table's context menu, only when editing is enabled). Selecting a row makes
// that window current for the rest of the page. Every change is an operation; with editing disabled the titles are
// read-only too. The shortcuts act only while the focus is in this list. GUI thread only.
class HLDataviewWindowsListConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLDataviewWindowsListConfigWidget(QWidget *parent = nullptr);
    ~HLDataviewWindowsListConfigWidget() override;

    // Called once: binds the data view (not owned) and selects its first window.
    void init(HLConfigDataview *dataview, bool editEnabled);

    HLConfigDataviewWindow *currentWindow() const;
    // The row of the first selected index, -1 when none.
    int selectedRow() const;
    void selectRow(int row);
    // Nothing for a window not listed.
    void selectWindow(HLConfigDataviewWindow *window);

    HLDataviewWindowsModel *model() const { return m_model; }
    TableParamsView *view() const { return m_view; }
    QGroupBox *groupBox() const { return m_groupBox; }
    // Null while editing is disabled.
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    QAction *addWindowAction() const { return m_actionAdd; }
    QAction *removeWindowAction() const { return m_actionRemove; }
    QAction *moveUpAction() const { return m_actionUp; }
    QAction *moveDownAction() const { return m_actionDown; }

    void retranslateUi() override;

signals:
    void currentWindowChanged(HLConfigDataviewWindow *window);

public slots:
    void selectionChanged();
    void updateActionsState();
    void addWindow();
    void removeWindow();
    void actionMoveWindowUp();
    void actionMoveWindowDown();

private:
    // After rows went or the model was reset: a selection cleared without a signal is announced too.
    void onRowsGone();

    HLDataviewWindowsModel *m_model;
    bool m_editEnabled = false;
    QPointer<HLConfigDataviewWindow> m_announced;
    HLSideToolBarCtl *m_toolBar = nullptr;
    QAction *m_actionRemove;
    QAction *m_actionAdd;
    QAction *m_actionUp;
    QAction *m_actionDown;
    QGroupBox *m_groupBox;
    TableParamsView *m_view;
};

#endif // HLDATAVIEWWINDOWSLISTCONFIGWIDGET_H

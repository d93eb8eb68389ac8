#ifndef ACQLOGPANEL_H
#define ACQLOGPANEL_H

#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QWidget>

class QAction;
class QActionGroup;
class QGroupBox;
class QMenu;
class QTableView;
class TableCopyAction;

namespace Acq {

class LogModel;

// Viewer of the log: a table of the messages with a level filter, copy and clear.
class LogPanel : public QWidget
{
    Q_OBJECT
public:
    // Creates its own model, fed by the process-wide log.
    explicit LogPanel(QWidget *parent = nullptr);

    LogModel *model() const { return m_model; }
    QTableView *tableView() const { return m_table; }
    // One action per level, in the log's level order; each carries its level number as data.
    const QList<QAction *> &levelActions() const { return m_levelActions; }
    QAction *clearAction() const { return m_clearAct; }
    QAction *selectAllAction() const { return m_selectAllAct; }
    QAction *resizeRowsAction() const { return m_resizeRowsAct; }
    TableCopyAction *copyAction() const { return m_copyAct; }

public slots:
    void clear();
    void resizeRows();
    void showContextMenu(QPoint point);
    void lvlActTriggered(QAction *act);
    void retranslateUi();
    void checkScroll();
    void onInserted(const QModelIndex &parent, int first, int last);

protected:
    void changeEvent(QEvent *event) override;

private:
    LogModel *m_model;
    QTableView *m_table;
    QGroupBox *m_levelBox;
    QActionGroup *m_levelGroup;
    QList<QAction *> m_levelActions;
    QAction *m_clearAct;
    QAction *m_selectAllAct;
    QAction *m_resizeRowsAct;
    TableCopyAction *m_copyAct;
    QMenu *m_contextMenu;
    QMetaObject::Connection m_scrollConnection;
};

} // namespace Acq

#endif // ACQLOGPANEL_H

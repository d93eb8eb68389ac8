/*
 * Declares a helper, parented to its table view, whose slots match the model's row signals.
 */
#ifndef TABLEROWCHANGESELECTOR_H
#define TABLEROWCHANGESELECTOR_H

#include <QModelIndex>
#include <QObject>

class QTableView;

// Keeps a sensible row selected while rows come and go.
class TableRowChangeSelector : public QObject
{
    Q_OBJECT
public:
    // The view needs its model by now, since the connections are made here and not renewed.
    explicit TableRowChangeSelector(QTableView *view);

public slots:
    void onRowInserted(const QModelIndex &parent, int first, int last);
    void onRowRemoved(const QModelIndex &parent, int first, int last);
    // For a move downwards, row still counts the rows being moved.
    void onRowMoved(const QModelIndex &parent, int start, int end, const QModelIndex &destination, int row);
    void onReset();
    void selectRow(int row);

private:
    QTableView *m_view;
};

#endif // TABLEROWCHANGESELECTOR_H

#ifndef TABLEPARAMSVIEW_H
#define TABLEPARAMSVIEW_H

#include <QTableView>

class QSettings;
class TableHeightUpdater;
class TableParamsModelIface;
class TableParamsViewUpdater;

// A table view bound to a parameter table model, with optional companions for copying, height, auto
// scroll and row selection (each a child of the view).
class TableParamsView : public QTableView
{
    Q_OBJECT
public:
    explicit TableParamsView(QWidget *parent = nullptr);

    // Called once per view; model null: the interface's own model.
    void setParamsModel(TableParamsModelIface *iface, QAbstractItemModel *model = nullptr);
    TableParamsViewUpdater *updater() const { return m_updater; }
    TableHeightUpdater *heightUpdater() const { return m_heightUpdater; }

    void addCopyAction();
    // A table's look: alternate row colours, the last column stretched, no row header.
    void setTableLook();
    // A list's look: a table's, one row selected at a time and no column header either.
    void setListLook();
    void enableAutoScroll();
    void enableRowChangeSelect();
    void enableHeightUpdate(int flags);
    void updateHeight();
    void restoreState(QSettings *settings, const QString &prefix);
    void saveState(QSettings *settings, const QString &prefix);
    int selectedRow() const;
    void setReadOnly(bool readOnly);
    // Every column but stretchColumn as wide as its contents, stretchColumn taking the rest (down to the header's
    // minimum section size). Kept over a restored state; call after setParamsModel.
    void fitColumnsToContents(int stretchColumn);

public slots:
    void updateIndex(const QModelIndex &index);

private:
    TableParamsViewUpdater *m_updater = nullptr;
    TableHeightUpdater *m_heightUpdater = nullptr;
    int m_stretchColumn = -1;
};

#endif // TABLEPARAMSVIEW_H

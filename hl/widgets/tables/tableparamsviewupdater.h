#ifndef TABLEPARAMSVIEWUPDATER_H
#define TABLEPARAMSVIEWUPDATER_H

#include <QModelIndex>
#include <QObject>

class QAbstractItemModel;
class QSettings;
class QTableView;
class TableParamsModelIface;

// Binds a view to a parameter table model: column delegates and widths, the copy action, header layout.
class TableParamsViewUpdater : public QObject
{
    Q_OBJECT
public:
    TableParamsViewUpdater(QTableView *view, TableParamsModelIface *iface, QAbstractItemModel *model = nullptr);

    void addCopyAction();
    // last < 0: up to the last column.
    void updateColumns(int first, int last);
    void restoreState(QSettings *settings, const QString &prefix);
    void saveState(QSettings *settings, const QString &prefix);

signals:
    void languageChanged();

public slots:
    void onParamsInserted(const QModelIndex &parent, int first, int last);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *m_view;
    TableParamsModelIface *m_iface;
    QAbstractItemModel *m_model;
};

#endif // TABLEPARAMSVIEWUPDATER_H

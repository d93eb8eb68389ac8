#ifndef TABLEVIEWSETTINGS_H
#define TABLEVIEWSETTINGS_H

#include <QBrush>
#include <QObject>

class QHeaderView;
class QSettings;

// The shared cell brushes of the parameter tables and the persistence of a table header's layout.
class TableViewSettings : public QObject
{
    Q_OBJECT
public:
    // The one instance, created on first use in the GUI thread.
    static TableViewSettings *instance();

    // The background of a cell whose column does not apply to its row.
    const QBrush &lightGrayBrush() const { return m_lightGray; }
    // Error marks of the editors.
    const QBrush &redBrush() const { return m_red; }
    // From the application palette on each call.
    static QBrush inactiveWindowBrush();
    static QBrush disabledWindowBrush();

    // The layout is kept per column count under prefix + "ColumnsState" + count; prefix + "ColumnsState"
    // holds the one saved last and prefix + "ColumnCnt" its count. Both work in the group the caller opened.
    static void saveHeaderState(const QHeaderView *header, QSettings *settings, const QString &prefix);
    static void restoreHeaderState(QHeaderView *header, QSettings *settings, const QString &prefix);

private:
    TableViewSettings();

    QBrush m_lightGray;
    QBrush m_red;
};

#endif // TABLEVIEWSETTINGS_H

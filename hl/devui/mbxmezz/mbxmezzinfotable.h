#ifndef MBXMEZZINFOTABLE_H
#define MBXMEZZINFOTABLE_H

#include <QStringList>
#include <QVector>

class HLDeviceStdInfoWidget;
class QTableWidget;

// The table of installed mezzanines on a carrier's information widget, below its label: one row per slot, not
// editable, its height at its rows; a row without a mezzanine is greyed.
namespace MBXMezzInfoTable {

struct Row
{
    QStringList cells;
    bool present;
};

// Inserts the label, then the table, into the widget; the table.
QTableWidget *add(HLDeviceStdInfoWidget *widget, const QString &label, const QStringList &headers,
                  const QVector<Row> &rows);

} // namespace MBXMezzInfoTable

#endif // MBXMEZZINFOTABLE_H

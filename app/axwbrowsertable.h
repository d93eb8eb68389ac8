#ifndef AXWBROWSERTABLE_H
#define AXWBROWSERTABLE_H

#include <QDateTime>
#include <QString>

class TableParamsView;

// What the scripts and experiments browsers share about their tables.
namespace AXWBrowserTable {
// Alternating rows, one whole row selected at a time, the last column stretched, no row header.
void setup(TableParamsView *table);
// The table's copy action (after the model is set).
void addCopyAction(TableParamsView *table);
// A stored time as local "HH:mm dd.MM.yyyy"; empty for an unset time.
QString timeText(const QDateTime &time);
} // namespace AXWBrowserTable

#endif // AXWBROWSERTABLE_H

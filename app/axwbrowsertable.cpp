/*
 * Gives browser tables a common look, a copy action limited to the focused table, and local time
 * text.
 */
#include "app/axwbrowsertable.h"

#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QHeaderView>

void AXWBrowserTable::setup(TableParamsView *table)
{
    table->setAlternatingRowColors(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
}

void AXWBrowserTable::addCopyAction(TableParamsView *table)
{
    table->addCopyAction();
    // Two browsers share a dialog: Ctrl+C copies from the one that has the focus.
    for (QAction *action : table->actions()) {
        // The default context covers the whole window, where two actions with the same shortcut
        // are ambiguous and Qt triggers neither. The action must already be added, or this loop
        // finds nothing.
        if (action->shortcut() == QKeySequence(QKeySequence::Copy))
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
}

QString AXWBrowserTable::timeText(const QDateTime &time)
{
    return time.toLocalTime().toString(HLConfigStdAbsDateTimeFormats::minutesTimeDate().dateTimeFormat());
}

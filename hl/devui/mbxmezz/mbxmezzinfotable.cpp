/*
 * Builds a table from ready-made text rows and inserts it, after its caption, into an information
 * widget. Cells are filled before the columns are sized, since the widths come from their
 * contents.
 */
#include "hl/devui/mbxmezz/mbxmezzinfotable.h"

#include "hl/devui/hldevicestdinfowidget.h"
#include "hl/edit/tableviewsettings.h"
#include "hl/widgets/tables/tableheightupdater.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

QTableWidget *MBXMezzInfoTable::add(HLDeviceStdInfoWidget *widget, const QString &label, const QStringList &headers,
                                    const QVector<Row> &rows)
{
    widget->insertExtraWidget(new QLabel(label, widget), 0);
    auto *table = new QTableWidget(rows.size(), headers.size(), widget);
    table->setObjectName(QStringLiteral("mezzaninesTable"));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < headers.size(); ++c) {
            // For a row with fewer cells than headers, value() gives an empty string, so the
            // missing cells still get an item and with it the grey background of an absent
            // mezzanine.
            auto *item = new QTableWidgetItem(rows[r].cells.value(c));
            if (!rows[r].present)
                item->setBackground(TableViewSettings::disabledWindowBrush());
            table->setItem(r, c, item);
        }
    }
    widget->insertExtraWidget(table, 20);
    table->resizeColumnsToContents();
    new TableHeightUpdater(table, TableHeightUpdater::FixMinimumHeight);
    return table;
}

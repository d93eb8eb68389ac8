/*
 * Copies a table's selected cells to the clipboard as plain text. Triggering the action runs
 * copy(), which leaves the clipboard untouched when nothing is selected. The text comes from
 * selectedText(), which leaves out hidden rows and columns.
 */
#include "hl/widgets/tables/tablecopyaction.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

TableCopyAction::TableCopyAction(QTableView *view)
    : QAction(view)
    , m_view(view)
{
    setShortcut(QKeySequence::Copy);
    setShortcutContext(Qt::WidgetShortcut);
    retranslate();
    connect(this, &QAction::triggered, this, &TableCopyAction::copy);
}

void TableCopyAction::retranslate()
{
    setText(tr("&Copy"));
    setStatusTip(tr("Copy selected text"));
}

QString TableCopyAction::selectedText() const
{
    const QItemSelectionModel *selection = m_view->selectionModel();
    if (!selection)
        return QString();
    QModelIndexList indexes = selection->selectedIndexes();
    // selectedIndexes() promises no order, while the separators below rely on a row's cells
    // standing together from left to right.
    std::sort(indexes.begin(), indexes.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });

    QString text;
    int lastRow = -1;
    bool first = true;
    for (const QModelIndex &index : qAsConst(indexes)) {
        if (m_view->isRowHidden(index.row()) || m_view->isColumnHidden(index.column()))
            continue;
        // Cells a and b in row 0 and c in row 1 give a, tab, b, line feed, c. Skipped cells add no
        // separator.
        if (!first)
            text += index.row() == lastRow ? QLatin1Char('\t') : QLatin1Char('\n');
        text += index.data(Qt::DisplayRole).toString();
        lastRow = index.row();
        first = false;
    }
    return text;
}

void TableCopyAction::copy()
{
    const QItemSelectionModel *selection = m_view->selectionModel();
    if (!selection || !selection->hasSelection())
        return;
    QApplication::clipboard()->setText(selectedText(), QClipboard::Clipboard);
}

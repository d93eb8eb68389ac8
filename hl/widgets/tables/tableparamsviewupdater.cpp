/*
 * Binds a model to a table view and gives its columns the delegates and default widths that the
 * parameter interface supplies. The constructor covers the columns that exist, and columns
 * inserted later go through the same set-up. Header layout passes to and from the settings through
 * TableViewSettings. A language change seen on the view is sent on as a signal, which the copy
 * action uses to translate itself.
 */
#include "hl/widgets/tables/tableparamsviewupdater.h"

#include "hl/edit/tableparamsmodeliface.h"
#include "hl/edit/tableviewsettings.h"
#include "hl/widgets/tables/tablecopyaction.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

TableParamsViewUpdater::TableParamsViewUpdater(QTableView *view, TableParamsModelIface *iface, QAbstractItemModel *model)
    : QObject(view)
    , m_view(view)
    , m_iface(iface)
    , m_model(model ? model : iface->model())
{
    // The model comes before the widths, because the header cannot size a section it does not have
    // yet.
    m_view->setModel(m_model);
    updateColumns(0, -1);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &TableParamsViewUpdater::onParamsInserted);
    m_view->installEventFilter(this);
}

void TableParamsViewUpdater::addCopyAction()
{
    auto *action = new TableCopyAction(m_view);
    connect(this, &TableParamsViewUpdater::languageChanged, action, &TableCopyAction::retranslate);
    m_view->addAction(action);
}

void TableParamsViewUpdater::updateColumns(int first, int last)
{
    // With four columns -1 becomes 3; with none it stays -1 and the loop does not run.
    if (last < 0)
        last = m_model->columnCount() - 1;
    for (int column = first; column <= last; ++column) {
        if (QAbstractItemDelegate *delegate = m_iface->columnDelegate(column, m_view))
            m_view->setItemDelegateForColumn(column, delegate);
        // A default width never cuts the column's title (a translated one may be longer).
        const int width = m_iface->columnDefaultWidth(column);
        // A default of 60 under a title that needs 85 gives 85; a default of 0 or less leaves the
        // width as it is.
        if (width > 0)
            m_view->setColumnWidth(column, std::max(width, m_view->horizontalHeader()->sectionSizeHint(column)));
    }
}

void TableParamsViewUpdater::restoreState(QSettings *settings, const QString &prefix)
{
    TableViewSettings::restoreHeaderState(m_view->horizontalHeader(), settings, prefix);
}

void TableParamsViewUpdater::saveState(QSettings *settings, const QString &prefix)
{
    TableViewSettings::saveHeaderState(m_view->horizontalHeader(), settings, prefix);
}

void TableParamsViewUpdater::onParamsInserted(const QModelIndex &, int first, int last)
{
    updateColumns(first, last);
}

bool TableParamsViewUpdater::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only watched: the base call returns false, so the view still receives it.
    if (watched == m_view && event->type() == QEvent::LanguageChange)
        emit languageChanged();
    return QObject::eventFilter(watched, event);
}

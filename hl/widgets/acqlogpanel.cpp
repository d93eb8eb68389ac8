/*
 * Shows log messages in a table that keeps to its end while the user is there. A message goes from
 * the log to the model, whose row signals drive the panel: just before an insertion it decides
 * whether to follow, and afterwards it sizes the new rows. The level buttons only change the
 * model's filter level, and texts are set again on a language change.
 */
#include "hl/widgets/acqlogpanel.h"

#include "acq/core/acqlog.h"
#include "acq/core/acqlogmodel.h"
#include "hl/widgets/tables/tablecopyaction.h"

#include <QActionGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace Acq {

LogPanel::LogPanel(QWidget *parent)
    : QWidget(parent)
    , m_model(new LogModel(this))
    , m_table(new QTableView(this))
    , m_levelBox(new QGroupBox(this))
    , m_levelGroup(new QActionGroup(this))
    , m_clearAct(new QAction(this))
    , m_selectAllAct(new QAction(this))
    , m_resizeRowsAct(new QAction(this))
    , m_copyAct(new TableCopyAction(m_table))
    , m_contextMenu(new QMenu(this))
{
    m_table->setModel(m_model);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setWordWrap(true);
    // With this policy the table emits customContextMenuRequested, which showContextMenu answers.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->addAction(m_copyAct);

    auto *levelLayout = new QHBoxLayout(m_levelBox);
    const Log *log = Log::instance();
    const LogLevel::Number filter = m_model->logLevel().number;
    for (LogLevel::Number number : log->levelNumbers()) {
        auto *act = new QAction(m_levelGroup);
        act->setCheckable(true);
        // The number is the link back to the level: lvlActTriggered and retranslateUi both read
        // it, so the visible text plays no part.
        act->setData(int(number));
        act->setChecked(number == filter);
        m_levelActions.append(act);
        auto *button = new QToolButton(m_levelBox);
        button->setDefaultAction(act);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        levelLayout->addWidget(button);
    }
    levelLayout->addStretch();
    m_levelGroup->setExclusive(true);
    connect(m_levelGroup, &QActionGroup::triggered, this, &LogPanel::lvlActTriggered);

    m_contextMenu->addAction(m_copyAct);
    m_contextMenu->addAction(m_selectAllAct);
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(m_resizeRowsAct);
    m_contextMenu->addAction(m_clearAct);

    connect(m_clearAct, &QAction::triggered, this, &LogPanel::clear);
    connect(m_selectAllAct, &QAction::triggered, m_table, &QTableView::selectAll);
    connect(m_resizeRowsAct, &QAction::triggered, this, &LogPanel::resizeRows);
    connect(m_table, &QWidget::customContextMenuRequested, this, &LogPanel::showContextMenu);
    // The position must be tested before the rows arrive; once the range has grown, a bar that
    // stood at the end no longer does.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, &LogPanel::checkScroll);
    // Connected ahead of the scrollToBottom connection made in checkScroll, so new rows have their
    // final height before the table scrolls.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &LogPanel::onInserted);
    connect(log, &Log::message, m_model, &LogModel::addNewMessage);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_levelBox);
    layout->addWidget(m_table, 1);

    retranslateUi();
    // As long as the scroll range is empty, value and maximum are both 0, so the panel starts out
    // following.
    checkScroll();
}

void LogPanel::clear()
{
    m_model->clear();
}

void LogPanel::resizeRows()
{
    m_table->resizeRowsToContents();
    m_table->viewport()->update();
}

void LogPanel::showContextMenu(QPoint point)
{
    // A scroll area reports this point in viewport coordinates; mapping it through the table
    // itself would be off by the header's height.
    m_contextMenu->popup(m_table->viewport()->mapToGlobal(point));
}

void LogPanel::lvlActTriggered(QAction *act)
{
    if (!act)
        return;
    m_model->setLogLevel(Log::instance()->level(LogLevel::Number(act->data().toInt())));
}

void LogPanel::retranslateUi()
{
    setWindowTitle(tr("Log"));
    m_levelBox->setTitle(tr("Show log level"));
    m_clearAct->setText(tr("Clear"));
    m_selectAllAct->setText(tr("Select All"));
    m_resizeRowsAct->setText(tr("Recalculate rows size"));
    m_copyAct->retranslate();
    const Log *log = Log::instance();
    for (QAction *act : qAsConst(m_levelActions))
        act->setText(log->level(LogLevel::Number(act->data().toInt())).name);
}

void LogPanel::checkScroll()
{
    // At 40 of 40 the table follows the next message; at 25 of 40 the connection is dropped, so
    // reading older messages is not disturbed.
    const QScrollBar *bar = m_table->verticalScrollBar();
    const bool follow = bar->value() == bar->maximum();
    // The connection handle doubles as the "following" flag, which keeps repeated checks from
    // connecting twice.
    if (follow && !m_scrollConnection) {
        m_scrollConnection = connect(m_model, &QAbstractItemModel::rowsInserted, m_table, &QTableView::scrollToBottom);
    } else if (!follow && m_scrollConnection) {
        disconnect(m_scrollConnection);
        m_scrollConnection = QMetaObject::Connection();
    }
}

void LogPanel::onInserted(const QModelIndex &, int first, int last)
{
    for (int row = first; row <= last; ++row)
        m_table->resizeRowToContents(row);
}

void LogPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

} // namespace Acq

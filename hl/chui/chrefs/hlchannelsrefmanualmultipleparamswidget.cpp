/*
 * Edits the ordered channel list of a reference in place through a table of its channels. The
 * selected rows drive everything: updateActionsState() turns them into enabled or disabled
 * actions, and execRowOp() turns them into runs of adjacent rows for one of the three row
 * operations. Adding goes another way, through a modal dialog whose picks are inserted after the
 * selection. The reference is held by a guarded pointer and tested before use, since it may be
 * null or be destroyed while the editor lives.
 */
#include "hl/chui/chrefs/hlchannelsrefmanualmultipleparamswidget.h"

#include "hl/chui/chrefs/hlchannelsselectiondialog.h"
#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/channels/hlchannelsmodel.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString stateGroup()
{
    return QStringLiteral("HLChannelsRefManualMultipleParamsWidget");
}

// The row operations hold no state, so one static instance of each serves all editors; the
// reference and the run arrive as arguments.
class HLChannelsRefManualMultipleParamsWidgetRowOpUp final : public HLChannelsRefManualMultipleParamsWidgetRowOp
{
public:
    static const HLChannelsRefManualMultipleParamsWidgetRowOpUp &instance()
    {
        static const HLChannelsRefManualMultipleParamsWidgetRowOpUp op;
        return op;
    }
    void exec(HLChannelsRefManualMultipleConfig *ref, int first, int count) const override
    {
        // Rows 3 and 4 arrive as first 3 and count 2 and go out as move(3, 2, 2). With first 0 the
        // target would be -1, which updateActionsState() rules out by disabling the action.
        ref->move(first, first - 1, count);
    }
};

class HLChannelsRefManualMultipleParamsWidgetRowOpDown final : public HLChannelsRefManualMultipleParamsWidgetRowOp
{
public:
    static const HLChannelsRefManualMultipleParamsWidgetRowOpDown &instance()
    {
        static const HLChannelsRefManualMultipleParamsWidgetRowOpDown op;
        return op;
    }
    void exec(HLChannelsRefManualMultipleConfig *ref, int first, int count) const override
    {
        // The target is counted from the run's first row, not from its end: rows 3 and 4 give
        // move(3, 4, 2).
        ref->move(first, first + 1, count);
    }
};

class HLChannelsRefManualMultipleParamsWidgetRowOpRem final : public HLChannelsRefManualMultipleParamsWidgetRowOp
{
public:
    static const HLChannelsRefManualMultipleParamsWidgetRowOpRem &instance()
    {
        static const HLChannelsRefManualMultipleParamsWidgetRowOpRem op;
        return op;
    }
    void exec(HLChannelsRefManualMultipleConfig *ref, int first, int count) const override
    {
        ref->removeChannels(first, count);
    }
};

} // namespace

HLChannelsRefManualMultipleParamsWidget::HLChannelsRefManualMultipleParamsWidget(HLChannelsRefManualMultipleConfig *ref,
                                                                                 bool editEnabled, QWidget *parent)
    : HLChannelsRefParamsWidget(parent, editEnabled)
    , m_ref(ref)
    , m_model(new HLChannelsDefaultDisplayModel(this))
    , m_group(new QGroupBox(this))
    , m_view(new TableParamsView(m_group))
{
    setObjectName(QStringLiteral("HLChannelsRefManualMultipleParamsWidget"));
    resize(451, 324);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_group->setObjectName(QStringLiteral("channelsGroup"));
    auto *groupLayout = new QVBoxLayout(m_group);
    groupLayout->setObjectName(QStringLiteral("groupLayout"));
    m_view->setObjectName(QStringLiteral("channelsView"));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    m_view->horizontalHeader()->setStretchLastSection(true);
    groupLayout->addWidget(m_view);
    layout->addWidget(m_group);

    // The actions are made for a read-only editor too, so their getters and retranslateUi() can
    // rely on them; without a tool bar updateActionsState() keeps them disabled.
    m_actionMoveUp = HLActions::make(this, "actionMoveUp", QStringLiteral(":/hlicons/up.png"));
    m_actionMoveDown = HLActions::make(this, "actionMoveDown", QStringLiteral(":/hlicons/down.png"));
    m_actionAdd = HLActions::make(this, "actionAdd", QStringLiteral(":/hlicons/add.png"));
    m_actionRemove = HLActions::make(this, "actionRemove", QStringLiteral(":/hlicons/remove.png"));
    m_actionRemove->setShortcut(QKeySequence(QKeySequence::Delete));
    // "Del" belongs to this list alone: it must not remove channels while the user works in another one.
    m_actionRemove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_actionMoveUp, &QAction::triggered, this, &HLChannelsRefManualMultipleParamsWidget::moveUp);
    connect(m_actionMoveDown, &QAction::triggered, this, &HLChannelsRefManualMultipleParamsWidget::moveDown);
    connect(m_actionAdd, &QAction::triggered, this, &HLChannelsRefManualMultipleParamsWidget::add);
    connect(m_actionRemove, &QAction::triggered, this, &HLChannelsRefManualMultipleParamsWidget::remove);
    if (editEnabled) {
        m_toolBar = new HLSideToolBarCtl(m_group, this, Qt::AlignRight);
        m_toolBar->addAction(m_actionMoveUp);
        m_toolBar->addAction(m_actionMoveDown);
        m_toolBar->addAction(m_actionAdd);
        m_toolBar->addAction(m_actionRemove);
    }
    retranslateUi();

    m_model->setRef(ref);
    m_view->setParamsModel(m_model, m_model);
    m_view->addCopyAction();
    // Connected only after the model is set, because a Qt view gets a new selection model along
    // with a new model and a connection to the earlier one would miss the changes.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLChannelsRefManualMultipleParamsWidget::updateActionsState);
    HLUiStateWidgetSettings settings(stateGroup());
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
    updateActionsState();
}

HLChannelsRefManualMultipleParamsWidget::~HLChannelsRefManualMultipleParamsWidget()
{
    // The view is a child object that the base class destructor deletes, so it is still alive here
    // and its columns can be read.
    HLUiStateWidgetSettings settings(stateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
}

bool HLChannelsRefManualMultipleParamsWidget::canReset() const
{
    return true;
}

QList<int> HLChannelsRefManualMultipleParamsWidget::selectedRows() const
{
    QList<int> rows;
    // The selection lists cells, so a selected row of three columns turns up three times; the
    // check keeps it once. The order of the cells is not defined, hence the sort, on which the
    // callers' first(), last() and run building depend.
    for (const QModelIndex &index : m_view->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void HLChannelsRefManualMultipleParamsWidget::resetConfig()
{
    // Removes the whole list as one run from row 0; with the reference gone only the actions are
    // refreshed.
    if (m_ref)
        m_ref->removeChannels(0, m_ref->channels().size());
    updateActionsState();
}

void HLChannelsRefManualMultipleParamsWidget::updateActionsState()
{
    const QList<int> rows = selectedRows();
    // The tool bar is created only for an editable widget, so its presence doubles as the edit
    // flag.
    const bool editable = m_toolBar && m_ref;
    m_actionRemove->setEnabled(editable && !rows.isEmpty());
    // The outermost selected rows decide for the whole selection. With five rows and rows 0 and 3
    // selected, moving up is off although row 3 has room, while moving down is on because 3 is
    // less than 4.
    m_actionMoveUp->setEnabled(editable && !rows.isEmpty() && rows.first() > 0);
    m_actionMoveDown->setEnabled(editable && !rows.isEmpty() && rows.last() < m_model->rowCount() - 1);
    m_actionAdd->setEnabled(editable);
}

void HLChannelsRefManualMultipleParamsWidget::execRowOp(const HLChannelsRefManualMultipleParamsWidgetRowOp &op,
                                                        bool fromBottom)
{
    if (!m_ref)
        return;
    // The runs are worked out in full before the first operation, since each operation changes the
    // list and may change the selection with it. Rows 1, 2 and 4 become the runs (1, 2) and (4,
    // 1), given as first row and count; the test 1 + 2 == 4 fails, so row 4 opens a new run.
    const QList<int> rows = selectedRows();
    QList<QPair<int, int>> runs;
    for (int row : rows) {
        if (!runs.isEmpty() && runs.last().first + runs.last().second == row)
            ++runs.last().second;
        else
            runs.append({row, 1});
    }
    // Removal depends on this order: taking out rows 1 and 2 first would shift row 4 to row 2, and
    // the stored run would then hit the wrong channel. From the bottom, the rows of the runs still
    // waiting keep their numbers.
    if (fromBottom)
        std::reverse(runs.begin(), runs.end());
    for (const auto &run : qAsConst(runs))
        op.exec(m_ref, run.first, run.second);
    updateActionsState();
}

void HLChannelsRefManualMultipleParamsWidget::moveUp()
{
    // The slot is public and can be called without the action, so the enabled state is checked
    // here as the guard for an empty selection, the top edge and a read-only editor.
    if (!m_actionMoveUp->isEnabled())
        return;
    execRowOp(HLChannelsRefManualMultipleParamsWidgetRowOpUp::instance(), false);
}

void HLChannelsRefManualMultipleParamsWidget::moveDown()
{
    if (!m_actionMoveDown->isEnabled())
        return;
    execRowOp(HLChannelsRefManualMultipleParamsWidgetRowOpDown::instance(), true);
}

void HLChannelsRefManualMultipleParamsWidget::remove()
{
    if (!m_actionRemove->isEnabled())
        return;
    execRowOp(HLChannelsRefManualMultipleParamsWidgetRowOpRem::instance(), true);
}

void HLChannelsRefManualMultipleParamsWidget::add()
{
    if (!m_ref || !m_actionAdd->isEnabled())
        return;
    const QList<int> rows = selectedRows();
    // New channels go right behind the last selected row, or to the end when nothing is selected:
    // with rows 1 and 3 selected the position is 4.
    const int pos = rows.isEmpty() ? m_model->rowCount() : rows.last() + 1;

    // The candidate list's filter set takes the filter over.
    QList<HLConfigChannelsFilter *> filters;
    // Unless the reference allows duplicates, channels it already holds are filtered out of the
    // candidates.
    if (!m_ref->dupChannelsEnabled())
        filters.append(new HLConfigChannelsFilterExcludeRef(m_ref));
    // Declared before the dialog, so it is destroyed after the dialog whose model reads it.
    HLConfigChannelsRefEnabled candidates(m_ref->sourceRef(), filters);
    HLChannelsSelectionDialog dialog(this, &candidates);
    // The dialog runs its own event loop, in which the reference may be destroyed; the guarded
    // pointer is therefore tested again before anything is inserted.
    if (dialog.exec() != QDialog::Accepted || !m_ref)
        return;
    const QList<HLConfigChannel *> chosen = dialog.selectedChannels();
    if (chosen.isEmpty())
        return;
    m_ref->addChannels(pos, chosen);

    // Selects what was added, limited to the rows the model really has. Position 4 with three
    // channels and eight rows gives min(7, 8) - 1 = 6, so rows 4 to 6; if the model has no row at
    // the position, the selection is left alone.
    const int last = std::min(pos + chosen.size(), m_model->rowCount()) - 1;
    if (last >= pos) {
        const QItemSelection selection(m_model->index(pos, 0), m_model->index(last, m_model->columnCount() - 1));
        m_view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the current cell to the first new row without disturbing the selection
        // just made.
        m_view->selectionModel()->setCurrentIndex(m_model->index(pos, 0), QItemSelectionModel::NoUpdate);
    }
    updateActionsState();
}

void HLChannelsRefManualMultipleParamsWidget::retranslateUi()
{
    m_group->setTitle(tr("Channels"));
    m_actionMoveUp->setText(tr("Move selected channels up"));
    m_actionMoveUp->setToolTip(tr("Move selected channels up"));
    m_actionMoveDown->setText(tr("Move selected channels down"));
    m_actionMoveDown->setToolTip(tr("Move selected channels down"));
    m_actionAdd->setText(tr("Add channels..."));
    m_actionAdd->setToolTip(tr("Add channels..."));
    m_actionRemove->setText(tr("Remove selected channels"));
    m_actionRemove->setToolTip(tr("Remove selected channels"));
}

/*
 * Shows the measurements of one control as an editable table beside a read-only table with the
 * per-channel values of the selected row. The control's append and remove signals change the rows,
 * and signals from a measurement's state repaint its row. Cell edits go straight into that state,
 * while the configure dialog edits a copy that is written back on accept. A change of the current
 * row runs updateCurrent(), which hands the measurement to the values side, where the value rows
 * are rebuilt.
 */
#include "hl/dataview/timegraph/hltimegraphgroupmeaslistwidget.h"

#include "hl/dataview/plot/hlgraphlayout.h"
#include "hl/dataview/timegraph/hltimegraphcursor.h"
#include "hl/dataview/timegraph/hltimegraphgroupmarkersctl.h"
#include "hl/dataview/timegraph/hltimegraphgroupmeasparamsdialog.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphplotchannel.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparameterbool.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
using Meas = HLTimeGraphGroupMeas;

// Whether the flag can be edited is decided per row by persistentAvailable() and can change while
// the table is shown, which is why the list model also listens to persistentAvailabilityChanged
// and repaints the row.
class HLTimeGraphGroupMeasModelParamPersistent final : public TableParameterBool<Meas *>
{
public:
    QString name() const override { return HLTimeGraphGroupMeasListModel::tr("Saved"); }
    bool updateRowOnSet() const override { return true; }
    bool isReadOnly(Meas *item) const override { return !item->state()->persistentAvailable(); }
    bool boolValue(Meas *item) const override { return item->state()->isPersistent(); }
    bool setBoolValue(Meas *item, bool value) override
    {
        item->state()->setPersistent(value);
        return true;
    }
};

// One class serves both marker columns, told apart by m_index. The display role gives plain text,
// while the edit role gives a Params bundle that the delegate unpacks to open its dialog and sends
// back through setValue() with the chosen marker.
class HLTimeGraphGroupMeasModelParamMarker final : public TableParameter<Meas *>
{
public:
    HLTimeGraphGroupMeasModelParamMarker(int index, const HLTimeGraphGroupMeasListModel *model)
        : m_index(index)
        , m_model(model)
    {}
    // The index counts from 0 and the header from 1, so index 0 is headed "Marker 1".
    QString name() const override { return HLTimeGraphGroupMeasListModel::tr("Marker %1").arg(m_index + 1); }
    int defaultWidth() const override { return 100; }
    bool updateRowOnSet() const override { return true; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override
    {
        return new HLTimeGraphGroupMarkerSelectionDelegate(parent);
    }
    QString toolTip(Meas *item) const override { return item->state()->markerRef(m_index)->displayText(); }
    QVariant value(Meas *item, int role) const override
    {
        HLTimeGraphGroupMarkerRef *ref = item->state()->markerRef(m_index);
        if (role == Qt::DisplayRole)
            return ref->displayText();
        if (role != Qt::EditRole)
            return QVariant();
        // Control, format and current marker travel together so that the delegate can build its
        // dialog from the index alone.
        HLTimeGraphGroupMarkerSelectionDelegate::Params params;
        params.ctl = ref->ctl();
        params.format = m_model->timeFormat();
        params.marker = ref->marker();
        return QVariant::fromValue(params);
    }
    bool setValue(Meas *item, const QVariant &val, int role) override
    {
        // Only a Params value under the edit role is taken; anything else leaves the marker as it
        // was.
        if (role != Qt::EditRole || !val.canConvert<HLTimeGraphGroupMarkerSelectionDelegate::Params>())
            return false;
        HLTimeGraphGroupMarkerRef *ref = item->state()->markerRef(m_index);
        // A null marker means that nothing was selected in the dialog, and it clears the reference
        // instead of being stored in it.
        if (HLTimeGraphGroupMarker *marker = val.value<HLTimeGraphGroupMarkerSelectionDelegate::Params>().marker)
            ref->setMarker(marker);
        else
            ref->reset();
        return true;
    }

private:
    int m_index;
    // The columns are built in the model's constructor, before setCtl() supplies a format, so they
    // keep the model and ask it for the format at each use.
    const HLTimeGraphGroupMeasListModel *m_model;
};

// Signed distance from marker 1 to marker 2: times 2 and 5 pass 3 to lengthText(), and the same
// markers swapped pass -3. Nothing is cached, so repainting the row is enough to bring the text up
// to date.
class HLTimeGraphGroupMeasModelParamTime final : public TableParameter<Meas *>
{
public:
    explicit HLTimeGraphGroupMeasModelParamTime(const HLTimeGraphGroupMeasListModel *model)
        : m_model(model)
    {}
    QString name() const override { return HLTimeGraphGroupMeasListModel::tr("Time"); }
    int defaultWidth() const override { return 100; }
    bool isReadOnly(Meas *) const override { return true; }
    bool keepsReadOnlyBackground(Meas *) const override { return true; }
    QString toolTip(Meas *item) const override { return text(item); }
    QVariant value(Meas *item, int role) const override
    {
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(text(item)) : QVariant();
    }

private:
    QString text(Meas *item) const
    {
        const HLTimeGraphGroupMarker *m1 = item->state()->markerRef(0)->marker();
        const HLTimeGraphGroupMarker *m2 = item->state()->markerRef(1)->marker();
        // The span needs both ends; with either marker unset the cell and its tool tip are empty.
        if (!m1 || !m2)
            return QString();
        return HLTimeGraphValuesRect::lengthText(m_model->timeFormat(),
                                                 m2->state()->position().time - m1->state()->position().time);
    }
    const HLTimeGraphGroupMeasListModel *m_model;
};

// Columns of the values table: display, edit and tool tip alike, nothing editable.
class HLTimeGraphGroupMeasValuesParam final : public TableParameter<HLTimeGraphPlotMeasCh *>
{
public:
    // Delta is served by the default branch of the switches below, so a new kind needs its own
    // case there or it will be shown as Delta.
    enum Kind { Graph, Channel, Delta };
    explicit HLTimeGraphGroupMeasValuesParam(Kind kind)
        : m_kind(kind)
    {}
    QString name() const override
    {
        switch (m_kind) {
        case Graph:
            return HLTimeGraphGroupMeasValuesModel::tr("Graph");
        case Channel:
            return HLTimeGraphGroupMeasValuesModel::tr("Channel");
        default:
            return HLTimeGraphGroupMeasValuesModel::tr("Delta");
        }
    }
    int defaultWidth() const override { return m_kind == Delta ? 120 : 150; }
    bool isReadOnly(HLTimeGraphPlotMeasCh *) const override { return true; }
    bool keepsReadOnlyBackground(HLTimeGraphPlotMeasCh *) const override { return true; }
    QVariant value(HLTimeGraphPlotMeasCh *item, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
            return QVariant();
        // The plot can be null; the graph and channel cells then hold an empty string.
        HLTimeGraphPlot *plot = item->meas->plot();
        switch (m_kind) {
        case Graph: {
            // The layout's title is preferred when there is one; otherwise the element name
            // identifies the graph.
            const HLGraphLayout *layout = plot ? plot->graphLayout() : nullptr;
            if (layout && layout->title())
                return layout->title()->text();
            return plot ? plot->elementName() : QString();
        }
        case Channel:
            // The index counts lines of the values box, not channels, so it is checked against the
            // channel list before at(), which requires a valid index.
            return plot && item->index < plot->channels().size() ? plot->channels().at(item->index)->displayName()
                                                                 : QString();
        default: {
            // A missing box or a line without a value gives an invalid QVariant, so the cell stays
            // blank and cannot be mistaken for a difference of 0.
            const HLTimeGraphValuesRect *box = item->meas->valuesRect();
            return box && box->hasValue(item->index) ? QVariant(box->valueAt(item->index)) : QVariant();
        }
        }
    }

private:
    Kind m_kind;
};
} // namespace

// HLTimeGraphGroupMeasListModel

HLTimeGraphGroupMeasListModel::HLTimeGraphGroupMeasListModel()
{
    addParam(new HLTimeGraphGroupMeasModelParamPersistent);
    addParam(new HLTimeGraphGroupItemNameParam<Meas>(150));
    // QT_TRANSLATE_NOOP only marks the text for translation in the named context and passes the
    // literal on untranslated. The lambdas read and write the ratio in the state, so the column
    // keeps no value of its own.
    addParam(new HLTimeGraphGroupItemPercentParam<Meas>(
        QT_TRANSLATE_NOOP("HLTimeGraphGroupItemsListWidget", "Horizontal offs"), 100,
        [](const Meas *m) { return m->state()->xRatio(); }, [](Meas *m, double v) { m->state()->setXRatio(v); }));
    addParam(new HLTimeGraphGroupItemPercentParam<Meas>(
        QT_TRANSLATE_NOOP("HLTimeGraphGroupItemsListWidget", "Vertical offs"), 100,
        [](const Meas *m) { return m->state()->yRatio(); }, [](Meas *m, double v) { m->state()->setYRatio(v); }));
    addParam(new HLTimeGraphGroupMeasModelParamMarker(0, this));
    addParam(new HLTimeGraphGroupMeasModelParamMarker(1, this));
    addParam(new HLTimeGraphGroupMeasModelParamTime(this));
}

HLTimeGraphGroupMeasListModel::~HLTimeGraphGroupMeasListModel()
{
    // Emptied here and not left to the base destructor, because virtual calls made from there
    // would no longer reach this class's itemRemoved().
    resetItems({});
}

void HLTimeGraphGroupMeasListModel::setCtl(HLTimeGraphGroupMeasCtl *ctl, const HLTimeFormat *format)
{
    // Without this the previous control would go on changing the table, and setting the same
    // control twice would make one append insert two rows. A control that was destroyed reads as
    // null here, and Qt has already dropped its connections.
    if (m_ctl)
        disconnect(m_ctl.data(), nullptr, this, nullptr);
    m_ctl = ctl;
    // The format is stored before the rows are reset, so cells queried from the reset onwards
    // already use the new one.
    m_format = format;
    resetItems(ctl ? ctl->measurements() : QList<Meas *>());
    // A null control is valid and leaves an empty table with nothing connected.
    if (!ctl)
        return;
    connect(ctl, &HLTimeGraphGroupMeasCtl::measAppend, this, &HLTimeGraphGroupMeasListModel::onAppend);
    connect(ctl, &HLTimeGraphGroupMeasCtl::measRemoved, this, &HLTimeGraphGroupMeasListModel::onRemoved);
}

void HLTimeGraphGroupMeasListModel::onAppend(HLTimeGraphGroupMeas &meas, int pos)
{
    // The reported position is clamped to the valid insert range: with 3 rows, -1 becomes 0 and 7
    // becomes 3, which appends.
    insertItem(qBound(0, pos, items.size()), &meas);
}

void HLTimeGraphGroupMeasListModel::onRemoved(HLTimeGraphGroupMeas &meas)
{
    removeItemAt(itemRow(&meas));
}

// Three kinds of change lead to the same repaint. The connections are made on the state and not on
// the measurement, because onMeasChanged() finds the row by comparing the sender with the state.
void HLTimeGraphGroupMeasListModel::itemAdded(int, HLTimeGraphGroupMeas *item)
{
    connect(item->state(), &HLStoredObject::modified, this, &HLTimeGraphGroupMeasListModel::onMeasChanged);
    connect(item->state(), &HLDataviewItemState::persistentFlagChanged, this,
            &HLTimeGraphGroupMeasListModel::onMeasChanged);
    connect(item->state(), &HLTimeGraphGroupMeasState::persistentAvailabilityChanged, this,
            &HLTimeGraphGroupMeasListModel::onMeasChanged);
}

void HLTimeGraphGroupMeasListModel::itemRemoved(int, HLTimeGraphGroupMeas *item)
{
    // Undoes itemAdded(); a connection left behind would be doubled if the same measurement came
    // back.
    disconnect(item->state(), nullptr, this, nullptr);
}

// Meant to run as a slot, since sender() is what identifies the row. The whole row is repainted
// because one change can touch several cells: a new marker alters both its own column and the
// time.
void HLTimeGraphGroupMeasListModel::onMeasChanged()
{
    for (int row = 0; row < items.size(); ++row)
        if (items.at(row)->state() == sender())
            rowsChanged(row, row);
}

// HLTimeGraphGroupMeasValuesModel

HLTimeGraphGroupMeasValuesModel::HLTimeGraphGroupMeasValuesModel()
{
    addParam(new HLTimeGraphGroupMeasValuesParam(HLTimeGraphGroupMeasValuesParam::Graph));
    addParam(new HLTimeGraphGroupMeasValuesParam(HLTimeGraphGroupMeasValuesParam::Channel));
    addParam(new HLTimeGraphGroupMeasValuesParam(HLTimeGraphGroupMeasValuesParam::Delta));
}

HLTimeGraphGroupMeasValuesModel::~HLTimeGraphGroupMeasValuesModel()
{
    clear();
}

// Plot measurements can be destroyed before this model lets go of them; the QPointer is then null
// and there is no connection left to remove.
void HLTimeGraphGroupMeasValuesModel::disconnectAll()
{
    for (const QPointer<HLTimeGraphPlotMeas> &meas : qAsConst(m_plotMeas))
        if (meas)
            disconnect(meas.data(), nullptr, this, nullptr);
    m_plotMeas.clear();
}

// The order matters: the base model lets go of the row pointers first, and only then are the row
// objects freed. This model owns them through m_rows.
void HLTimeGraphGroupMeasValuesModel::clear()
{
    resetItems({});
    qDeleteAll(m_rows);
    m_rows.clear();
    disconnectAll();
    m_meas.clear();
}

void HLTimeGraphGroupMeasValuesModel::setMeas(HLTimeGraphGroupMeas *meas)
{
    // An unchanged measurement needs no rebuild. Null needs a closer look: if the shown
    // measurement was destroyed, m_meas has turned null by itself and equals the argument although
    // its rows are still here, so null returns early only when m_rows is empty.
    if (meas == m_meas && (meas || m_rows.isEmpty()))
        return;
    clear();
    m_meas = meas;
    if (!meas)
        return;
    QList<HLTimeGraphPlotMeasCh *> rows;
    for (HLTimeGraphPlotMeas *plotMeas : meas->plotMeas()) {
        m_plotMeas << plotMeas;
        // Each value line of a box becomes one row. Two plots whose boxes hold 2 and 3 values give
        // five rows, with indexes 0, 1 and then 0, 1, 2; a plot without a box adds none.
        const int count = plotMeas->valuesRect() ? plotMeas->valuesRect()->valueCount() : 0;
        for (int i = 0; i < count; ++i)
            rows << new HLTimeGraphPlotMeasCh{plotMeas, i};
        connect(plotMeas, &HLTimeGraphPlotMeas::valuesUpdated, this, &HLTimeGraphGroupMeasValuesModel::updateValues);
    }
    m_rows = rows;
    resetItems(rows);
}

// One plot measurement can stand behind several rows, so the loop goes on after the first match.
// It repaints existing rows only; their number is settled in setMeas().
void HLTimeGraphGroupMeasValuesModel::updateValues()
{
    for (int row = 0; row < items.size(); ++row)
        if (items.at(row)->meas == sender())
            rowsChanged(row, row);
}

// HLTimeGraphGroupMeasListWidget

HLTimeGraphGroupMeasListWidget::HLTimeGraphGroupMeasListWidget(QWidget *parent)
    : HLTimeGraphGroupItemsListWidget(parent, QStringLiteral("HLTimeGraphGroupMeasListWidget"))
{
    // Bound in the body because m_model is a member of this class and does not exist yet while the
    // base constructor runs.
    bindModel(&m_model);
}

HLTimeGraphGroupMeasListWidget::~HLTimeGraphGroupMeasListWidget() = default;

void HLTimeGraphGroupMeasListWidget::setCtl(HLTimeGraphGroupMeasCtl *ctl, const HLTimeFormat *format,
                                            bool editable)
{
    m_model.setCtl(ctl, format);
    if (!editable)
        view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// HLTimeGraphGroupMeasValuesWidget

HLTimeGraphGroupMeasValuesWidget::HLTimeGraphGroupMeasValuesWidget(QWidget *parent)
    : QWidget(parent)
    , m_group(new QGroupBox(this))
    , m_view(new TableParamsView(m_group))
{
    // The object name is set first because it also names the settings group used at the end of
    // this constructor and in the destructor.
    setObjectName(QStringLiteral("HLTimeGraphGroupMeasValuesWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_group->setObjectName(QStringLiteral("group"));
    layout->addWidget(m_group);
    auto *groupLayout = new QVBoxLayout(m_group);
    m_view->setObjectName(QStringLiteral("measValues"));
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->hide();
    groupLayout->addWidget(m_view);
    m_view->setParamsModel(&m_model);
    m_view->addCopyAction();
    // Restored once the model is attached, from the same group and key that the destructor writes.
    // Renaming either one loses the layout users have stored.
    HLUiStateWidgetSettings settings(objectName());
    m_view->restoreState(settings.settings(), QStringLiteral("MeasValsView"));
}

HLTimeGraphGroupMeasValuesWidget::~HLTimeGraphGroupMeasValuesWidget()
{
    HLUiStateWidgetSettings settings(objectName());
    // Saved before the model is detached, while the view still has its columns.
    m_view->saveState(settings.settings(), QStringLiteral("MeasValsView"));
    // m_model is a member and is destroyed before the base class deletes the child view, so the
    // view is detached from it first.
    m_view->setModel(nullptr);
}

void HLTimeGraphGroupMeasValuesWidget::setMeas(HLTimeGraphGroupMeas *meas)
{
    if (m_meas)
        disconnect(m_meas.data(), &HLTimeGraphGroupMeas::displayTextChanged, this,
                   &HLTimeGraphGroupMeasValuesWidget::updateTitle);
    // m_meas is replaced before updateTitle() runs, since the title is built from it. Only the
    // title follows displayTextChanged; the rows have their own connections inside the model.
    m_meas = meas;
    m_model.setMeas(meas);
    if (meas)
        connect(meas, &HLTimeGraphGroupMeas::displayTextChanged, this, &HLTimeGraphGroupMeasValuesWidget::updateTitle);
    updateTitle();
}

void HLTimeGraphGroupMeasValuesWidget::clear()
{
    setMeas(nullptr);
    // The model's setMeas() returns early for null when it has no rows, so this call also drops
    // plot connections that a destroyed measurement without value rows may have left.
    m_model.clear();
}

void HLTimeGraphGroupMeasValuesWidget::updateTitle()
{
    m_group->setTitle(m_meas ? tr("Measurement '%1' values").arg(m_meas->name()) : QString());
}

// HLTimeGraphGroupMeasViewWidget

HLTimeGraphGroupMeasViewWidget::HLTimeGraphGroupMeasViewWidget(QWidget *parent)
    : HLTimeGraphGroupItemsViewWidget(parent, "measBox")
    , m_splitter(new QSplitter(Qt::Horizontal, box()))
    , m_list(new HLTimeGraphGroupMeasListWidget(m_splitter))
    , m_values(new HLTimeGraphGroupMeasValuesWidget(m_splitter))
{
    setObjectName(QStringLiteral("HLTimeGraphGroupMeasViewWidget"));
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_list->setObjectName(QStringLiteral("list"));
    m_values->setObjectName(QStringLiteral("measValues"));
    // The list goes in first and the values second, which puts the list on the left.
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(m_values);
    box()->layout()->addWidget(m_splitter);
    // Relies on the object name set above; the destructor saves under the same group and key.
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, QStringLiteral("SplitterState"), {750, 400});
    connect(m_list, &HLTimeGraphGroupItemsListWidget::currentItemChanged, this,
            &HLTimeGraphGroupMeasViewWidget::updateCurrent);
    // Called here because a virtual call from the base constructor would not reach this class's
    // override.
    retranslateUi();
    updateActionsState();
}

HLTimeGraphGroupMeasViewWidget::~HLTimeGraphGroupMeasViewWidget()
{
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::saveSplitter(m_splitter, settings, QStringLiteral("SplitterState"));
}

void HLTimeGraphGroupMeasViewWidget::setCtl(HLTimeGraphGroupMeasCtl *ctl, const HLTimeFormat *format, bool editable)
{
    m_ctl = ctl;
    m_format = format;
    m_list->setCtl(ctl, format, editable);
    setupActions(m_list, editable);
    // Runs last so that the values and the actions match whatever row is current after the list
    // was refilled.
    updateCurrent();
}

bool HLTimeGraphGroupMeasViewWidget::hasCurrent() const
{
    return m_list->currentMeas() != nullptr;
}

void HLTimeGraphGroupMeasViewWidget::updateCurrent()
{
    // No current row is a normal case, for instance in an empty list, and it empties the values
    // side.
    if (HLTimeGraphGroupMeas *meas = m_list->currentMeas())
        m_values->setMeas(meas);
    else
        m_values->clear();
    updateActionsState();
}

void HLTimeGraphGroupMeasViewWidget::addNew()
{
    // Nothing is inserted into the table here; a new row arrives through the control's measAppend
    // signal.
    if (m_ctl)
        m_ctl->addNewMeas(this, m_format);
}

void HLTimeGraphGroupMeasViewWidget::removeCurrent()
{
    // The slot can be called without going through the action, so the action's enabled state is
    // checked here too. The row disappears through measRemoved.
    if (m_ctl && actionRemove()->isEnabled())
        m_ctl->removeMeas(m_list->currentMeas());
}

void HLTimeGraphGroupMeasViewWidget::configureCurrent()
{
    HLTimeGraphGroupMeas *meas = m_list->currentMeas();
    if (!meas)
        return;
    // exec() runs a nested event loop in which the measurement may be destroyed, so the raw
    // pointer is used afterwards only if the guard is still set.
    QPointer<HLTimeGraphGroupMeas> guard(meas);
    HLTimeGraphGroupMeasParamsDialog dialog(this, *meas->state(), m_format);
    // The dialog worked on its own copy of the state, so cancelling leaves the measurement
    // untouched.
    if (dialog.exec() == QDialog::Accepted && guard)
        meas->setState(*dialog.state());
}

void HLTimeGraphGroupMeasViewWidget::retranslateUi()
{
    box()->setTitle(tr("Measurements"));
    actionRemove()->setText(tr("Remove measurement"));
    actionRemove()->setToolTip(tr("Remove measurement"));
    actionAdd()->setText(tr("Add new measurement..."));
    actionAdd()->setToolTip(tr("Add new measurement"));
    actionConfigure()->setText(tr("Measurement paremeters..."));
    actionConfigure()->setToolTip(tr("Measurement paremeters"));
}

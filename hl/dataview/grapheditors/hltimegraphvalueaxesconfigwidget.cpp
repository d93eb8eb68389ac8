/*
 * Lets the user list, reorder, add, remove and configure the value axes of a time graph, with each
 * edit run as an undoable operation. The widgets build operations and hand them to
 * HLConfigModificationTracker; they do not change the configuration themselves. The axis list then
 * signals what happened, the table model copies it into its rows, and the row selection passes the
 * current axis to the editor beside the list. Operations and trackers refer to an axis by id, not
 * by pointer, so an axis rebuilt by undo or redo must come back under its former id.
 */
#include "hl/dataview/grapheditors/hltimegraphvalueaxesconfigwidget.h"

#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/core/hlerrors.h"
#include "hl/dataview/appear/hlgraphaxisappearconfigwidget.h"
#include "hl/dataview/grapheditors/hlgraphaxisscaleconfigwidget.h"
#include "hl/dataview/grapheditors/hltimegraphconfigwidget.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/model/hlconfiggraphbackgroundappear.h"
#include "hl/dataview/values/hlalignmentboxes.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"
#include "hl/widgets/values/hlchannelvaluedisplayformatconfigwidget.h"
#include "hl/widgets/values/hldatadisplayformatrealconfigwidget.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Gives null for a null element and for an element of another type, so callers test the result
// before they use it.
HLTimeGraphConfig *timeGraph(HLConfigDataviewVisualElement *config)
{
    return qobject_cast<HLTimeGraphConfig *>(config);
}

// "Name" of an axis; renames to the own name make no edit.
class AxisNameParam final : public TableParameter<HLConfigGraphValueAxis *>
{
public:
    // The graph is read from the model at each edit instead of being stored here, because
    // setConfig() can give the model another graph or none.
    explicit AxisNameParam(HLTimeGraphValueAxesModel *model)
        : m_model(model)
    {}
    QString name() const override { return QCoreApplication::translate("HLTimeGraphValueAxesModel", "Name"); }
    int defaultWidth() const override { return 250; }
    // Roles other than display and edit get an invalid QVariant, which leaves the view to its
    // defaults.
    QVariant value(HLConfigGraphValueAxis *axis, int role) const override
    {
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(axis->name()) : QVariant();
    }
    // Does not touch the axis directly: the rename runs as an operation, and the table cell
    // follows through the axis's nameChanged signal, which the model listens to. The result is
    // that of execute().
    bool setValue(HLConfigGraphValueAxis *axis, const QVariant &val, int role) override
    {
        HLTimeGraphConfig *config = m_model->graph();
        if (role != Qt::EditRole || !config || val.toString() == axis->name())
            return false;
        return HLConfigModificationTracker::instance()->execute(
            new HLTimeGraphConfigOpValueAxisSetName(config, axis, val.toString()));
    }

private:
    HLTimeGraphValueAxesModel *m_model;
};

// Settings group of the list's column state. The constructor reads it and the destructor writes
// it, so both must use the same name or the saved state is not found.
QString uiGroupList()
{
    return QStringLiteral("HLTimeGraphValueAxisListWidget");
}

// Settings group of the splitter state, kept apart from the list's own group.
QString uiGroupPage()
{
    return QStringLiteral("HLTimeGraphValueAxesConfigWidget");
}
} // namespace

// HLTimeGraphYAxisConfigOpBgFinishTracker

HLTimeGraphYAxisConfigOpBgFinishTracker::HLTimeGraphYAxisConfigOpBgFinishTracker(const HLTimeGraphConfig *config,
                                                                                 int axisId, const QString &axisName)
    : HLDataviewOpElementCfgBgFinishTracker(config)
    , m_axisId(axisId)
    , m_axisName(axisName)
{}

// The copy constructor carries over the axis id and name together with the element data of the
// base.
HLModificationOpBgFinishTracker *HLTimeGraphYAxisConfigOpBgFinishTracker::clone() const
{
    return new HLTimeGraphYAxisConfigOpBgFinishTracker(*this);
}

// Widgets other than a time graph editor are ignored. Going by id finds the axis even if its row
// has changed since the operation was made.
void HLTimeGraphYAxisConfigOpBgFinishTracker::showIn(HLBaseConfigWidget *widget, HLConfigModificationOp *,
                                                     const HLConfigModificationOpAction &)
{
    if (auto *editor = dynamic_cast<HLTimeGraphConfigWidget *>(widget))
        editor->selectValueAxis(m_axisId);
}

// HLTimeGraphValueAxisConfigOp

HLTimeGraphValueAxisConfigOp::HLTimeGraphValueAxisConfigOp(const HLTimeGraphConfig *config,
                                                           const HLConfigGraphValueAxis *axis)
    : HLDataviewElementConfigOp(HLTimeGraphYAxisConfigOpBgFinishTracker(config, axis->id(), axis->name()))
{}

// Looks the axis up afresh on each run, since a removal and its undo replace the axis object while
// the id stays. A missing graph and a missing axis end in the same error, and execAxis() is then
// not called, so subclasses can rely on both pointers being non-null.
void HLTimeGraphValueAxisConfigOp::execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    HLTimeGraphConfig *graph = timeGraph(config);
    HLConfigGraphValueAxis *axis = graph ? graph->valueAxes()->axisById(axisTracker().axisId()) : nullptr;
    if (axis)
        execAxis(graph, axis, err);
    else
        err.keepFirst(HLErrors::axisNotFound());
}

// The same lookup as for execution: undoAxis() gets the axis that carries the id now, which may be
// another object than the one changed earlier.
void HLTimeGraphValueAxisConfigOp::undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    HLTimeGraphConfig *graph = timeGraph(config);
    HLConfigGraphValueAxis *axis = graph ? graph->valueAxes()->axisById(axisTracker().axisId()) : nullptr;
    if (axis)
        undoAxis(graph, axis, err);
    else
        err.keepFirst(HLErrors::axisNotFound());
}

// The value edits of an axis

HLTimeGraphConfigOpValueAxisSetName::HLTimeGraphConfigOpValueAxisSetName(const HLTimeGraphConfig *config,
                                                                         const HLConfigGraphValueAxis *axis,
                                                                         const QString &name)
    : HLTimeGraphValueAxisValueOp(
          config, axis, [](const HLConfigGraphValueAxis &a) { return a.name(); },
          [](HLConfigGraphValueAxis &a, const QString &v) { a.setName(v); },
          [](const QString &element, const QString &, const QString &from, const QString &to) {
              // The axis name parameter stays unnamed because the old value already is that name.
              // Renaming "A" to "B" in element "G" reads: Rename visual element 'G' value axis
              // from 'A' to 'B'.
              return HLTimeGraphValueAxisListWidget::tr("Rename visual element '%1' value axis from '%2' to '%3'")
                  .arg(element, from, to);
          },
          name)
{}

// The edited value is a pointer to a position type, not a copy. The description reads both the old
// and the new one through it, so these objects must live as long as the operation does, and
// position must not be null.
HLTimeGraphConfigOpValueAxisSetPositionType::HLTimeGraphConfigOpValueAxisSetPositionType(
    const HLTimeGraphConfig *config, const HLConfigGraphValueAxis *axis, const HLConfigGraphValueAxisPosition *position)
    : HLTimeGraphValueAxisValueOp(
          config, axis, [](const HLConfigGraphValueAxis &a) { return &a.position(); },
          [](HLConfigGraphValueAxis &a, const HLConfigGraphValueAxisPosition *const &v) { a.setPosititionType(*v); },
          [](const QString &element, const QString &name, const HLConfigGraphValueAxisPosition *const &from,
             const HLConfigGraphValueAxisPosition *const &to) {
              return HLGraphValueAxisConfigWidget::tr(
                         "Change visual element '%1' value axis '%2' position type from '%3' to '%4'")
                  .arg(element, name, from->displayName(), to->displayName());
          },
          position)
{}

HLTimeGraphConfigOpValueAxisSetCustomAppearEn::HLTimeGraphConfigOpValueAxisSetCustomAppearEn(
    const HLTimeGraphConfig *config, const HLConfigGraphValueAxis *axis, bool enabled)
    : HLTimeGraphValueAxisValueOp(
          config, axis, [](const HLConfigGraphValueAxis &a) { return a.isCustomAppearEnabled(); },
          [](HLConfigGraphValueAxis &a, const bool &v) { a.setCustomAppearEnabled(v); },
          [](const QString &element, const QString &name, const bool &, const bool &to) {
              // The old state is left out of the text because a flag has just one other state. The
              // three strings are filled in by number, so a translation may place them in any
              // order, as the leading %3 does here.
              return HLGraphValueAxisConfigWidget::tr("%3 visual element '%1' value axis '%2' custom appearance")
                  .arg(element, name, HLConfigModificationOpsTextHelpers::enableText(to));
          },
          enabled)
{}

// HLTimeGraphValueAxisMoveOp

HLTimeGraphValueAxisMoveOp::HLTimeGraphValueAxisMoveOp(const HLTimeGraphConfig *config, int fromIndex, int toIndex)
    : HLTimeGraphValueAxisConfigOp(config, config->valueAxes()->axis(fromIndex))
    , m_from(fromIndex)
    , m_to(toIndex)
{}

// List positions are shown counted from 1: a move from index 2 to index 1 reads "from 3 to 2".
QString HLTimeGraphValueAxisMoveOp::description() const
{
    return HLTimeGraphValueAxisListWidget::tr("Change visual element '%1' value axis '%2' list position from %3 to %4")
        .arg(axisTracker().elementName(), axisName())
        .arg(m_from + 1)
        .arg(m_to + 1);
}

// The axis comes from the lookup by id, so m_from is not needed here; it serves the description
// and undo.
void HLTimeGraphValueAxisMoveOp::execAxis(HLTimeGraphConfig *config, HLConfigGraphValueAxis *axis, AcqError &)
{
    config->valueAxes()->moveAxis(axis, m_to);
}

// Restores the old order as long as the list is in the state that execution left, which undoing in
// reverse order ensures.
void HLTimeGraphValueAxisMoveOp::undoAxis(HLTimeGraphConfig *config, HLConfigGraphValueAxis *axis, AcqError &)
{
    config->valueAxes()->moveAxis(axis, m_from);
}

// HLTimeGraphValueAxisAddOp

HLTimeGraphValueAxisAddOp::HLTimeGraphValueAxisAddOp(const HLTimeGraphConfig *config, int position)
    : HLDataviewElementConfigOp(HLTimeGraphYAxisConfigOpBgFinishTracker(config, config->valueAxes()->nextId(), QString()))
    , m_position(position)
{}

// Names just the element: the axis does not exist yet when the operation is made, so its tracker
// holds an empty axis name.
QString HLTimeGraphValueAxisAddOp::description() const
{
    return HLTimeGraphValueAxisListWidget::tr("Add value axis to visual element '%1'").arg(finishTracker().elementName());
}

// The first run lets the list create the axis and records its id. A redo must bring back that same
// id, because later operations in the history, such as a rename of this axis, look it up by id and
// would fail with another one.
void HLTimeGraphValueAxisAddOp::execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    HLTimeGraphConfig *graph = timeGraph(config);
    if (!graph) {
        err.keepFirst(HLErrors::visualElementNotFound());
        return;
    }
    HLConfigGraphValueAxes *axes = graph->valueAxes();
    // A negative id means that no run has created the axis yet.
    if (m_addedId < 0) {
        m_addedId = axes->insertNewAxis(m_position)->id();
        return;
    }
    // The list takes over the new axis; nothing here keeps a pointer to it.
    axes->insertAxis(new HLConfigGraphValueAxis(graph->root(), m_addedId), m_position);
}

// Searches by id and not by m_position, so the right axis is removed wherever it stands in the
// list. The index is also -1 when the graph is not found, so one test covers both failures.
void HLTimeGraphValueAxisAddOp::undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    HLTimeGraphConfig *graph = timeGraph(config);
    const int index = graph ? graph->valueAxes()->axisIndex(m_addedId) : -1;
    if (index < 0) {
        err.keepFirst(HLErrors::axisNotFound());
        return;
    }
    graph->valueAxes()->removeAxis(index);
}

// HLTimeGraphValueAxisRemoveOp

HLTimeGraphValueAxisRemoveOp::HLTimeGraphValueAxisRemoveOp(const HLTimeGraphConfig *config,
                                                           const HLConfigGraphValueAxis *axis)
    : HLDataviewElementConfigOp(HLTimeGraphYAxisConfigOpBgFinishTracker(config, axis->id(), axis->name()))
    , m_position(config->valueAxes()->axisIndex(axis->id()))
    , m_removedId(axis->id())
    , m_removedName(axis->name())
{
    // The snapshot is taken while the axis still exists, and undo loads it later. It holds the
    // state at the time the operation is made, so the operation should be executed right after its
    // construction. The cast is there because save() is called on an axis passed in as const.
    const_cast<HLConfigGraphValueAxis *>(axis)->save(m_saved);
}

// Uses the name copied in the constructor, since the axis itself may be gone when the text is
// asked for.
QString HLTimeGraphValueAxisRemoveOp::description() const
{
    return HLTimeGraphValueAxisListWidget::tr("Remove value axis '%2' from visual element '%1'")
        .arg(finishTracker().elementName(), m_removedName);
}

// Goes by position and then checks the id. Both must match, because undo puts the axis back at
// m_position: if another axis stands there, nothing is removed and the operation fails.
void HLTimeGraphValueAxisRemoveOp::execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    HLTimeGraphConfig *graph = timeGraph(config);
    HLConfigGraphValueAxis *axis = graph ? graph->valueAxes()->axis(m_position) : nullptr;
    if (!axis || axis->id() != m_removedId) {
        err.keepFirst(HLErrors::axisNotFound());
        return;
    }
    graph->valueAxes()->removeAxis(m_position);
}

// Builds a new axis with the old id and fills it from the snapshot. It enters the list after
// loading has succeeded, so whoever is told of the insertion meets a complete axis, and a failed
// load leaves the list as it was.
void HLTimeGraphValueAxisRemoveOp::undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    HLTimeGraphConfig *graph = timeGraph(config);
    if (!graph) {
        err.keepFirst(HLErrors::visualElementNotFound());
        return;
    }
    auto axis = std::make_unique<HLConfigGraphValueAxis>(graph->root(), m_removedId);
    // Kept apart from err, so that an error reported earlier by someone else is not mistaken for a
    // failed load.
    AcqError loadErr = AcqError::success();
    axis->load(m_saved, loadErr);
    if (!loadErr.isSuccess()) {
        err.keepFirst(loadErr);
        return;
    }
    // Up to this point the unique_ptr frees the axis on an early return; from here on the list
    // owns it.
    graph->valueAxes()->insertAxis(axis.release(), m_position);
}

// HLGraphValueAxisSubExec

template <class Part>
typename HLGraphValueAxisSubExec<Part>::Base::SubWidget HLGraphValueAxisSubExec<Part>::subWidgetFinder() const
{
    // Captures the id and not the pointer, since the returned function may run after this axis
    // object has been replaced, and in another editor than the one that made the edit. With no
    // current axis the id is -1.
    HLConfigGraphValueAxis *axis = m_current();
    const int id = axis ? axis->id() : -1;
    return [id, editorOf = m_axisEditor](HLTimeGraphConfigWidget &editor) -> QWidget * {
        // The selection must come first: it is what makes the axis editor load the axis. The check
        // after it catches an axis that no longer exists, where the selection is cleared and the
        // sub-editor would belong to no axis; null is returned then.
        editor.selectValueAxis(id);
        HLConfigGraphValueAxis *shown = editor.valueAxesPage()->axisEditor()->axis();
        return shown && shown->id() == id ? editorOf(editor) : nullptr;
    };
}

// HLGraphValueAxisConfigWidget

HLGraphValueAxisConfigWidget::HLGraphValueAxisConfigWidget(QWidget *parent, HLTimeGraphConfigWidget *editor,
                                                           bool editEnabled)
    : HLBaseConfigWidget(parent, true)
    , m_editor(editor)
    , m_editEnabled(editEnabled)
{
    setObjectName(QStringLiteral("HLGraphValueAxisConfigWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(m_group);
    auto *groupLayout = new QVBoxLayout(m_group);
    auto *row = new QWidget(m_group);
    row->setObjectName(QStringLiteral("widget"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *left = new QWidget(row);
    left->setObjectName(QStringLiteral("widget_2"));
    // Both columns are capped at this width, so a wide window does not stretch the controls.
    left->setMaximumWidth(400);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout();
    m_positionLabel = new QLabel(left);
    m_position = new HLGraphValueAxisPositionBox(left);
    m_position->setObjectName(QStringLiteral("position"));
    form->addRow(m_positionLabel, m_position);
    leftLayout->addLayout(form);
    m_scaleGroup = new QGroupBox(left);
    auto *scaleLayout = new QVBoxLayout(m_scaleGroup);
    m_scale = new HLGraphAxisScaleConfigWidget(m_scaleGroup);
    m_scale->setObjectName(QStringLiteral("scale"));
    scaleLayout->addWidget(m_scale);
    leftLayout->addWidget(m_scaleGroup);
    m_axisFmtGroup = new QGroupBox(left);
    auto *axisFmtLayout = new QVBoxLayout(m_axisFmtGroup);
    m_axisFmt = new HLDataDisplayFormatRealConfigWidget(m_axisFmtGroup);
    m_axisFmt->setObjectName(QStringLiteral("axisValsFmt"));
    axisFmtLayout->addWidget(m_axisFmt);
    leftLayout->addWidget(m_axisFmtGroup);
    rowLayout->addWidget(left);
    auto *right = new QWidget(row);
    right->setObjectName(QStringLiteral("widget_3"));
    right->setMaximumWidth(400);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_graphFmtGroup = new QGroupBox(right);
    auto *graphFmtLayout = new QVBoxLayout(m_graphFmtGroup);
    m_graphFmt = new HLChannelValueDisplayFormatConfigWidget(m_graphFmtGroup);
    m_graphFmt->setObjectName(QStringLiteral("graphValsFmt"));
    graphFmtLayout->addWidget(m_graphFmt);
    rightLayout->addWidget(m_graphFmtGroup);
    rightLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    rowLayout->addWidget(right);
    groupLayout->addWidget(row);
    m_customEn = new QCheckBox(m_group);
    m_customEn->setObjectName(QStringLiteral("customAppearEn"));
    groupLayout->addWidget(m_customEn);
    m_customAppear = new HLGraphAxisAppearConfigWidget(m_group);
    m_customAppear->setObjectName(QStringLiteral("customAppear"));
    // Hidden from the start; updateCustomAppear() decides from then on, by the axis and the check
    // box.
    m_customAppear->hide();
    groupLayout->addWidget(m_customAppear);
    groupLayout->addItem(new QSpacerItem(20, 73, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Evaluated at each use, so the four hosts created below follow setAxis() and need not be
    // rebuilt when another axis is selected.
    auto current = [this] { return axis(); };
    // Connects the generic scale editor to the operations of the current axis: a key prefix, the
    // text that names the target, the current axis, the part of the axis to edit and the way to
    // its editor. The last step goes through the editor passed in, not through this, because an
    // edit may be shown in another editor window. The three hosts below follow the same scheme.
    m_execScale = std::make_unique<HLGraphValueAxisSubExec<HLConfigGraphAxisScale>>(
        editor, QStringLiteral("graph_val_axis_scale_"),
        QT_TRANSLATE_NOOP("HLGraphValueAxisConfigWidget", "visual element '%1' value axis '%2'"), current,
        [](HLConfigGraphValueAxis &a) { return &a.scale(); },
        [](HLTimeGraphConfigWidget &e) -> QWidget * { return e.valueAxesPage()->axisEditor()->scaleEditor(); });
    m_execAxisFmt = std::make_unique<HLGraphValueAxisSubExec<HLConfigDataDisplayFormatReal>>(
        editor, QStringLiteral("graph_valaxis_axis_valsfmt_"),
        QT_TRANSLATE_NOOP("HLGraphValueAxisConfigWidget", "visual element '%1' axis '%2' values display format"),
        current, [](HLConfigGraphValueAxis &a) { return a.axisValuesFormat(); },
        [](HLTimeGraphConfigWidget &e) -> QWidget * {
            return e.valueAxesPage()->axisEditor()->axisValuesFormatEditor();
        });
    m_execGraphFmt = std::make_unique<HLGraphValueAxisSubExec<HLConfigChannelValueDisplayFormat>>(
        editor, QStringLiteral("graph_valaxis_Graph_valsfmt_"),
        QT_TRANSLATE_NOOP("HLGraphValueAxisConfigWidget", "visual element '%1' axis '%2' graph values"), current,
        [](HLConfigGraphValueAxis &a) { return a.graphValuesFormat(); },
        [](HLTimeGraphConfigWidget &e) -> QWidget * {
            return e.valueAxesPage()->axisEditor()->graphValuesFormatEditor();
        });
    m_execCustomAppear = std::make_unique<HLGraphValueAxisOpExecCustomAppear>(
        editor, QStringLiteral("graph_val_axis_appear_"),
        QT_TRANSLATE_NOOP("HLGraphValueAxisConfigWidget", "visual element '%1' value axis '%2'"), current,
        [](HLConfigGraphValueAxis &a) { return a.appearance(); },
        [](HLTimeGraphConfigWidget &e) -> QWidget * { return e.valueAxesPage()->axisEditor()->customAppearEditor(); });
    // From here on edits in the sub-editors go through the hosts. The hosts belong to this widget
    // and the sub-editors hold plain pointers to them, which is why the destructor takes them
    // back.
    m_scale->setEditHost(m_execScale.get());
    m_axisFmt->setEditHost(m_execAxisFmt.get());
    m_graphFmt->setEditHost(m_execGraphFmt.get());
    m_customAppear->setEditHost(m_execCustomAppear.get());

    connect(m_position, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &HLGraphValueAxisConfigWidget::setPositionType);
    connect(m_customEn, &QCheckBox::stateChanged, this, &HLGraphValueAxisConfigWidget::setCustomAppearEn);
    retranslateUi();
    m_group->setTitle(tr("Value Axis Config"));
    // Starts out empty and disabled until the list reports a selected axis.
    setAxis(nullptr);
}

HLGraphValueAxisConfigWidget::~HLGraphValueAxisConfigWidget()
{
    // The sub-editors go with this widget's children, after the hosts they point to.
    m_scale->setEditHost(nullptr);
    m_axisFmt->setEditHost(nullptr);
    m_graphFmt->setEditHost(nullptr);
    m_customAppear->setEditHost(nullptr);
}

// Switches the whole editor to another axis. The list's currentAxisChanged signal calls it, with
// null when no row is selected; the controls are then reset and the widget is disabled.
void HLGraphValueAxisConfigWidget::setAxis(HLConfigGraphValueAxis *cfg)
{
    if (cfg) {
        // Comes before the sub-editors are filled, because their hosts find the axis through
        // axis(), which has to give the new one by then.
        setConfig(cfg, m_editEnabled, true);
        m_scale->init(&cfg->scale(), m_editEnabled);
        m_axisFmt->setConfig(cfg->axisValuesFormat(), m_editEnabled);
        m_graphFmt->setConfig(cfg->graphValuesFormat(), m_editEnabled);
        m_customAppear->init(cfg->appearance(), m_editEnabled);
        // The preview is drawn on the background that the graph uses for its axis area, so the
        // appearance is judged against the real one.
        if (HLTimeGraphConfig *graph = m_editor->graphConfig())
            m_customAppear->setPreviewBackground(graph->appear()->background()->axisRectEnabled());
    } else {
        resetConfig();
        m_scale->init(nullptr, m_editEnabled);
        m_axisFmt->resetConfig();
        m_graphFmt->resetConfig();
        m_customAppear->init(nullptr, m_editEnabled);
        updateTitle();
        updateCustomAppear();
    }
    setEnabled(cfg != nullptr);
}

// Without an axis the controls keep their values, while the title and the custom appearance are
// still brought up to date.
void HLGraphValueAxisConfigWidget::updateFromConfig()
{
    if (HLConfigGraphValueAxis *a = axis()) {
        m_position->setCurrentPositionType(&a->position());
        // A change of state here emits stateChanged and can so reach setCustomAppearEn(), which
        // asks modifyAllowed() before it makes an edit.
        m_customEn->setChecked(a->isCustomAppearEnabled());
    }
    updateTitle();
    updateCustomAppear();
}

// Reads the check box and not the configuration, so it must run after the box has been set, as in
// updateFromConfig().
void HLGraphValueAxisConfigWidget::updateCustomAppear()
{
    m_customAppear->setVisible(axis() && m_customEn->isChecked());
}

// Covers the two controls owned directly; the sub-editors get the edit flag in setAxis().
void HLGraphValueAxisConfigWidget::editEnabledChanged(bool enabled)
{
    m_position->setEnabled(enabled);
    m_customEn->setEnabled(enabled);
}

// The title is empty when no axis is shown.
void HLGraphValueAxisConfigWidget::updateTitle()
{
    HLConfigGraphValueAxis *a = axis();
    m_group->setTitle(a ? tr("Value axis '%1' config").arg(a->name()) : QString());
}

void HLGraphValueAxisConfigWidget::setPositionType()
{
    HLConfigGraphValueAxis *a = axis();
    // Null when the box has no position type to offer. This must not reach the operation, whose
    // description reads the name of the new type.
    const HLConfigGraphValueAxisPosition *position = m_position->currentPositionType();
    if (!modifyAllowed() || !position)
        return;
    HLConfigModificationTracker::instance()->execute(
        new HLTimeGraphConfigOpValueAxisSetPositionType(m_editor->graphConfig(), a, position));
    uiUpdate();
}

// Takes the new state from the check box instead of the signal's argument. The visibility is
// updated last, so it follows the state the box has after uiUpdate().
void HLGraphValueAxisConfigWidget::setCustomAppearEn()
{
    HLConfigGraphValueAxis *a = axis();
    if (!modifyAllowed())
        return;
    HLConfigModificationTracker::instance()->execute(
        new HLTimeGraphConfigOpValueAxisSetCustomAppearEn(m_editor->graphConfig(), a, m_customEn->isChecked()));
    uiUpdate();
    updateCustomAppear();
}

void HLGraphValueAxisConfigWidget::retranslateUi()
{
    m_positionLabel->setText(tr("Position"));
    m_scaleGroup->setTitle(tr("Scale"));
    m_axisFmtGroup->setTitle(tr("Axis Values Format"));
    m_graphFmtGroup->setTitle(tr("Graphs Values Format"));
    m_customEn->setText(tr("Custom appearance"));
    // The group title mixes translated text with the axis name, so it is built anew after a
    // language change.
    updateTitle();
}

// HLTimeGraphValueAxesModel

HLTimeGraphValueAxesModel::HLTimeGraphValueAxesModel()
    : TableParamsModel(nullptr)
{
    addParam(new AxisNameParam(this));
}

HLTimeGraphValueAxesModel::~HLTimeGraphValueAxesModel() = default;

// Points the table at another graph; null empties it. Rows are filled in the order of the axis
// list, and the three slots keep it that way, so a row number can be used as an axis index, as the
// move buttons do.
void HLTimeGraphValueAxesModel::setConfig(HLTimeGraphConfig *config, bool editEnabled)
{
    // Without this, the graph shown before would go on adding, removing and moving rows in this
    // table.
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    m_config = config;
    readOnly = !editEnabled;
    QList<HLConfigGraphValueAxis *> axes;
    if (config) {
        HLConfigGraphValueAxes *list = config->valueAxes();
        for (int i = 0; i < list->count(); ++i)
            axes << list->axis(i);
        m_connections << connect(list, &HLConfigGraphValueAxes::axisAppend, this, &HLTimeGraphValueAxesModel::addAxis)
                      << connect(list, &HLConfigGraphValueAxes::axisRemoved, this,
                                 &HLTimeGraphValueAxesModel::removeAxis)
                      << connect(list, &HLConfigGraphValueAxes::axisMoved, this, &HLTimeGraphValueAxesModel::moveAxis);
    }
    resetItems(axes);
}

// The signal does not carry a position, so the row is looked up in the list. It need not be the
// last one: undoing the removal of the axis at index 1 inserts row 1 again.
void HLTimeGraphValueAxesModel::addAxis(HLConfigGraphValueAxis *axis)
{
    const int row = m_config ? m_config->valueAxes()->axisIndex(axis->id()) : -1;
    if (row >= 0)
        insertItem(row, axis);
}

// The row comes from the model's own items, so it does not matter whether the list still knows the
// axis.
void HLTimeGraphValueAxesModel::removeAxis(HLConfigGraphValueAxis *axis)
{
    removeItemAt(axisRow(axis));
}

// The model still has the old order while the list already has the new one, which gives both ends
// of the move. With axes A, B, C and C moved to the front, the row is 2 and the index 0.
void HLTimeGraphValueAxesModel::moveAxis(HLConfigGraphValueAxis *axis)
{
    if (m_config)
        moveItem(axisRow(axis), m_config->valueAxes()->axisIndex(axis->id()));
}

void HLTimeGraphValueAxesModel::itemAdded(int row, HLConfigGraphValueAxis *item)
{
    TableParamsModel::itemAdded(row, item);
    // The row is worked out when the name changes, not captured here, because adding, removing and
    // moving axes shifts it.
    connect(item, &HLConfigGraphValueAxis::nameChanged, this, [this, item] { rowsChanged(axisRow(item), axisRow(item)); });
}

void HLTimeGraphValueAxesModel::itemRemoved(int row, HLConfigGraphValueAxis *item)
{
    // Undoes the connection made in itemAdded(). If the same axis object were added again without
    // this, one rename would refresh its row twice.
    disconnect(item, &HLConfigGraphValueAxis::nameChanged, this, nullptr);
    TableParamsModel::itemRemoved(row, item);
}

// HLTimeGraphValueAxisListWidget

HLTimeGraphValueAxisListWidget::HLTimeGraphValueAxisListWidget(QWidget *parent, bool editEnabled)
    : QWidget(parent)
    , m_editEnabled(editEnabled)
    , m_model(new HLTimeGraphValueAxesModel)
{
    setObjectName(QStringLiteral("HLTimeGraphValueAxisListWidget"));
    // Only while the list has the focus: Ctrl+A and Del mean other things elsewhere in the window.
    auto makeAction = [this](const char *name, const char *icon) {
        // Made without a key; retranslateUi() sets the shortcuts, because the key sequences are
        // translatable.
        return HLActions::make(this, name, QLatin1String(icon), QKeySequence(), Qt::WidgetWithChildrenShortcut);
    };
    m_add = makeAction("actionAdd", ":/hlicons/add.png");
    m_remove = makeAction("actionRemove", ":/hlicons/remove.png");
    m_up = makeAction("actionMoveUp", ":/hlicons/up.png");
    m_down = makeAction("actionMoveDown", ":/hlicons/down.png");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QHBoxLayout(m_group);
    groupLayout->setSpacing(2);
    groupLayout->setContentsMargins(3, 3, 3, 3);
    m_view = new TableParamsView(m_group);
    m_view->setObjectName(QStringLiteral("axesView"));
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->setListLook();
    groupLayout->addWidget(m_view);
    layout->addWidget(m_group);
    m_toolBar = new HLSideToolBarCtl(m_group, m_view, Qt::AlignBottom);
    for (QAction *action : {m_add, m_remove, m_up, m_down})
        m_toolBar->addAction(action);
    m_view->setParamsModel(m_model.get());
    m_view->addCopyAction();
    m_view->enableRowChangeSelect();
    {
        // Read after the model is set, since the columns that the state describes come from the
        // model.
        HLUiStateWidgetSettings settings(uiGroupList());
        m_view->restoreState(settings.settings(), QStringLiteral("AxesView"));
    }
    connect(m_add, &QAction::triggered, this, &HLTimeGraphValueAxisListWidget::addAxis);
    connect(m_remove, &QAction::triggered, this, &HLTimeGraphValueAxisListWidget::removeAxis);
    connect(m_up, &QAction::triggered, this, &HLTimeGraphValueAxisListWidget::moveAxisUp);
    connect(m_down, &QAction::triggered, this, &HLTimeGraphValueAxisListWidget::moveAxisDown);
    // Must come after the model is set: a Qt view gets a new selection model with its model, and a
    // connection to the earlier one would stay silent.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLTimeGraphValueAxisListWidget::selectionChanged);
    // Row changes can alter what is allowed without any change of selection. If the selected row 0
    // of two moves to row 1, "up" becomes possible and "down" does not.
    connect(m_model.get(), &QAbstractItemModel::rowsRemoved, this, &HLTimeGraphValueAxisListWidget::updateActionsState);
    connect(m_model.get(), &QAbstractItemModel::rowsMoved, this, &HLTimeGraphValueAxisListWidget::updateActionsState);
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, &HLTimeGraphValueAxisListWidget::updateActionsState);
    retranslateUi();
    // No graph is set yet, so all four actions start disabled.
    updateActionsState();
}

// The state is saved while the view still has its columns. The model is then detached because it
// is a member and is destroyed before the view, which goes later with the child widgets.
HLTimeGraphValueAxisListWidget::~HLTimeGraphValueAxisListWidget()
{
    HLUiStateWidgetSettings settings(uiGroupList());
    m_view->saveState(settings.settings(), QStringLiteral("AxesView"));
    m_view->setModel(nullptr);
}

// Selecting the first row also fills the axis editor, through currentAxisChanged. The actions are
// updated explicitly because an empty table may cause no selection change.
void HLTimeGraphValueAxisListWidget::setElementConfig(HLTimeGraphConfig *config)
{
    m_config = config;
    m_model->setConfig(config, m_editEnabled);
    if (m_model->rowCount() > 0)
        m_view->selectRow(0);
    updateActionsState();
}

// With no selection the row passed on is -1; users of the result have to allow for null.
HLConfigGraphValueAxis *HLTimeGraphValueAxisListWidget::currentAxis() const
{
    return m_model->axisAt(currentRow());
}

// Goes by the selected rows and not by the view's current index, which can remain set after the
// selection has been cleared.
int HLTimeGraphValueAxisListWidget::currentRow() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// An id that is not in the table clears the selection, which empties and disables the axis editor
// instead of leaving an unrelated axis on show.
void HLTimeGraphValueAxisListWidget::selectAxis(int axisId)
{
    int row = -1;
    for (int i = 0; i < m_model->rowCount() && row < 0; ++i)
        if (m_model->axisAt(i)->id() == axisId)
            row = i;
    if (row < 0) {
        m_view->clearSelection();
        return;
    }
    m_view->selectionModel()->select(m_model->index(row, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Moves the keyboard position to the row as well; NoUpdate leaves the selection made just
    // before untouched.
    m_view->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
}

void HLTimeGraphValueAxisListWidget::selectionChanged()
{
    emit currentAxisChanged(currentAxis());
    updateActionsState();
}

void HLTimeGraphValueAxisListWidget::updateActionsState()
{
    const int row = currentRow();
    const bool edit = m_editEnabled && m_config;
    m_add->setEnabled(edit);
    m_remove->setEnabled(edit && row >= 0);
    m_up->setEnabled(edit && row > 0);
    // The test for row >= 0 is needed: with no selection row + 1 is 0, which would pass as a valid
    // target in any table that has rows. With three axes and row 2 selected, 3 < 3 fails and the
    // action is off.
    m_down->setEnabled(edit && row >= 0 && row + 1 < m_model->rowCount());
}

// Does not insert a row itself. The operation changes the axis list, and its signal leads to
// addAxis() of the model; the remove and move slots work the same way.
void HLTimeGraphValueAxisListWidget::addAxis()
{
    if (m_editEnabled && m_config)
        HLConfigModificationTracker::instance()->execute(new HLTimeGraphValueAxisAddOp(m_config, -1));
}

void HLTimeGraphValueAxisListWidget::removeAxis()
{
    HLConfigGraphValueAxis *axis = currentAxis();
    // The null test protects the operation's constructor, which reads the id and name of the axis
    // and saves its state at once.
    if (m_editEnabled && m_config && axis)
        HLConfigModificationTracker::instance()->execute(new HLTimeGraphValueAxisRemoveOp(m_config, axis));
}

// Row 0 and no selection (-1) are both refused, so the target row - 1 is a valid index.
void HLTimeGraphValueAxisListWidget::moveAxisUp()
{
    const int row = currentRow();
    if (m_editEnabled && m_config && row > 0)
        HLConfigModificationTracker::instance()->execute(new HLTimeGraphValueAxisMoveOp(m_config, row, row - 1));
}

// Refuses the last row and an empty selection. With three axes and row 1 selected, the operation
// moves index 1 to index 2.
void HLTimeGraphValueAxisListWidget::moveAxisDown()
{
    const int row = currentRow();
    if (m_editEnabled && m_config && row >= 0 && row + 1 < m_model->rowCount())
        HLConfigModificationTracker::instance()->execute(new HLTimeGraphValueAxisMoveOp(m_config, row, row + 1));
}

// Renews the texts when the application language changes; the event still goes on to QWidget.
void HLTimeGraphValueAxisListWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void HLTimeGraphValueAxisListWidget::retranslateUi()
{
    m_group->setTitle(tr("Value Axes List"));
    // Pairs each action with its text, so that the menu text and the tooltip cannot drift apart.
    const struct
    {
        QAction *action;
        QString text;
    } texts[] = {{m_add, tr("Add axis")}, {m_remove, tr("Remove axis")}, {m_up, tr("Move axis up")},
                 {m_down, tr("Move axis down")}};
    for (const auto &t : texts) {
        t.action->setText(t.text);
        t.action->setToolTip(t.text);
    }
    // These keys act while the focus is inside the list, by the shortcut context given when the
    // actions were made.
    m_add->setShortcut(QKeySequence(tr("Ctrl+A")));
    m_remove->setShortcut(QKeySequence(tr("Del")));
}

// HLTimeGraphValueAxesConfigWidget

HLTimeGraphValueAxesConfigWidget::HLTimeGraphValueAxesConfigWidget(QWidget *parent, HLTimeGraphConfigWidget *editor,
                                                                   bool editEnabled)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLTimeGraphValueAxesConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    layout->addWidget(m_splitter);
    m_list = new HLTimeGraphValueAxisListWidget(m_splitter, editEnabled);
    m_list->setObjectName(QStringLiteral("list"));
    m_cfg = new HLGraphValueAxisConfigWidget(m_splitter, editor, editEnabled);
    m_cfg->setObjectName(QStringLiteral("cfgPage"));
    // Both widgets already have the splitter as parent; adding them in this order fixes the list
    // as the first pane and the editor as the second.
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(m_cfg);
    // Must be connected before the list gets its graph, because setElementConfig() selects the
    // first row and that signal is what loads the first axis into the editor.
    connect(m_list, &HLTimeGraphValueAxisListWidget::currentAxisChanged, m_cfg, &HLGraphValueAxisConfigWidget::setAxis);
    m_list->setElementConfig(editor->graphConfig());
    HLUiStateWidgetSettings settings(uiGroupPage());
    // Runs after both panes are in place, since a splitter's state holds sizes pane by pane.
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, QStringLiteral("SplitterState"), {300, 600});
}

// The splitter is a child widget and still exists while this body runs, so its state can be read
// here.
HLTimeGraphValueAxesConfigWidget::~HLTimeGraphValueAxesConfigWidget()
{
    HLUiStateWidgetSettings settings(uiGroupPage());
    HLUiStateHelpers::saveSplitter(m_splitter, settings, QStringLiteral("SplitterState"));
}

// Selecting the row is enough: the list's signal then switches the axis editor.
void HLTimeGraphValueAxesConfigWidget::selectAxis(int axisId)
{
    m_list->selectAxis(axisId);
}

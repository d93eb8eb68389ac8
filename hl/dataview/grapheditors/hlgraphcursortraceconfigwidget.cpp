/*
 * Edits whether a time graph traces cursor values and which shared trace group it uses. The
 * controls build operations, the modification tracker runs them, and they change the tracer of the
 * graph found again by its address. The tracer's modified signal leads back to updateFromConfig,
 * which refreshes the controls while m_updating keeps that refresh from counting as a new edit.
 * Operations keep the group as a reference rather than a pointer, so it can be resolved again when
 * they run.
 */
#include "hl/dataview/grapheditors/hlgraphcursortraceconfigwidget.h"

#include "hl/core/hlerrors.h"
#include "hl/dataview/grapheditors/hlgraphtracegroupconfigwidget.h"
#include "hl/dataview/grapheditors/hltimegraphconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

// HLTimeGraphTraceOpBgFinishTracker

HLModificationOpBgFinishTracker *HLTimeGraphTraceOpBgFinishTracker::clone() const
{
    // Copying as this type keeps the showIn override below in the copy.
    return new HLTimeGraphTraceOpBgFinishTracker(*this);
}

void HLTimeGraphTraceOpBgFinishTracker::showIn(HLBaseConfigWidget *widget, HLConfigModificationOp *,
                                               const HLConfigModificationOpAction &)
{
    // Other editors are left as they are, since the page index has a meaning only for the time
    // graph's tabs.
    if (auto *editor = dynamic_cast<HLTimeGraphConfigWidget *>(widget))
        editor->tabs()->setCurrentIndex(HLTimeGraphConfigWidget::GeneralPage);
}

// HLGraphCursorTraceConfigOp

HLGraphCursorTraceConfigOp::HLGraphCursorTraceConfigOp(const HLTimeGraphConfig *config)
    : HLDataviewElementConfigOp(HLTimeGraphTraceOpBgFinishTracker(config))
{}

void HLGraphCursorTraceConfigOp::execElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    // The address may lead to an element that is not a time graph; that counts as not found, and
    // no tracer is touched.
    if (auto *graph = qobject_cast<HLTimeGraphConfig *>(config))
        execTracer(graph, graph->tracer(), err);
    else
        err.keepFirst(HLErrors::visualElementNotFound());
}

void HLGraphCursorTraceConfigOp::undoElementConfig(HLConfigDataviewVisualElement *config, AcqError &err)
{
    if (auto *graph = qobject_cast<HLTimeGraphConfig *>(config))
        undoTracer(graph, graph->tracer(), err);
    else
        err.keepFirst(HLErrors::visualElementNotFound());
}

// HLTimeGraphTraceSetEnableOp

HLTimeGraphTraceSetEnableOp::HLTimeGraphTraceSetEnableOp(const HLTimeGraphConfig *config, bool enabled)
    : HLGraphCursorTraceConfigOp(config)
    , m_old(config->tracer()->isEnabled())
    , m_new(enabled)
{}

QString HLTimeGraphTraceSetEnableOp::description() const
{
    // Worded from the new state only, so an edit that switches tracing on keeps the same text when
    // it is undone.
    return HLGraphCursorTraceConfigWidget::tr("%1 visual element '%2' cursor values trace mode")
        .arg(HLConfigModificationOpsTextHelpers::enableText(m_new), finishTracker().elementName());
}

void HLTimeGraphTraceSetEnableOp::execTracer(HLTimeGraphConfig *, HLGraphTracerConfig *tracer, AcqError &)
{
    tracer->setEnabled(m_new);
}

void HLTimeGraphTraceSetEnableOp::undoTracer(HLTimeGraphConfig *, HLGraphTracerConfig *tracer, AcqError &)
{
    tracer->setEnabled(m_old);
}

// HLTimeGraphTraceSetGroupOp

namespace {
// The group of ref: none for an invalid reference; a missing one sets err.
HLTimeGraphTraceGroupConfig *resolve(HLTimeGraphConfig *config, const HLDataviewSharedObjectRef &ref, AcqError &err)
{
    // No group is a valid choice and not an error: null is returned with err untouched, which is
    // how clearing the group works.
    if (!ref.isValid())
        return nullptr;
    // The cast turns a shared object of another type into null as well, so it is reported as a
    // missing group.
    auto *group = qobject_cast<HLTimeGraphTraceGroupConfig *>(config->dataview()->findSharedObject(ref));
    if (!group)
        err.keepFirst(HLErrors::objectNotFound(
            HLGraphCursorTraceConfigWidget::tr("Cursor values trace group, id = %1").arg(ref.id().text())));
    return group;
}
} // namespace

// The old reference is taken from the stored pointer and not from the resolved group, so it is
// kept even if its group cannot be found. In that case the old name stays empty, which undoTracer
// relies on.
HLTimeGraphTraceSetGroupOp::HLTimeGraphTraceSetGroupOp(const HLTimeGraphConfig *config,
                                                       const HLTimeGraphTraceGroupConfig *group)
    : HLGraphCursorTraceConfigOp(config)
    , m_oldRef(config->tracer()->traceGroupPointer()->ref())
    , m_newRef(group ? group->ref() : HLDataviewSharedObjectRef())
    , m_oldGroupName(config->tracer()->traceGroup() ? config->tracer()->traceGroup()->customName() : QString())
    , m_newGroupName(group ? group->customName() : QString())
{}

QString HLTimeGraphTraceSetGroupOp::description() const
{
    // The reference decides and not the name, so a group with an empty custom name is still
    // described as set.
    if (m_newRef.isValid())
        return HLGraphCursorTraceConfigWidget::tr("Set visual element '%1' cursor values trace group to '%2'")
            .arg(finishTracker().elementName(), m_newGroupName);
    return HLGraphCursorTraceConfigWidget::tr("Clear visual element '%1' cursor values trace group")
        .arg(finishTracker().elementName());
}

void HLTimeGraphTraceSetGroupOp::execTracer(HLTimeGraphConfig *config, HLGraphTracerConfig *tracer, AcqError &err)
{
    HLTimeGraphTraceGroupConfig *group = resolve(config, m_newRef, err);
    // A null group can mean either no group or a missing one; only err tells them apart. On an
    // error the tracer keeps its present group.
    if (err.isSuccess())
        tracer->setTraceGroup(group);
}

void HLTimeGraphTraceSetGroupOp::undoTracer(HLTimeGraphConfig *config, HLGraphTracerConfig *tracer, AcqError &err)
{
    // An empty name covers three cases: no group before, a reference that did not resolve, and a
    // group without a custom name. The reference is put back as it was, without a lookup, so undo
    // also works for a graph that pointed to a group already gone.
    if (m_oldGroupName.isEmpty()) {
        tracer->setTraceGroupRef(m_oldRef);
        return;
    }
    // A group that had a name must still exist; otherwise undo reports it missing and changes
    // nothing.
    HLTimeGraphTraceGroupConfig *group = resolve(config, m_oldRef, err);
    if (err.isSuccess())
        tracer->setTraceGroup(group);
}

// HLGraphCursorTraceConfigWidget

HLGraphCursorTraceConfigWidget::HLGraphCursorTraceConfigWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLGraphCursorTraceConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout();
    m_enabledLabel = new QLabel(this);
    m_enabled = new QCheckBox(this);
    m_enabled->setObjectName(QStringLiteral("enabled"));
    form->addRow(m_enabledLabel, m_enabled);
    m_groupLabel = new QLabel(this);
    m_group = new HLGraphTraceGroupConfigWidget(this);
    m_group->setObjectName(QStringLiteral("group"));
    form->addRow(m_groupLabel, m_group);
    layout->addLayout(form);
    // The labels were created without text and get it here.
    retranslateUi();
}

// config must not be null: its dataview is read at once.
void HLGraphCursorTraceConfigWidget::setConfig(HLTimeGraphConfig *config, bool editEnabled)
{
    m_config = config;
    // The group editor needs its dataview before updateFromConfig below gives it a group.
    m_group->setDataview(config->dataview());
    m_enabled->setEnabled(editEnabled);
    m_group->setReadOnly(!editEnabled);
    // The controls are filled before the signals are connected, so the first values cannot start
    // an edit.
    updateFromConfig();
    // With editing disabled nothing is connected, and the controls show the values just read until
    // updateFromConfig is called again.
    if (!editEnabled)
        return;
    connect(m_enabled, &QCheckBox::stateChanged, this, &HLGraphCursorTraceConfigWidget::setEnabledMode);
    connect(m_group, &HLGraphTraceGroupConfigWidget::groupChanged, this, &HLGraphCursorTraceConfigWidget::setGroup);
    // Brings changes made elsewhere, such as undo and redo, into the controls.
    connect(config->tracer(), &HLStoredObject::modified, this, &HLGraphCursorTraceConfigWidget::updateFromConfig);
}

void HLGraphCursorTraceConfigWidget::updateFromConfig()
{
    if (m_updating || !m_config)
        return;
    // Setting the controls emits their change signals. If undo turns tracing off,
    // setChecked(false) emits stateChanged, setEnabledMode finds m_updating true and returns, and
    // no new operation is made.
    HLConfigWidgetUpdateGuard guard(m_updating);
    m_enabled->setChecked(m_config->tracer()->isEnabled());
    m_group->setGroup(m_config->tracer()->traceGroup());
}

void HLGraphCursorTraceConfigWidget::setEnabledMode()
{
    if (m_updating || !m_config)
        return;
    HLConfigModificationTracker::instance()->execute(new HLTimeGraphTraceSetEnableOp(m_config, m_enabled->isChecked()));
    // Read back whatever the outcome: if the edit fails, isEnabled() still gives the old state and
    // the box returns to it.
    updateFromConfig();
}

void HLGraphCursorTraceConfigWidget::setGroup()
{
    if (m_updating || !m_config)
        return;
    // A null group from the editor makes an operation that clears the group.
    HLConfigModificationTracker::instance()->execute(new HLTimeGraphTraceSetGroupOp(m_config, m_group->group()));
    // As for the box, a failed edit puts the tracer's present group back into the editor.
    updateFromConfig();
}

void HLGraphCursorTraceConfigWidget::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed; it still goes on to the base
    // class.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void HLGraphCursorTraceConfigWidget::retranslateUi()
{
    m_enabledLabel->setText(tr("Enabled"));
    m_groupLabel->setText(tr("Group"));
    // The box stays without text of its own, as the form's label already names it.
    m_enabled->setText(QString());
}

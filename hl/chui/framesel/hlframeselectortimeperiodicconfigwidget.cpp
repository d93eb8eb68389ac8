/*
 * Edits a periodic frame selector's duration and period as operations. A length editor reports a
 * change to its executor, which builds the matching operation and gives it to the global tracker.
 * The operation stores the new length in its stored form, and finds the selector again in the
 * target configuration whenever it saves or loads state. Duration and period share all of this
 * code and differ in the member function that returns the length and in the text.
 */
#include "hl/chui/framesel/hlframeselectortimeperiodicconfigwidget.h"

#include "hl/chui/framesel/hlframeselectorinputrefconfigwidget.h"
#include "hl/chui/hlconfiglistops.h"
#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/config/proc/hlframeselectortimeperiodicconfig.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"

#include <QFormLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

// HLFrameSelectorTimePeriodicParamOp

namespace {
// Must equal the context given to QT_TRANSLATE_NOOP below, or the operation texts are looked up in
// the wrong place and stay untranslated.
const char *const context = "HLFrameSelectorTimePeriodicConfigWidget";
} // namespace

HLFrameSelectorTimePeriodicParamOp::HLFrameSelectorTimePeriodicParamOp(const HLConfigFrameSelector *selector,
                                                                       const HLConfigPointTimeParam &before,
                                                                       const HLConfigPointTimeParam &after, Param param,
                                                                       const char *text)
    : HLFrameSelectorSnapshotOp(selector)
    , m_param(param)
{
    // Equal lengths mark the operation as having no effect.
    setUnchanged(!after.isDifferent(before));
    setTarget(HLConfigListOps::storedForm(after));
    // The text is put together when asked for, not here. Only the pointer is captured, so the
    // source text must outlive the operation, as a string literal does.
    setDescribe([this, text] { return QCoreApplication::translate(context, text).arg(specTracker().name()); });
}

HLConfigPointTimeParam *HLFrameSelectorTimePeriodicParamOp::findParam(HLConfig *target, AcqError &err) const
{
    auto *periodic = findItemAs<HLFrameSelectorTimePeriodicConfig>(target, err);
    // Calls the accessor chosen at construction: with &HLFrameSelectorTimePeriodicConfig::duration
    // this is periodic->duration(). Null when no periodic selector was found.
    return periodic ? (periodic->*m_param)() : nullptr;
}

void HLFrameSelectorTimePeriodicParamOp::saveState(HLConfig *target, QJsonObject &state, AcqError &err) const
{
    // When the length is not found, the state stays as the caller passed it.
    if (HLConfigPointTimeParam *param = findParam(target, err))
        state = HLConfigListOps::storedForm(*param);
}

void HLFrameSelectorTimePeriodicParamOp::loadState(HLConfig *target, const QJsonObject &state, AcqError &err) const
{
    // The state is turned into a value first and then assigned to the existing length object, so
    // pointers to that object, such as those the editors were given, stay valid.
    if (HLConfigPointTimeParam *param = findParam(target, err))
        HLConfigListOps::assignStoredForm<HLConfigPointTimeParam>(
            *param, state, [param](const HLConfigPointTimeParam &value) { param->assign(value); }, err);
}

HLFrameSelectorTimePeriodicDurationOp::HLFrameSelectorTimePeriodicDurationOp(const HLConfigFrameSelector *selector,
                                                                             const HLConfigPointTimeParam &before,
                                                                             const HLConfigPointTimeParam &after)
    : HLFrameSelectorTimePeriodicParamOp(
          selector, before, after, &HLFrameSelectorTimePeriodicConfig::duration,
          QT_TRANSLATE_NOOP("HLFrameSelectorTimePeriodicConfigWidget", "Frame selector '%1' frame duration change"))
{}

HLFrameSelectorTimePeriodicPeriodOp::HLFrameSelectorTimePeriodicPeriodOp(const HLConfigFrameSelector *selector,
                                                                         const HLConfigPointTimeParam &before,
                                                                         const HLConfigPointTimeParam &after)
    : HLFrameSelectorTimePeriodicParamOp(
          selector, before, after, &HLFrameSelectorTimePeriodicConfig::period,
          QT_TRANSLATE_NOOP("HLFrameSelectorTimePeriodicConfigWidget", "Frame selector '%1' frame period change"))
{}

template <class Op>
void HLFrameSelectorTimePeriodicOpExecutor<Op>::execChange(const HLConfigPointTimeParamChange &change)
{
    // The QPointer turns null when the selector is deleted, and a late change from the editor is
    // then dropped.
    if (m_selector)
        HLConfigModificationTracker::instance()->execute(new Op(m_selector, change.before(), change.after()));
}

// The body of execChange is in this source file, so it has to be instantiated here for the
// operations that use it; another Op type needs its own line.
template class HLFrameSelectorTimePeriodicOpExecutor<HLFrameSelectorTimePeriodicDurationOp>;
template class HLFrameSelectorTimePeriodicOpExecutor<HLFrameSelectorTimePeriodicPeriodOp>;

// HLFrameSelectorTimePeriodicConfigWidget

HLFrameSelectorTimePeriodicConfigWidget::HLFrameSelectorTimePeriodicConfigWidget(QWidget *parent,
                                                                                 HLConfigFrameSelector *selector,
                                                                                 bool editEnabled)
    : HLFrameSelectorParamWidget(parent, selector, editEnabled)
    , m_durationExec(new HLFrameSelectorTimePeriodicDurationOpExecutor(selector))
    , m_periodExec(new HLFrameSelectorTimePeriodicPeriodOpExecutor(selector))
{
    setObjectName(QStringLiteral("HLFrameSelectorTimePeriodicConfigWidget"));
    resize(400, 300);
    setMinimumWidth(250);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("inChSplitter"));
    m_input = new HLFrameSelectorInputRefConfigWidget(m_splitter);
    m_input->setObjectName(QStringLiteral("input"));
    auto *params = new QWidget(m_splitter);
    auto *form = new QFormLayout(params);
    m_durationLabel = new QLabel(params);
    m_duration = new HLPointTimeConfigWidget(params);
    m_duration->setObjectName(QStringLiteral("duration"));
    // A first limit, replaced near the end of the constructor by the larger of 230 and the size
    // hint: a hint of 180 gives 230, a hint of 260 gives 260.
    m_duration->setMaximumWidth(230);
    form->addRow(m_durationLabel, m_duration);
    m_periodLabel = new QLabel(params);
    m_period = new HLPointTimeConfigWidget(params);
    m_period->setObjectName(QStringLiteral("period"));
    m_period->setMaximumWidth(230);
    form->addRow(m_periodLabel, m_period);
    // The order of these two calls puts the input channels above the lengths.
    m_splitter->addWidget(m_input);
    m_splitter->addWidget(params);
    layout->addWidget(m_splitter);
    retranslateUi();

    m_input->setSelectorConfig(selector, editEnabled);
    // For a selector of another kind the cast gives null and the two length editors stay without a
    // parameter.
    if (auto *periodic = qobject_cast<HLFrameSelectorTimePeriodicConfig *>(selector)) {
        // The editor gets a plain pointer; the executor belongs to this widget's unique_ptr.
        m_duration->setParam(periodic->duration(), m_durationExec.get(), editEnabled);
        m_period->setParam(periodic->period(), m_periodExec.get(), editEnabled);
    }
    // At most 230 wide, but never narrower than the editors need to show their values whole.
    for (HLPointTimeConfigWidget *editor : {m_duration, m_period})
        editor->setMaximumWidth(std::max(230, editor->sizeHint().width()));
    // Restored last, because a splitter's saved sizes apply to the panes it already has.
    HLProcModuleConfigWidgetStateSettings().restoreInChSplitter(m_splitter);
}

HLFrameSelectorTimePeriodicConfigWidget::~HLFrameSelectorTimePeriodicConfigWidget()
{
    // The destructor body runs before QWidget deletes the children, so the splitter and its sizes
    // still exist here.
    HLProcModuleConfigWidgetStateSettings().saveInChSplitter(m_splitter);
}

void HLFrameSelectorTimePeriodicConfigWidget::retranslateUi()
{
    m_durationLabel->setText(tr("Frame duration"));
    m_periodLabel->setText(tr("Frame period"));
}

#include "hl/dataview/elements/hlvisswitch.h"

#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/dataview/elements/hlvisswitchconfig.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/engine/hleventindicator.h"
#include "hl/widgets/qswitchbutton.h"

#include <QTimer>

#include <limits>

namespace {
const HLRelTime oneTick(1);

// The timer takes whole milliseconds in an int: a longer time is cut to the longest it can wait.
int timerMs(HLRelTime length)
{
    const qint64 ms = length.fractCnt() / HLRelTime::fractInMs;
    return int(qBound<qint64>(0, ms, std::numeric_limits<int>::max()));
}
} // namespace

HLVisSwitch::HLVisSwitch(const HLVisSwitchConfig &config, const HLExecMode &mode)
    : HLVisOperatorControl(*config.event(), *config.control()->deactInput(), mode)
    , m_button(new QSwitchButton)
{
    const HLVisSwitchStateAppearConfig *on = config.appearance()->on();
    const HLVisSwitchStateAppearConfig *off = config.appearance()->off();
    m_button->setOnText(on->text()->text());
    m_button->setOffText(off->text()->text());
    m_button->setOnGradient(on->background()->startColor().color(), on->background()->endColor().color());
    m_button->setOffGradient(off->background()->startColor().color(), off->background()->endColor().color());
    m_button->setOnDisabledGradient(on->disabledBackground()->startColor().color(),
                                    on->disabledBackground()->endColor().color());
    m_button->setOffDisabledGradient(off->disabledBackground()->startColor().color(),
                                     off->disabledBackground()->endColor().color());
    m_button->setOnTextColor(on->textStyle()->color().color());
    m_button->setOffTextColor(off->textStyle()->color().color());
    m_button->setOnFont(on->textStyle()->font().qtFont());
    m_button->setOffFont(off->textStyle()->font().qtFont());
    m_button->updateSizes();
    m_button->setEnabled(false);
    m_button->setCheckStateImmediate(config.control()->initialState() ? Qt::Checked : Qt::Unchecked);

    if (!detector())
        return;
    connect(m_button, &QSwitchButton::stateChanged, this, &HLVisSwitch::onSwitchStateChanged);
    if (lockIndicator())
        connect(lockIndicator(), &HLEventIndicator::stateChanged, this, &HLVisSwitch::onForceDeactivateChanged);
    const HLConfigTimeOptionalLen *maxActive = config.control()->maxActiveTime();
    if (maxActive->isEnabled()) {
        m_maxActiveTimer = new QTimer(this);
        m_maxActiveTimer->setSingleShot(true);
        m_maxActiveTimer->setInterval(timerMs(maxActive->timeLen()));
        connect(m_maxActiveTimer, &QTimer::timeout, this, &HLVisSwitch::deactivate);
    }
}

HLVisSwitch::~HLVisSwitch()
{
    cleanup();
    // A switch never placed in a grid has no owner but this element.
    if (m_button && !m_button->parent())
        delete m_button.data();
}

QSwitchButton *HLVisSwitch::button() const
{
    return m_button;
}

QTimer *HLVisSwitch::maxActiveTimer() const
{
    return m_maxActiveTimer;
}

QWidget *HLVisSwitch::widget()
{
    return m_button;
}

QWidget *HLVisSwitch::control() const
{
    return m_button;
}

void HLVisSwitch::acqStart(const HLExecSessionInfo *session)
{
    // The keep-alive start re-initialises the detector: the position below is always reported.
    HLVisOperatorControl::acqStart(session);
    if (!detector() || !m_button)
        return;
    const bool on = m_button->isChecked();
    detector()->setState(HLRelTime(), on, true);
    runMaxActiveTimer(on);
}

void HLVisSwitch::runMaxActiveTimer(bool on)
{
    if (!m_maxActiveTimer)
        return;
    if (on)
        m_maxActiveTimer->start();
    else
        m_maxActiveTimer->stop();
}

void HLVisSwitch::acqStop()
{
    HLVisOperatorControl::acqStop();
    if (m_maxActiveTimer)
        m_maxActiveTimer->stop();
}

void HLVisSwitch::onSwitchStateChanged(Qt::CheckState state)
{
    // Outside a run nothing is raised: the next start reports the position.
    if (!detector() || !isRunning() || state == Qt::PartiallyChecked)
        return;
    const bool on = state == Qt::Checked;
    // Until the run's first block the execution time stays 0: a change at a time already sent goes one tick after
    // it, so none is lost and the event keeps the switch's position.
    HLRelTime time = execTimeNow();
    const HLRelTime last = detector()->lastTime();
    if (last.isValid() && time <= last)
        time = last + oneTick;
    detector()->setState(time, on);
    runMaxActiveTimer(on);
}

void HLVisSwitch::deactivate()
{
    if (isRunning() && m_button)
        m_button->setChecked(false);
}

void HLVisSwitch::onForceDeactivateChanged(bool state)
{
    if (!setLocked(state))
        return;
    if (state && m_button)
        m_button->setChecked(false);
    updateEnabled();
}

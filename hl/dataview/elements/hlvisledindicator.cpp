/*
 * Shows one channel's value as a lamp that is either on or off. The constructor paints the lamp
 * from the configured colours and registers a refresh limiter with the provider; values reach
 * updateValue and clearValue through that limiter, and isLit turns each value into a state. init
 * joins the provider to the scheme, setSession restarts both for a new session, and
 * setTimeInterval hands the provider the time to show. Lamp and limiter are guarded pointers,
 * since the widget tree may delete them before this element goes.
 */
#include "hl/dataview/elements/hlvisledindicator.h"

#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/dataview/elements/hlvisledindicatorconfig.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/widgets/qledindicator.h"

#include <cmath>

HLVisLedIndicator::HLVisLedIndicator(const HLVisLedIndicatorConfig &config, const HLExecMode &mode)
    : m_lamp(new QLedIndicator(nullptr, 24))
    , m_provider(std::make_unique<HLTimeValueIndicatorsDataProvider>(config.dataDisplay()->providerConfig()))
{
    // Created in the body because the lamp must exist first to be its parent.
    m_limiter = new HLRefreshedIntervalTimeValueIndicatorProxy(HLMapIndex(0), this, m_lamp);
    m_lamp->setMinimumSize(24, 24);
    m_lamp->setMaximumHeight(24);
    // A disabled widget takes no mouse or keyboard input, so the user cannot toggle the lamp;
    // setChecked still works from code.
    m_lamp->setEnabled(false);
    const HLVisLedIndicatorAppearConfig *appear = config.appearance();
    m_lamp->setOnColor1(appear->onGradient()->startColor().color());
    m_lamp->setOnColor2(appear->onGradient()->endColor().color());
    m_lamp->setOffColor1(appear->offGradient()->startColor().color());
    m_lamp->setOffColor2(appear->offGradient()->endColor().color());

    const QList<HLConfigChannel *> channels = config.input()->channels();
    // Without a channel the lamp still exists and can be placed, but nothing is registered to
    // light it.
    if (channels.isEmpty())
        return;
    m_provider->addIndicator(channels.first(), m_limiter, HLMapIndex(0));
    const HLConfigTimeOptionalLen *refresh = config.dataDisplay()->rtRefreshInterval();
    if (mode.isAcquisition() && refresh->isEnabled())
        m_limiter->setRefreshInterval(refresh->timeLen());
}

HLVisLedIndicator::~HLVisLedIndicator()
{
    // The provider must let go of the limiter before the limiter is deleted below.
    m_provider->clearIndicators();
    // The limiter calls this element: it goes with it even when the lamp stays in its grid a while longer.
    delete m_limiter.data();
    // A lamp placed in a layout belongs to its parent widget; only an unplaced one is deleted
    // here.
    if (m_lamp && !m_lamp->parent())
        delete m_lamp.data();
}

QLedIndicator *HLVisLedIndicator::lamp() const
{
    return m_lamp;
}

bool HLVisLedIndicator::isLit(const HLChannelDataValue &value)
{
    switch (value.kind()) {
    case HLChannelDataValue::Bool:
        return value.toBool();
    case HLChannelDataValue::Int:
        return value.toInt() != 0;
    case HLChannelDataValue::Real:
        // NaN has no whole part: dark. An infinity's is not 0.
        return !std::isnan(value.toReal()) && std::trunc(value.toReal()) != 0.0;
    case HLChannelDataValue::Time:
        // Division drops the fraction: 0.9 s gives 0 and stays dark, 1.5 s gives 1 and lights.
        return value.toTime().fractCnt() / HLRelTime::fractInSec != 0;
    default:
        return false;
    }
}

void HLVisLedIndicator::init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                             HLDataviewExecUI *ui)
{
    if (ui)
        ui->timeCtl(this);
    m_provider->connectToScheme(scheme, ctx);
}

void HLVisLedIndicator::setSession(const HLExecSessionInfo *session)
{
    // The provider only reads the session.
    m_provider->reset(const_cast<HLExecSessionInfo *>(session));
    // Otherwise an interval begun in the previous session could hold back the first new value.
    if (m_limiter)
        m_limiter->resetUpdateTime();
}

void HLVisLedIndicator::cleanup()
{
    m_provider->clearIndicators();
}

QWidget *HLVisLedIndicator::widget()
{
    return m_lamp;
}

void HLVisLedIndicator::setTimeInterval(const HLRelTimeInterval &interval)
{
    m_provider->provider()->setTimeInterval(interval);
}

// The index is ignored because only index 0 is registered.
void HLVisLedIndicator::updateValue(const HLMapIndex &, const HLTimeValue &value)
{
    if (m_lamp)
        m_lamp->setChecked(isLit(value.value));
}

void HLVisLedIndicator::clearValue(const HLMapIndex &)
{
    if (m_lamp)
        m_lamp->setChecked(false);
}

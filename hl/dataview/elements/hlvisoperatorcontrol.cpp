/*
 * Runs the part of an operator's control that deals with the execution scheme: it creates the
 * event detector, the keep-alive sender and the optional lock indicator, connects them and keeps
 * the widget's enabled state. Outside acquisition mode the constructor creates none of them, so
 * the other methods test the pointers before use. init comes before acqStart, because it gives the
 * sender its scheme.
 */
#include "hl/dataview/elements/hlvisoperatorcontrol.h"

#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/exec/engine/hleventaction.h"
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/engine/hleventindicator.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/views/hlexecmode.h"

#include <QWidget>

namespace {
const int keepAliveIntervalMs = 25;
const int keepAliveDelayMs = 50;
} // namespace

HLVisOperatorControl::HLVisOperatorControl(const HLConfigEventPtr &event, const HLConfigInput &lockInput,
                                           const HLExecMode &mode)
{
    // An element may have no event; the key then stays empty and init makes no connection.
    if (const HLConfigEvent *configured = event.event())
        m_eventKey = configured->instanceKey();
    if (!mode.isAcquisition())
        return;
    m_detector = new HLEventDetector(this);
    m_keepAlive = new HLEventKeepAliveSender(m_detector, this, keepAliveIntervalMs, keepAliveDelayMs);
    if (!lockInput.channels().isEmpty())
        m_lock = new HLEventIndicator(lockInput.channelsRef(), this);
}

HLVisOperatorControl::~HLVisOperatorControl() = default;

HLEventDetector *HLVisOperatorControl::detector() const
{
    return m_detector;
}

HLEventKeepAliveSender *HLVisOperatorControl::keepAliveSender() const
{
    return m_keepAlive;
}

HLEventIndicator *HLVisOperatorControl::lockIndicator() const
{
    return m_lock;
}

void HLVisOperatorControl::init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                HLDataviewExecUI *)
{
    m_scheme = scheme;
    if (m_detector && scheme) {
        // Without the event's channel the control still works here; its events reach nothing.
        m_eventConnected = !m_eventKey.isEmpty() && scheme->connectEventTarget(ctx, m_eventKey, m_detector);
        m_keepAlive->setScheme(scheme);
    }
    if (m_lock && scheme)
        m_lock->connectToScheme(scheme, ctx);
}

void HLVisOperatorControl::setSession(const HLExecSessionInfo *session)
{
    // The provider only reads the session.
    if (m_lock)
        m_lock->reset(const_cast<HLExecSessionInfo *>(session));
}

void HLVisOperatorControl::acqStart(const HLExecSessionInfo *)
{
    m_running = true;
    if (m_keepAlive)
        m_keepAlive->start();
    updateEnabled();
}

void HLVisOperatorControl::acqStop()
{
    if (m_keepAlive)
        m_keepAlive->stop();
    m_running = false;
    updateEnabled();
}

void HLVisOperatorControl::cleanup()
{
    if (m_lock)
        m_lock->provider()->clearIndicators();
}

// Gives a default time before init and after the scheme is deleted, since the guarded pointer is
// null in both cases.
HLRelTime HLVisOperatorControl::execTimeNow() const
{
    // The acquisition tracker reads the scheme's clock through the execution-time resolver.
    return m_scheme ? m_scheme->acqTracker()->currentTime() : HLRelTime();
}

// control() is pure virtual here, so this must not be called from this class's constructor or
// destructor.
void HLVisOperatorControl::updateEnabled()
{
    if (QWidget *widget = control())
        widget->setEnabled(m_detector && m_running && !m_locked);
}

// Only stores the state; the caller runs updateEnabled when the result is true. Starting unlocked,
// a first true returns true and a second true returns false.
bool HLVisOperatorControl::setLocked(bool locked)
{
    if (locked == m_locked)
        return false;
    m_locked = locked;
    return true;
}

/*
 * Turns detector activations into work. An action runs straight through its signals and doExec,
 * and the session-finishing one passes its executed signal on to the scheme. The keep-alive sender
 * hears the same activations but only restarts its timer on them; the timeouts make the detector
 * announce that time has moved on.
 */
#include "hl/exec/engine/hleventaction.h"

#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/engine/hlexecscheme.h"

HLEventAction::HLEventAction(QObject *parent)
    : QObject(parent)
{}

HLEventAction::~HLEventAction() = default;

void HLEventAction::connectToDetector(HLEventDetector *detector)
{
    connect(detector, &HLEventDetector::activated, this, [this](HLRelTime time, bool) { exec(time); });
}

void HLEventAction::exec(HLRelTime time)
{
    emit preExecuted(time);
    doExec(time);
    emit executed(time);
    emit postExecuted(time);
}

void HLEventAction::doExec(HLRelTime) {}

void HLEventActionFinishSession::connectToScheme(HLExecScheme *scheme)
{
    // A queued connection stores its arguments through the meta-type system, so the type has to be
    // registered first.
    HLRelTime::registerMetaType();
    connect(this, &HLEventAction::executed, scheme, &HLExecScheme::finishRequestAt, Qt::QueuedConnection);
}

HLEventKeepAliveSender::HLEventKeepAliveSender(HLEventDetector *detector, QObject *parent, int intervalMs, int delayMs)
    : QObject(parent)
    , m_detector(detector)
    , m_delay(HLRelTime::fromMs(delayMs))
    , m_timer(this)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &HLEventKeepAliveSender::onKeepAliveTimeout);
    connect(detector, &HLEventDetector::activated, this, &HLEventKeepAliveSender::onEventChanged);
}

HLEventKeepAliveSender::~HLEventKeepAliveSender() = default;

void HLEventKeepAliveSender::setScheme(HLExecScheme *scheme)
{
    m_scheme = scheme;
}

void HLEventKeepAliveSender::start()
{
    // Forgets the last announced time, so keep-alives of a new run are not held back by later
    // times of the previous one.
    m_detector->init();
    m_timer.start();
}

void HLEventKeepAliveSender::stop()
{
    m_timer.stop();
}

void HLEventKeepAliveSender::onEventChanged()
{
    // Restarting puts the next keep-alive a full interval after the activation; the check keeps an
    // activation from starting a stopped timer.
    if (m_timer.isActive())
        m_timer.start();
}

void HLEventKeepAliveSender::onKeepAliveTimeout()
{
    if (!m_scheme)
        return;
    // The tracker reads the resolver under the lock the scheme's thread sets its start time with.
    const HLRelTime t = m_scheme->acqTracker()->currentTime() - m_delay;
    // At 300 ms with a delay of 500 ms, t is -200 ms and nothing is sent.
    if (t > HLRelTime())
        m_detector->sendKeepAlive(t);
}

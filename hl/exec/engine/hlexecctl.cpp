#include "hl/exec/engine/hlexecctl.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/exec/engine/hleventaction.h"
#include "hl/exec/engine/hleventdetector.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/views/hlexecsessioninfo.h"

namespace {
constexpr int keepAliveIntervalMs = 100;
constexpr int keepAliveDelayMs = 500;
} // namespace

HLExecCtl::HLExecCtl(QObject *parent)
    : QObject(parent)
    , m_finishAction(new HLEventActionFinishSession(this))
{}

HLExecCtl::~HLExecCtl() = default;

void HLExecCtl::create(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config)
{
    m_finishAction->connectToScheme(scheme);
    if (!scheme->execMode() || !scheme->execMode()->controlsDevices())
        return;
    const HLConfigExecCtl *execCfg = HLConfigExecCtl::fromRoot(config);
    if (!execCfg)
        return;
    if (execCfg->stopRequestInput()) {
        const QList<HLConfigChannel *> chs = execCfg->stopRequestInput()->channels();
        if (!chs.isEmpty()) {
            m_stopEventChannel = new HLEventDetectorChannel(chs.first()->configKey(), this);
            m_finishAction->connectToDetector(m_stopEventChannel);
            m_stopEventChannel->connectToScheme(scheme, ctx);
        }
    }
    const HLConfigSysEvents *sys = execCfg->sysEvents();
    if (sys && sys->sessionRunEventEnabled()) {
        m_sessionRunDetector = new HLEventDetector(this);
        if (sys->sessionRunEvent() && sys->sessionRunEvent()->event())
            scheme->connectEventTarget(ctx, sys->sessionRunEvent()->event()->instanceKey(), m_sessionRunDetector);
        m_keepAliveSender = new HLEventKeepAliveSender(m_sessionRunDetector, this, keepAliveIntervalMs, keepAliveDelayMs);
        m_keepAliveSender->setScheme(scheme);
        connect(scheme, &HLExecScheme::finishRequested, this, &HLExecCtl::onFinishRequested);
    }
}

void HLExecCtl::start(HLExecSessionInfo *)
{
    if (!m_sessionRunDetector)
        return;
    m_keepAliveSender->start();
    // Every run, a resumed one too, begins at 0 of its own time (the devices' and the tracker's); storage puts the
    // earlier intervals in front when it stores.
    m_sessionRunDetector->setState(HLRelTime(0), true);
}

void HLExecCtl::finish(HLExecSessionInfo *)
{
    if (m_keepAliveSender)
        m_keepAliveSender->stop();
}

void HLExecCtl::onFinishRequested(HLRelTime time)
{
    if (!m_sessionRunDetector)
        return;
    // Keep-alives have shown the session running up to the last announcement: a finish at an earlier data
    // time ends it just after that, rather than not at all.
    const HLRelTime last = m_sessionRunDetector->lastTime();
    m_sessionRunDetector->setState(last.isValid() && time < last ? last : time, false);
}

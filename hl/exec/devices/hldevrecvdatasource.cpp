/*
 * Turns one device's configuration into per-channel data sources and feeds them from a receive
 * thread. The constructor creates a source just for the kinds of data that have channels to serve,
 * so a null source pointer means that kind is absent, and the later wiring and sync queries rely
 * on this. The receiver is made on demand by prepare or start, connected to the existing sources,
 * and destroyed by finish. A device has to be set before prepare or start, since the receiver gets
 * it only in its constructor.
 */
#include "hl/exec/devices/hldevrecvdatasource.h"

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/input/acqdevincntrconfig.h"
#include "acq/devices/input/acqdevindigconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/devices/hladcdatasource.h"
#include "hl/exec/devices/hldevreceiver.h"
#include "hl/exec/devices/hlexecdeviceinitmodule.h"

#include <QSet>

HLDevRecvDataSource::HLDevRecvDataSource(HLConfigDevice *deviceConfig, HLExecDeviceInitModule *initModules,
                                         HLErrorTracker *errorTracker, const HLTimeProvider *timeProvider,
                                         QObject *parent)
    : QObject(parent)
    , m_deviceConfig(deviceConfig)
    , m_errorTracker(errorTracker)
    , m_timeProvider(timeProvider)
{
    const Acq::DeviceConfig *devCfg = deviceConfig->devConfig().data();
    const Acq::DevAdcConfig *adcCfg = devCfg ? devCfg->adcConfig() : nullptr;
    // One source channel per block of the receiver, that is per enabled channel in the enabled order, as the
    // scheme binds them. A channel enabled but no longer available (its mezzanine gone after a reference refresh)
    // still has a block: it passes through without conversion and reaches no consumer.
    QList<HLAdcDataSource::Channel> adcChannels;
    QSet<int> usable;
    const QList<HLConfigChannelAdc *> &adc = deviceConfig->channelsOf<HLConfigChannelAdc>();
    // With a null adcCfg the loop body never runs, so usable stays empty and the block below,
    // which dereferences adcCfg, is skipped.
    for (int i = 0; adcCfg && i < adcCfg->adcEnabledChCnt(); ++i) {
        const int ch = adcCfg->adcChNum(i);
        // Searches backwards and ends with p at -1 when no configured channel has this number. p
        // is an index into the configured list, not the block number: with configured numbers 0,
        // 1, 2, 3 and enabled numbers 3, 0, block 0 gets p = 3 and block 1 gets p = 0.
        int p = adc.size() - 1;
        while (p >= 0 && adc.at(p)->chNumber() != ch)
            --p;
        HLConfigChannelAdc *channel = p >= 0 ? adc.at(p) : nullptr;
        const bool use = channel && channel->isUsable();
        adcChannels << HLAdcDataSource::Channel{channel, use ? channel->converterChain() : nullptr, p};
        if (use)
            usable.insert(p);
    }
    if (!usable.isEmpty()) {
        const bool ext = adcCfg->adcExtSyncUsed();
        HLAdcDataSource::ConvertersAdded added;
        // The set is captured by value because the callback can outlive this constructor;
        // initModules is captured as a bare pointer and must stay valid for as long as the
        // callback may run.
        if (initModules)
            added = [initModules, usable](int p, HLChannelDataConverterList &list) {
                if (usable.contains(p))
                    initModules->addChannelConverters(p, list);
            };
        m_adcSource = new HLAdcDataSource(adcChannels, ext, errorTracker, added, this);
    }
    if (const int n = deviceConfig->enabledChannelsCount(HLDeviceChannelKindId::DigIn)) {
        const bool ext = devCfg && devCfg->inDigConfig() && devCfg->inDigConfig()->inDigExtSyncUsed();
        m_dinSource = new HLDevChannelsDataSource(n, ext, this);
    }
    if (deviceConfig->enabledChannelsCount(HLDeviceChannelKindId::CntrIn) > 0) {
        // Likewise one counter channel per block, that is per enabled channel, available or not.
        int n = 0;
        // The count above only decides whether a source is needed; its size is counted here by the
        // enabled flag alone, to match the blocks.
        for (const HLConfigChannelCntrIn *channel : deviceConfig->channelsOf<HLConfigChannelCntrIn>())
            n += channel->isEnabled() ? 1 : 0;
        const bool ext = devCfg && devCfg->inCntrConfig() && devCfg->inCntrConfig()->inCntrExtSyncUsed();
        m_cntrSource = new HLDevChannelsDataSource(n, ext, this);
    }
    if (deviceConfig->enabledChannelsCount(HLDeviceChannelKindId::SyncMarks) > 0)
        m_syncMarksSource = new HLChannelsDataSource(deviceConfig->channelsOf<HLConfigChannelSyncMarks>().size(), this);
}

HLDevRecvDataSource::~HLDevRecvDataSource()
{
    // Destroying a QThread that is still running aborts the program, so the loop is stopped and
    // joined first. The sources are child objects, deleted later by the QObject base, and thus
    // outlive the receiver.
    if (m_receiver) {
        m_receiver->stopRequest();
        m_receiver->wait();
    }
}

void HLDevRecvDataSource::createReceiver()
{
    // A receiver made by prepare is reused by start, which also keeps the signals from being
    // connected twice.
    if (m_receiver)
        return;
    m_receiver.reset(new HLDevReceiver(m_device));
    m_receiver->setTimeProvider(m_timeProvider);
    HLDevReceiver *r = m_receiver.get();
    if (m_adcSource) {
        r->setAdcConverters(m_adcSource->receiverConverters(), m_adcSource->errorTracker());
        connect(r, &HLDevReceiver::adcMutableDataReceived, m_adcSource, &HLAdcDataSource::processAdcData);
        connect(r, &HLDevReceiver::dataSegmentBreak, m_adcSource, &HLAdcDataSource::processAdcDataBreak);
    }
    if (m_syncMarksSource) {
        connect(r, &HLDevReceiver::syncMarksDataReceived, m_syncMarksSource, &HLChannelsDataSource::chDataReceived);
        connect(r, &HLDevReceiver::dataSegmentBreak, m_syncMarksSource, &HLChannelsDataSource::chDataSegmentBreak);
    }
    if (m_dinSource) {
        connect(r, &HLDevReceiver::dinDataReceived, m_dinSource, &HLChannelsDataSource::chDataReceived);
        connect(r, &HLDevReceiver::dataSegmentBreak, m_dinSource, &HLChannelsDataSource::chDataSegmentBreak);
    }
    if (m_cntrSource) {
        connect(r, &HLDevReceiver::cntrDataReceived, m_cntrSource, &HLChannelsDataSource::chDataReceived);
        connect(r, &HLDevReceiver::dataSegmentBreak, m_cntrSource, &HLChannelsDataSource::chDataSegmentBreak);
    }
    connect(r, &HLDevReceiver::receiveError, this, &HLDevRecvDataSource::onReceiveError);
}

void HLDevRecvDataSource::prepare(AcqError &err)
{
    if (m_started || !m_device)
        return;
    createReceiver();
    m_receiver->prepare(err);
}

void HLDevRecvDataSource::start(HLRelTime startTime, AcqError &err)
{
    // Set before anything can fail, so finish still cleans up after a start that reported an error
    // or had no device.
    m_started = true;
    m_stopRequested = false;
    if (!m_device)
        return;
    createReceiver();
    m_receiver->start(startTime, err);
}

void HLDevRecvDataSource::stopRequest()
{
    // Passes on one request per run; a receiver that is prepared but not started is left alone.
    if (m_started && m_receiver && !m_stopRequested) {
        m_receiver->stopRequest();
        m_stopRequested = true;
    }
}

void HLDevRecvDataSource::finish()
{
    if (!m_started)
        return;
    stopRequest();
    if (m_receiver) {
        // Blocks without a time limit until the thread ends, and only then deletes it. The next
        // prepare or start builds a new receiver with the device set at that time.
        m_receiver->wait();
        m_receiver.reset();
    }
    m_started = false;
}

void HLDevRecvDataSource::waitReady(AcqError &, unsigned long timeoutMs)
{
    if (m_receiver)
        m_receiver->waitReady(timeoutMs);
}

bool HLDevRecvDataSource::hasExtSyncSource() const
{
    // Sync marks take no part here; one externally synchronised source of the other three kinds is
    // enough.
    return (m_adcSource && m_adcSource->extSync()) || (m_dinSource && m_dinSource->extSync())
        || (m_cntrSource && m_cntrSource->extSync());
}

void HLDevRecvDataSource::onReceiveError(const AcqError &err)
{
    if (m_errorTracker)
        m_errorTracker->addErrorMsg(tr("Data receive error for device '%1'").arg(m_deviceConfig->displayName()), err);
}

/*
 * Keeps a running device output supplied with generated points. modeLoad() prepares the stream and
 * sends a preload, modeStart() and modeStartWait() bring the device up, and a successful wait
 * creates the thread that takes over generating and sending. From then on modeStop() only leaves a
 * request in two atomics; the thread stops the device at the end of run(), and modeStopFinish()
 * joins it and collects its error. Mode object and thread share one generator, which modeLoad()
 * uses before the thread exists and run() afterwards, so the calls have to come in that order.
 */
#include "acq/devices/output/acqdevoutsyncmodeimplstream.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/devices/output/acqdevoutsyncgenerator.h"
#include "acq/devices/output/acqdevoutsynciface.h"
#include "acq/devices/signals/acqsignalconfig.h"
#include "acq/core/acqlog.h"
#include "acq/core/acqstderrors.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <climits>

namespace Acq {

namespace {

// (int) of a non-negative count, held to the int range.
int toCount(double v)
{
    // Written as a negation so that NaN also ends up as 0; converting it to int would be
    // undefined.
    if (!(v > 0))
        return 0;
    return v < double(INT_MAX) ? int(v) : INT_MAX;
}

const DevOutSyncConfig *outConfig(const QSharedPointer<DeviceConfig> &cfg)
{
    // Null both without a device configuration and for one that has no synchronous output part.
    return cfg ? cfg->outSyncConfig() : nullptr;
}

bool isSendBufferFull(const AcqError &err)
{
    // Code and domain are both compared, so an equal code from another domain does not pass as a
    // full buffer.
    const AcqError full = StdErrors::sendBufferFull();
    return err.code() == full.code() && err.domain() == full.domain();
}

} // namespace

DevOutSyncStreamThread::DevOutSyncStreamThread(Device *dev, DevOutSyncIfaceStream *stream,
                                               const QSharedPointer<DevOutSyncGenerator> &generator)
    : m_stream(stream)
    , m_device(dev)
    , m_generator(generator)
{
    setObjectName(QStringLiteral("axw-outstream"));
}

DevOutSyncStreamThread::~DevOutSyncStreamThread()
{
    // A QThread must not be destroyed while it runs, so the destructor asks for a stop with no
    // time allowance and joins.
    requestStop(0);
    wait();
}

void DevOutSyncStreamThread::requestStop(int timeoutMs)
{
    // The timeout goes first: a reader that sees the flag through its acquire load then also sees
    // this timeout and not the default.
    m_stopTimeoutMs.store(timeoutMs, std::memory_order_release);
    m_stopRequest.store(true, std::memory_order_release);
}

void DevOutSyncStreamThread::run()
{
    // The configuration is held for the whole run, so a reconfiguration cannot pull it away.
    const QSharedPointer<DeviceConfig> cfgHold = m_device->config();
    const DevOutSyncConfig *cfg = outConfig(cfgHold);
    AcqError err;
    if (!cfg)
        err = StdErrors::invalidConfigType();
    const double freq = cfg ? cfg->outSyncGenFreq() : 0;
    // In milliseconds: 100000 points per second and a block time of 250 give blocks of 25000
    // points.
    const int blockTime = cfg ? cfg->outSyncSendSigBlockTime() : 0;
    const int preloadTime = cfg ? cfg->outSyncPreloadSigTime() : 0;
    const bool stopAtEnd = cfg && cfg->outSyncStreamLoadStopAtSigEnd();
    const bool lastPoint = cfg && cfg->outSyncStreamLastPtReq();
    DevOutSyncEchoTracker *echo = cfg && cfg->outSyncEchoEnabled() ? m_device->devOutSyncEchoTracker() : nullptr;
    // At least one point per block: a block of none would send nothing for ever.
    int block = qMax(toCount(freq * blockTime / 1000), 1);
    const int sendTimeout = blockTime + 100;
    quint64 sent = 0;
    std::vector<double> dac;
    std::vector<quint32> dig;

    bool ended = false;
    while (err.isSuccess() && !stopRequested() && !ended) {
        // A negative count means a signal without end. With blocks of 25000 and 60000 points left,
        // the blocks are 25000, 25000 and 10000, and the next check finds 0 and leaves the loop.
        if (stopAtEnd) {
            const qint64 left = m_generator->remainingPoints();
            if (left >= 0 && left < block)
                block = int(left);
            if (left == 0) {
                ended = true;
                break;
            }
        }
        m_generator->generate(block, dac, dig, err);
        bool blockSent = false;
        while (err.isSuccess() && !stopRequested() && !blockSent) {
            m_stream->outSyncSendData(dac.data(), int(dac.size()), dig.data(), int(dig.size()), sendTimeout, err);
            // A full buffer is no failure: the error is cleared and the same block is tried again,
            // since generating anew would skip its points. A stop request abandons the block.
            if (isSendBufferFull(err)) {
                err = AcqError();
            } else if (err.isSuccess()) {
                sent += quint64(block);
                blockSent = true;
                if (m_stream->outSyncUnderflowOccured())
                    emit underflowOccured();
            }
        }
        if (echo && err.isSuccess() && !stopRequested()) {
            // sent leaves out the preload from modeLoad(), so this wait aims one preload behind
            // what the device was given and keeps that reserve ahead.
            m_stream->outSyncFlush(sendTimeout, err);
            quint64 reached = 0;
            while (err.isSuccess() && !stopRequested() && reached != sent)
                echo->outSyncEchoWait(sent, sendTimeout, &reached, err);
        }
    }

    QElapsedTimer clock;
    clock.start();
    // Reads the timeout at every call, because a stop request may still replace the default later
    // on. The result does not go below 0.
    auto timeLeft = [&] {
        return int(qMax<qint64>(0, m_stopTimeoutMs.load(std::memory_order_acquire) - clock.elapsed()));
    };
    // Closes the output with a single point of 0 on every analog channel, plus a zero word if
    // there are digital channels.
    if (err.isSuccess() && lastPoint) {
        const std::vector<double> zeros(m_generator->dacChannels().size(), 0.0);
        const quint32 zeroWord = 0;
        const bool hasDig = !m_generator->digChannels().isEmpty();
        m_stream->outSyncSendData(zeros.data(), int(zeros.size()), hasDig ? &zeroWord : nullptr, hasDig ? 1 : 0,
                                  sendTimeout, err);
        if (err.isSuccess())
            m_stream->outSyncFlush(sendTimeout, err);
        if (echo && err.isSuccess()) {
            quint64 reached = 0;
            // Nominal preload, points sent here and the zero point: 50000 + 200000 + 1 = 250001.
            const quint64 target = quint64(toCount(freq * preloadTime / 1000)) + sent + 1;
            echo->outSyncEchoWait(target, timeLeft(), &reached, err);
        }
    }
    // Reached without a stop request when the signal has ended: the device is kept going until the
    // engine asks for the stop. The short steps of 100 and 50 ms let that request be noticed soon.
    while (err.isSuccess() && !stopRequested()) {
        if (m_stream->outSyncHasUnsentData())
            m_stream->outSyncSendUnsentData(100, err);
        else
            msleep(50);
    }

    // The device is stopped after a failure too. The stop gets an error object of its own, and
    // keepFirst() lets the earlier cause win.
    AcqError stopErr;
    m_stream->outStreamStop(timeLeft(), stopErr);
    err.keepFirst(stopErr);
    m_finalError = err;
    if (err.isSuccess()) {
        Log::instance()->detail(QCoreApplication::translate("Acq::DevOutSyncStreamThread",
                                                            "Output data stream stopped successfully"),
                                m_device);
    } else {
        Log::instance()->error(
            QCoreApplication::translate("Acq::DevOutSyncStreamThread", "Output data stream stop error"), err,
            m_device);
        emit errorOccured(err);
    }
}

DevOutSyncModeImplStream::DevOutSyncModeImplStream(Device *dev, DevOutSyncIfaceStream *stream)
    : m_device(dev)
    , m_stream(stream)
{}

DevOutSyncModeImplStream::~DevOutSyncModeImplStream() = default;

void DevOutSyncModeImplStream::modePrepareSignals(const QSharedPointer<DevOutSyncGenerator> &generator,
                                                  AcqError &err)
{
    const DevOutSyncConfig *cfg = outConfig(m_device->config());
    if (!cfg) {
        err.keepFirst(StdErrors::invalidConfigType());
        return;
    }
    const double freq = cfg->outSyncGenFreq();
    for (const QSharedPointer<SignalConfig> &sig : generator->allSignals()) {
        const double f = sig->signalFreq();
        if (!(f > 0) || !sig->periodAlignToPoints()) {
            sig->setGenParams(f, freq);
        } else {
            // Rounds the period to whole points: 100000 / 3000 = 33.3 becomes 33, so the signal is
            // generated at about 3030.3 Hz.
            const int p = qMax(toCount(freq / f + 0.5), sig->minPeriodPoints());
            sig->setGenParams(freq / p, freq);
        }
    }
}

void DevOutSyncModeImplStream::modeLoad(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err)
{
    const QSharedPointer<DeviceConfig> cfgHold = m_device->config();
    const DevOutSyncConfig *cfg = outConfig(cfgHold);
    if (!cfg) {
        err.keepFirst(StdErrors::invalidConfigType());
        return;
    }
    m_stream->outStreamPrepare(err);
    if (!err.isSuccess())
        return;
    m_generator = generator;
    int n = toCount(cfg->outSyncGenFreq() * cfg->outSyncPreloadSigTime() / 1000);
    if (cfg->outSyncStreamLoadStopAtSigEnd()) {
        const qint64 left = generator->remainingPoints();
        if (left > 0 && left < n)
            n = int(left);
    }
    generator->generate(n, m_dac, m_dig, err);
    // Unlike in the thread, a full buffer is an error here and makes the load fail.
    if (err.isSuccess())
        m_stream->outSyncSendData(m_dac.data(), int(m_dac.size()), m_dig.data(), int(m_dig.size()), 0, err);
}

void DevOutSyncModeImplStream::modeStart(AcqError &err)
{
    m_stream->outStreamStart(err);
}

bool DevOutSyncModeImplStream::modeStartWait(int timeoutMs, AcqError &err)
{
    const bool ok = m_stream->outStreamStartWait(timeoutMs, err);
    if (err.isSuccess() && ok) {
        // Joins a leftover thread through its destructor before another is made for the same
        // stream and generator.
        m_thread.reset();
        m_thread.reset(new DevOutSyncStreamThread(m_device, m_stream, m_generator));
        connect(m_thread.get(), &DevOutSyncStreamThread::underflowOccured, this,
                &DevOutSyncModeImpl::underflowOccured);
        connect(m_thread.get(), &DevOutSyncStreamThread::errorOccured, this, &DevOutSyncModeImpl::errorOccured);
        m_thread->start(QThread::TimeCriticalPriority);
    }
    return ok;
}

void DevOutSyncModeImplStream::modeStop(int timeoutMs, AcqError &err)
{
    // With a thread this returns at once and leaves err alone; a failure of the stop shows up in
    // modeStopFinish().
    if (m_thread)
        m_thread->requestStop(timeoutMs);
    else
        m_stream->outStreamStop(timeoutMs, err);
}

void DevOutSyncModeImplStream::modeStopFinish(AcqError &err)
{
    if (m_thread) {
        // finalError() may be read only after the join, and the thread object must outlive that
        // read.
        m_thread->wait();
        err.keepFirst(m_thread->finalError());
        m_thread.reset();
    }
    m_generator.reset();
}

void DevOutSyncModeImplStream::modeUpdate(const QSharedPointer<DevOutSyncGenerator> &, AcqError &err)
{
    err.keepFirst(StdErrors::outGenRunning());
}

bool DevOutSyncModeImplStream::modeUpdateWait(int, AcqError &err)
{
    err.keepFirst(StdErrors::outGenRunning());
    return false;
}

} // namespace Acq

#ifndef ACQDEVOUTSYNCMODEIMPLSTREAM_H
#define ACQDEVOUTSYNCMODEIMPLSTREAM_H

#include "acq/devices/output/acqdevoutsyncmodeimpl.h"

#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

namespace Acq {

class DevOutSyncIfaceStream;

// Feeds a streamed output while it runs: generates blocks of "SendSigBlockTime" and sends them, then stops
// the device. The only user of the generator while it runs.
class DevOutSyncStreamThread : public QThread
{
    Q_OBJECT
public:
    DevOutSyncStreamThread(Device *dev, DevOutSyncIfaceStream *stream,
                           const QSharedPointer<DevOutSyncGenerator> &generator);
    ~DevOutSyncStreamThread() override;

    // From the engine's thread: ends the run at the next check; the device stop then gets what is left of
    // timeoutMs.
    void requestStop(int timeoutMs);
    // Valid after the thread finished.
    const AcqError &finalError() const { return m_finalError; }

signals:
    void underflowOccured();
    void errorOccured(AcqError err);

protected:
    void run() override;

private:
    bool stopRequested() const { return m_stopRequest.load(std::memory_order_acquire); }

    DevOutSyncIfaceStream *m_stream;
    Device *m_device;
    QSharedPointer<DevOutSyncGenerator> m_generator;
    std::atomic<bool> m_stopRequest{false};
    std::atomic<int> m_stopTimeoutMs{30000};
    AcqError m_finalError;
};

// Streamed output (mode id 1): a preload before the start, then the stream thread.
class DevOutSyncModeImplStream : public DevOutSyncModeImpl
{
    Q_OBJECT
public:
    DevOutSyncModeImplStream(Device *dev, DevOutSyncIfaceStream *stream);
    ~DevOutSyncModeImplStream() override;

    int modeId() const override { return 1; }
    void modePrepareSignals(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err) override;
    void modeLoad(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err) override;
    void modeStart(AcqError &err) override;
    bool modeStartWait(int timeoutMs, AcqError &err) override;
    void modeStop(int timeoutMs, AcqError &err) override;
    void modeStopFinish(AcqError &err) override;
    void modeUpdate(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err) override;
    bool modeUpdateWait(int timeoutMs, AcqError &err) override;

private:
    Device *m_device;
    DevOutSyncIfaceStream *m_stream;
    std::unique_ptr<DevOutSyncStreamThread> m_thread;
    QSharedPointer<DevOutSyncGenerator> m_generator;
    std::vector<double> m_dac;
    std::vector<quint32> m_dig;
};

} // namespace Acq

#endif // ACQDEVOUTSYNCMODEIMPLSTREAM_H

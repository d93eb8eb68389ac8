#ifndef ACQMBX410_H
#define ACQMBX410_H

#include "acq/devices/output/acqdevoutasync.h"
#include "acq/devices/output/acqdevoutdacconverter.h"
#include "acq/devices/output/acqdevoutsync.h"
#include "acq/devices/output/acqdevoutsynciface.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "acq/mbx/acqmbxmodulesender.h"
#include "platform/hwsim/mbx/mbx410api.h"

#include <vector>

namespace Acq {

// The MBX410 crate module: 8 or 4 DACs with cyclic and streamed synchronous output, asynchronous values and
// an echo of the output points. No lock of its own: the output engine drives it from one thread at a time,
// the stream thread only sends and waits for the echo. Its frame receiver takes the echo, no sync marks.
class MBX410 : public MBXLibModule<MBX410_HANDLE>,
               public DevOutSyncIfaceCycle,
               public DevOutSyncIfaceStream,
               public DevOutAsyncDac,
               public DevOutSyncEchoTracker,
               public DevOutDacConverter
{
    Q_OBJECT
public:
    MBX410(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevOutSync *devOutSync() override { return &m_sync; }
    DevOutSyncEchoTracker *devOutSyncEchoTracker() override { return this; }
    DevOutAsyncDac *devOutAsyncDac() override { return this; }
    DevOutDacConverter *devOutDacConverter() override { return this; }
    DevSyncMarksRecv *devSyncMarksRecv() override { return nullptr; }

    const MBXModuleSender &sender() const { return m_sender; }

    // Send.
    void outSyncSendData(const double *dacValues, int dacCount, const quint32 *digWords, int digCount, int timeoutMs,
                         AcqError &err) override;
    bool outSyncHasUnsentData() const override { return m_sender.hasUnsent(); }
    void outSyncSendUnsentData(int timeoutMs, AcqError &err) override;
    void outSyncDropUnsentData(AcqError &err) override;

    // Stream.
    void outStreamPrepare(AcqError &) override {}
    void outStreamStart(AcqError &err) override { start(err); }
    void outStreamStop(int timeoutMs, AcqError &err) override { stop(timeoutMs, err); }

    // Cycle.
    int outCycleMaxPoints(const DevOutSyncGenerator &generator) const override;
    void outCycleLoadStart(const DevOutSyncGenerator &generator, int points, AcqError &err) override;
    void outCycleSetup(AcqError &) override {}
    void outCycleStart(AcqError &err) override { start(err); }
    void outCycleSwitch(AcqError &err) override;
    void outCycleStop(int timeoutMs, AcqError &err) override { stop(timeoutMs, err); }
    void outCycleStopWait(AcqError &) override {}

    // Echo.
    void outSyncEchoStart(AcqError &err) override;
    void outSyncEchoStop(AcqError &) override {}
    void outSyncEchoWait(quint64 targetPoints, int timeoutMs, quint64 *reachedPoints, AcqError &err) override;

    void outAsyncDacRaw(int ch, double value, AcqError &err) override;

protected:
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    int moduleSend(const quint32 *data, int count, unsigned timeoutMs) override;

private:
    void start(AcqError &err);
    void stop(int timeoutMs, AcqError &err);
    void resetAndConfigure(AcqError &err);

    bool m_configured = false;
    MBXModuleSender m_sender;
    std::vector<quint32> m_words;
    double m_asyncValues[MBX410_MAX_CHANNELS] = {};
    quint64 m_echoCount = 0;
    DevOutSync m_sync;
};

} // namespace Acq

#endif // ACQMBX410_H

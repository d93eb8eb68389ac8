#ifndef ACQMBX420_H
#define ACQMBX420_H

#include "acq/devices/input/acqdevinasyncdig.h"
#include "acq/devices/input/acqdevinsyncdig.h"
#include "acq/devices/output/acqdevoutasync.h"
#include "acq/devices/output/acqdevoutdacconverter.h"
#include "acq/devices/output/acqdevoutsync.h"
#include "acq/devices/output/acqdevoutsynciface.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "acq/mbx/acqmbxmodulesender.h"
#include "platform/hwsim/mbx/mbx420api.h"

#include <QMutex>

#include <atomic>
#include <vector>

namespace Acq {

class SignalConfig;

// The MBX420 crate module: DACs, DOUT and two digital inputs over one module stream, and four arithmetic sine
// generators that can drive DAC channels ("hard" channels). The stream is held by two users, the output and the
// digital inputs; it stops only when both let go. The stream and cycle control and the start checks take the
// device mutex; the sending path (the stream thread) does not.
class MBX420 : public MBXLibModule<MBX420_HANDLE>,
               public DevInAsyncDig,
               public DevInSyncDig,
               public DevOutSync,
               public DevOutAsyncDac,
               public DevOutAsyncDig,
               public DevOutSyncEchoTracker,
               public DevOutSyncIfaceCycle,
               public DevOutSyncIfaceStream,
               public DevOutDacConverter
{
    Q_OBJECT
public:
    enum StreamState { StreamStopped = 0, StreamStartRequested = 1, StreamRunning = 2 };
    static constexpr int cycleMemoryWords = 4194304;

    MBX420(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevOutSync *devOutSync() override { return this; }
    DevOutSyncEchoTracker *devOutSyncEchoTracker() override { return this; }
    DevOutAsyncDac *devOutAsyncDac() override { return this; }
    DevOutAsyncDig *devOutAsyncDig() override { return this; }
    DevOutDacConverter *devOutDacConverter() override { return this; }
    DevInAsyncDig *devInAsyncDig() override { return this; }
    DevInSyncDig *devInSyncDig() override { return this; }

    int streamState() const { return m_streamState; }
    bool dacRunning() const { return m_dacRunning; }
    bool dinRunning() const { return m_dinRunning; }
    const MBXModuleSender &sender() const { return m_sender; }
    // Frequency and initial phase (degrees) of an arithmetic generator, as configure found them.
    double arithFreq(int gen) const { return gen >= 0 && gen < MBX420_ARITH_GENS ? m_arithFreq[gen] : 0; }
    double arithPhase(int gen) const { return gen >= 0 && gen < MBX420_ARITH_GENS ? m_arithPhase[gen] : 0; }

    // Send.
    void outSyncSendData(const double *dacValues, int dacCount, const quint32 *digWords, int digCount, int timeoutMs,
                         AcqError &err) override;
    bool outSyncHasUnsentData() const override { return m_sender.hasUnsent(); }
    void outSyncSendUnsentData(int timeoutMs, AcqError &err) override;
    void outSyncDropUnsentData(AcqError &err) override;

    // Stream.
    void outStreamPrepare(AcqError &) override {}
    void outStreamStart(AcqError &err) override;
    bool outStreamStartWait(int timeoutMs, AcqError &err) override;
    void outStreamStop(int timeoutMs, AcqError &err) override;

    // Cycle.
    int outCycleMaxPoints(const DevOutSyncGenerator &generator) const override;
    void outCycleLoadStart(const DevOutSyncGenerator &generator, int points, AcqError &err) override;
    void outCycleSetup(AcqError &) override {}
    void outCycleStart(AcqError &err) override;
    bool outCycleStartWait(int timeoutMs, AcqError &err) override;
    void outCycleSwitch(AcqError &err) override { outCycleStart(err); }
    bool outCycleSwitchWait(int timeoutMs, AcqError &err) override { return outCycleStartWait(timeoutMs, err); }
    void outCycleStop(int timeoutMs, AcqError &err) override;
    void outCycleStopWait(AcqError &) override {}

    // Echo.
    void outSyncEchoStart(AcqError &err) override;
    void outSyncEchoStop(AcqError &) override {}
    void outSyncEchoWait(quint64 targetPoints, int timeoutMs, quint64 *reachedPoints, AcqError &err) override;

    void outAsyncDacRaw(int ch, double value, AcqError &err) override;
    void outAsyncDig(quint32 value, quint32 keepMask, AcqError &err) override;
    void inAsyncDig(unsigned *word, AcqError &err) override;
    void inDigGetData(unsigned *words, int size, unsigned timeoutMs, int *received, AcqError &err) override;

protected:
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    // Nothing comes until the stream start is done.
    int moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs) override;
    int moduleSend(const quint32 *data, int count, unsigned timeoutMs) override;

    void protInDigStart(AcqError &err) override;
    void protInDigStop(AcqError &err) override;

    // Used when no channel takes part in generated output (only "hard" channels).
    void protOutSyncGenStart(AcqError &err) override { outCycleStart(err); }
    bool protOutSyncGenStartWait(int timeoutMs, AcqError &err) override { return outCycleStartWait(timeoutMs, err); }
    void protOutSyncGenPrepare(AcqError &err) override;
    void protOutSyncGenStop(int timeoutMs, AcqError &err) override;

private:
    // The hard-generator amplitude and offset of a channel's signal; false for a signal kind no generator makes.
    bool hardParams(const QSharedPointer<SignalConfig> &sig, int ch, double *amp, double *offs) const;
    int dacCount() const;
    // Called with the mutex held.
    void arithPrepare(AcqError &err);
    void streamStart(bool *flag, AcqError &err);
    int startCheck(bool *started);
    int startCheckWait(int timeoutMs, bool *started);
    void stop(int timeoutMs, bool *flag, AcqError &err);
    void asyncPointSend(AcqError &err);

    QMutex m_mutex;
    std::atomic<int> m_streamState{StreamStopped};
    bool m_dacRunning = false;
    bool m_dinRunning = false;
    MBXModuleSender m_sender;
    std::vector<quint32> m_words;
    double m_asyncValues[MBX420_MAX_DAC] = {};
    quint32 m_doutWord = 0;
    quint64 m_echoCount = 0;
    double m_arithFreq[MBX420_ARITH_GENS] = {};
    double m_arithPhase[MBX420_ARITH_GENS] = {};
};

} // namespace Acq

#endif // ACQMBX420_H

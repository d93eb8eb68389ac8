/*
 * Lets tests run the synchronous and asynchronous output code without hardware and read back what
 * it did. A test sets the knobs, calls setup() and drives sync(); the mode implementations work on
 * the device itself, which logs the calls as short texts and keeps the data of accepted sends. The
 * record getters take the same mutex as the primitives, so a test may read while a stream is
 * running. The knobs decide which calls are refused, fail or go unconfirmed.
 */
#ifndef AXWTESTOUTDEVICE_H
#define AXWTESTOUTDEVICE_H

// A device of the test model with synchronous output in both modes, asynchronous outputs, an echo tracker
// and a DAC converter; its primitives record what reaches them (also from the stream thread).

#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicemodel.h"

#include "acq/devices/output/acqdevoutasync.h"
#include "acq/devices/output/acqdevoutdacconverter.h"
#include "acq/devices/output/acqdevoutsync.h"
#include "acq/devices/output/acqdevoutsyncgenerator.h"
#include "acq/devices/output/acqdevoutsynciface.h"
#include "acq/devices/output/acqdevoutsyncmodeimplcycle.h"
#include "acq/devices/output/acqdevoutsyncmodeimplstream.h"

#include <QJsonDocument>

#include <atomic>

namespace TestModel {

// The test type with the output switches a test needs.
class OutTypeInfo : public TypeInfo
{
public:
    OutTypeInfo(bool initialValues, bool modeConfigurable, int dacCnt = 2, int digCnt = 8)
        : TypeInfo(QStringLiteral("TESTDEV"), QStringLiteral("M1"))
        , m_initialValues(initialValues)
        , m_modeConfigurable(modeConfigurable)
        , m_dacCnt(dacCnt)
        , m_digCnt(digCnt)
    {}
    bool outSyncSetsInitialValues() const override { return m_initialValues; }
    bool outSyncRamModeConfigurable() const override { return m_modeConfigurable; }
    int outDacChannelsCnt() const override { return m_dacCnt; }
    int outDigChannelsCnt() const override { return m_digCnt; }

private:
    bool m_initialValues;
    bool m_modeConfigurable;
    int m_dacCnt;
    int m_digCnt;
};

// Multiplies values by a factor.
class ScaleConverter : public Acq::DevOutDacChConverter
{
public:
    explicit ScaleConverter(double factor)
        : m_factor(factor)
    {}
    // The new converter takes the factor along, so it converts exactly as this one does.
    Acq::DevOutDacChConverter *createConverter() const override { return new ScaleConverter(m_factor); }
    double convert(double value) const override { return value * m_factor; }

private:
    double m_factor;
};

class OutDevice : public Device,
                  public Acq::DevOutSyncIfaceStream,
                  public Acq::DevOutSyncIfaceCycle,
                  public Acq::DevOutAsyncDac,
                  public Acq::DevOutAsyncDigSwMask,
                  public Acq::DevOutSyncEchoTracker
{
    Q_OBJECT
public:
    struct Send
    {
        // Counts values over all DAC channels, not points; sentPoints() does the division.
        int dacCount;
        int digCount;
        QVector<double> dac;
        QVector<quint32> dig;
    };

    explicit OutDevice(const TypeInfo &type = TypeInfo::m1())
        : Device(QStringLiteral("1234"), Acq::DeviceInterfaces::usb(), type)
        , Acq::DevOutAsyncDac(this)
        , Acq::DevOutAsyncDigSwMask(0x4)
        , m_conv(this)
        , m_sync(this)
    {
        m_conv.updateTypeInfo(*devInfo());
        // The device is passed twice because it is both the owner and the interface whose
        // primitives the mode calls.
        m_sync.addModeImpl(new Acq::DevOutSyncModeImplCycle(this, this));
        m_sync.addModeImpl(new Acq::DevOutSyncModeImplStream(this, this));
    }

    Acq::DevOutSync *devOutSync() override { return &m_sync; }
    Acq::DevOutDacConverter *devOutDacConverter() override { return &m_conv; }
    // With hasAsync off the device reports no asynchronous outputs at all, though it still
    // implements them.
    Acq::DevOutAsyncDac *devOutAsyncDac() override { return hasAsync ? this : nullptr; }
    Acq::DevOutAsyncDig *devOutAsyncDig() override { return hasAsync ? this : nullptr; }
    Acq::DevOutSyncEchoTracker *devOutSyncEchoTracker() override { return this; }

    Acq::DevOutSync &sync() { return m_sync; }
    Acq::DevOutDacConverter &conv() { return m_conv; }

    // Configures the device with the test configuration after edit has changed it.
    template <class Edit> void setup(Edit edit, const char *syncJson = "{}")
    {
        auto cfg = QSharedPointer<Config>::create(static_cast<const TypeInfo &>(*devTypeInfo()));
        QJsonObject out;
        // Text that does not parse becomes an empty object, so the Sync section then loads as if
        // "{}" had been given.
        out[QStringLiteral("Sync")] = QJsonDocument::fromJson(QByteArray(syncJson)).object();
        cfg->out().load(out);
        // Runs after the load, so what edit sets wins over syncJson.
        edit(*cfg);
        AcqError err;
        configure(cfg, err);
        // A failure here marks the test failed but returns only from setup(); the calling test
        // function goes on.
        QVERIFY(err.isSuccess());
    }

    QStringList outCalls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    QList<Send> sends() const
    {
        QMutexLocker lock(&m_mutex);
        return m_sends;
    }
    // Points of every send.
    QList<int> sentPoints(int dacChannels) const
    {
        // Digital words come one per point, so their count is used directly. Without them the DAC
        // values are divided among the channels: 6 values on 2 channels are 3 points. dacChannels
        // must not be zero for such a send.
        QList<int> pts;
        for (const Send &s : sends())
            pts << (s.digCount ? s.digCount : s.dacCount / dacChannels);
        return pts;
    }
    // Forgets the records only; knobs and their remaining countdowns stay as they are.
    void clearRecords()
    {
        QMutexLocker lock(&m_mutex);
        m_calls.clear();
        m_sends.clear();
    }

    // Knobs.
    bool hasAsync = true;
    bool confirmStart = true;
    AcqError startWaitErr;
    int cycleMaxPoints = 100000;
    // Number of coming sends to refuse as buffer full; each refusal takes one off.
    std::atomic<int> fullAnswers{0};
    AcqError sendErr;         // taken by every send once set
    std::atomic<int> sendErrAfter{-1}; // sends before sendErr applies; -1: never
    AcqError asyncDigErr;

    // Send.
    void outSyncSendData(const double *dacValues, int dacCount, const quint32 *digWords, int digCount, int timeoutMs,
                         AcqError &err) override
    {
        // Held for the whole call, so the log line is appended directly: record() would lock the
        // same non-recursive mutex again and hang.
        QMutexLocker lock(&m_mutex);
        // Logged before the outcome is known, so outCalls() also shows refused sends while sends()
        // holds accepted ones only.
        m_calls << QStringLiteral("send %1").arg(timeoutMs);
        // A full answer comes before sendErr and does not use up sendErrAfter. With fullAnswers 1
        // and sendErrAfter 2, the first send is refused as full, the next two are accepted, and
        // the fourth and later ones get sendErr.
        if (fullAnswers > 0) {
            --fullAnswers;
            err.keepFirst(Acq::StdErrors::sendBufferFull());
            return;
        }
        if (sendErrAfter == 0) {
            err.keepFirst(sendErr);
            return;
        }
        if (sendErrAfter > 0)
            --sendErrAfter;
        // Copies the values, since the pointers belong to the caller and may not outlive the call.
        m_sends.append({dacCount, digCount, QVector<double>(dacValues, dacValues + dacCount),
                        QVector<quint32>(digWords, digWords + digCount)});
    }
    // A send is taken whole or refused whole, so there is never a remainder to send or drop.
    bool outSyncHasUnsentData() const override { return false; }
    void outSyncSendUnsentData(int, AcqError &) override {}
    void outSyncDropUnsentData(AcqError &) override {}

    // Stream.
    void outStreamPrepare(AcqError &) override { record(QStringLiteral("streamPrepare")); }
    void outStreamStart(AcqError &) override { record(QStringLiteral("streamStart")); }
    bool outStreamStartWait(int timeoutMs, AcqError &err) override
    {
        record(QStringLiteral("streamStartWait %1").arg(timeoutMs));
        // Independent of confirmStart: a test can have an unconfirmed start without an error, or
        // the reverse.
        err.keepFirst(startWaitErr);
        return confirmStart;
    }
    void outStreamStop(int timeoutMs, AcqError &) override
    {
        // Only the sign of the time-out is logged, so expected texts need not know its exact
        // value: 250 gives "streamStop +", while 0 or less gives "streamStop 0".
        record(QStringLiteral("streamStop %1").arg(timeoutMs > 0 ? QStringLiteral("+") : QStringLiteral("0")));
    }

    // Cycle.
    int outCycleMaxPoints(const Acq::DevOutSyncGenerator &) const override { return cycleMaxPoints; }
    void outCycleLoadStart(const Acq::DevOutSyncGenerator &, int points, AcqError &) override
    {
        // Logs the number of points alone; the generator is not read, so no cycle data reaches
        // sends().
        record(QStringLiteral("cycleLoad %1").arg(points));
    }
    void outCycleSetup(AcqError &) override { record(QStringLiteral("cycleSetup")); }
    void outCycleStart(AcqError &) override { record(QStringLiteral("cycleStart")); }
    bool outCycleStartWait(int timeoutMs, AcqError &err) override
    {
        record(QStringLiteral("cycleStartWait %1").arg(timeoutMs));
        // Shares startWaitErr and confirmStart with the stream mode, so one setting covers both.
        err.keepFirst(startWaitErr);
        return confirmStart;
    }
    void outCycleSwitch(AcqError &) override { record(QStringLiteral("cycleSwitch")); }
    void outCycleStop(int timeoutMs, AcqError &) override { record(QStringLiteral("cycleStop %1").arg(timeoutMs)); }
    void outCycleStopWait(AcqError &) override { record(QStringLiteral("cycleStopWait")); }

    // Asynchronous outputs.
    void outAsyncDacRaw(int ch, double value, AcqError &) override
    {
        record(QStringLiteral("dac %1 %2").arg(ch).arg(value));
    }
    void outAsyncDigAll(quint32 word, AcqError &err) override
    {
        // Logged before the error is given, so a failing write still appears in outCalls().
        record(QStringLiteral("dig %1").arg(word));
        err.keepFirst(asyncDigErr);
    }

    // Echo: the device has always output what was asked.
    void outSyncEchoStart(AcqError &) override { record(QStringLiteral("echoStart")); }
    void outSyncEchoStop(AcqError &) override { record(QStringLiteral("echoStop")); }
    void outSyncEchoWait(quint64 target, int, quint64 *reached, AcqError &) override
    {
        // The target counts as reached at once, without waiting; reached must point to a valid
        // variable.
        record(QStringLiteral("echoWait %1").arg(target));
        *reached = target;
    }

private:
    // For callers that do not hold m_mutex yet.
    void record(const QString &call)
    {
        QMutexLocker lock(&m_mutex);
        m_calls << call;
    }

    // Mutable so that the const getters can lock it.
    mutable QMutex m_mutex;
    QStringList m_calls;
    QList<Send> m_sends;
    // Declared after the mutex and the records, so the converter and the sync object are destroyed
    // before them and can still log while they shut down.
    Acq::DevOutDacConverter m_conv;
    Acq::DevOutSync m_sync;
};

} // namespace TestModel

#endif // AXWTESTOUTDEVICE_H

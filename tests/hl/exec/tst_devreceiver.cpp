#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/input/acqdevincntr.h"
#include "acq/devices/input/acqdevincntrconfig.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/devices/hladcdatasource.h"
#include "hl/exec/devices/hldevreceiver.h"
#include "hl/exec/views/hltimetracker.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestpipelinedevice.h"

#include <QRandomGenerator>
#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Doubles every value and notes its calls in a shared journal.
class TstScaleConverter final : public HLChannelDataConverter
{
public:
    TstScaleConverter(QStringList *journal, const QString &name)
        : HLChannelDataConverter(static_cast<HLConfigChannel *>(nullptr))
        , m_journal(journal)
        , m_name(name)
    {}
    void process(HLChannelData &block, HLErrorTracker *) override
    {
        auto &analog = static_cast<HLChannelAnalogData &>(block);
        for (double &v : analog.samples())
            v *= 2;
    }
    void segmentBreak() override { *m_journal << m_name + QStringLiteral(" break"); }

private:
    QStringList *m_journal;
    QString m_name;
};

class TstClock final : public HLTimeProvider
{
public:
    HLRelTime currentTime() const override
    {
        QMutexLocker lock(&mutex);
        return now;
    }
    void set(HLRelTime t)
    {
        QMutexLocker lock(&mutex);
        now = t;
    }

private:
    mutable QMutex mutex;
    HLRelTime now = HLRelTime::fromMs(500);
};

// Two counter channels at 200 Hz.
class TstCntrConfig final : public Acq::DevInCntrConfig
{
public:
    TstCntrConfig()
        : Acq::DevInCntrConfig(nullptr)
    {}
    TstCntrConfig(const TstCntrConfig &other) = default;
    bool inCntrChEnabled(int ch) const override { return ch < 2; }
    int inCntrEnabledChCnt() const override { return 2; }
    double inCntrFreq() const override { return 200; }
};

class TstCntrDeviceConfig final : public TestModel::Config
{
public:
    TstCntrDeviceConfig() { init(); }
    TstCntrDeviceConfig(const TstCntrDeviceConfig &other)
        : TestModel::Config(other)
        , m_cntr(other.m_cntr)
    {
        init();
    }
    Acq::DevInCntrConfig *inCntrConfig() const override { return const_cast<TstCntrConfig *>(&m_cntr); }
    Acq::DeviceConfig *clone() const override { return new TstCntrDeviceConfig(*this); }

private:
    TstCntrConfig m_cntr;
};

// The pipeline device with counters (record k is {k, 7}, handed out within a budget) and, when frameValues is
// set, ADC frames of that many values, each ending with the frame-finished status; the start of the digital input
// or of the counters fails with the error set for it.
class TstCntrDevice final : public TestModel::PipelineDevice, public Acq::DevInCntr
{
public:
    TstCntrDevice()
        : Acq::DevInCntr(this)
    {}
    Acq::DevInCntr *devInCntr() override { return this; }

    void allowCntr(int count)
    {
        QMutexLocker lock(&m_cntrMutex);
        m_cntrBudget += count;
    }
    int cntrLeft()
    {
        QMutexLocker lock(&m_cntrMutex);
        return m_cntrBudget;
    }
    void cntrGetData(Acq::DevInCntrData *values, int size, unsigned, int *received, AcqError &) override
    {
        QMutexLocker lock(&m_cntrMutex);
        const int n = std::min(size, m_cntrBudget);
        for (int k = 0; k < n; ++k)
            values[k] = Acq::DevInCntrData{quint16(m_cntrPos++), 7};
        m_cntrBudget -= n;
        *received = n;
    }
    void adcGetData(double *buf, int size, int offset, unsigned timeoutMs, int *received, AcqError &err) override
    {
        const int left = frameValues > 0 ? frameValues - m_framePos : size;
        PipelineDevice::adcGetData(buf, std::min(size, left), offset, timeoutMs, received, err);
        if (frameValues > 0) {
            m_framePos += *received;
            m_frameFinished = m_framePos == frameValues;
            if (m_frameFinished)
                m_framePos = 0;
        }
    }
    RecvStatus adcRecvStatus() const override
    {
        RecvStatus status;
        status.frameFinished = m_frameFinished;
        return status;
    }

    int frameValues = 0;
    AcqError inDigStartErr;
    AcqError cntrStartErr;

protected:
    void protInDigStart(AcqError &err) override
    {
        PipelineDevice::protInDigStart(err);
        err.keepFirst(inDigStartErr);
    }
    void protCntrStart(AcqError &err) override { err.keepFirst(cntrStartErr); }
    void protCntrStop(AcqError &) override {}

private:
    QMutex m_cntrMutex;
    int m_cntrBudget = 0;
    int m_cntrPos = 0;
    // Used by the receive thread only.
    int m_framePos = 0;
    bool m_frameFinished = false;
};

const Acq::DevInCntrData &record(const HLChannelDataConstPtr &block, int i)
{
    return static_cast<const HLChannelCntrData &>(*block).samples().at(i);
}

} // namespace

class TestDevReceiver : public QObject
{
    Q_OBJECT

    using Device = TestModel::PipelineDevice;

    static QSharedPointer<Device> makeDevice(int adcChannels, double chFreq, int dinChannels = 0)
    {
        QSharedPointer<Device> dev(new Device);
        TestModel::AdcConfig &adc = dev->cfg().adc();
        adc.adcSetFreq(chFreq * adcChannels);
        for (int ch = 0; ch < 8; ++ch)
            adc.adcSetChEnabled(ch, ch < adcChannels);
        TestModel::InDigConfig &din = dev->cfg().inDig();
        din.inDigSetFreq(1000);
        for (int ch = 0; ch < 4; ++ch)
            din.inDigSetChEnabled(ch, ch < dinChannels);
        dev->cfg().update();
        return dev;
    }

    // ADC channels at chFreq and two counter channels; frames of the ADC when framed.
    static void configureCounters(TstCntrDevice *dev, int adcChannels, double chFreq, bool framed = false,
                                  int dinChannels = 0)
    {
        TstCntrDeviceConfig cfg;
        cfg.adc().adcSetFreq(chFreq * adcChannels);
        for (int ch = 0; ch < 8; ++ch)
            cfg.adc().adcSetChEnabled(ch, ch < adcChannels);
        cfg.adc().frameMode = framed;
        cfg.inDig().inDigSetFreq(1000);
        for (int ch = 0; ch < 4; ++ch)
            cfg.inDig().inDigSetChEnabled(ch, ch < dinChannels);
        cfg.update();
        AcqError err;
        dev->configure(QSharedPointer<const Acq::DeviceConfig>(cfg.clone()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    struct Rig
    {
        QSharedPointer<Device> dev;
        HLErrorStdTracker errors;
        std::unique_ptr<HLAdcDataSource> adc;
        HLDevChannelsDataSource din{4, false};
        std::unique_ptr<HLDevReceiver> receiver;
        QStringList journal;
        QList<HLChannelDataConstList> lists; // what the consumers get, a null list for a segment break
        QList<HLChannelDataConstList> dinLists;
        QList<AcqError> receiveErrors;
        QList<HLChannelDataConstList> cntrLists;

        Rig(const QSharedPointer<Device> &device, int adcChannels)
            : dev(device)
        {
            QList<HLAdcDataSource::Channel> channels;
            for (int i = 0; i < adcChannels; ++i)
                channels << HLAdcDataSource::Channel{nullptr, nullptr, i};
            adc.reset(new HLAdcDataSource(channels, false, &errors));
            for (int i = 0; i < adcChannels; ++i)
                adc->processor(i)->setConverters({new TstScaleConverter(&journal, QStringLiteral("c%1").arg(i))});
            QObject::connect(adc.get(), &HLChannelsDataSource::chDataReceived,
                             [this](const HLChannelDataConstList &l) { lists << l; });
            QObject::connect(adc.get(), &HLChannelsDataSource::chDataSegmentBreak, [this] {
                journal << QStringLiteral("consumer break");
                lists << HLChannelDataConstList();
            });
            QObject::connect(&din, &HLChannelsDataSource::chDataReceived,
                             [this](const HLChannelDataConstList &l) { dinLists << l; });
            receiver.reset(new HLDevReceiver(dev));
            QObject::connect(receiver.get(), &HLDevReceiver::adcMutableDataReceived, adc.get(),
                             &HLAdcDataSource::processAdcData);
            QObject::connect(receiver.get(), &HLDevReceiver::dataSegmentBreak, adc.get(),
                             &HLAdcDataSource::processAdcDataBreak);
            QObject::connect(receiver.get(), &HLDevReceiver::dinDataReceived, &din,
                             &HLChannelsDataSource::chDataReceived);
            QObject::connect(receiver.get(), &HLDevReceiver::receiveError, adc.get(),
                             [this](const AcqError &e) { receiveErrors << e; });
            QObject::connect(receiver.get(), &HLDevReceiver::cntrDataReceived, adc.get(),
                             [this](const HLChannelDataConstList &l) { cntrLists << l; });
        }
        void start(HLRelTime t0 = HLRelTime::fromMs(100))
        {
            AcqError err;
            receiver->prepare(err);
            receiver->start(t0, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        }
        void stop()
        {
            receiver->stopRequest();
            dev->wake();
            QVERIFY(receiver->wait(5000));
        }
    };

    // Two ADC channels at 1000 Hz in frames of 30 values, and the counters, timed by a test clock; raw holds the
    // ADC blocks as the receiver emits them.
    struct FramedRig
    {
        TstClock clock;
        QList<HLChannelDataList> raw;
        TstCntrDevice *dev = new TstCntrDevice;
        Rig rig{QSharedPointer<Device>(dev), 2};

        FramedRig()
        {
            configureCounters(dev, 2, 1000, true);
            dev->frameValues = 30;
            rig.receiver->setTimeProvider(&clock);
            QObject::connect(rig.receiver.get(), &HLDevReceiver::adcMutableDataReceived, rig.adc.get(),
                             [this](const HLChannelDataList &l) { raw << l; });
        }
    };

    static const HLChannelAnalogData &analog(const HLChannelDataConstPtr &p)
    {
        return static_cast<const HLChannelAnalogData &>(*p);
    }

private slots:
    void init() { QCoreApplication::processEvents(); }

    // Four channels at 1000 Hz: 25-sample blocks, contiguous per channel, offset by the frame position,
    // converted through the chain once.
    void adcCyclesAndTimes()
    {
        Rig rig(makeDevice(4, 1000), 4);
        rig.dev->allowAdc(200);
        rig.start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.lists.size(), 2, 60000);
        const Acq::DevAdcConfig *cfg = rig.dev->adcConfig();
        const HLRelTime dt = HLRelTime(HLRelTime::fractInSec / 1000);
        for (int cycle = 0; cycle < 2; ++cycle) {
            const HLChannelDataConstList &l = rig.lists.at(cycle);
            QCOMPARE(l.size(), 4);
            for (int i = 0; i < 4; ++i) {
                const HLChannelAnalogData &b = analog(l.at(i));
                QCOMPARE(b.samples().size(), 25);
                QCOMPARE(b.dt(), dt);
                const HLRelTime offset = HLRelTime::fromSecs(cfg->adcChTimeOffset(i));
                QCOMPARE(b.firstTime(), HLRelTime::fromMs(100) + HLRelTime(dt.fractCnt() * 25 * cycle) + offset);
                QCOMPARE(b.samples().first(), 2.0 * (i * 1000 + 25 * cycle));
                QCOMPARE(b.samples().last(), 2.0 * (i * 1000 + 25 * cycle + 24));
            }
        }
        QVERIFY(cfg->adcChTimeOffset(2) > 0);
        rig.stop();
        QTRY_VERIFY_WITH_TIMEOUT(rig.journal.contains(QStringLiteral("consumer break")), 60000);
        // Every converter hears of the break before the consumers.
        QCOMPARE(rig.journal, QStringList({"c0 break", "c1 break", "c2 break", "c3 break", "consumer break"}));
        QVERIFY(rig.dev->calls().contains(QStringLiteral("adcStop")));
    }

    // A slow rate gives one frame per cycle, 100 ms of data.
    void slowRateCycle()
    {
        Rig rig(makeDevice(2, 10), 2);
        rig.dev->allowAdc(4);
        rig.start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.lists.size(), 2, 60000);
        QCOMPARE(analog(rig.lists.at(0).at(0)).samples().size(), 1);
        QCOMPARE(analog(rig.lists.at(1).at(0)).firstTime() - analog(rig.lists.at(0).at(0)).firstTime(), HLRelTime::fromMs(100));
        rig.stop();
    }

    // A rate of zero or below fails the preparation instead of giving endless blocks.
    void nonPositiveRateFailsPrepare_data()
    {
        QTest::addColumn<double>("rate");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -1000.0;
    }
    void nonPositiveRateFailsPrepare()
    {
        QFETCH(double, rate);
        QSharedPointer<Device> dev = makeDevice(2, 1000);
        dev->cfg().adc().rate = rate;
        HLDevReceiver receiver(dev);
        AcqError err;
        receiver.prepare(err);
        QCOMPARE(err.code(), -308);
        QCOMPARE(err.text(), QStringLiteral("Invalid acquisition rate for device '%1'").arg(dev->name()));
    }

    // A stop mid-cycle emits what arrived as shorter blocks, then one break; values beyond whole frames
    // do not shift the channels.
    void stopMidCycle()
    {
        Rig rig(makeDevice(4, 1000), 4);
        rig.dev->adcChunk = 30;
        rig.dev->allowAdc(142);
        rig.start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.lists.size(), 1, 60000);
        // 100 values of the first cycle, 10 whole frames plus 2 values in the second
        QTRY_COMPARE_WITH_TIMEOUT(rig.dev->adcDelivered(), qint64(142), 60000);
        rig.stop();
        QTRY_COMPARE_WITH_TIMEOUT(rig.lists.size(), 3, 60000);
        const HLChannelDataConstList &last = rig.lists.at(1);
        QCOMPARE(last.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(analog(last.at(i)).samples().size(), 10);
            QCOMPARE(analog(last.at(i)).samples().first(), 2.0 * (i * 1000 + 25));
        }
        QVERIFY(rig.lists.at(2).isEmpty());
        QCOMPARE(rig.journal.count(QStringLiteral("consumer break")), 1);
    }

    // A failed receive drops the unfinished cycle, breaks the stream, stops the ADC and reports the error.
    void receiveErrorEndsThread()
    {
        Rig rig(makeDevice(4, 1000), 4);
        rig.dev->adcChunk = 60;
        rig.dev->adcFailAfter = 2;
        rig.dev->allowAdc(1000);
        rig.start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.receiveErrors.size(), 1, 60000);
        QVERIFY(rig.receiver->wait(5000));
        QCOMPARE(rig.receiveErrors.first().code(), -77);
        QTRY_COMPARE_WITH_TIMEOUT(rig.lists.size(), 2, 60000);
        QCOMPARE(rig.lists.at(0).size(), 4);
        QVERIFY(rig.lists.at(1).isEmpty());
        QVERIFY(rig.dev->calls().contains(QStringLiteral("adcStop")));
    }

    // The ADC ends the cycle after 30 of 32 digital words: 24 samples per line, 6 words carried over.
    void digitalWordsCarryOver()
    {
        Rig rig(makeDevice(4, 1000, 3), 4);
        rig.dev->allowDin(30);
        rig.dev->allowAdc(100);
        rig.start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.dinLists.size(), 1, 60000);
        const HLChannelDataConstList &first = rig.dinLists.first();
        QCOMPARE(first.size(), 3);
        for (int ch = 0; ch < 3; ++ch) {
            const auto &b = static_cast<const HLChannelDiscreteData &>(*first.at(ch));
            QCOMPARE(b.count(), 24);
            for (int k = 0; k < 24; ++k)
                QCOMPARE(b.bit(k), bool((Device::dinWord(k) >> ch) & 1));
        }
        rig.dev->allowDin(2);
        rig.dev->allowAdc(100);
        QTRY_COMPARE_WITH_TIMEOUT(rig.dinLists.size(), 2, 60000);
        const auto &next = static_cast<const HLChannelDiscreteData &>(*rig.dinLists.at(1).at(1));
        QCOMPARE(next.count(), 8);
        for (int k = 0; k < 8; ++k)
            QCOMPARE(next.bit(k), bool((Device::dinWord(24 + k) >> 1) & 1));
        QCOMPARE(next.firstTime(), HLRelTime::fromMs(100) + HLRelTime::fromMs(24));
        rig.stop();
    }

    // A cycle whose length is no whole number of ms takes all its digital words: 33 frames at 1300 Hz span
    // 25.38 ms, 203 words at 8 kHz; with room for the 200 words of 25 ms, 3 more stayed behind every cycle.
    void digitalWordsKeepUpWithTheCycle()
    {
        QSharedPointer<Device> dev = makeDevice(1, 1300, 1);
        dev->cfg().inDig().inDigSetFreq(8000);
        dev->cfg().update();
        Rig rig(dev, 1);
        constexpr int cycles = 10;
        const int words = int(cycles * 33 * 8000.0 / 1300);
        rig.dev->allowDin(words);
        rig.dev->allowAdc(cycles * 33);
        rig.start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.lists.size(), cycles, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(rig.dinLists.size(), cycles, 60000);
        QCOMPARE(analog(rig.lists.first().first()).samples().size(), 33);
        int delivered = 0;
        for (const HLChannelDataConstList &l : qAsConst(rig.dinLists))
            delivered += static_cast<const HLChannelDiscreteData &>(*l.first()).count();
        // All but the words of an unfinished group of 8.
        QVERIFY2(delivered > words - 8, qPrintable(QStringLiteral("%1 of %2").arg(delivered).arg(words)));
        rig.stop();
    }

    // Packed words carry four samples of every line: sample 4w + s is the line's bit s of word w.
    void packedDigitalWords()
    {
        QSharedPointer<Device> dev = makeDevice(4, 1000, 3);
        dev->cfg().inDig().packedSpw = 4;
        Rig rig(dev, 4);
        rig.dev->allowDin(8);
        rig.dev->allowAdc(100);
        rig.start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.dinLists.size(), 1, 60000);
        for (int ch = 0; ch < 3; ++ch) {
            const auto &b = static_cast<const HLChannelDiscreteData &>(*rig.dinLists.first().at(ch));
            QCOMPARE(b.count(), 32);
            for (int n = 0; n < 32; ++n)
                QCOMPARE(b.bit(n), bool((Device::dinWord(n / 4) >> (ch * 4 + n % 4)) & 1));
        }
        rig.stop();
    }

    // Without the ADC, 25 ms at 200 Hz is one word of 12 samples, less than a whole group of two words: the
    // buffer still holds whole groups, so every word comes out.
    void packedWordsBeyondTheCycle()
    {
        QSharedPointer<Device> dev = makeDevice(0, 1000, 2);
        dev->cfg().inDig().packedSpw = 12;
        dev->cfg().inDig().inDigSetFreq(200);
        dev->cfg().update();
        Rig rig(dev, 0);
        rig.dev->allowDin(4);
        rig.start();
        QTRY_VERIFY_WITH_TIMEOUT(!rig.dinLists.isEmpty(), 60000);
        const auto count = [](const HLChannelDataConstList &l) {
            return static_cast<const HLChannelDiscreteData &>(*l.at(1)).count();
        };
        QCOMPARE(count(rig.dinLists.first()), 24);
        QTRY_COMPARE_WITH_TIMEOUT(rig.dinLists.size(), 2, 60000);
        QCOMPARE(count(rig.dinLists.at(1)), 24);
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < 48; ++n) {
                const auto &b = static_cast<const HLChannelDiscreteData &>(*rig.dinLists.at(n / 24).at(ch));
                QCOMPARE(b.bit(n % 24), bool((Device::dinWord(n / 12) >> (ch * 12 + n % 12)) & 1));
            }
        rig.stop();
    }

    // Counter records are cut per channel from the interleaved groups; a group's odd record waits for the next
    // cycle, and block times run on by the records emitted.
    void counterGroupsCarryOver()
    {
        auto *dev = new TstCntrDevice;
        QSharedPointer<Device> shared(dev);
        configureCounters(dev, 2, 1000);
        Rig rig(shared, 2);
        // ADC: 25 frames a cycle; counters: 5 records per channel (10 values) fill a cycle as well.
        dev->allowCntr(13);
        dev->allowAdc(50);
        rig.start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.cntrLists.size(), 1, 60000);
        const HLRelTime dt = HLRelTime(HLRelTime::fractInSec / 200);
        for (int ch = 0; ch < 2; ++ch) {
            const auto &b = static_cast<const HLChannelCntrData &>(*rig.cntrLists.first().at(ch));
            QCOMPARE(b.count(), 5);
            QCOMPARE(b.firstTime(), HLRelTime::fromMs(100));
            QCOMPARE(b.dt(), dt);
            for (int j = 0; j < 5; ++j) {
                QCOMPARE(int(record(rig.cntrLists.first().at(ch), j).hi), 2 * j + ch);
                QCOMPARE(int(record(rig.cntrLists.first().at(ch), j).lo), 7);
            }
        }
        // Three records left: one group now, the third waits.
        dev->allowAdc(50);
        QTRY_COMPARE_WITH_TIMEOUT(rig.cntrLists.size(), 2, 60000);
        for (int ch = 0; ch < 2; ++ch) {
            const auto &b = static_cast<const HLChannelCntrData &>(*rig.cntrLists.at(1).at(ch));
            QCOMPARE(b.count(), 1);
            QCOMPARE(b.firstTime(), HLRelTime::fromMs(125));
            QCOMPARE(int(record(rig.cntrLists.at(1).at(ch), 0).hi), 10 + ch);
        }
        dev->allowCntr(1);
        dev->allowAdc(50);
        QTRY_COMPARE_WITH_TIMEOUT(rig.cntrLists.size(), 3, 60000);
        QCOMPARE(int(record(rig.cntrLists.at(2).at(0), 0).hi), 12);
        QCOMPARE(int(record(rig.cntrLists.at(2).at(1), 0).hi), 13);
        QCOMPARE(rig.cntrLists.at(2).at(0)->firstTime(), HLRelTime::fromMs(130));
        rig.stop();
        QVERIFY(!dev->cntrIsRunning());
    }

    // A cycle of 33 frames at 1300 Hz lasts 25.38 ms: the counters' room holds every record of it (two channels at
    // 200 Hz, 10.15 a cycle), so none is left behind, cycle after cycle.
    void countersKeepUpWithTheCycle()
    {
        auto *dev = new TstCntrDevice;
        QSharedPointer<Device> shared(dev);
        configureCounters(dev, 1, 1300);
        Rig rig(shared, 1);
        constexpr int cycles = 40;
        const int records = 2 * int(cycles * 33 * 200.0 / 1300);
        dev->allowCntr(records);
        dev->allowAdc(cycles * 33);
        rig.start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.lists.size(), cycles, 60000);
        const auto delivered = [&rig] {
            int n = 0;
            for (const HLChannelDataConstList &l : qAsConst(rig.cntrLists))
                for (const HLChannelDataConstPtr &block : l)
                    n += static_cast<const HLChannelCntrData &>(*block).count();
            return n;
        };
        QTRY_COMPARE_WITH_TIMEOUT(delivered(), records, 20000);
        rig.stop();
    }

    // A finished ADC frame ends the cycle: the blocks come with a segment break, the ADC is timed again from the
    // time provider at its next values, the counters from the provider at the break, and the counters' odd
    // record is dropped.
    void frameEndRestartsTiming()
    {
        FramedRig framed;
        TstCntrDevice *dev = framed.dev;
        Rig &rig = framed.rig;
        TstClock &clock = framed.clock;
        QList<HLChannelDataList> &raw = framed.raw;
        dev->allowCntr(3);
        dev->allowAdc(30);
        rig.start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.lists.size(), 2, 60000);
        QVERIFY(rig.lists.at(1).isEmpty()); // the frame's break
        const HLRelTime adcDt = HLRelTime(HLRelTime::fractInSec / 1000);
        const Acq::DevAdcConfig *cfg = dev->adcConfig();
        for (int ch = 0; ch < 2; ++ch) {
            const HLChannelAnalogData &b = analog(rig.lists.at(0).at(ch));
            QCOMPARE(b.count(), 15);
            QCOMPARE(b.firstTime(), HLRelTime::fromMs(500) - HLRelTime(adcDt.fractCnt() * 15) +
                                        HLRelTime::fromSecs(cfg->adcChTimeOffset(ch)));
        }
        QCOMPARE(static_cast<const HLChannelCntrData &>(*rig.cntrLists.at(0).at(0)).count(), 1);
        QCOMPARE(rig.cntrLists.at(0).at(0)->firstTime(), HLRelTime::fromMs(100));

        // Part of the next frame, then a stop.
        clock.set(HLRelTime::fromMs(800));
        dev->allowCntr(2);
        dev->allowAdc(10);
        QTRY_COMPARE_WITH_TIMEOUT(dev->adcDelivered(), qint64(40), 60000);
        rig.stop();
        QTRY_COMPARE_WITH_TIMEOUT(raw.size(), 2, 60000);
        QCOMPARE(raw.at(1).at(0)->firstTime(), HLRelTime::fromMs(800) - HLRelTime(adcDt.fractCnt() * 5));
        // Timed at the break; the record left from the frame is gone.
        QTRY_COMPARE_WITH_TIMEOUT(rig.cntrLists.size(), 2, 60000);
        QCOMPARE(rig.cntrLists.at(1).at(0)->firstTime(), HLRelTime::fromMs(500));
        QCOMPARE(int(record(rig.cntrLists.at(1).at(0), 0).hi), 3);
    }

    // A stop while the framed ADC waits for a frame's first values (none came yet, or a frame just ended) emits
    // no ADC blocks: they would have no time, and a last time far beyond the session's.
    void stopBetweenFramesEmitsNoUntimedBlocks_data()
    {
        QTest::addColumn<int>("frames");
        QTest::newRow("before the first frame") << 0;
        QTest::newRow("after a frame end") << 1;
    }
    void stopBetweenFramesEmitsNoUntimedBlocks()
    {
        QFETCH(int, frames);
        FramedRig f;
        // The counters' record is read once the receive loop runs.
        f.dev->allowCntr(1);
        f.dev->allowAdc(30 * frames);
        f.rig.start();
        QTRY_COMPARE_WITH_TIMEOUT(f.dev->cntrLeft(), 0, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(f.rig.lists.size(), 2 * frames, 60000);
        f.rig.stop();
        QTRY_COMPARE_WITH_TIMEOUT(f.rig.journal.count(QStringLiteral("consumer break")), frames + 1, 60000);
        QCOMPARE(f.raw.size(), frames);
        for (const HLChannelDataConstList &l : qAsConst(f.rig.lists))
            for (const HLChannelDataConstPtr &b : l) {
                QVERIFY(b->firstTime().isValid());
                QVERIFY(b->lastTime() < HLRelTime::fromMs(1000));
            }
    }

    // A prepare failure of the device comes back; nothing starts.
    void prepareFailure()
    {
        Rig rig(makeDevice(4, 1000), 4);
        rig.dev->prepareErr = TestModel::testError(-5);
        AcqError err;
        rig.receiver->prepare(err);
        QCOMPARE(err.code(), -5);
        QVERIFY(!rig.dev->calls().contains(QStringLiteral("adcStart")));
    }

    // A start step that fails after the ADC (and the digital input) started stops what started, last first, and
    // keeps its error; the receive thread does not run.
    void laterStartFailureStopsStarted_data()
    {
        QTest::addColumn<bool>("dinFails");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("digital input") << true << QStringList({"adcStart", "inDigStart", "adcStop"});
        QTest::newRow("counters") << false << QStringList({"adcStart", "inDigStart", "inDigStop", "adcStop"});
    }
    void laterStartFailureStopsStarted()
    {
        QFETCH(bool, dinFails);
        QFETCH(QStringList, calls);
        auto *dev = new TstCntrDevice;
        QSharedPointer<Device> shared(dev);
        configureCounters(dev, 2, 1000, false, 2);
        (dinFails ? dev->inDigStartErr : dev->cntrStartErr) = TestModel::testError(-66, QStringLiteral("no start"));
        Rig rig(shared, 2);
        AcqError err;
        rig.receiver->prepare(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        rig.receiver->start(HLRelTime::fromMs(100), err);
        QCOMPARE(err.code(), -66);
        QVERIFY(!rig.receiver->isRunning());
        QVERIFY(!dev->adcIsRunning());
        QVERIFY(!dev->inDigIsRunning());
        QVERIFY(!dev->cntrIsRunning());
        const QStringList steps = {"adcStart", "inDigStart", "inDigStop", "adcStop"};
        QStringList made;
        for (const QString &call : dev->calls())
            if (steps.contains(call))
                made << call;
        QCOMPARE(made, calls);
        QVERIFY(rig.receiveErrors.isEmpty());
    }

    // Unpacking a line word by word gives what the per-bit form gives, for any samples per word and any number
    // of words (whole bytes, a last part byte, several blocks out of one buffer).
    void unpackMatchesPerBit_data()
    {
        QTest::addColumn<int>("spw");
        QTest::addColumn<int>("words");
        for (int spw : {1, 2, 3, 4, 5, 8, 12, 32})
            for (int words : {0, 1, 7, 8, 9, 13, 64, 1001})
                QTest::addRow("spw %d, %d words", spw, words) << spw << words;
    }
    void unpackMatchesPerBit()
    {
        QFETCH(int, spw);
        QFETCH(int, words);
        QRandomGenerator rnd(quint32(spw * 7919 + words));
        // Three blocks back to back out of one buffer, the last of the given length.
        const int blocks[] = {8 * 3, 8 * 5, words};
        std::vector<unsigned> buf;
        for (int w = 0; w < blocks[0] + blocks[1] + blocks[2]; ++w)
            buf.push_back(rnd.generate());
        // Sample bits of a line: a shuffled choice of positions, so that any mix-up of s shows.
        std::vector<int> bits(32);
        for (int b = 0; b < 32; ++b)
            bits[size_t(b)] = b;
        std::shuffle(bits.begin(), bits.end(), std::mt19937(quint32(spw + words)));
        bits.resize(size_t(spw));
        int first = 0;
        for (int len : blocks) {
            const unsigned *w = buf.data() + first;
            const int nbits = len * spw;
            QByteArray plain((nbits + 7) / 8, 0);
            for (int k = 0; k < nbits; ++k)
                if ((w[k / spw] >> bits[size_t(k % spw)]) & 1u)
                    plain[k / 8] = char(quint8(plain[k / 8]) | quint8(1u << (k % 8)));
            QByteArray fast((nbits + 7) / 8, 0);
            HLDevReceiver::unpackDigitalLine(w, len, spw, bits.data(), fast.data());
            QCOMPARE(fast.toHex(), plain.toHex());
            first += len;
        }
    }
};

AXW_TEST_CLASS(TestDevReceiver)
#include "tst_devreceiver.moc"

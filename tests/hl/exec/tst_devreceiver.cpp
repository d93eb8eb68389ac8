#include "acq/devices/adc/acqdevadcconfig.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/devices/hladcdatasource.h"
#include "hl/exec/devices/hldevreceiver.h"
#include "hl/exec/views/hltimetracker.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestpipelinedevice.h"

#include <QSignalSpy>

#include <memory>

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
    HLRelTime currentTime() const override { return now; }
    HLRelTime now = HLRelTime::fromMs(500);
};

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
        QTRY_COMPARE(rig.lists.size(), 2);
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
        QTRY_VERIFY(rig.journal.contains(QStringLiteral("consumer break")));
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
        QTRY_COMPARE(rig.lists.size(), 2);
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
        QTRY_COMPARE(rig.lists.size(), 1);
        // 100 values of the first cycle, 10 whole frames plus 2 values in the second
        QTRY_COMPARE(rig.dev->adcDelivered(), qint64(142));
        rig.stop();
        QTRY_COMPARE(rig.lists.size(), 3);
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
        QTRY_COMPARE(rig.receiveErrors.size(), 1);
        QVERIFY(rig.receiver->wait(5000));
        QCOMPARE(rig.receiveErrors.first().code(), -77);
        QTRY_COMPARE(rig.lists.size(), 2);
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
        QTRY_COMPARE(rig.dinLists.size(), 1);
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
        QTRY_COMPARE(rig.dinLists.size(), 2);
        const auto &next = static_cast<const HLChannelDiscreteData &>(*rig.dinLists.at(1).at(1));
        QCOMPARE(next.count(), 8);
        for (int k = 0; k < 8; ++k)
            QCOMPARE(next.bit(k), bool((Device::dinWord(24 + k) >> 1) & 1));
        QCOMPARE(next.firstTime(), HLRelTime::fromMs(100) + HLRelTime::fromMs(24));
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
        QTRY_COMPARE(rig.dinLists.size(), 1);
        for (int ch = 0; ch < 3; ++ch) {
            const auto &b = static_cast<const HLChannelDiscreteData &>(*rig.dinLists.first().at(ch));
            QCOMPARE(b.count(), 32);
            for (int n = 0; n < 32; ++n)
                QCOMPARE(b.bit(n), bool((Device::dinWord(n / 4) >> (ch * 4 + n % 4)) & 1));
        }
        rig.stop();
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
};

AXW_TEST_CLASS(TestDevReceiver)
#include "tst_devreceiver.moc"

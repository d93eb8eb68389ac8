/*
 * Runs the z780 device classes against a simulated rig, from finding a device to streaming its
 * data and writing its network settings. A rig description is loaded first, then a device is built
 * from a bus record or a network reference, opened, configured and started; its calls reach the
 * simulator, whose log, faults and stored settings the tests inspect. The rig and the resolver are
 * shared by the whole process, so fixtures load the rig anew and undo what would reach the next
 * test. Expected rates follow from an integer divider of the reference frequency, not from the
 * frequency asked for.
 */
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/output/acqdevoutsync.h"
#include "acq/devices/signals/acqanalogsignals.h"
#include "acq/z780/acqz780config.h"
#include "acq/z780/acqz780models.h"
#include "acq/z780/acqz780resolver.h"
#include "acq/z780/acqz780typeinfo.h"
#include "acq/core/acqstderrors.h"
#include "tests/common/axwtest.h"
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/z780/hwsimz780rig.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QTextCodec>

#include <cmath>
#include <memory>

using namespace Acq;

namespace {

// U1 is reachable both on USB and on the network, U2 on USB, P1 on PCI Express and N1 on the
// network alone. That makes two announced services and five listed devices, numbers the resolver
// tests depend on. Channel 19 is the minus input of channel 3 in differential mode (3 + 16), and
// it is held at 0 so that the difference equals the ramp.
const char *const rigJson = R"({ "z780": [
  { "model": "U780", "serial": "U1", "flags": 775,
    "eth": { "instance": "lab-u780", "address": "10.1.0.50", "password": "secret" },
    "channels": [ { "channel": 0, "type": "const", "value": 1.5 },
                  { "channel": 3, "type": "ramp", "from": -1, "to": 1, "period": 0.01 },
                  { "channel": 19, "type": "const", "value": 0 } ] },
  { "model": "U780", "serial": "U2", "flags": 259 },
  { "model": "P780", "serial": "P1", "flags": 1031 },
  { "model": "U240", "serial": "N1", "bus": false,
    "eth": { "instance": "bench-u240", "address": "10.1.0.51", "password": "pw" } }
] })";

// Returns nothing because QVERIFY2 leaves the function with a plain return when it fails.
void loadRig()
{
    QString error;
    QVERIFY2(HwSim::loadRigJson(QByteArray(rigJson), &error), qPrintable(error));
    HwSim::setClock(HwSim::Clock::Fast);
}

// Lists up to eight records and returns the one with this serial. With no match, or with a
// negative count, which skips the loop, the result is a zeroed record.
Z780_DEV_RECORD usbRecord(const char *serial)
{
    Z780_DEV_RECORD records[8];
    uint32_t present = 0;
    const int n = U780_UsbGetDevRecordsList(records, 8, 0, &present);
    for (int i = 0; i < n; ++i)
        if (qstrcmp(records[i].serial, serial) == 0)
            return records[i];
    return Z780_DEV_RECORD{};
}

// Names of the z780api calls since the log was cleared, without the listing and housekeeping ones.
QStringList libCalls()
{
    QStringList calls;
    for (const HwSim::CallRecord &r : HwSim::callLog())
        if (r.call.startsWith("Z780_"))
            calls << r.call;
    return calls;
}

// Builds the configuration most tests share: two logical channels, 0 and 3, with 3 measured
// against 19, plus one digital input. The tests rely on its derived rates, so update() has to be
// the last step.
QSharedPointer<z780Config> adcConfig(const z780TypeInfo &type)
{
    auto cfg = QSharedPointer<z780Config>::create(&type);
    cfg->z780Adc()->adcSetChEnabled(0, true);
    cfg->z780Adc()->adcSetChEnabled(3, true);
    cfg->z780Adc()->adcSetChRangeNum(0, 1);
    cfg->z780Adc()->adcSetChMode(3, DevAdcStdSeq32Config::AdcChModeDiff);
    // 700 kHz cannot be had from the 2 MHz reference. Divider 3 is the nearest and gives about
    // 666667 Hz, or 333333 frames of two values a second.
    cfg->z780Adc()->adcSetFreq(700000);
    cfg->z780InDig()->inDigSetChEnabled(0, true);
    cfg->z780InDig()->inDigSetFreq(100000);
    cfg->update();
    return cfg;
}

// The rig's U240 "N1", on the network only.
z780DeviceRefIPAddr u240Ref()
{
    // The serial is left empty because a network reference may not know it before the device is
    // opened. The last number is the connection timeout.
    return z780DeviceRefIPAddr(U240Info(&U240TypeInfo::defaultTypeInfo(), QString()),
                               QHostAddress(QStringLiteral("10.1.0.51")), 3000);
}

// Loads the rig and opens the USB U780 "U1" for each test.
class OpenedU780Test : public QObject
{
    Q_OBJECT
protected:
    void openU1()
    {
        loadRig();
        m_dev.reset(new U780(usbRecord("U1")));
        AcqError err;
        m_dev->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }
    // Also runs after a failed test, so an injected fault does not outlive the test that set it.
    void closeU1()
    {
        m_dev->close();
        m_dev.reset();
        HwSim::clearFaults();
    }

    // Owned by the fixture and built anew for each test and data row.
    std::unique_ptr<U780> m_dev;
};

} // namespace

// Open, the configure sequence and the shared input stream of one U780 on USB.
class TestZ780Device : public OpenedU780Test
{
    Q_OBJECT
private slots:
    void init() { openU1(); }
    void cleanup() { closeU1(); }

    void openReadsInformation()
    {
        QCOMPARE(m_dev->iface(), DeviceInterfaces::usb());
        QCOMPARE(m_dev->serial(), QStringLiteral("U1"));
        QCOMPARE(m_dev->devTypeInfo()->modificationName(), QStringLiteral("U-780-P-EU-D"));
        QVERIFY(m_dev->checkConnection());
        QVERIFY(HwSim::z780IsOpened("U1"));
    }

    // The library answers in Russian; the error the user reads is in the program's language (English here).
    void busyDeviceTextIsTranslated()
    {
        // A second object made from the same record while m_dev still holds the device, so open()
        // must be turned down and leave this object closed.
        U780 again(usbRecord("U1"));
        AcqError err;
        again.open(err);
        QCOMPARE(err.code(), int(Z780_ERR_BUSY));
        QCOMPARE(err.domain(), QStringLiteral("z780"));
        QCOMPARE(err.text(), QStringLiteral("Device is already opened"));
        QVERIFY(!again.isOpened());
        // A code without a text of the family's keeps the library's.
        QCOMPARE(z780::libError(-4242, "Step").text(),
                 "Step: " + QTextCodec::codecForName("Windows-1251")->toUnicode(Z780_GetErrorString(-4242)));
    }

    void configureSequence()
    {
        // Opening the device has already made library calls. Clearing the log leaves just those
        // made by configure().
        HwSim::clearCallLog();
        AcqError err;
        m_dev->configure(adcConfig(*static_cast<const z780TypeInfo *>(m_dev->devTypeInfo())), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The order is part of the check. Each enabled logical channel is sent by its own call and
        // their count follows, while Z780_Configure comes last, after all the single settings.
        const QStringList expected{
            "Z780_SetMode",          "Z780_StreamsDisable",   "Z780_SetLChannel",
            "Z780_SetLChannel",      "Z780_SetLChannelCount", "Z780_SetSyncMode",
            "Z780_SetSyncStartMode", "Z780_SetRefFreq",       "Z780_SetExtRefFreqValue",
            "Z780_SetAdcFreq",       "Z780_SetDinFreq",       "Z780_SetDigInPullup",
            "Z780_SetOutFreq",       "Z780_Configure"};
        QCOMPARE(libCalls(), expected);
        const QStringList lch = HwSim::callLogLines("Z780_SetLChannel");
        // Here index is the place in the logical channel table and channel the physical input.
        // Channel 3 therefore sits at index 1, and its mode=1 is the differential mode chosen in
        // adcConfig().
        QCOMPARE(lch.at(0), QStringLiteral("Z780_SetLChannel U1 index=0 channel=0 mode=0 range=1 avg=1 -> 0"));
        QCOMPARE(lch.at(1), QStringLiteral("Z780_SetLChannel U1 index=1 channel=3 mode=1 range=0 avg=1 -> 0"));
        // The ratio counts ADC values for each digital word: 2 channels × 333333 frames a second
        // over 100000 digital words a second, about 6.67.
        QCOMPARE(m_dev->wordRatio(), 2 * (2000000.0 / 3 / 2) / 100000.0);
    }

    void configureStepFails_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("notCalled");
        QTest::newRow("sync mode") << "Z780_SetSyncMode" << "Setup sync mode" << "Z780_SetSyncStartMode";
        QTest::newRow("pull-ups") << "Z780_SetDigInPullup" << "Setup pullup resistors" << "Z780_SetOutFreq";
        // Nothing follows the last step, so there is no call to name and the string stays empty.
        QTest::newRow("final configure") << "Z780_Configure" << "Configure device" << "";
    }
    void configureStepFails()
    {
        QFETCH(QString, call);
        QFETCH(QString, step);
        QFETCH(QString, notCalled);
        HwSim::Fault f;
        f.call = call;
        // The family has no text of its own for this code, so the user has to see the fault's text
        // after the name of the step that failed.
        f.code = -77;
        f.text = QString::fromUtf8("Сбой устройства");
        HwSim::injectFault(f);
        HwSim::clearCallLog();
        AcqError err;
        m_dev->configure(adcConfig(U780TypeInfo::defaultTypeInfo()), err);
        QCOMPARE(err.code(), -77);
        QCOMPARE(err.domain(), QStringLiteral("z780"));
        QCOMPARE(err.text(), step + QString::fromUtf8(": Сбой устройства"));
        // A failed step ends the sequence: the call that would come next must not have been made.
        if (!notCalled.isEmpty())
            QCOMPARE(HwSim::callCount(notCalled), 0);
    }

    void pullupsUnsupportedIsFine()
    {
        auto cfg = adcConfig(U780TypeInfo::defaultTypeInfo());
        cfg->setPullResistors(z780Enums::PullDi9_16Up); // not settable on this model: -18
        AcqError err;
        m_dev->configure(cfg, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Success alone could also mean that the pull-ups were never sent. The log line ending in
        // -18 shows that the library was asked and refused, and that configure() carried on
        // regardless.
        QVERIFY(HwSim::callLogLines("Z780_SetDigInPullup").last().endsWith("-> -18"));
    }

    void wrongConfigType()
    {
        // A valid configuration object of an unrelated type. The device has to notice the type
        // before it makes its first library call, hence the empty log below.
        class Other : public DeviceConfig
        {
        public:
            QString typeName() const override { return "other"; }
            DeviceConfig *clone() const override { return new Other; }
        };
        HwSim::clearCallLog();
        AcqError err;
        m_dev->configure(QSharedPointer<Other>::create(), err);
        QCOMPARE(err.code(), StdErrors::invalidConfigType().code());
        QVERIFY(libCalls().isEmpty());
    }

    void adcAndDigitalInputs()
    {
        AcqError err;
        m_dev->configure(adcConfig(U780TypeInfo::defaultTypeInfo()), err);
        m_dev->adcStart(err);
        m_dev->inDigStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The ADC and the digital inputs share one input stream. The first start opens it and the
        // second one joins it, so the library sees a single call.
        QCOMPARE(HwSim::callCount("Z780_StreamsStart"), 1);

        std::vector<double> adc(4000);
        int received = 0;
        m_dev->adcGetData(adc.data(), int(adc.size()), 0, 2000, &received, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(received, 4000);
        // Values arrive in frames of two in logical channel order: even positions hold channel 0,
        // odd ones channel 3. 4000 values are therefore 2000 frames.
        for (int i = 0; i < received; i += 2) {
            QVERIFY(std::fabs(adc[size_t(i)] - 1.5) < 1e-5);    // channel 0, const
            QVERIFY(std::fabs(adc[size_t(i + 1)]) <= 1.0 + 1e-5); // channel 3 minus 19, the ramp
        }
        // Positions 1 and 3 are neighbouring values of channel 3. The ramp climbs 2 V in 0.01 s
        // and a frame lasts 3 µs, so they are about 0.0006 V apart, well above the tolerance used
        // before.
        QVERIFY(adc[3] > adc[1]); // the ramp rises

        // The digital words came with the ADC words at the configured ratio.
        std::vector<unsigned> din(2000);
        m_dev->inDigGetData(din.data(), int(din.size()), 0, &received, err);
        // 4000 ADC values at about 6.67 to a digital word give 600 words. One more or less is
        // allowed, since the read may end on either side of a digital word.
        const int expected = int(4000 / m_dev->wordRatio());
        QVERIFY2(std::abs(received - expected) <= 1, qPrintable(QString::number(received)));
        // The simulated inputs count up from 0, so a lost, repeated or reordered word would show
        // at its position.
        for (int i = 0; i < received; ++i)
            QCOMPARE(din[size_t(i)], unsigned(i));

        // Time limit 0 with nothing pending takes what is there now; whole frames only.
        m_dev->adcGetData(adc.data(), 5, 0, 0, &received, err);
        // Five values were asked for, which is two frames and a half, so at most four may come
        // back. An empty result passes as well.
        QCOMPARE(received % 2, 0);

        // The stream keeps running for the digital inputs after the ADC stops. Only the stop of
        // its last user reaches the library.
        m_dev->adcStop(err);
        QCOMPARE(HwSim::callCount("Z780_StreamsStop"), 0);
        m_dev->inDigStop(err);
        QCOMPARE(HwSim::callCount("Z780_StreamsStop"), 1);
        QVERIFY(err.isSuccess());
    }

    // Sines follow their formula at each value's conversion time, however the stream is read (small reads start
    // inside frames and between the digital words).
    void sineValues()
    {
        // Three unrelated frequencies, so that a swapped channel, a lost value or a shift in time
        // cannot produce the right sum by chance.
        const double f0 = 1234.5, f3 = 700, f19 = 3001;
        const QJsonObject s0{{"type", "sine"}, {"amplitude", 2.0}, {"frequency", f0}, {"phase", 30}};
        const QJsonObject s3{{"type", "sine"}, {"amplitude", 0.75}, {"frequency", f3}, {"offset", 0.1}};
        const QJsonObject s19{{"type", "sine"}, {"amplitude", 0.25}, {"frequency", f19}, {"phase", -90}};
        QVERIFY(HwSim::z780SetChannelSignal(QStringLiteral("U1"), 0, s0));
        QVERIFY(HwSim::z780SetChannelSignal(QStringLiteral("U1"), 3, s3));
        QVERIFY(HwSim::z780SetChannelSignal(QStringLiteral("U1"), 19, s19));
        AcqError err;
        m_dev->configure(adcConfig(*static_cast<const z780TypeInfo *>(m_dev->devTypeInfo())), err);
        m_dev->adcStart(err);
        m_dev->inDigStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // A frame lasts 3 µs, and the two values in it are converted 1.5 µs apart.
        const double frameDt = 1 / m_dev->config()->adcConfig()->adcChFreq();
        const double valueDt = 1 / m_dev->config()->adcConfig()->adcFreq();
        std::vector<double> adc;
        // The sizes are even because a read returns whole frames. They add up to 6098 values, a
        // little over the 6000 required below.
        for (int size : {2, 4, 6, 8, 10, 62, 2000, 6, 4000}) {
            std::vector<double> part(static_cast<size_t>(size));
            int received = 0;
            m_dev->adcGetData(part.data(), size, 0, 2000, &received, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            // Just the received part is appended. The rest of the buffer would put zeros into the
            // series and shift all later times.
            adc.insert(adc.end(), part.begin(), part.begin() + received);
        }
        QVERIFY(adc.size() > 6000);
        for (size_t i = 0; i < adc.size(); ++i) {
            // The position gives the time: value 3 is the second one of frame 1, so t = 3 + 1.5 =
            // 4.5 µs. The phases of 30 and -90 degrees appear in the formulas as π/6 and -π/2, and
            // channel 19 is subtracted from channel 3.
            const double frame = double(i / 2);
            const double t = frame * frameDt + double(i % 2) * valueDt;
            const double expected = i % 2 == 0 ? 2 * std::sin(2 * M_PI * f0 * t + M_PI / 6)
                                               : 0.75 * std::sin(2 * M_PI * f3 * t) + 0.1 -
                                                     0.25 * std::sin(2 * M_PI * f19 * t - M_PI / 2);
            QVERIFY2(std::fabs(adc[i] - expected) < 1e-5, qPrintable(QStringLiteral("value %1: %2, not %3")
                                                                        .arg(i)
                                                                        .arg(adc[i])
                                                                        .arg(expected)));
        }
        m_dev->adcStop(err);
        m_dev->inDigStop(err);
    }

    // A U240 on a 1.5 MHz external clock with the ADC at its 1 MHz maximum: the samples follow the signal at the
    // rate the configuration stamps them with.
    void externalClockStamps()
    {
        const double f = 1234.5;
        const QJsonObject sine{{"type", "sine"}, {"amplitude", 2.0}, {"frequency", f}};
        QVERIFY(HwSim::z780SetChannelSignal(QStringLiteral("N1"), 0, sine));
        U240 u240(u240Ref());
        AcqError err;
        u240.open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        auto cfg = QSharedPointer<z780Config>::create(&U240TypeInfo::defaultTypeInfo());
        cfg->setSyncFreqMode(z780Enums::SyncTrigRise);
        cfg->setRefFreqExternal(1500000);
        // With a single channel enabled the frame rate equals the ADC rate, so each sample is its
        // own frame.
        cfg->z780Adc()->adcSetChEnabled(0, true);
        cfg->z780Adc()->adcSetFreq(1000000);
        cfg->update();
        u240.configure(cfg, err);
        u240.adcStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        std::vector<double> adc(3000);
        int received = 0;
        u240.adcGetData(adc.data(), int(adc.size()), 0, 2000, &received, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(received, int(adc.size()));
        // The 1 MHz asked for would need a divider of 1.5, so 2 is taken and the ADC runs at 750
        // kHz, about 1.333 µs a sample. Stamped at 1 MHz, the last sample would lie at 3.0 ms
        // instead of 4.0 ms, and the sine would not fit.
        const double dt = 1 / cfg->adcConfig()->adcChFreq();
        for (size_t i = 0; i < adc.size(); ++i)
            QVERIFY2(std::fabs(adc[i] - 2 * std::sin(2 * M_PI * f * double(i) * dt)) < 1e-5,
                     qPrintable(QString::number(i)));
        u240.adcStop(err);
        u240.close();
        QCOMPARE(cfg->adcConfig()->adcFreq(), 750000.0);
    }

    void asyncIo()
    {
        AcqError err;
        m_dev->outAsyncDac(1, -2.5, err);
        // The second number is a mask. It shares no bit with the value, and yet 0x00F0 appears at
        // the outputs, so the mask does not select the bits to write.
        m_dev->outAsyncDig(0x00F0, 0x000F, err);
        HwSim::z780SetDigitalInputs("U1", 0x1234);
        unsigned in = 0;
        m_dev->inAsyncDig(&in, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::z780AsyncDac("U1", 1), -2.5);
        QCOMPARE(HwSim::z780AsyncDigOut("U1"), 0x00F0u);
        QCOMPARE(in, 0x1234u);
    }
};
AXW_TEST_CLASS(TestZ780Device)

// Streamed and cyclic output through the output engine, and the cycle size limit.
class TestZ780Output : public OpenedU780Test
{
    Q_OBJECT
private slots:
    void init() { openU1(); }
    void cleanup() { closeU1(); }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        // The number goes straight to outSyncSetRamMode(): 0 repeats a cycle held by the device, 1
        // keeps feeding it a stream.
        QTest::newRow("cycle") << 0;
        QTest::newRow("stream") << 1;
    }
    void modes()
    {
        QFETCH(int, mode);
        configureOutput(*m_dev, mode, 10000);
        AnalogSignalConstConfig level(2.5);
        m_dev->setDacSignal(0, &level);
        AcqError err;
        m_dev->outSyncGenRun(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        HwSim::advanceMs(50);
        const QVector<quint32> played = HwSim::z780PlayedWords("U1");
        // 50 ms at 10000 points a second are 500 words. Asking for 400 leaves room for the start,
        // and the check also keeps the loop below from passing on an empty list.
        QVERIFY(played.size() >= 400);
        // Half of the range is half of 32768, hence 16384 in the low bits. A constant level must
        // give this same word in both modes.
        for (quint32 w : played)
            QCOMPARE(w, (1u << 24) | 16384u); // DAC 1 at 2.5 V of 5 V
        QVERIFY(!m_dev->outSyncUnderflowOccured());
        m_dev->outSyncGenStop(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    // With the 1.5 MHz internal reference the 1 MHz default output takes divider 2: the device plays at the rate
    // the configuration reports.
    void playsAtTheConfiguredRate()
    {
        // Built here and not by configureOutput(), which would set a frequency; this test needs
        // the default of 1 MHz to stay.
        auto cfg = QSharedPointer<z780Config>::create(static_cast<const z780TypeInfo *>(m_dev->devTypeInfo()));
        cfg->setRefFreqInternal(1500000);
        cfg->z780Out()->outDacSetChSyncEnabled(0, true);
        cfg->z780Out()->outSyncDacChSetEnabled(0, true);
        cfg->update();
        AcqError err;
        m_dev->configure(cfg, err);
        AnalogSignalConstConfig level(2.5);
        m_dev->setDacSignal(0, &level);
        m_dev->outSyncGenRun(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        HwSim::advanceMs(20);
        // Read before the stop, so the count belongs to the 20 ms just passed: 750000 × 0.02 =
        // 15000 words. At the requested 1 MHz it would be 20000.
        const double played = HwSim::z780PlayedWords("U1").size();
        m_dev->outSyncGenStop(err);
        QVERIFY2(std::fabs(played - cfg->z780Out()->outSyncGenFreq() * 0.02) <= 2, qPrintable(QString::number(played)));
        QCOMPARE(cfg->z780Out()->outSyncGenFreq(), 750000.0);
    }

    void underflowReported()
    {
        configureOutput(*m_dev, 1, 10000);
        AcqError err;
        // The stream is driven by hand here, because outSyncGenRun() would go on supplying points.
        // The order is prepare, send, then start, so that the ten points are waiting when the
        // output begins.
        m_dev->outStreamPrepare(err);
        const std::vector<double> dac(10, 1.0);
        m_dev->outSyncSendData(dac.data(), int(dac.size()), nullptr, 0, 100, err);
        m_dev->outStreamStart(err);
        QVERIFY(err.isSuccess());
        HwSim::advanceMs(10); // 100 points due, 10 sent
        QVERIFY(m_dev->outSyncUnderflowOccured());
        m_dev->outStreamStop(100, err);
    }

    // A cycle has to hold a whole period of the signal in the device. One second at 500000 points
    // is far beyond that, and the error must come from the preparation, before anything is
    // started.
    void cycleBeyondBudget()
    {
        U240 u240(u240Ref());
        AcqError err;
        u240.open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        configureOutput(u240, 0, 500000);
        AnalogSignalSinConfig slow;
        slow.setAmp(1);
        slow.setFreq(1); // 500000 points per period, 11264 words fit
        u240.setDacSignal(0, &slow);
        u240.outSyncGenPrepare(err);
        QCOMPARE(err.code(), StdErrors::outSignalTooManyPoints().code());
        u240.close();
    }

private:
    // Not a slot, so Qt Test does not run it as a test. It enables the first DAC for synchronous
    // output, sets the mode and frequency, and configures the device, which must already be open
    // because its type information is used.
    static void configureOutput(z780 &dev, int mode, double freq)
    {
        auto cfg = QSharedPointer<z780Config>::create(static_cast<const z780TypeInfo *>(dev.devTypeInfo()));
        cfg->z780Out()->outDacSetChSyncEnabled(0, true);
        cfg->z780Out()->outSyncDacChSetEnabled(0, true);
        cfg->z780Out()->outSyncSetRamMode(mode);
        cfg->z780Out()->outSetFreq(freq);
        cfg->update();
        AcqError err;
        dev.configure(cfg, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }
};
AXW_TEST_CLASS(TestZ780Output)

// Finding devices on USB, PCI Express and the network, and keeping their objects.
class TestZ780Resolver : public QObject
{
    Q_OBJECT
private slots:
    void init() { loadRig(); }
    // The resolver is one object for the whole process. A browse left running would go on into the
    // next test.
    void cleanup() { z780Resolver::instance().netBrowser()->stop(); }

    void findsAndKeeps()
    {
        z780Resolver &resolver = z780Resolver::instance();
        resolver.netBrowser()->start();
        // Announcements arrive in the background, so the test polls until both services, those of
        // U1 and N1, are there.
        QTRY_COMPARE_WITH_TIMEOUT(resolver.netBrowser()->records().size(), 2, 60000);
        const DeviceList first = resolver.getDevList({}, DevicesResolver::WholeTree);
        QStringList found;
        // Each device is written as type, serial and interface. Browsed devices have an empty
        // serial until they are opened, which leaves two slashes in a row in their entries.
        for (const auto &d : first)
            found << d->typeName() + "/" + d->serial() + "/" + d->iface().id();
        QVERIFY2(found.contains("U-780/U1/" + DeviceInterfaces::usb().id()), qPrintable(found.join(' ')));
        QVERIFY(found.contains("P-780/P1/" + DeviceInterfaces::pcie().id()));
        QVERIFY(found.contains("U240//" + DeviceInterfaces::ethernet().id()));
        QVERIFY(found.contains("U-780//" + DeviceInterfaces::ethernet().id())); // the same U780, browsed
        // Two on USB, one on PCI Express and two browsed ones. U1 counts twice, once for each of
        // its interfaces.
        QCOMPARE(first.size(), 5);

        const DeviceList second = resolver.getDevList({}, DevicesResolver::WholeTree);
        // The same objects must come back, not equal new ones, so that a user holding a device
        // keeps it across searches.
        QCOMPARE(second, first);

        // A vanished device leaves the list unless it is an opened USB device.
        AcqError err;
        const auto u2 = std::find_if(first.begin(), first.end(), [](const auto &d) { return d->serial() == "U2"; });
        (*u2)->open(err);
        QVERIFY(err.isSuccess());
        HwSim::z780SetBusPresent("U2", false);
        HwSim::z780SetBusPresent("P1", false);
        const DeviceList third = resolver.getDevList({}, DevicesResolver::WholeTree);
        QVERIFY(third.contains(*u2));
        // U2 and P1 have both left the bus, but U2 is open and stays listed. Only P1 goes, and
        // five become four.
        QCOMPARE(third.size(), 4);
        (*u2)->close();
    }

    // A U780 found both over USB and browsed on the network: the USB reference of the script rules the browsed one
    // out without opening it (opening it would take the device from the USB interface).
    void usbReferenceLeavesTheBrowsedTwinClosed()
    {
        z780Resolver &resolver = z780Resolver::instance();
        resolver.netBrowser()->start();
        QTRY_COMPARE_WITH_TIMEOUT(resolver.netBrowser()->records().size(), 2, 60000);
        const DeviceList devices = resolver.getDevList({}, DevicesResolver::WholeTree);
        const auto usb = std::find_if(devices.begin(), devices.end(), [](const auto &d) { return d->serial() == "U1"; });
        const auto net = std::find_if(devices.begin(), devices.end(), [](const auto &d) {
            return d->typeName() == "U-780" && d->iface() == DeviceInterfaces::ethernet();
        });
        QVERIFY(usb != devices.end() && net != devices.end());
        // createRef() gives the caller ownership of the new reference.
        const std::unique_ptr<DeviceRef> ref((*usb)->createRef());
        QCOMPARE(ref->deviceMatch(usb->data()), int(DeviceRef::Matches));
        // The browsed entry has no serial to compare yet. The answer still has to be a plain no,
        // and the next check shows that it was reached without opening the device.
        QCOMPARE(ref->deviceMatch(net->data()), int(DeviceRef::NoMatch));
        QVERIFY(!(*net)->isOpened());
    }

    // A browsed device plugged in again at another address is opened there by its network name; the object of its
    // earlier announcement is not reused for it.
    void repluggedServiceOpensAtItsNewAddress()
    {
        z780Resolver &resolver = z780Resolver::instance();
        resolver.netBrowser()->start();
        // Name and address are checked together, because the name alone would also fit the
        // announcement made before the move.
        const auto announcedAt = [&resolver](const QString &addr) {
            for (const auto &r : resolver.netBrowser()->records())
                if (r->instanceName() == QLatin1String("bench-u240") && r->ipv4Addr() == QHostAddress(addr))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(announcedAt(QStringLiteral("10.1.0.51")), 60000);
        const z780DeviceRefNetSvc ref(U240Info(&U240TypeInfo::defaultTypeInfo(), QString()),
                                      QStringLiteral("bench-u240"), 3000);
        // Lists the devices with the reference, opens the first one it matches and hands the
        // object back along with the error. The int from deviceMatch() serves as a truth value
        // here, so any kind of match will do. When nothing fits, the code is -1 and the pointer
        // stays null.
        const auto openByName = [&resolver, &ref](QSharedPointer<Device> *opened) {
            const DeviceList devices = resolver.getDevList({&ref}, DevicesResolver::WholeTree);
            const auto it =
                std::find_if(devices.begin(), devices.end(), [&](const auto &d) { return ref.deviceMatch(d.data()); });
            AcqError err;
            if (it == devices.end())
                return AcqError(-1, QStringLiteral("not listed"), QStringLiteral("test"));
            (*it)->open(err);
            *opened = *it;
            return err;
        };
        // Held until the end of the test on purpose. While this object lives, no new one can have
        // its address, so the comparison of the two pointers further down means what it says.
        QSharedPointer<Device> before;
        AcqError err = openByName(&before);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        before->close();

        // The module leaves and comes back with the same name and serial but at another address,
        // and just the address tells the two announcements apart.
        QVERIFY(HwSim::z780RemoveDevice(QStringLiteral("N1")));
        QString error;
        QVERIFY2(HwSim::z780AddDevice(QJsonObject{{"model", "U240"},
                                                  {"serial", "N1"},
                                                  {"bus", false},
                                                  {"eth", QJsonObject{{"instance", "bench-u240"},
                                                                      {"address", "10.1.0.71"},
                                                                      {"password", "pw"}}}},
                                      &error),
                 qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(announcedAt(QStringLiteral("10.1.0.71")), 60000);
        QSharedPointer<Device> after;
        err = openByName(&after);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(after != before);
        QCOMPARE(after->serial(), QStringLiteral("N1"));
        after->close();
    }

    // A device named by its network name whose record the library refused stays a network device: the same module
    // plugged in on USB later does not take its object over, and opening it reports the library's failure.
    void refusedServiceRecordStaysOnTheNetwork()
    {
        z780Resolver &resolver = z780Resolver::instance();
        // With U1 off the USB bus, the network is the only way left to reach it at first.
        QVERIFY(HwSim::z780SetBusPresent("U1", false));
        // The records of an earlier browse stay until this one announces the services again.
        const auto stale = resolver.netBrowser()->records();
        resolver.netBrowser()->start();
        // Waits for two records of which none was in the earlier list. If that list was empty, the
        // second condition holds at once and the count alone decides.
        const auto fresh = [&] {
            const auto now = resolver.netBrowser()->records();
            return now.size() == 2 &&
                   std::none_of(stale.begin(), stale.end(), [&](const auto &r) { return now.contains(r); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(fresh(), 60000);
        const z780DeviceRefNetSvc ref(U780Info(&U780TypeInfo::defaultTypeInfo(), QStringLiteral("U1")),
                                      QStringLiteral("lab-u780"), 3000);
        HwSim::Fault fault;
        fault.call = QStringLiteral("U780_MakeDevRecordByEthSvc");
        fault.code = Z780_ERR_TIMEOUT;
        // Limits the fault to this one service, so the record of the U240 can still be made.
        fault.target = QStringLiteral("lab-u780");
        HwSim::injectFault(fault);
        // Gives a null pointer when nothing matches, which the QVERIFY on the result catches
        // before it is used.
        const auto byName = [&ref](const DeviceList &devices) {
            const auto it =
                std::find_if(devices.begin(), devices.end(), [&](const auto &d) { return ref.deviceMatch(d.data()); });
            return it == devices.end() ? QSharedPointer<Device>() : *it;
        };
        // The library refuses the record, and the device has to be listed all the same, as a
        // network device.
        const QSharedPointer<Device> named = byName(resolver.getDevList({&ref}, DevicesResolver::WholeTree));
        QVERIFY(named);
        QCOMPARE(named->iface(), DeviceInterfaces::ethernet());

        QVERIFY(HwSim::z780SetBusPresent("U1", true));
        const DeviceList again = resolver.getDevList({&ref}, DevicesResolver::WholeTree);
        // The reference carries the serial U1, which the USB module now shows too. The named
        // object must stay the same and keep its interface, and the USB module gets an object of
        // its own.
        QCOMPARE(byName(again), named);
        QCOMPARE(named->iface(), DeviceInterfaces::ethernet());
        const auto usb = std::find_if(again.begin(), again.end(), [](const auto &d) {
            return d->serial() == QLatin1String("U1") && d->iface() == DeviceInterfaces::usb();
        });
        QVERIFY(usb != again.end() && *usb != named);
        AcqError err;
        named->open(err);
        QCOMPARE(err.code(), int(Z780_ERR_TIMEOUT));
        // The failed network open must not have fallen back to the same module on USB.
        QVERIFY(!HwSim::z780IsOpened("U1"));
        // The cleanup of this class just stops the browser, so the test takes its fault back
        // itself.
        HwSim::clearFaults();
    }

    void ipDeviceLearnsOnOpen()
    {
        z780DeviceRefIPAddr ref(U780Info(&U780TypeInfo::defaultTypeInfo(), QString()),
                                QHostAddress(QStringLiteral("10.1.0.50")), 3000);
        U780 dev(ref);
        // Nothing has been asked of the device yet. The modification comes from the reference's
        // default type, and the serial stays empty until open() reads it.
        QCOMPARE(dev.devTypeInfo()->modificationName(), QStringLiteral("U-780-P-EU-D"));
        QVERIFY(dev.serial().isEmpty());
        AcqError err;
        dev.open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(dev.serial(), QStringLiteral("U1"));
        QCOMPARE(dev.iface(), DeviceInterfaces::ethernet());
        std::unique_ptr<DeviceRef> made(dev.createRef());
        // The new reference is of the kind the device was built from, but now carries the serial
        // learned on opening.
        QCOMPARE(made->refType(), z780DeviceRefIPAddr::refTypeName());
        QCOMPARE(made->devInfo().serial(), QStringLiteral("U1"));
        dev.close();
    }

    void ipReference()
    {
        z780DeviceRefIPAddr ref(U240Info(&U240TypeInfo::defaultTypeInfo(), QString()),
                                QHostAddress(QStringLiteral("10.1.0.51")), 3000);
        z780DeviceRefIPAddr customSame(ref);
        customSame.setCustomPorts(true, 11114, 11115);
        // Custom ports do not take part in the comparison: the same model at the same address
        // counts as the same device.
        QVERIFY(ref.isSameDevice(customSame));
        const DeviceRefList refs{&ref};
        // No browse is running here. The device is in the list because the reference names it, and
        // a second search with the same reference must return the same object.
        const DeviceList first = z780Resolver::instance().getDevList(refs, 0);
        const auto it = std::find_if(first.begin(), first.end(), [&](const auto &d) { return ref.deviceMatch(d.data()); });
        QVERIFY(it != first.end());
        QCOMPARE((*it)->iface(), DeviceInterfaces::ethernet());
        QVERIFY(z780Resolver::instance().getDevList(refs, 0).contains(*it));

        // Stored form.
        z780DeviceRefIPAddr stored(U780Info(&U780TypeInfo::defaultTypeInfo(), QString()),
                                   QHostAddress(QStringLiteral("10.1.0.52")), 1500);
        stored.setCustomPorts(true, 2000, 2001);
        QJsonObject obj;
        stored.save(obj);
        const z780DeviceRefIPAddr back(obj);
        // Saving and loading must keep what identifies the device, as well as the timeout of 1500
        // and the key. The other reference differs in both model and address.
        QVERIFY(back.isSameDevice(stored));
        QVERIFY(!back.isSameDevice(ref));
        QCOMPARE(back.conTimeout(), 1500);
        QCOMPARE(back.key(), stored.key());
    }

    // A network reference read from its stored form names the stored model, and the stored record matches again.
    void storedNetRefKeepsTheModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("bySvc");
        QTest::newRow("U240 by IP address") << "U240" << false;
        QTest::newRow("U240 by network name") << "U240" << true;
        QTest::newRow("U780 by IP address") << "U-780" << false;
        QTest::newRow("U780 by network name") << "U-780" << true;
    }
    void storedNetRefKeepsTheModel()
    {
        QFETCH(QString, model);
        QFETCH(bool, bySvc);
        const bool u240 = model == "U240";
        // The cast gives both branches the type DeviceInfo *, since pointers to two sibling
        // classes have no common type of their own. The U780 modification is picked by its
        // position, so the list needs at least three entries.
        const std::unique_ptr<DeviceInfo> info(
            u240 ? static_cast<DeviceInfo *>(new U240Info(&U240TypeInfo::defaultTypeInfo(), QString()))
                 : new U780Info(U780TypeInfo::defaultTypeInfo().modificationList().at(2), QString()));
        std::unique_ptr<DeviceRef> ref;
        if (bySvc)
            ref = std::make_unique<z780DeviceRefNetSvc>(*info, QStringLiteral("bench"), 2500);
        else
            ref = std::make_unique<z780DeviceRefIPAddr>(*info, QHostAddress(QStringLiteral("10.1.0.60")), 2500);
        QJsonObject obj;
        ref->save(obj);
        std::unique_ptr<DeviceRef> back;
        // The stored object is read by the constructor of the same reference kind that wrote it.
        if (bySvc)
            back = std::make_unique<z780DeviceRefNetSvc>(obj);
        else
            back = std::make_unique<z780DeviceRefIPAddr>(obj);
        QCOMPARE(back->devInfo().typeInfo()->typeName(), model);
        QCOMPARE(back->devInfo().modificationName(), info->modificationName());
        QCOMPARE(back->displayText(), ref->displayText());
        // The restored information must be of the right class as well as carry the right name.
        QVERIFY(bool(dynamic_cast<const U240Info *>(&back->devInfo())) == u240);
        QJsonObject again;
        back->save(again);
        // A second save must give the identical object, so loading neither drops a field nor adds
        // one.
        QCOMPARE(again, obj);
    }
};
AXW_TEST_CLASS(TestZ780Resolver)

// Ethernet settings of an opened device: read, write with the password, and failures.
class TestZ780Net : public QObject
{
    Q_OBJECT
private slots:
    void init() { loadRig(); }

    void settingsRoundTrip()
    {
        U780 dev(usbRecord("U1"));
        AcqError err;
        dev.open(err);
        z780IfaceSettings s;
        dev.ifaceSettingsRead(s, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(s.instanceName, QStringLiteral("lab-u780"));
        QCOMPARE(s.addr, QHostAddress(QStringLiteral("10.1.0.50")));
        QVERIFY(s.enabled);

        s.instanceName = "renamed";
        // The refusal goes into an error of its own, which leaves err free for the write that has
        // to succeed.
        AcqError wrong;
        dev.ifaceSettingsWrite(s, "guess", wrong);
        QCOMPARE(wrong.code(), Z780_ERR_AUTH);
        // The text is shown to the user, so it must not repeat the password that was tried.
        QVERIFY(!wrong.text().contains("guess"));
        QCOMPARE(HwSim::z780EthSettings("U1").value("instance").toString(), QStringLiteral("lab-u780"));

        // The new password is sent along with the new name, which s still holds from the refused
        // attempt. The write itself is authorised with the current password.
        s.setNewPassword = true;
        s.newPassword = "better";
        dev.ifaceSettingsWrite(s, "secret", err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QJsonObject stored = HwSim::z780EthSettings("U1");
        QCOMPARE(stored.value("instance").toString(), QStringLiteral("renamed"));
        QCOMPARE(stored.value("password").toString(), QStringLiteral("better"));
        // The call log must contain neither the old password nor the new one.
        for (const QString &line : HwSim::callLogLines())
            QVERIFY(!line.contains("better") && !line.contains("secret"));
        dev.close();
    }

    // Instance names take up to 64 bytes in UTF-8, as the settings form allows; a longer one is refused and
    // leaves the stored name.
    void instanceNameLength_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("64 ASCII") << QString(64, QLatin1Char('n')) << true;
        // This letter takes two bytes in UTF-8, so 32 of them make exactly 64 bytes and 33 make
        // 66. The limit counts bytes, not characters.
        QTest::newRow("64 bytes of Cyrillic") << QString(32, QChar(0x0416)) << true;
        QTest::newRow("65 ASCII") << QString(65, QLatin1Char('n')) << false;
        QTest::newRow("66 bytes of Cyrillic") << QString(33, QChar(0x0416)) << false;
    }
    void instanceNameLength()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        U780 dev(usbRecord("U1"));
        AcqError err;
        dev.open(err);
        z780IfaceSettings s;
        dev.ifaceSettingsRead(s, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        s.instanceName = name;
        AcqError written;
        dev.ifaceSettingsWrite(s, "secret", written);
        QCOMPARE(written.isSuccess(), taken);
        const QString stored = HwSim::z780EthSettings("U1").value("instance").toString();
        // Looks at what the simulator holds, whatever the write reported: the new name if it was
        // taken, otherwise the whole old one and not a shortened form.
        QCOMPARE(stored, taken ? name : QStringLiteral("lab-u780"));
        // A fresh structure, as s still holds the name that was sent and would hide a read that
        // filled nothing in.
        z780IfaceSettings back;
        AcqError readErr;
        dev.ifaceSettingsRead(back, readErr);
        QVERIFY2(readErr.isSuccess(), qPrintable(readErr.text()));
        QCOMPARE(back.instanceName, stored);
        dev.close();
    }

    // A device on its own TCP ports keeps them when only its address is written, and the reference with those
    // ports reaches it at the new address; ports the caller sets are written.
    void writeKeepsTheDevicePorts_data()
    {
        QTest::addColumn<int>("setCmdPort");
        QTest::addColumn<int>("expectCmdPort");
        // Zero means that the test does not touch the ports in the settings, so the device's own
        // 12000 has to survive the write.
        QTest::newRow("ports left alone") << 0 << 12000;
        QTest::newRow("ports set") << 13000 << 13000;
    }
    void writeKeepsTheDevicePorts()
    {
        QFETCH(int, setCmdPort);
        QFETCH(int, expectCmdPort);
        QString error;
        // The device is on the network alone and listens on ports of its own, so it can be reached
        // just by a reference that names them.
        QVERIFY2(HwSim::z780AddDevice(QJsonObject{{"model", "U780"},
                                                  {"serial", "U3"},
                                                  {"flags", 775},
                                                  {"bus", false},
                                                  {"eth", QJsonObject{{"instance", "ports-u780"},
                                                                      {"address", "10.1.0.53"},
                                                                      {"cmdPort", 12000},
                                                                      {"dataPort", 12001},
                                                                      {"password", "pw"}}}},
                                      &error),
                 qPrintable(error));
        const auto refAt = [](const char *addr) {
            z780DeviceRefIPAddr ref(U780Info(&U780TypeInfo::defaultTypeInfo(), QString()),
                                    QHostAddress(QLatin1String(addr)), 3000);
            ref.setCustomPorts(true, 12000, 12001);
            return ref;
        };
        {
            // Lives in its own block, so this object is closed and destroyed before another one
            // opens the device at the new address.
            U780 dev(refAt("10.1.0.53"));
            AcqError err;
            dev.open(err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            z780IfaceSettings s;
            // Reading first fills in the current settings, so the write below changes the address
            // and otherwise sends back what the device had.
            dev.ifaceSettingsRead(s, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            s.addr = QHostAddress(QStringLiteral("10.1.0.54"));
            if (setCmdPort) {
                s.cmdPort = quint16(setCmdPort);
                // The data port is always one above the command port in this test: 12000 and
                // 12001, or 13000 and 13001.
                s.dataPort = quint16(setCmdPort + 1);
            }
            dev.ifaceSettingsWrite(s, "pw", err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            dev.close();
        }
        const QJsonObject stored = HwSim::z780EthSettings("U3");
        QCOMPARE(stored.value("address").toString(), QStringLiteral("10.1.0.54"));
        QCOMPARE(stored.value("cmdPort").toInt(), expectCmdPort);
        QCOMPARE(stored.value("dataPort").toInt(), expectCmdPort + 1);
        // With the ports set to 13000, a reference made by refAt() would ask at 12000, so this
        // part applies to the other row alone.
        if (!setCmdPort) {
            U780 moved(refAt("10.1.0.54"));
            AcqError err;
            moved.open(err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QCOMPARE(moved.serial(), QStringLiteral("U3"));
            moved.close();
        }
    }

    void noEthernetIsReported()
    {
        // U2 has no Ethernet part in the rig. It opens on USB as usual, and it is the settings
        // read that reports the lack of support.
        U780 dev(usbRecord("U2"));
        AcqError err;
        dev.open(err);
        z780IfaceSettings s;
        dev.ifaceSettingsRead(s, err);
        QCOMPARE(err.code(), Z780_ERR_NOT_SUPPORTED);
        dev.close();
    }

    void svcReference()
    {
        z780DeviceRefNetSvc anySerial(U240Info(&U240TypeInfo::defaultTypeInfo(), QString()), "bench-u240", 3000);
        // Uses the library's browse calls directly, without the resolver, so a record can be
        // checked against a reference on its own.
        U780_ETH_SVC_BROWSE ctx = nullptr;
        QCOMPARE(U780_EthSvcBrowseStart(&ctx, 0), 0);
        QStringList names;
        // The rig announces two services, and each must arrive as one event of the added kind.
        for (int i = 0; i < 2; ++i) {
            U780_ETH_SVC_RECORD rec = nullptr;
            uint32_t event = 0;
            QCOMPARE(U780_EthSvcBrowseGetEvent(ctx, &rec, &event, 0, 100), 0);
            QCOMPARE(event, uint32_t(U780_ETH_SVC_EVENT_ADD));
            z780NetSvcRecord svc(rec);
            names << svc.deviceName();
            if (svc.instanceName() == "bench-u240") {
                // The reference has no serial, so the network name has to be enough for a match.
                QVERIFY(anySerial.matchesRecord(svc));
                QCOMPARE(svc.ipv4Addr(), QHostAddress(QStringLiteral("10.1.0.51")));
            }
        }
        U780_EthSvcBrowseStop(ctx);
        // The order of the announcements is not fixed, so the names are sorted. "U-780" comes
        // first because the hyphen sorts before the digit 2.
        names.sort();
        QCOMPARE(names, QStringList({"U-780", "U240"}));
    }
};
AXW_TEST_CLASS(TestZ780Net)

#include "tst_z780device.moc"

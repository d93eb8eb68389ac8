/*
 * Checks how TEDS data gets from a device into SP40 sensors and how the SP40 converter then
 * processes blocks, using HwSim and a test device instead of hardware. TestTedsReader calls
 * HLTedsInfoReader directly on items it builds itself, while TestSp40Run builds a configuration
 * and mostly lets HLExecDeviceCtx do the reading and the run. The outcome is judged from the
 * errors gathered by ErrorList, the state of the sensors or blocks, and the calls logged by the
 * device or counted by HwSim. Images and faults are set first, since the read, the init or the
 * first block uses them at once.
 */
#include "acq/sp40/acqsp40.h"
#include "acq/sp40/acqsp40typeinfo.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hlconfigtransducertedsaccess.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconvertersp40config.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hldataconvertersp40.h"
#include "hl/exec/devices/hladcdatasource.h"
#include "hl/exec/devices/hlexecdevicectx.h"
#include "hl/exec/devices/hltedsinforeader.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"
#include "tests/common/axwtestpipelinedevice.h"

#include <memory>

namespace {

// Every reported error with its message, in order, from any thread.
class ErrorList final : public HLErrorStdTracker
{
public:
    ErrorList()
    {
        // The direct connection runs the lambda in the thread that reports the error, so an entry
        // is in the list before the emit returns and a test can check it straight after the call.
        // It is also why the list needs a mutex.
        connect(
            this, &HLErrorStdTracker::errorOccured, this,
            [this](QSharedPointer<const HLErrorDescription> e) {
                QMutexLocker lock(&m_mutex);
                m_list << e;
            },
            Qt::DirectConnection);
    }
    QList<QSharedPointer<const HLErrorDescription>> list() const
    {
        // The copy is made under the lock, so callers can walk through it while other threads
        // still report.
        QMutexLocker lock(&m_mutex);
        return m_list;
    }
    QStringList messages() const
    {
        QStringList texts;
        // Goes through list(), which locks for itself. Holding m_mutex here as well would
        // deadlock, as a QMutex is not recursive by default.
        for (const auto &e : list())
            texts << e->message();
        return texts;
    }

private:
    mutable QMutex m_mutex;
    QList<QSharedPointer<const HLErrorDescription>> m_list;
};

// Builds a TEDS image in which only maker, model, serial number and sensitivity vary; the last two
// arguments are the same for every image in these tests.
QByteArray sp40Image(int maker, int model, quint32 serial, double sens)
{
    return HwSim::sp40TedsImage(maker, model, serial, sens, 110.0, 90.0);
}

// Returns a reference, not a copy, because the tests compare type infos by address.
const Acq::SP40TypeInfo &u230Ch1()
{
    return Acq::SP40TypeInfo::typeInfoU230Ch1();
}

} // namespace

class TestTedsReader : public QObject
{
    Q_OBJECT

    using Device = TestModel::PipelineDevice;

private slots:
    // Qt Test calls this before each test function and each data row, so no simulator state is
    // carried from one to the next.
    void init() { HwSimTest::freshRig(); }

    // Each channel is read and checked on its own: one good TEDS is applied, every other channel reports its
    // own failure and keeps its settings; TEDS mode is entered once for all and left once at the end. Without
    // a configured type (reading on demand) any type the sensor knows is taken.
    void readsEachChannelAndReportsFailures()
    {
        Device dev;
        // Channel 0 holds model 2501, which is accepted although the item is configured with the
        // first U230 channel type. Channel 1 has a foreign manufacturer, channel 2 a known model
        // of another type, channel 3 too few bytes to parse. Channel 4 has no image and is made to
        // fail below; channel 5 has a known model and no configured type to be compared with.
        dev.tedsImages = {{0, sp40Image(1873, 2501, 4321, 0.0081)},
                          {1, sp40Image(1000, 2500, 1, 0.01)},
                          {2, sp40Image(1873, 2502, 2, 0.5)},
                          {3, QByteArray("\x01\x02\x03", 3)},
                          {5, sp40Image(1873, 2503, 77, 0.2)}};
        dev.tedsReadFailing = {4};
        // The items keep raw pointers to the sensors. Through unique_ptr the sensors stay at their
        // addresses when the vector grows, and they outlive the read.
        std::vector<std::unique_ptr<Acq::SP40>> sensors;
        std::vector<HLTedsInfoReadItem> items;
        for (int ch = 0; ch < 6; ++ch) {
            sensors.emplace_back(new Acq::SP40(&u230Ch1()));
            items.push_back({ch, sensors.back().get(), ch == 5 ? nullptr : &u230Ch1()});
        }
        // The pointers are taken only after items is complete, since a push_back may move the
        // elements and leave earlier pointers dangling.
        QList<HLTedsInfoReadItem *> list;
        for (HLTedsInfoReadItem &item : items)
            list << &item;
        ErrorList errors;
        const HLCancelIndicator never;
        HLTedsInfoReader(nullptr, list).read(&dev, &errors, &never);

        const QString name = dev.nameWithLocation();
        // Channel names count from 1, so index 1 gives "Channel 2". The two-argument arg() fills
        // both places in one pass, so a percent sign and digit inside the device name would not be
        // replaced.
        const auto chMsg = [&name](const char *text, int ch) {
            return QString::fromLatin1(text).arg(name, QStringLiteral("Channel %1").arg(ch + 1));
        };
        QCOMPARE(errors.messages(),
                 QStringList({chMsg("Check TEDS data from device '%1' channel '%2' error", 1),
                              chMsg("Check TEDS data from device '%1' channel '%2' error", 2),
                              chMsg("Cannot parse basic TEDS info from device '%1' channel '%2'", 3),
                              chMsg("Cannot read transducer TEDS data from device '%1' channel '%2'", 4)}));
        const auto list2 = errors.list();
        // Positions in the list follow the order of reporting, not the channel numbers: entry 0
        // belongs to channel 1, entry 1 to channel 2 and entry 3 to channel 4.
        QCOMPARE(list2.at(0)->error().code(), -301);
        QVERIFY(list2.at(0)->error().text().contains(QStringLiteral("manufacturer 1000, model 2500")));
        QCOMPARE(list2.at(1)->error().code(), -302);
        QVERIFY(list2.at(1)->error().text().contains(Acq::SP40TypeInfo::typeInfoI5_1().displayName()));
        QCOMPARE(list2.at(3)->error().code(), -55);

        QCOMPARE(sensors[0]->info().type, &Acq::SP40TypeInfo::typeInfoU230Ch2());
        QCOMPARE(sensors[0]->info().serial, QStringLiteral("4321"));
        QCOMPARE(sensors[0]->sensitivity(), 0.0081);
        // The failed channels must still have the type they were built with and an empty serial
        // number, so nothing of a rejected image, such as serial 2 on channel 2, may reach the
        // sensor.
        for (int ch = 1; ch < 5; ++ch) {
            QCOMPARE(sensors[size_t(ch)]->info().type, &u230Ch1());
            QCOMPARE(sensors[size_t(ch)]->info().serial, QString());
        }
        QCOMPARE(sensors[5]->info().type, &Acq::SP40TypeInfo::typeInfoI5_2());

        // 63 is binary 111111, one bit for each of channels 0 to 5. The failing read of channel 4
        // is logged too, and neither it nor the rejected images keep channel 5 from being read or
        // the mode from being left.
        QCOMPARE(dev.calls(), QStringList({"tedsEnable 63", "tedsRead 0", "tedsRead 1", "tedsRead 2", "tedsRead 3",
                                           "tedsRead 4", "tedsRead 5", "tedsDisable"}));
    }

    void channelMask_data()
    {
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<QString>("enable");
        // Bits 0 and 31 give 1 + 2147483648 = 2147483649, so the mask has to be unsigned: as a
        // signed 32-bit number it would be negative.
        QTest::newRow("first and last") << QList<int>{0, 31} << QStringLiteral("tedsEnable 2147483649");
        // 33 modulo 32 is 1, and bit 1 gives the mask 2.
        QTest::newRow("beyond 31 wraps") << QList<int>{33} << QStringLiteral("tedsEnable 2");
    }
    void channelMask()
    {
        QFETCH(QList<int>, channels);
        QFETCH(QString, enable);
        Device dev;
        Acq::SP40 sensor(&u230Ch1());
        std::vector<HLTedsInfoReadItem> items;
        // One sensor serves all items here, as only the mask is of interest and not what ends up
        // in the sensor.
        for (int ch : channels)
            items.push_back({ch, &sensor, nullptr});
        QList<HLTedsInfoReadItem *> list;
        for (HLTedsInfoReadItem &item : items)
            list << &item;
        ErrorList errors;
        HLTedsInfoReader(nullptr, list).read(&dev, &errors, nullptr);
        // value(0) gives an empty string when no call was logged, so the comparison fails instead
        // of reading past the end of the list.
        QCOMPARE(dev.calls().value(0), enable);
    }

    // No TEDS access: one message and the device is not touched; a failing switch into TEDS mode reads nothing
    // and does not switch back.
    void deviceLevelFailures()
    {
        Acq::SP40 sensor(&u230Ch1());
        HLTedsInfoReadItem item{0, &sensor, nullptr};
        {
            Device dev;
            dev.tedsSupported = false;
            ErrorList errors;
            HLTedsInfoReader(nullptr, {&item}).read(&dev, &errors, nullptr);
            QCOMPARE(errors.messages(),
                     QStringList{
                         QStringLiteral("Cannot access device %1 transducers TEDS data").arg(dev.nameWithLocation())});
            QCOMPARE(errors.list().first()->error().code(), -300);
            QVERIFY(dev.calls().isEmpty());
        }
        {
            Device dev;
            dev.tedsEnableErr = TestModel::testError(-12);
            ErrorList errors;
            HLTedsInfoReader(nullptr, {&item}).read(&dev, &errors, nullptr);
            QCOMPARE(
                errors.messages(),
                QStringList{
                    QStringLiteral("Cannot switch device '%1' to TEDS data access mode").arg(dev.nameWithLocation())});
            QCOMPARE(dev.calls(), QStringList{"tedsEnable 1"});
        }
    }
};

// The SP40 converter in a run: TEDS read on start into the run's sensors, processing on the receiver thread.
class TestSp40Run : public QObject
{
    Q_OBJECT

    using Device = TestModel::PipelineDevice;

    // Registered in the shared plugin family by init and taken out by cleanup. Being a member, it
    // exists for as long as it is registered.
    TestModel::DevicePlugin m_kind;
    std::unique_ptr<HLConfig> m_root;
    std::unique_ptr<ErrorList> m_errors;
    // Comes from the devices controller of m_root and is not deleted here; init assigns it anew
    // for each test.
    HLConfigDevice *m_config = nullptr;
    // Shared with the context through setDevice. The test keeps its own reference to set images
    // beforehand and to read the call log afterwards.
    QSharedPointer<Device> m_dev;

    // Inserts an SP40 converter at position 0 of the chain of ADC channel ch and returns its
    // configuration. The position matters, because it is the leading SP40 that the receiver
    // applies.
    HLDataConverterSP40Config *addSp40(int ch)
    {
        AcqError err;
        HLConfigChannelAdc *adc = m_config->channelsOf<HLConfigChannelAdc>().at(ch);
        auto *conv = qobject_cast<HLDataConverterSP40Config *>(adc->converterChain()->insertConverter(
            HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::sp40Id()), 0, err));
        Q_ASSERT(conv && err.isSuccess());
        return conv;
    }

private slots:
    void init()
    {
        HwSimTest::freshRig();
        // The plugin is registered before a device of its kind is added to the configuration
        // below.
        HLPluginFamily<HLDevicePlugin>::instance().add(m_kind);
        m_root.reset(new HLConfig);
        m_errors.reset(new ErrorList);
        AcqError err;
        m_config = HLConfigDevicesCtl::fromRoot(m_root.get())
                       ->addDevice(&m_kind, TestModel::DevicePlugin::makeRef(QStringLiteral("S1")), err);
        auto *cfg = static_cast<TestModel::Config *>(m_config->devConfig().data());
        cfg->adc().adcSetFreq(4000);
        // Enables channels 0 to 2 and switches 3 to 7 off. These three are the channels to which
        // the tests add converters.
        for (int ch = 0; ch < 8; ++ch)
            cfg->adc().adcSetChEnabled(ch, ch < 3);
        cfg->update();
        m_dev.reset(new Device(QStringLiteral("S1")));
        m_dev->allowAdc(-1);
    }
    // Undoes init in reverse order: the plugin is removed last, so it is still registered while
    // the configuration made with it is destroyed.
    void cleanup()
    {
        m_dev.reset();
        m_errors.reset();
        m_root.reset();
        HLPluginFamily<HLDevicePlugin>::instance().remove(m_kind);
    }

    // The run's sensor takes the TEDS; the configuration keeps its values. A foreign TEDS fails the device's
    // initialisation with -301 after the other channels were read.
    void readOnStart()
    {
        HLDataConverterSP40Config *asking = addSp40(0);
        asking->tedsSettings()->setReadTedsDataOnStart(true);
        addSp40(1)->tedsSettings()->setReadTedsDataOnStart(true);
        // Channel 2 has a converter but does not ask for a read, so it must be absent from the
        // mask and from the reads.
        addSp40(2);
        m_dev->tedsImages = {{0, sp40Image(1873, 2501, 4321, 0.0081)}, {1, sp40Image(42, 7, 1, 0.01)}};

        HLExecDeviceCtx ctx(m_config, m_errors.get(), nullptr);
        ctx.setDevice(m_dev);
        AcqError err;
        ctx.init(err);
        QCOMPARE(err.code(), -301);
        QCOMPARE(m_errors->messages(),
                 QStringList{QStringLiteral("Check TEDS data from device '%1' channel '%2' error")
                                 .arg(m_config->displayName(),
                                      m_config->channelsOf<HLConfigChannelAdc>().at(1)->displayFullName())});
        // mid(1) skips the first logged call, which is not of interest here. Mask 3 is bits 0 and
        // 1, the two channels that ask.
        QCOMPARE(m_dev->calls().mid(1), QStringList({"tedsEnable 3", "tedsRead 0", "tedsRead 1", "tedsDisable"}));

        // The run has a sensor of its own, reached through the receiver converter. It must show
        // the values of the image, while the configuration object checked below still has its
        // type, empty serial number and nominal sensitivity.
        const auto *run = ctx.adcSource()->processor(0)->receiverConverter();
        QVERIFY(run);
        const auto *sensor = qobject_cast<const Acq::SP40 *>(run->sensor());
        QCOMPARE(sensor->info().type, &Acq::SP40TypeInfo::typeInfoU230Ch2());
        QCOMPARE(sensor->info().serial, QStringLiteral("4321"));
        QCOMPARE(sensor->sensitivity(), 0.0081);
        QCOMPARE(asking->sensorType(), &u230Ch1());
        QCOMPARE(asking->sensorSerial(), QString());
        QCOMPARE(asking->sensitivity(), u230Ch1().nominalSensitivity());
    }

    // No channel asks: the device is not switched to TEDS mode.
    void noReadOnStartLeavesDeviceAlone()
    {
        addSp40(0);
        HLExecDeviceCtx ctx(m_config, m_errors.get(), nullptr);
        ctx.setDevice(m_dev);
        AcqError err;
        ctx.init(err);
        QVERIFY(err.isSuccess());
        // Other calls are allowed, so the log is searched by prefix instead of being compared as a
        // whole, and a failure prints the offending call.
        for (const QString &call : m_dev->calls())
            QVERIFY2(!call.startsWith(QLatin1String("teds")), qPrintable(call));
    }

    // The receiver applies the leading SP40 before it emits; the scheme's processor skips it.
    void processesOnReceiverThread()
    {
        // A TEDS read on start whose actual sensitivity is half the nominal one gives the module a gain of 2.
        addSp40(0)->tedsSettings()->setReadTedsDataOnStart(true);
        m_dev->tedsImages = {{0, sp40Image(1873, 2500, 1, u230Ch1().nominalSensitivity() / 2)}};
        HLExecDeviceCtx ctx(m_config, m_errors.get(), nullptr);
        ctx.setDevice(m_dev);
        AcqError err;
        ctx.init(err);
        QVERIFY(err.isSuccess());
        QList<double> ch0;
        QList<double> ch1;
        // With this as context, an emission from another thread is queued to the test's thread, so
        // the two lists need no lock and fill while the wait below runs the event loop. Both grow
        // together and stop at four entries, so equal indexes belong to the same block.
        connect(ctx.adcSource(), &HLChannelsDataSource::chDataReceived, this, [&](const HLChannelDataConstList &l) {
            if (ch0.size() < 4) {
                ch0 << static_cast<const HLChannelAnalogData *>(l.at(0).data())->samples().value(1);
                ch1 << static_cast<const HLChannelAnalogData *>(l.at(1).data())->samples().value(1);
            }
        });
        HLExecDeviceCtx::startAll({&ctx}, {});
        QTRY_VERIFY_WITH_TIMEOUT(ch0.size() >= 4, 30000);
        HLExecDeviceCtx::stopAll({&ctx});
        // For n = 5 channel 1 delivers 1005. Taking off its 1000 leaves 5, so channel 0 must have
        // delivered 10.
        for (int i = 0; i < ch0.size(); ++i) {
            // Values of channel c are c * 1000 + n: channel 0 doubled, channel 1 as it came.
            QCOMPARE(ch0.at(i), 2 * (ch1.at(i) - 1000));
        }
        QVERIFY(m_errors->messages().isEmpty());

        // The scheme-side processor leaves a block alone.
        HLChannelAnalogData block(HLRelTime(0), HLRelTime(1), QVector<double>{1.0, 2.0});
        // The same processor had a gain of 2 in the run, so a second application here would turn
        // the block into 2.0 and 4.0.
        ctx.adcSource()->processor(0)->process(block, m_errors.get());
        QCOMPARE(block.samples(), QVector<double>({1.0, 2.0}));
    }

    // A segment break stops the processing; the next block starts it again, once.
    void segmentBreakRestartsOnce()
    {
        HLDataConverterSP40 conv(addSp40(0));
        HLChannelAnalogData block(HLRelTime(0), HLRelTime(1), QVector<double>{1.0});
        // Cleared after the converter is built, so the counts below cover only the calls made by
        // the blocks and breaks.
        HwSim::clearCallLog();
        conv.process(block, m_errors.get());
        conv.process(block, m_errors.get());
        conv.segmentBreak();
        // Nothing is running any more at the second break, so it must not add a stop.
        conv.segmentBreak();
        conv.process(block, m_errors.get());
        conv.process(block, m_errors.get());
        // The first block starts and the second only processes; the break stops; the third block
        // starts again and the fourth only processes. This makes two starts, one stop and four
        // data calls. The counts are taken while conv still exists, so whatever its destruction
        // calls is not included.
        QCOMPARE(HwSim::callCount(QStringLiteral("SP40_ProcessStart")), 2);
        QCOMPARE(HwSim::callCount(QStringLiteral("SP40_ProcessStop")), 1);
        QCOMPARE(HwSim::callCount(QStringLiteral("SP40_ProcessData")), 4);
    }

    // A failing start passes the block unchanged, reports the library's text and is tried with every block.
    void failingStartIsRetriedAndReported()
    {
        HLDataConverterSP40 conv(addSp40(0));
        HwSim::Fault fault;
        fault.call = QStringLiteral("SP40_ProcessStart");
        fault.code = -73;
        fault.text = QString::fromUtf8("Модуль не готов");
        // Without repeat the fault would not cover both blocks, and the test could not show that
        // the second one tries the start again.
        fault.repeat = true;
        HwSim::injectFault(fault);
        HLChannelAnalogData block(HLRelTime(0), HLRelTime(1), QVector<double>{1.0, 2.0});
        conv.process(block, m_errors.get());
        conv.process(block, m_errors.get());
        // Cleared before the checks, because a failing QCOMPARE returns from the function at once
        // and would leave the fault in place.
        HwSim::clearFaults();
        const QString msg = QStringLiteral("Cannot start SP40 data processing for channel '%1'")
                                .arg(m_config->channelsOf<HLConfigChannelAdc>().at(0)->displayFullName());
        // Two blocks give two messages: a repeated failure is neither merged nor silenced.
        QCOMPARE(m_errors->messages(), QStringList({msg, msg}));
        QCOMPARE(m_errors->list().first()->error().text(), fault.text);
        QCOMPARE(block.samples(), QVector<double>({1.0, 2.0}));
        QCOMPARE(HwSim::callCount(QStringLiteral("SP40_ProcessData")), 0);
    }
};

// The Q_OBJECT classes are defined in this source file, so the generated moc code has to be
// included at its end, where their definitions are known.
AXW_TEST_CLASS(TestTedsReader)
AXW_TEST_CLASS(TestSp40Run)
#include "tst_sp40teds.moc"

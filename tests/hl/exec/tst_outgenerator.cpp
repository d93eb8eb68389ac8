/*
 * Runs the output side of a device context against simulated devices and checks what reaches the
 * hardware and the error log. makeUnit builds a configuration under m_root, a recording device, a
 * context and a data source joined to it through a scheme; a test then calls init, start and
 * stopAll in that order, and may start again without another init. Values sent through the source
 * take effect some time later, so the tests wait for device records and messages with a timeout
 * before comparing them. The last test replaces the recording device with a simulated rig and
 * unplugs it while its signal is playing.
 */
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/input/acqdevincntr.h"
#include "acq/devices/input/acqdevinframereq.h"
#include "acq/z780/acqz780config.h"
#include "acq/z780/acqz780resolver.h"
#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"
#include "hl/exec/devices/hldeviceframereqgenerator.h"
#include "hl/exec/devices/hlexecdevicectx.h"
#include "hl/exec/devices/hloutgenerator.h"
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/z780/hwsimz780rig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestjson.h"
#include "tests/common/axwtestoutdevice.h"
#include "tests/common/axwtestpipelinedevice.h"

#include <QThread>

#include <memory>

namespace {

// The output test device that also takes frame requests and records every asynchronous digital write with
// its keep mask.
class OutFrameDevice : public TestModel::OutDevice, public Acq::DevInFrameReq
{
public:
    struct DigWrite
    {
        quint32 value;
        quint32 keep;
        // QCOMPARE needs this to compare single writes and whole lists of them.
        bool operator==(const DigWrite &o) const { return value == o.value && keep == o.keep; }
    };

    Acq::DevInFrameReq *devInFrameReq() override { return this; }
    void frameRequest(AcqError &err) override
    {
        // Counted before the error is set, so a request that fails is counted as well.
        ++frames;
        err.keepFirst(frameErr);
    }
    void outAsyncDig(quint32 value, quint32 keepMask, AcqError &err) override
    {
        {
            // The inner block releases the lock before the base class call, so the mutex is not
            // held while that call runs. The write is recorded first and therefore shows up even
            // if the base call then reports an error.
            QMutexLocker lock(&m_writesMutex);
            m_writes.append({value, keepMask});
        }
        TestModel::OutDevice::outAsyncDig(value, keepMask, err);
    }
    // An ADC that never delivers, without spinning the receiver.
    void adcGetData(double *, int, int, unsigned, int *received, AcqError &) override
    {
        // At 5 ms a call the receiver gets at most about 200 empty reads a second.
        QThread::msleep(5);
        *received = 0;
    }
    QList<DigWrite> writes() const
    {
        // Returns a copy taken under the lock, so a test can compare it while further writes are
        // being recorded.
        QMutexLocker lock(&m_writesMutex);
        return m_writes;
    }

    // Atomic because frameRequest raises it while the test thread polls it with a timeout.
    std::atomic<int> frames{0};
    // Not guarded like the counter: set it while no session is running, as frameRequests does
    // between a stop and the next start.
    AcqError frameErr;

private:
    mutable QMutex m_writesMutex;
    QList<DigWrite> m_writes;
};

char *toString(const OutFrameDevice::DigWrite &w)
{
    // Qt Test frees the returned text with delete[], which is why it is made by qstrdup. The write
    // {0x28, ~0x8} prints as "28 keep fffffff7".
    return qstrdup(QByteArray::number(w.value, 16).append(" keep ").append(QByteArray::number(w.keep, 16)).constData());
}

// The test kind whose configurations take frame requests.
class FrameReqPlugin final : public HLDevicePlugin
{
public:
    // Shares its id with TestModel::DevicePlugin, whose makeRef also makes the references used
    // here, so the kind and its references agree.
    QString typeId() const override { return TestModel::DevicePlugin().typeId(); }
    const Acq::DeviceTypeInfo *typeInfo() const override { return &TestModel::TypeInfo::m1(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::extModule(); }
    // There is nothing to look up: the tests hand the device to the context themselves with
    // setDevice.
    Acq::DevicesResolver *devicesResolver() const override { return nullptr; }
    Acq::DeviceConfig *createDeviceConfig() const override
    {
        auto *cfg = new TestModel::Config;
        // Set before the configuration is handed out. This marks the request as supported;
        // makeUnit switches it on separately through frameReq.
        cfg->adc().frameReqSupported = true;
        return cfg;
    }
    Acq::DeviceRef *loadRef(const QJsonObject &) const override { return TestModel::DevicePlugin::makeRef(QString()); }
};

HLChannelDataConstPtr level(bool high)
{
    // The block holds a single byte, 1 or 0. Its times are fixed, so two successive levels carry
    // the same time and differ in the value alone.
    return HLChannelDataConstPtr(new HLChannelDiscreteData(tstMs(0), tstMs(1), QByteArray(1, high ? 1 : 0), 1, 0));
}

} // namespace

// The value column of levels_data stores this type in a QVariant. The macro specialises a template
// of Qt and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(HLChannelDataValue)

class TestOutGenerator : public QObject
{
    Q_OBJECT

    // DAC 0 generates a sine, DAC 1 is set to 1.5 V, line 3 follows the first digital input, line 5 starts high.
    struct Unit
    {
        // Not owned by the unit: it lives in the tree under m_root, so a unit has to be gone
        // before cleanup resets that tree. As a local variable of its test it is.
        HLConfigDevice *config = nullptr;
        // Shared with the context, so the device and its records stay when a test destroys ctx
        // early.
        QSharedPointer<OutFrameDevice> dev;
        std::unique_ptr<HLExecDeviceCtx> ctx;
        std::unique_ptr<TstExecScheme> scheme;
        // Members are destroyed from the last to the first: the source and the scheme go before
        // the context, and this reference to the device goes last.
        std::unique_ptr<HLChannelsDataSource> source;
    };

    FrameReqPlugin m_kind;
    std::unique_ptr<HLConfig> m_root;
    std::unique_ptr<TstErrorLog> m_errors;

    // The reference is built from the input's own candidates and given its channel first, so the
    // input receives one that already points at something.
    static void setSource(HLConfigInput *input, HLConfigChannel *channel)
    {
        auto *ref = new HLChannelsRefManualSingleConfig(input->candidatesRef());
        ref->setChannel(channel);
        input->setChannelsRef(ref);
    }

    // Returns a unit that is wired but not initialised; the test calls ctx->init itself and checks
    // the result. The configuration is finished before the context is made from it. extStart asks
    // for an external start, and withAdc leaves ADC channel 0 on so that acquisition has something
    // to run.
    Unit makeUnit(bool extStart = false, bool withAdc = false)
    {
        AcqError err;
        Unit u;
        u.config = HLConfigDevicesCtl::fromRoot(m_root.get())
                       ->addDevice(&m_kind, TestModel::DevicePlugin::makeRef(QStringLiteral("O1")), err);
        auto *cfg = static_cast<TestModel::Config *>(u.config->devConfig().data());
        for (int ch = 0; ch < 8; ++ch)
            cfg->adc().adcSetChEnabled(ch, withAdc && ch == 0);
        for (int ch = 0; ch < 4; ++ch)
            cfg->inDig().inDigSetChEnabled(ch, false);
        cfg->adc().frameReq = true;
        cfg->out().dac1Sync = false;
        cfg->out().digAsync = (1u << 3) | (1u << 5);
        cfg->out().extStart = extStart;
        cfg->update();
        u.config->channelsOf<HLConfigChannelDac>().at(0)->setEnabled(true);
        u.config->channelsOf<HLConfigChannelDac>().at(0)->setSignal(
            AxwTest::parseJson(R"({"TypeKey": "Analog_Sinus", "BaseSignal":
            {"Class": "Analog", "SignalType": "Sinus", "PeriodicMode": true, "Amp": 2, "Offs": 0, "Freq": 10,
             "Pha": 0}})"),
            err);
        u.config->channelsOf<HLConfigChannelDac>().at(1)->setEnabled(true);
        u.config->channelsOf<HLConfigChannelDac>().at(1)->setInitAsyncValue(1.5);
        HLConfigChannel *din = u.config->channelsOf<HLConfigChannelDigIn>().at(0);
        for (int line : {3, 5}) {
            HLConfigChannelDigOut *out = u.config->channelsOf<HLConfigChannelDigOut>().at(line);
            out->setEnabled(true);
            out->setInitAsyncValue(line == 5);
        }
        setSource(u.config->channelsOf<HLConfigChannelDigOut>().at(3)->asyncInput(), din);
        // Both the generator and its input are checked because either pointer may be null.
        if (u.config->frameReqGen() && u.config->frameReqGen()->input())
            setSource(u.config->frameReqGen()->input(), din);

        u.dev.reset(new OutFrameDevice);
        u.ctx.reset(new HLExecDeviceCtx(u.config, m_errors.get(), nullptr));
        u.ctx->setDevice(u.dev);
        u.scheme.reset(new TstExecScheme);
        u.source.reset(new HLChannelsDataSource(1));
        auto createCtx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        // Maps the key of the digital input to channel 0 of the test's own source. The input is
        // switched off on the device, so what a test passes to sendData stands in for its data.
        u.scheme->addChannelSource(createCtx, din->configKey(), u.source.get(), 0);
        // Comes after addChannelSource, because the context finds the sources for its inputs
        // through the scheme.
        u.ctx->connectToScheme(u.scheme.get(), createCtx, m_root.get());
        return u;
    }

    static void start(Unit &u)
    {
        // preStart goes before startAll in each session. A good start leaves the context Prepared
        // and a failed preload leaves it Failed; the callers check which.
        u.ctx->preStart(nullptr);
        HLExecDeviceCtx::startAll({u.ctx.get()}, {});
    }

private slots:
    void init()
    {
        // The kind has to be registered before a device of it is added to the tree, and it stays
        // registered until cleanup has destroyed that tree.
        HLPluginFamily<HLDevicePlugin>::instance().add(m_kind);
        m_root.reset(new HLConfig);
        m_errors.reset(new TstErrorLog);
    }
    void cleanup()
    {
        m_errors.reset();
        m_root.reset();
        HLPluginFamily<HLDevicePlugin>::instance().remove(m_kind);
    }

    // Initial values at prepare, source changes on line 3 written with only bit 3 clear in the keep mask,
    // changes within 2 ms merged into one write of the last level, and a stopped context starting again
    // with its outputs.
    void asyncOutputsAcrossSessions()
    {
        Unit u = makeUnit();
        AcqError err;
        u.ctx->init(err);
        QVERIFY(err.isSuccess());
        HLOutGenerator *gen = u.ctx->outGenerator();
        QVERIFY(gen);
        QCOMPARE(gen->asyncDigMask(), quint32(0x28));
        QVERIFY(gen->anySync());
        QVERIFY(gen->anyAsyncDac());
        QVERIFY(!u.ctx->needsEarlyStart());
        const quint32 only3 = ~quint32(1u << 3);

        for (int session = 0; session < 2; ++session) {
            // Clears what the base class recorded, such as outCalls, but not the list of digital
            // writes. That list keeps growing over both sessions, hence the offset in before.
            u.dev->clearRecords();
            const int before = u.dev->writes().size();
            start(u);
            QCOMPARE(u.ctx->state(), HLExecDeviceCtx::Prepared);
            QVERIFY(m_errors->messages().isEmpty());
            QCOMPARE(u.dev->writes().mid(before, 1),
                     (QList<OutFrameDevice::DigWrite>{{0x20, ~quint32(0x28)}})); // the initial word
            const QStringList calls = u.dev->outCalls();
            QVERIFY(calls.contains(QStringLiteral("dac 1 1.5")));
            QVERIFY(calls.contains(QStringLiteral("cycleStart")));
            QVERIFY(calls.contains(QStringLiteral("cycleStartWait 5000"))); // run, not polled
            QVERIFY(!gen->startWait());
            HLDeviceOutGenAsyncDout *task = gen->asyncDout();
            QVERIFY(task);

            // Through the scheme: the source turns high.
            u.source->sendData(level(true));
            QTRY_COMPARE_WITH_TIMEOUT(u.dev->writes().size(), before + 2, 60000);
            QCOMPARE(u.dev->writes().last(), (OutFrameDevice::DigWrite{0x28, only3}));

            // Three changes at once become one write of the last level; an unchanged level writes nothing.
            QMetaObject::invokeMethod(
                task,
                [task] {
                    for (bool high : {false, true, false})
                        task->updateValue(HLMapIndex(3), {tstMs(1), HLChannelDataValue(high)});
                },
                Qt::QueuedConnection);
            QTRY_COMPARE_WITH_TIMEOUT(u.dev->writes().size(), before + 3, 60000);
            QCOMPARE(u.dev->writes().last(), (OutFrameDevice::DigWrite{0x20, only3}));
            QMetaObject::invokeMethod(
                task, [task] { task->updateValue(HLMapIndex(3), {tstMs(2), HLChannelDataValue(0.7)}); },
                Qt::QueuedConnection);

            // Ends the asynchronous task; the generator returns null for it afterwards, so the
            // task pointer taken above must not be used past this call.
            HLExecDeviceCtx::stopAll({u.ctx.get()});
            QCOMPARE(u.dev->writes().size(), before + 3);
            QVERIFY(!gen->asyncDout());
            QVERIFY(!gen->isStarted());
            QCOMPARE(u.ctx->state(), HLExecDeviceCtx::Ready);
            QVERIFY(u.dev->outCalls().contains(QStringLiteral("cycleStop 30000")));
        }
        QVERIFY(m_errors->messages().isEmpty());
    }

    // The device outlives a run: a synchronous channel whose signal is gone in the next run's configuration
    // gets no signal of its own then (the device outputs its constant 0), not the one of the run before.
    void removedSignalIsNotPlayedAgain()
    {
        Unit u = makeUnit();
        AcqError err;
        u.ctx->init(err);
        QVERIFY(err.isSuccess());
        QVERIFY(u.dev->sync().dacSignal(0));
        // The first context goes away while u.dev keeps the device alive, together with the signal
        // that init gave it.
        u.ctx.reset();

        // An empty object takes the signal away, but the channel itself stays enabled and
        // synchronous.
        u.config->channelsOf<HLConfigChannelDac>().at(0)->setSignal(QJsonObject(), err);
        QVERIFY(err.isSuccess());
        QVERIFY(!u.config->channelsOf<HLConfigChannelDac>().at(0)->signal());
        HLExecDeviceCtx next(u.config, m_errors.get(), nullptr);
        next.setDevice(u.dev);
        next.init(err);
        QVERIFY(err.isSuccess());
        // Already holds after init, without a start: preparing the second context has to clear
        // what the first one left on the device.
        QVERIFY(!u.dev->sync().dacSignal(0));
    }

    // Source values as line levels.
    void levels_data()
    {
        QTest::addColumn<HLChannelDataValue>("value");
        QTest::addColumn<bool>("high");
        QTest::newRow("real below 1") << HLChannelDataValue(0.99) << false;
        // Together with the row above this shows that the whole part decides: 0.99 cuts to 0 and
        // is low, -1.5 cuts to -1, which is not zero, and is high.
        QTest::newRow("real -1.5") << HLChannelDataValue(-1.5) << true;
        QTest::newRow("int") << HLChannelDataValue(qint32(2)) << true;
        QTest::newRow("bool") << HLChannelDataValue(true) << true;
        // Times count in whole seconds: 999 ms makes 0 and is low, 1000 ms makes 1 and is high.
        QTest::newRow("time below 1 s") << HLChannelDataValue(tstMs(999)) << false;
        QTest::newRow("time 1 s") << HLChannelDataValue(tstMs(1000)) << true;
        // The first field alone decides: {0, 5} is low in spite of the 5, while {1, 0} is high.
        QTest::newRow("counter low half only") << HLChannelDataValue(Acq::DevInCntrData{0, 5}) << false;
        QTest::newRow("counter") << HLChannelDataValue(Acq::DevInCntrData{1, 0}) << true;
        QTest::newRow("none") << HLChannelDataValue() << false;
    }
    void levels()
    {
        QFETCH(HLChannelDataValue, value);
        QFETCH(bool, high);
        QCOMPARE(HLDeviceOutGenAsyncDout::level(value), high);
    }

    // An external start is polled by a task of its own and makes the device start early; a write error of a
    // line and a failing preload are reported with the device's name.
    void externalStartAndErrors()
    {
        Unit u = makeUnit(true);
        AcqError err;
        u.ctx->init(err);
        QVERIFY(u.ctx->needsEarlyStart());
        // Has to be set before the start, so that the polling task finds the start unconfirmed and
        // keeps asking.
        u.dev->confirmStart = false;
        start(u);
        QCOMPARE(u.ctx->state(), HLExecDeviceCtx::Prepared);
        HLDeviceOutSyncStartWait *wait = u.ctx->outGenerator()->startWait();
        QVERIFY(wait);
        // Two calls or more prove that the short wait is repeated. The context is Prepared by
        // then, so starting does not block until the external signal comes.
        QTRY_VERIFY_WITH_TIMEOUT(u.dev->outCalls().count(QStringLiteral("cycleStartWait 10")) >= 2, 60000);
        u.dev->confirmStart = true;
        QTRY_VERIFY_WITH_TIMEOUT(wait->startDone(), 60000);
        QVERIFY(!u.dev->outCalls().contains(QStringLiteral("cycleStartWait 5000")));

        u.dev->asyncDigErr = TestModel::testError(-5, QStringLiteral("line stuck"));
        u.source->sendData(level(true));
        QTRY_COMPARE_WITH_TIMEOUT(m_errors->messages().size(), 1, 60000);
        const QString name = u.ctx->displayName();
        // The message names the device and leaves out the text of the error, "line stuck".
        QCOMPARE(m_errors->messages().first(), QStringLiteral("Asyncronous discrete output error for device '%1'").arg(name));
        HLExecDeviceCtx::stopAll({u.ctx.get()});
        QVERIFY(!u.ctx->outGenerator()->startWait());

        start(u); // the initial word fails now
        QCOMPARE(u.ctx->state(), HLExecDeviceCtx::Failed);
        QCOMPARE(m_errors->messages().last(), QStringLiteral("Cannot preload output signal for device '%1'").arg(name));
        QVERIFY(!u.ctx->outGenerator()->isStarted());
        // A context that failed to start also goes back to Ready through stopAll.
        HLExecDeviceCtx::stopAll({u.ctx.get()});
        QCOMPARE(u.ctx->state(), HLExecDeviceCtx::Ready);
    }

    // Frames are requested on a change to the active state only, while acquisition runs, again after a
    // restart; a failed request is reported.
    void frameRequests()
    {
        Unit u = makeUnit(false, true);
        HLDeviceFrameReqGenerator *gen = u.ctx->frameReqGenerator();
        QVERIFY(gen);
        QVERIFY(!gen->eventChannelId().isEmpty());
        AcqError err;
        u.ctx->init(err);
        QVERIFY(err.isSuccess());
        // Builds an event block from its state and from whether that state has just changed; a
        // request needs both to be true.
        auto event = [](bool state, bool changed) {
            return HLChannelDataConstPtr(new HLChannelEventData(tstMs(0), state, changed));
        };
        u.source->sendData(event(true, true)); // not started: no request
        for (int session = 0; session < 2; ++session) {
            start(u);
            QCOMPARE(u.ctx->state(), HLExecDeviceCtx::Prepared);
            // Read anew in each session, so the expected count is one more than whatever earlier
            // sessions added.
            const int before = u.dev->frames;
            // Of the four blocks sent, the first is a change to inactive, the second is active
            // without a change and the third is a plain level. The fourth alone makes a request,
            // so the count rises by exactly 1.
            u.source->sendData(event(false, true));
            u.source->sendData(event(true, false));
            u.source->sendData(level(true));
            u.source->sendData(event(true, true));
            QTRY_COMPARE_WITH_TIMEOUT(u.dev->frames.load(), before + 1, 60000);
            HLExecDeviceCtx::stopAll({u.ctx.get()});
            QCOMPARE(u.dev->frames.load(), before + 1);
        }
        QVERIFY(m_errors->messages().isEmpty());

        u.dev->frameErr = TestModel::testError(-8, QStringLiteral("busy"));
        start(u);
        u.source->sendData(event(true, true));
        QTRY_COMPARE_WITH_TIMEOUT(m_errors->messages().size(), 1, 60000);
        QCOMPARE(m_errors->messages().first(),
                 QStringLiteral("Frame request programmaticaly generation error for device '%1'").arg(u.ctx->displayName()));
        HLExecDeviceCtx::stopAll({u.ctx.get()});
    }

    // A U780 whose only channel is a streamed DAC signal, unplugged mid-run: the run shows the output's error
    // while it goes on, not only once it is stopped.
    void streamErrorShownWhileRunning()
    {
        QString error;
        QVERIFY2(HwSim::loadRigJson(R"({ "z780": [ { "model": "U780", "serial": "UO" } ] })", &error),
                 qPrintable(error));
        // With the real-time clock the signal takes real time to play, so the run is still going
        // when the device is pulled.
        HwSim::setClock(HwSim::Clock::RealTime);
        QSharedPointer<Acq::Device> dev;
        for (const QSharedPointer<Acq::Device> &d :
             Acq::z780Resolver::instance().getDevList({}, Acq::DevicesResolver::WholeTree))
            if (d->serial() == QLatin1String("UO"))
                dev = d;
        QVERIFY(dev);
        Acq::DeviceRef *ref = dev->createRef();
        AcqError err;
        HLConfigDevice *config =
            HLConfigDevicesCtl::fromRoot(m_root.get())->addDevice(HLDevicePlugin::findByRef(ref), ref, err);
        QVERIFY2(config, qPrintable(err.text()));
        auto *cfg = static_cast<Acq::z780Config *>(config->devConfig().data());
        for (int ch = 0; ch < 32; ++ch)
            cfg->z780Adc()->adcSetChEnabled(ch, false);
        cfg->z780InDig()->inDigSetChEnabled(0, false);
        cfg->z780Out()->outDacSetChSyncEnabled(0, true);
        cfg->z780Out()->outSyncSetRamMode(1);
        cfg->z780Out()->outSetFreq(10000);
        cfg->update();
        HLConfigChannelDac *dac = config->channelsOf<HLConfigChannelDac>().at(0);
        dac->setEnabled(true);
        dac->setSignal(AxwTest::parseJson(R"({"TypeKey": "Analog_Sinus", "BaseSignal":
            {"Class": "Analog", "SignalType": "Sinus", "PeriodicMode": true, "Amp": 2, "Offs": 0, "Freq": 10,
             "Pha": 0}})"),
                       err);

        HLExecDeviceCtx ctx(config, m_errors.get(), nullptr);
        ctx.setDevice(dev);
        ctx.init(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // With the ADC channels and the digital input off nothing is received, so the error cannot
        // come from reading data; the output has to report it by itself.
        QVERIFY(!ctx.hasRecvSource());
        ctx.preStart(nullptr);
        HLExecDeviceCtx::startAll({&ctx}, {});
        QCOMPARE(ctx.state(), HLExecDeviceCtx::Prepared);
        QVERIFY(ctx.outGenerator()->isStarted());
        // More than 100 played words show that the stream is well under way, and the empty log
        // after it shows that the later message comes from the unplugging.
        QTRY_VERIFY_WITH_TIMEOUT(HwSim::z780PlayedWords(QStringLiteral("UO")).size() > 100, 60000);
        QVERIFY(m_errors->messages().isEmpty());

        QVERIFY(HwSim::z780RemoveDevice(QStringLiteral("UO")));
        // Waits for the message before stopAll is called, which is the point of the test: the
        // error must not be held back until the stop.
        QTRY_VERIFY_WITH_TIMEOUT(!m_errors->messages().isEmpty(), 60000);
        QCOMPARE(m_errors->messages().first(),
                 QStringLiteral("Output signal generation error for device '%1'").arg(ctx.displayName()));
        QCOMPARE(m_errors->messages().size(), 1);
        HLExecDeviceCtx::stopAll({&ctx}); // the stop reports the stream's end as before
        QCOMPARE(m_errors->messages().last(),
                 QStringLiteral("Output stop wait error for device '%1'").arg(ctx.displayName()));
        // The context returns to Ready although its device is gone and the stop itself reported an
        // error.
        QCOMPARE(ctx.state(), HLExecDeviceCtx::Ready);
    }
};

AXW_TEST_CLASS(TestOutGenerator)
#include "tst_outgenerator.moc"

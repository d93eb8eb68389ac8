/*
 * Runs device contexts over test devices through init, group start and group stop, and checks
 * their states, the messages in the error log and the order of device calls. init() registers the
 * device kind and makes a fresh root configuration and log; makeUnit() then ties a configured
 * device, a test device and a context together. The call journal is static to the device class and
 * shared between devices, so it is cleared and read under its mutex. A counter-only device type
 * serves the test of which receiver sources a context makes.
 */
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/exec/devices/hladcdatasource.h"
#include "hl/exec/devices/hlexecdevicectx.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestpipelinedevice.h"

#include "acq/devices/input/acqdevincntrconfig.h"
#include "acq/devices/input/acqdevincntrinfo.h"

#include <memory>

namespace {

// A device with nothing but two counter channels.
class CounterTypeInfo final : public Acq::DeviceTypeInfo, public Acq::DevInCntrInfo
{
public:
    QString typeName() const override { return QStringLiteral("CNTRDEV"); }
    QString modificationName() const override { return typeName(); }
    const Acq::DeviceTypeSeries *series() const override { return &Acq::DeviceTypeStdSeries::umodules(); }
    QList<const Acq::DeviceTypeInfo *> modificationList() const override { return {this}; }
    QList<const Acq::DeviceInterface *> supportedConInterfaces() const override
    {
        return {&Acq::DeviceInterfaces::usb()};
    }
    const Acq::DevInCntrInfo *inCntrInfo() const override { return this; }
    int inCntrChannelsCnt() const override { return 2; }
    double inCntrFreqMax() const override { return 1000; }

    // The function-local static lives until the program ends, so the pointers to it given to
    // configurations, device infos and the plugin's callers stay valid whatever the order in which
    // test locals go.
    static const CounterTypeInfo &instance()
    {
        static const CounterTypeInfo type;
        return type;
    }
};

// Enables channel 0 of the type's two, which is why countersAloneAreReceived() expects one enabled
// counter channel and not two.
class CounterItem final : public Acq::DevInCntrConfig
{
public:
    CounterItem()
        : Acq::DevInCntrConfig(&CounterTypeInfo::instance())
    {}
    bool inCntrChEnabled(int ch) const override { return ch == 0; }
    double inCntrFreq() const override { return 100; }
};

class CounterConfig final : public Acq::DeviceConfig
{
public:
    // Members are built before the constructor body runs, so inCntrConfig() already gives a live
    // item when init() is called.
    CounterConfig() { init(); }
    Acq::DevInCntrConfig *inCntrConfig() const override { return const_cast<CounterItem *>(&m_cntr); }
    QString typeName() const override { return CounterTypeInfo::instance().typeName(); }
    // A new default object is a full copy here, as the item's enabled flag and frequency are fixed
    // in code.
    Acq::DeviceConfig *clone() const override { return new CounterConfig; }

private:
    CounterItem m_cntr;
};

class CounterPlugin final : public HLDevicePlugin
{
public:
    QString typeId() const override { return QStringLiteral("CNTRDEV"); }
    const Acq::DeviceTypeInfo *typeInfo() const override { return &CounterTypeInfo::instance(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::extModule(); }
    // No resolver is needed: the test builds the device reference itself and passes it to
    // addDevice().
    Acq::DevicesResolver *devicesResolver() const override { return nullptr; }
    Acq::DeviceConfig *createDeviceConfig() const override { return new CounterConfig; }
    Acq::DeviceRef *loadRef(const QJsonObject &) const override { return nullptr; }
};

} // namespace

class TestDeviceCtx : public QObject
{
    Q_OBJECT

    using Device = TestModel::PipelineDevice;

    // Members are destroyed in reverse order, so the context goes before this unit's hold on the
    // device. Units are locals of a test and thus go before cleanup() drops the log and the root
    // that the context was given.
    struct Unit
    {
        HLConfigDevice *config = nullptr;
        QSharedPointer<Device> dev;
        std::unique_ptr<HLExecDeviceCtx> ctx;
    };

    TestModel::DevicePlugin m_kind;
    std::unique_ptr<HLConfig> m_root;
    std::unique_ptr<TstErrorLog> m_errors;

    // Channels 0 to 3 of the first eight are enabled and the ADC is set to 4000. With extSync the
    // context asks for an early start, which startOrderAndFailures() uses to tell device C from
    // the others. Needs init() to have run, as the configuration goes into m_root and the context
    // gets m_errors.
    Unit makeUnit(const QString &serial, bool extSync = false)
    {
        AcqError err;
        Unit u;
        u.config = HLConfigDevicesCtl::fromRoot(m_root.get())->addDevice(&m_kind, TestModel::DevicePlugin::makeRef(serial), err);
        // The cast relies on m_kind making configurations of this very type.
        auto *cfg = static_cast<TestModel::Config *>(u.config->devConfig().data());
        cfg->adc().adcSetFreq(4000);
        for (int ch = 0; ch < 8; ++ch)
            cfg->adc().adcSetChEnabled(ch, ch < 4);
        cfg->adc().extSync = extSync;
        cfg->update();
        u.dev.reset(new Device(serial));
        u.dev->allowAdc(-1); // unlimited
        u.ctx.reset(new HLExecDeviceCtx(u.config, m_errors.get(), nullptr));
        u.ctx->setDevice(u.dev);
        return u;
    }

private slots:
    void init()
    {
        HLPluginFamily<HLDevicePlugin>::instance().add(m_kind);
        m_root.reset(new HLConfig);
        m_errors.reset(new TstErrorLog);
        // The journal outlives each test's devices, so lines of an earlier test would otherwise be
        // counted in the next one.
        QMutexLocker lock(&Device::journalMutex());
        Device::journal().clear();
    }
    void cleanup()
    {
        // The reverse of init(): the log and the root configuration go while the device kind is
        // still registered, and the kind is removed last.
        m_errors.reset();
        m_root.reset();
        HLPluginFamily<HLDevicePlugin>::instance().remove(m_kind);
    }

    // Early-start devices first; a device whose prepare fails reports it, the others start; one device's
    // failed init does not stop the next device's init; stop leaves every context ready.
    void startOrderAndFailures()
    {
        Unit a = makeUnit(QStringLiteral("A"));
        Unit b = makeUnit(QStringLiteral("B"));
        Unit c = makeUnit(QStringLiteral("C"), true);
        // Set before init(), yet init() must still succeed for B: the prepare call belongs to
        // startAll(), so the error shows up there.
        b.dev->prepareErr = TestModel::testError(-9, QStringLiteral("no prepare"));
        for (Unit *u : {&a, &b, &c}) {
            AcqError err;
            u->ctx->init(err);
            QVERIFY(err.isSuccess());
            QCOMPARE(u->ctx->state(), HLExecDeviceCtx::Ready);
        }
        QVERIFY(c.ctx->needsEarlyStart());
        QVERIFY(!a.ctx->needsEarlyStart());
        {
            // Drops what was logged up to here, so that the order checked below begins with the
            // first call made by startAll().
            QMutexLocker lock(&Device::journalMutex());
            Device::journal().clear();
        }
        bool schemeStarted = false;
        // The callback stands for the scheme's own start. Its journal line lands between the
        // device calls and so shows at which point startAll() runs it.
        HLExecDeviceCtx::startAll({a.ctx.get(), b.ctx.get(), c.ctx.get()}, [&] {
            QMutexLocker lock(&Device::journalMutex());
            Device::journal() << QStringLiteral("scheme start");
            schemeStarted = true;
        });
        QVERIFY(schemeStarted);
        QCOMPARE(b.ctx->state(), HLExecDeviceCtx::Failed);
        // Comparing the whole list also proves that A and C, which started well, reported nothing.
        QCOMPARE(m_errors->messages(), QStringList{QStringLiteral("Cannot prestart ADC for device '%1'").arg(b.ctx->displayName())});
        QStringList starts;
        {
            // Lines ending in PreStart are left out, so the comparison below covers the prepare
            // calls, the scheme start and the ADC starts.
            QMutexLocker lock(&Device::journalMutex());
            for (const QString &line : Device::journal())
                if (!line.endsWith(QLatin1String("PreStart")))
                    starts << line;
        }
        // Prepares follow the order of the list passed in. After the scheme start, C comes before
        // A although it was listed last, because it needs the early start; B has no start line, as
        // its prepare failed. mid(0, 6) leaves out what is logged later.
        QCOMPARE(starts.mid(0, 6), QStringList({"A adcPrepare", "B adcPrepare", "C adcPrepare", "scheme start",
                                                "C adcStart", "A adcStart"}));
        QTRY_VERIFY_WITH_TIMEOUT(a.dev->adcDelivered() > 0, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(c.dev->adcDelivered() > 0, 60000);

        // Lets B be prepared without error when it is started again below.
        b.dev->prepareErr = AcqError();
        // B is in the Failed state at this point; stopping the group must bring it back to Ready
        // along with the two that ran.
        HLExecDeviceCtx::stopAll({a.ctx.get(), b.ctx.get(), c.ctx.get()});
        for (Unit *u : {&a, &b, &c})
            QCOMPARE(u->ctx->state(), HLExecDeviceCtx::Ready);
        QVERIFY(a.dev->calls().contains(QStringLiteral("adcStop")));

        // A stopped context starts again.
        HLExecDeviceCtx::startAll({b.ctx.get()}, {});
        // Prepared is also the state of a context after a successful start, so this shows that the
        // earlier failure left nothing behind in B.
        QCOMPARE(b.ctx->state(), HLExecDeviceCtx::Prepared);
        HLExecDeviceCtx::stopAll({b.ctx.get()});
    }

    // A device whose counters alone are enabled still gets the receiver that reads them; sync marks alone do not.
    void countersAloneAreReceived()
    {
        CounterPlugin kind;
        HLPluginFamily<HLDevicePlugin>::instance().add(kind);
        AcqError err;
        const Acq::DeviceInfo info(&CounterTypeInfo::instance(), QStringLiteral("C1"));
        HLConfigDevice *config = HLConfigDevicesCtl::fromRoot(m_root.get())->addDevice(
            &kind, new Acq::DeviceRef(info, Acq::DeviceInterfaces::usb(), Acq::DeviceRefMethods::serialNumber()), err);
        // Removed before the check below, since QVERIFY2 returns on failure and the family would
        // then keep a plugin that is a local of this function.
        HLPluginFamily<HLDevicePlugin>::instance().remove(kind);
        QVERIFY2(config, qPrintable(err.text()));
        QCOMPARE(config->enabledChannelsCount(HLDeviceChannelKindId::Adc), 0);
        QCOMPARE(config->enabledChannelsCount(HLDeviceChannelKindId::CntrIn), 1);
        // The context gets no device and no init() call: the sources checked here follow from the
        // configuration alone.
        HLExecDeviceCtx ctx(config, m_errors.get(), nullptr);
        QVERIFY(ctx.hasRecvSource());
        QVERIFY(ctx.cntrSource());
        QCOMPARE(ctx.adcSource(), nullptr);
    }

    // Loaded firmware is kept, a failing kind is reported once and the device is not configured; another
    // device's earlier error does not stop this device's init.
    void firmwareAndOwnErrors()
    {
        Unit a = makeUnit(QStringLiteral("A"));
        Unit b = makeUnit(QStringLiteral("B"));
        // Of the three kinds FPGA is already loaded, so it is skipped; DSP is tried and fails;
        // EXTRA comes after the failure and is not reached. That leaves just "open" and "fwLoad
        // DSP" in the calls, with no "configure".
        a.dev->fwKinds = QStringList{"FPGA", "DSP", "EXTRA"};
        a.dev->fwLoaded = QStringList{"FPGA"};
        a.dev->fwFailing = QStringLiteral("DSP");
        AcqError errA;
        a.ctx->init(errA);
        QCOMPARE(errA.code(), -31);
        QCOMPARE(a.ctx->state(), HLExecDeviceCtx::Failed);
        QCOMPARE(m_errors->messages(), QStringList{QStringLiteral("Cannot load device '%1' DSP firmware").arg(a.ctx->displayName())});
        QCOMPARE(a.dev->calls(), QStringList({"open", "fwLoad DSP"}));

        // A fresh error object, but the same log, which still holds A's message: B's init must go
        // by its own result and not by what the log has seen.
        AcqError errB;
        b.ctx->init(errB);
        QVERIFY(errB.isSuccess());
        QCOMPARE(b.ctx->state(), HLExecDeviceCtx::Ready);
        QVERIFY(b.dev->calls().contains(QStringLiteral("configure")));
    }

    // A receive error names its device; the other device keeps delivering.
    void receiveErrorIsReported()
    {
        Unit a = makeUnit(QStringLiteral("A"));
        Unit b = makeUnit(QStringLiteral("B"));
        // Set before the start, so A delivers for a while and then fails during the run, not at
        // its prepare.
        a.dev->adcFailAfter = 3;
        for (Unit *u : {&a, &b}) {
            AcqError err;
            u->ctx->init(err);
        }
        int bLists = 0;
        // Passing this as the context object makes the lambda run on the test's thread, inside the
        // event processing of the QTRY macros, so bLists needs no lock.
        connect(b.ctx->adcSource(), &HLChannelsDataSource::chDataReceived, this, [&] { ++bLists; });
        HLExecDeviceCtx::startAll({a.ctx.get(), b.ctx.get()}, {});
        QTRY_COMPARE_WITH_TIMEOUT(m_errors->messages().size(), 1, 60000);
        QCOMPARE(m_errors->messages().first(), QStringLiteral("Data receive error for device '%1'").arg(a.ctx->displayName()));
        // Counted from after the error was seen: at least three further lists must come, which
        // lists already received from B cannot satisfy.
        const int before = bLists;
        QTRY_VERIFY_WITH_TIMEOUT(bLists > before + 2, 60000);
        HLExecDeviceCtx::stopAll({a.ctx.get(), b.ctx.get()});
    }
};

// The class is declared in a source file, so the moc output has to be included after it for
// Q_OBJECT to link.
AXW_TEST_CLASS(TestDeviceCtx)
#include "tst_devicectx.moc"

/*
 * Checks the general behaviour of a device: naming, replacing its information, opening, closing
 * and configuring, with the log line and signal each step leaves. The model device takes injected
 * errors and records the calls that reach it, so a test can tell a skipped step from a failed one.
 * Configuring is the central path: the device clones what it receives, updates and writes the
 * clone, and on success stores and announces it, while a failure keeps the old one. Two tests use
 * a second thread to pin down when the configuration mutex is held and when it is free again.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicemodel.h"

#include "acq/devices/output/acqdevoutdacconverter.h"
#include "acq/devices/output/acqdevoutsync.h"

#include <QSignalSpy>
#include <QThread>

#include <atomic>

using namespace TestModel;

namespace {

// A device with a synchronous output function.
class OutDevice : public Device
{
    Q_OBJECT
public:
    // Both output engines receive a pointer to this device. As members they are destroyed before
    // the Device base, so that pointer does not outlive its target.
    OutDevice()
        : m_outSync(this)
    {}
    Acq::DevOutSync *devOutSync() override { return &m_outSync; }
    Acq::DevOutDacConverter *devOutDacConverter() override { return &m_conv; }

private:
    Acq::DevOutSync m_outSync;
    Acq::DevOutDacConverter m_conv{this};
};

// A modification with 4 ADC and no DAC channels.
class SmallType : public TypeInfo
{
public:
    SmallType()
        : TypeInfo(QStringLiteral("TESTDEV"), QStringLiteral("M4"))
    {}
    int adcChannelsCnt() const override { return 4; }
    int outDacChannelsCnt() const override { return 0; }
};

} // namespace

class TestDevice : public QObject
{
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameWithLocation");
        QTest::addColumn<bool>("infoValid");
        QTest::newRow("serial and slot") << "123456"
                                         << "Slot 3"
                                         << "M1, 123456"
                                         << "M1, 123456 (Slot 3)" << true;
        // The serial alone decides validity: an empty one drops the comma part of the name and
        // makes the information invalid, although the location is still shown in brackets.
        QTest::newRow("no serial") << ""
                                   << "Slot 3"
                                   << "M1"
                                   << "M1 (Slot 3)" << false;
        QTest::newRow("no location") << "77"
                                     << ""
                                     << "M1, 77"
                                     << "M1, 77" << true;
    }
    void names()
    {
        QFETCH(QString, serial);
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(QString, nameWithLocation);
        QFETCH(bool, infoValid);
        Device dev(serial);
        // Set after construction, so the location has to be read when the name is requested and
        // not when the device is built.
        dev.loc = location;
        QCOMPARE(dev.name(), name);
        QCOMPARE(dev.nameWithLocation(), nameWithLocation);
        QCOMPARE(dev.devInfoValid(), infoValid);
        QCOMPARE(dev.typeName(), QStringLiteral("TESTDEV"));
        QCOMPARE(dev.serial(), serial);
    }

    void setDevInfoReplacesInformation()
    {
        // Braces are needed here: with round brackets the line would declare a function instead of
        // an object.
        Device dev{QString()};
        QVERIFY(!dev.devInfoValid());
        // Holds the old information alive, to show that replacing it installs a new object instead
        // of editing the shared one.
        const QSharedPointer<const Acq::DeviceInfo> before = dev.devInfo();

        Acq::DeviceInfo info(&TypeInfo::m2(), QStringLiteral("42"));
        dev.setDevInfo(info);
        // The device must have taken its own copy, so this later edit does not show up in the name
        // M2, 42.
        info.setSerial(QStringLiteral("changed later"));
        QVERIFY(dev.devInfoValid());
        QCOMPARE(dev.name(), QStringLiteral("M2, 42"));
        QCOMPARE(dev.devTypeInfo(), &TypeInfo::m2());
        // A copy handed out earlier stays as it was.
        QCOMPARE(before->serial(), QString());
        QCOMPARE(before->typeInfo(), &TypeInfo::m1());
    }

    void newInformationReachesConfigurationAndOutputs()
    {
        OutDevice dev;
        dev.setDevInfo(Acq::DeviceInfo(&TypeInfo::m1(), QStringLiteral("1")));
        QCOMPARE(dev.devOutDacConverter()->channelsCnt(), 2);
        // The converter passes the value through unchanged, 2.5 in and 2.5 out.
        QCOMPARE(dev.devOutDacConverter()->convert(1, 2.5), 2.5);

        const SmallType small;
        dev.setDevInfo(Acq::DeviceInfo(&small, QStringLiteral("1")));
        // One setDevInfo call has to reach three places: the current configuration, now with 4 ADC
        // channels, the DAC converter, now with none, and the name.
        QCOMPARE(dev.config()->adcConfig()->adcChannelsCnt(), 4);
        QCOMPARE(dev.devOutDacConverter()->channelsCnt(), 0);
        QCOMPARE(dev.name(), QStringLiteral("M4, 1"));
        // The small type is declared after the device and is therefore destroyed before it.
        // Putting the long-lived type back keeps the device from pointing at a destroyed object
        // during its own destruction.
        dev.setDevInfo(Acq::DeviceInfo(&TypeInfo::m1(), QStringLiteral("1")));
    }

    void openLogsAndSkipsWhenOpened()
    {
        LogCapture log;
        Device dev;
        AcqError err;
        dev.open(err);
        QVERIFY(err.isSuccess());
        QVERIFY(dev.isOpened());
        QCOMPARE(dev.calls, QStringList{QStringLiteral("open 0")});
        QCOMPARE(log.texts(), QStringList{QStringLiteral("M1, 1234: Device opened successfully")});
        QCOMPARE(log.entries().first().level, 5);

        // Already open: no call, no log line, the error argument untouched.
        AcqError keep = testError(-99);
        dev.open(keep);
        QCOMPARE(keep.code(), -99);
        QCOMPARE(dev.calls.size(), 1);
        QCOMPARE(log.entries().size(), 1);
    }

    void failedOpenClosesOnceAndReportsTheOpenError()
    {
        LogCapture log;
        Device dev;
        dev.openErr = testError(-5, QStringLiteral("no device"));
        // The cleanup close fails as well, so two errors compete. The caller must see -5 from the
        // open, and the -6 from the close must not add a log line of its own.
        dev.closeErr = testError(-6, QStringLiteral("close failed"));
        AcqError err;
        dev.open(err);
        QCOMPARE(err.code(), -5);
        QCOMPARE(dev.calls, (QStringList{QStringLiteral("open 0"), QStringLiteral("close")}));
        QCOMPARE(log.entries().size(), 1);
        QCOMPARE(log.entries().first().level, 2);
        QCOMPARE(log.entries().first().text, QStringLiteral("M1, 1234: Device open error"));
        QCOMPARE(log.entries().first().code, -5);
    }

    void configureStoresAClone()
    {
        LogCapture log;
        Device dev;
        QSignalSpy changed(&dev, &Acq::Device::configChanged);
        QSharedPointer<Config> cfg(new Config);
        cfg->label = QStringLiteral("first");
        cfg->adc().adcSetChEnabled(0, true);
        cfg->adc().adcSetChEnabled(3, true);

        AcqError err;
        // The caller's configuration has not been updated by this test, so an enabled list in the
        // stored object can only come from the device.
        dev.configure(cfg, err);
        QVERIFY(err.isSuccess());
        auto *stored = qobject_cast<Config *>(dev.config().data());
        QVERIFY(stored);
        QVERIFY(stored != cfg.data());
        // The device's configuration is updated before it is written: its enabled list exists.
        QCOMPARE(stored->adc().adcEnabledChannels(), (QVector<int>{0, 3}));
        QCOMPARE(changed.count(), 1);
        // The signal carries the stored clone, not the object passed to configure; receivers
        // therefore see what the device really uses.
        QCOMPARE(changed.first().first().value<QSharedPointer<const Acq::DeviceConfig>>().data(), stored);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("M1, 1234: Device configuration done successfully")});

        // Edits to the caller's object after configure must not leak into the clone.
        cfg->label = QStringLiteral("edited afterwards");
        cfg->adc().adcSetChEnabled(5, true);
        QCOMPARE(stored->label, QStringLiteral("first"));
        QVERIFY(!stored->adc().adcChEnabled(5));
    }

    void failedConfigureKeepsThePreviousConfiguration()
    {
        LogCapture log;
        Device dev;
        QSignalSpy changed(&dev, &Acq::Device::configChanged);
        // Keeping the pointer allows a comparison by identity later: a failed configure must leave
        // the very same object in place, not an equal one.
        const QSharedPointer<Acq::DeviceConfig> initial = dev.config();

        QSharedPointer<Config> cfg(new Config);
        cfg->label = QStringLiteral("rejected");
        dev.configureErr = testError(-3, QStringLiteral("hardware refused"));
        AcqError err;
        dev.configure(cfg, err);
        QCOMPARE(err.code(), -3);
        QCOMPARE(dev.config(), initial);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(log.entries().size(), 1);
        QCOMPARE(log.entries().first().level, 2);
        QCOMPARE(log.entries().first().text, QStringLiteral("M1, 1234: Device configuration error"));

        // A configuration of another device type: the model refuses it with the standard error.
        dev.configureErr = AcqError();
        err = AcqError();
        dev.configure(QSharedPointer<OtherConfig>::create(), err);
        QCOMPARE(err.code(), -8);
        QCOMPARE(err.domain(), QStringLiteral("acq"));
        QCOMPARE(err.text(), QStringLiteral("Invalid configuration type"));
        QCOMPARE(dev.config(), initial);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(log.entries().size(), 2);
        QCOMPARE(log.entries().last().level, 2);
        QCOMPARE(log.entries().last().text, QStringLiteral("M1, 1234: Device configuration error"));
        QCOMPARE(log.entries().last().code, -8);

        err = AcqError();
        // The configuration rejected before is accepted now, which shows that the two failures
        // left no lasting state. The signal count goes from 0 to 1, so neither failure announced
        // anything.
        dev.configure(cfg, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(qobject_cast<Config *>(dev.config().data())->label, QStringLiteral("rejected"));
    }

    // protConfigure runs under the configuration mutex only: the device's name is readable there, and a parent
    // configuration set meanwhile from another thread waits and then reaches the new configuration.
    void configureHoldsTheConfigurationMutex()
    {
        Device dev;
        const QSharedPointer<const Acq::DeviceConfig> parent(new OtherConfig);
        std::atomic<bool> parentSet{false};
        // Starts as true so that the test fails if the hook is never run.
        bool setWhileConfiguring = true;
        QString nameWhileConfiguring;
        QThread *setter = nullptr;
        dev.duringConfigure = [&] {
            nameWhileConfiguring = dev.name();
            // The setter thread must not be waited for inside this hook: it blocks on the mutex
            // that configure still holds, and both sides would wait for each other. It is joined
            // after configure has returned.
            setter = QThread::create([&] {
                dev.setParentConfig(parent);
                parentSet = true;
            });
            setter->start();
            // Leaves the other thread time to get through. If the mutex were free, the flag would
            // very likely be set by now and the test would fail.
            QThread::msleep(200);
            setWhileConfiguring = parentSet;
        };
        AcqError err;
        dev.configure(QSharedPointer<Config>::create(), err);
        QVERIFY(err.isSuccess());
        QVERIFY(setter);
        QVERIFY(setter->wait(30000));
        // QThread::create leaves ownership with the caller, and a thread may be deleted only after
        // it has finished, hence the wait before it.
        delete setter;
        QVERIFY(!setWhileConfiguring);
        QCOMPARE(nameWhileConfiguring, QStringLiteral("M1, 1234"));
        QCOMPARE(dev.parentConfig(), parent);
        // The waiting call continues once configure releases the mutex, so it has to reach the
        // newly stored configuration and not the one just replaced.
        QCOMPARE(dev.config()->parentConfig(), parent.data());
    }

    void closeLogsOnlyWhenOpen()
    {
        LogCapture log;
        Device dev;
        dev.close();
        QVERIFY(dev.calls.isEmpty());
        QVERIFY(log.entries().isEmpty());

        AcqError err;
        dev.open(err);
        // Drops the line written by the open, so that the single entry below belongs to the close.
        log.clear();
        dev.closeErr = testError(-4);
        dev.close();
        QCOMPARE(dev.calls.last(), QStringLiteral("close"));
        QCOMPARE(log.entries().size(), 1);
        QCOMPARE(log.entries().first().text, QStringLiteral("M1, 1234: Device close error"));
        QCOMPARE(log.entries().first().code, -4);

        dev.closeErr = AcqError();
        // Sets the open state directly, so the second close has something to close whatever state
        // the failed one left.
        dev.opened = true;
        log.clear();
        dev.close();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("M1, 1234: Device closed successfully")});
    }

    void configureHandsTheOutputItemToTheOutputEngine()
    {
        OutDevice dev;
        AcqError err;
        dev.configure(QSharedPointer<Config>::create(), err);
        QVERIFY(err.isSuccess());
        // The engine must point at the output item of the stored clone. The configuration passed
        // in was a temporary, and a pointer into it would soon dangle.
        QCOMPARE(dev.devOutSync()->outSyncConfig(), dev.config()->outSyncConfig());
    }

    void parentConfigurationReachesNewConfigurations()
    {
        Device dev;
        QSharedPointer<const Acq::DeviceConfig> parent(new OtherConfig);
        dev.setParentConfig(parent);
        QCOMPARE(dev.parentConfig(), parent);
        QCOMPARE(dev.config()->parentConfig(), parent.data());

        AcqError err;
        dev.configure(QSharedPointer<Config>::create(), err);
        // The parent was set before this configuration existed, so configure has to hand it on to
        // the new clone.
        QCOMPARE(dev.config()->parentConfig(), parent.data());

        // The tracking pointer clears when the parent configuration goes away.
        dev.setParentConfig(QSharedPointer<const Acq::DeviceConfig>());
        QSharedPointer<Acq::DeviceConfig> own = dev.config();
        {
            OtherConfig shortLived;
            own->setParentConfig(&shortLived);
            QCOMPARE(own->parentConfig(), &shortLived);
        }
        // The configuration does not own its parent, so the end of the inner scope destroys it;
        // the result must then be null, not a stale address.
        QCOMPARE(own->parentConfig(), nullptr);
    }

    // The configuration signal comes after the mutex is released: a receiver may call back into the device,
    // also when configure runs on another thread.
    void receiversMayCallBackFromAnotherThread()
    {
        Device dev;
        QString seenName;
        QSharedPointer<const Acq::DeviceConfig> seenCfg;
        // The direct connection runs the receiver on the worker thread, in the middle of
        // configure. Both calls into the device must return there; a mutex still held would block
        // the worker and the wait below would time out.
        connect(
            &dev, &Acq::Device::configChanged, &dev,
            [&](QSharedPointer<const Acq::DeviceConfig> cfg) {
                seenName = dev.name();
                seenCfg = cfg;
                dev.setParentConfig(QSharedPointer<const Acq::DeviceConfig>());
            },
            Qt::DirectConnection);

        // The configuration also travels queued to a receiver on this thread.
        QObject receiver;
        QSharedPointer<const Acq::DeviceConfig> queuedCfg;
        // A queued connection stores a copy of the argument until the receiver's thread handles
        // events, so the shared pointer type must be known to Qt's meta-type system, and the copy
        // keeps the configuration alive meanwhile.
        connect(
            &dev, &Acq::Device::configChanged, &receiver,
            [&](QSharedPointer<const Acq::DeviceConfig> cfg) { queuedCfg = cfg; }, Qt::QueuedConnection);

        AcqError err;
        QThread *worker = QThread::create([&] { dev.configure(QSharedPointer<Config>::create(), err); });
        worker->start();
        // Waiting blocks this thread without handling events, so the queued call cannot have
        // arrived yet. It also makes err and the values seen by the direct receiver readable
        // without a race.
        QVERIFY(worker->wait(30000));
        delete worker;
        QVERIFY(err.isSuccess());
        QCOMPARE(seenName, QStringLiteral("M1, 1234"));
        QCOMPARE(seenCfg.data(), dev.config().data());
        // Handles events until the queued call is delivered; a plain comparison here would still
        // find a null pointer.
        QTRY_VERIFY_WITH_TIMEOUT(!queuedCfg.isNull(), 60000);
        QCOMPARE(queuedCfg.data(), dev.config().data());
    }
};
AXW_TEST_CLASS(TestDevice)

#include "tst_device.moc"

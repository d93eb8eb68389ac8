/*
 * Tests the digital input and counter input base classes on devices that exist only in memory. The
 * configuration tests change or load settings, then read back the enable mask, the requested and
 * effective frequencies, and the change signals. The last test drives one device that implements
 * both stream interfaces: its hooks hand out errors planted by the test and log each start or stop
 * that is reached. An effective frequency follows a new request only after the configuration has
 * been updated.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicemodel.h"

#include "acq/devices/acqdevfwloader.h"
#include "acq/devices/input/acqdevincntr.h"
#include "acq/devices/input/acqdevincntrconfig.h"
#include "acq/devices/input/acqdevincntrinfo.h"
#include "acq/devices/input/acqdevinsyncdig.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace TestModel;

namespace {

// Channel 3 is a port switched to output.
class SwitchableInDig : public InDigConfig
{
    Q_OBJECT
public:
    using InDigConfig::InDigConfig;
    // The base class still decides for the other channels, so an index it refuses stays refused
    // here.
    bool inDigChSyncAvailable(int ch) const override { return ch != 3 && InDigConfig::inDigChSyncAvailable(ch); }
};

// Four counters with a gap at channel 1, so that availability and enabling can disagree.
class CntrInfo : public Acq::DevInCntrInfo
{
public:
    int inCntrChannelsCnt() const override { return 4; }
    bool inCntrChAvailable(int ch) const override { return ch != 1; }
    double inCntrFreqMax() const override { return 100; }
};

// The enable state comes straight from a bit mask that the test writes, so the test calls update()
// after changing it.
class CntrConfig : public Acq::DevInCntrConfig
{
    Q_OBJECT
public:
    using Acq::DevInCntrConfig::DevInCntrConfig;
    // Bit number equals channel number; ch must lie in 0..31, because a shift outside the width of
    // the mask is undefined.
    bool inCntrChEnabled(int ch) const override { return mask & (1u << ch); }
    double inCntrFreq() const override { return 10; }
    quint32 mask = 0;
};

// One object is the device and both of its stream interfaces. The pre hooks only pass on planted
// errors and the start and stop hooks only log, so steps shows which hooks the base classes
// reached.
class StreamDevice : public Device, public Acq::DevInSyncDig, public Acq::DevInCntr
{
    Q_OBJECT
public:
    // Device stands first in the base list, so it is already constructed when the two interfaces
    // receive this.
    StreamDevice()
        : Acq::DevInSyncDig(this)
        , Acq::DevInCntr(this)
    {}
    Acq::DevInSyncDig *devInSyncDig() override { return this; }
    Acq::DevInCntr *devInCntr() override { return this; }
    // The count is written even though no data comes, so a caller does not read an unset value.
    void inDigGetData(unsigned *, int, unsigned, int *received, AcqError &) override { *received = 0; }
    void cntrGetData(Acq::DevInCntrData *, int, unsigned, int *received, AcqError &) override { *received = 0; }

    // A default constructed error means success. Both planted errors serve the digital input and
    // the counter alike, so setting one affects both streams.
    AcqError preStartErr;
    AcqError preStopErr;
    QStringList steps;

protected:
    void protInDigPreStart(AcqError &err) override { err.keepFirst(preStartErr); }
    void protInDigStart(AcqError &) override { steps << QStringLiteral("digStart"); }
    void protInDigPreStop(AcqError &err) override { err.keepFirst(preStopErr); }
    void protInDigStop(AcqError &) override { steps << QStringLiteral("digStop"); }
    void protCntrPreStart(AcqError &err) override { err.keepFirst(preStartErr); }
    void protCntrStart(AcqError &) override { steps << QStringLiteral("cntrStart"); }
    void protCntrPreStop(AcqError &err) override { err.keepFirst(preStopErr); }
    void protCntrStop(AcqError &) override { steps << QStringLiteral("cntrStop"); }
};

} // namespace

// Qt Test runs each private slot as a test; json_data() is tied to json() by its suffix and
// supplies the rows.
class TestDevInDig : public QObject
{
    Q_OBJECT
private slots:
    void names()
    {
        // Channel indexes start at 0 and displayed numbers at 1, so index 0 reads DI1 and index 2
        // reads Counter 3.
        QCOMPARE(TypeInfo::m1().inDigChName(0), QStringLiteral("DI1"));
        QCOMPARE(CntrInfo().inCntrChName(2), QStringLiteral("Counter 3"));
        QCOMPARE(Acq::DevFwLoader::fpgaFwTypeName(), QStringLiteral("FPGA"));
    }

    void enableAndFrequency()
    {
        Config cfg;
        InDigConfig &dig = cfg.inDig();
        QVERIFY(!dig.inDigSyncEnabled());
        QSignalSpy chCfg(&dig, &Acq::DevInDigConfig::inDigChConfigChanged);
        QSignalSpy changed(&dig, &Acq::DeviceConfigItem::configChanged);
        // Three calls that must change nothing: index 4 is past the last of the four channels, -1
        // lies below the first, and channel 0 is already disabled.
        dig.inDigSetChEnabled(4, true);
        dig.inDigSetChEnabled(-1, true);
        dig.inDigSetChEnabled(0, false);
        QCOMPARE(chCfg.count(), 0);
        dig.inDigSetChEnabled(1, true);
        QCOMPARE(chCfg.count(), 1);
        QCOMPARE(changed.count(), 1);
        QVERIFY(dig.inDigSyncEnabled());

        QSignalSpy freq(&dig, &Acq::DevInDigConfig::inDigChConfiguredFreqChanged);
        // The request differs from the current 1000 by about 1e-11, which counts as equal, so no
        // signal is emitted.
        dig.inDigSetFreq(1000 * (1 + 1e-14));
        QCOMPARE(freq.count(), 0);
        // A new request is signalled at once, but the effective frequency stays 1000 until
        // update() turns 2000.4 into 2000 and signals a second time.
        dig.inDigSetFreq(2000.4);
        QCOMPARE(freq.count(), 1);
        QCOMPARE(dig.inDigFreq(), 1000.0);
        cfg.update();
        QCOMPARE(dig.inDigFreq(), 2000.0);
        QCOMPARE(freq.count(), 2);
        // Through the setter, a request above the maximum is limited to 1000000, and a request of
        // 0 ends at 1000.
        dig.inDigSetFreq(5e6);
        cfg.update();
        QCOMPARE(dig.inDigFreq(), 1000000.0);
        dig.inDigSetFreq(0);
        cfg.update();
        QCOMPARE(dig.inDigFreq(), 1000.0);
    }

    void enabledCountSkipsOutputPorts()
    {
        SwitchableInDig dig(&TypeInfo::m1());
        for (int ch = 0; ch < 4; ++ch)
            dig.inDigSetChEnabled(ch, true);
        QCOMPARE(dig.inDigEnabledChCnt(), 3);
    }

    void json_data()
    {
        QTest::addColumn<QJsonValue>("freq");
        QTest::addColumn<double>("expected");
        // Loading differs from setting: a stored 2e6 is above the maximum and falls back to 1000
        // instead of being limited. Undefined stands for a key that is left out.
        QTest::newRow("valid") << QJsonValue(5000.0) << 5000.0;
        QTest::newRow("zero") << QJsonValue(0.0) << 1000.0;
        QTest::newRow("above max") << QJsonValue(2e6) << 1000.0;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 1000.0;
    }
    void json()
    {
        QFETCH(QJsonValue, freq);
        QFETCH(double, expected);
        Config cfg;
        // Enabled beforehand to show that the load clears it: entry 0 says false.
        cfg.inDig().inDigSetChEnabled(0, true);
        QJsonObject obj{
            {QStringLiteral("Channels"), QJsonArray{QJsonObject{{QStringLiteral("SyncModeEn"), false}}, QJsonObject(),
                                                    QJsonObject{{QStringLiteral("SyncModeEn"), true}}, QJsonObject(),
                                                    QJsonObject{{QStringLiteral("SyncModeEn"), true}}}}};
        if (!freq.isUndefined())
            obj[QStringLiteral("Freq")] = freq;
        cfg.inDig().load(obj);
        // Only bit 2 is left. Entries 1 and 3 have no key and stay off, and the fifth entry lies
        // beyond the four channels.
        QCOMPARE(cfg.inDig().inDigChMask(), 0x4u);
        QCOMPARE(cfg.inDig().inDigReqFreq(), expected);

        QJsonObject saved;
        cfg.inDig().save(saved);
        const QJsonArray arr = saved.value(QStringLiteral("Channels")).toArray();
        QCOMPARE(arr.size(), 4);
        QCOMPARE(arr.at(2).toObject().value(QStringLiteral("SyncModeEn")).toBool(), true);
        QCOMPARE(saved.value(QStringLiteral("Freq")).toDouble(), expected);
    }

    void counterChannels()
    {
        const CntrInfo info;
        CntrConfig cntr(&info);
        // Channels 0, 1 and 3 are enabled. Channel 1 still takes a position, so position 2 is
        // channel 3 and position 3 is past the end, giving -1.
        cntr.mask = 0b1011;
        cntr.update();
        QCOMPARE(cntr.inCntrChNum(0), 0);
        QCOMPARE(cntr.inCntrChNum(2), 3);
        QCOMPARE(cntr.inCntrChNum(3), -1);
        QCOMPARE(cntr.inCntrChIdx(3), 2);
        QCOMPARE(cntr.inCntrChIdx(2), -1);
        // Channel 1 is enabled but not available.
        QCOMPARE(cntr.inCntrEnabledChCnt(), 2);
    }

    void startStopPattern()
    {
        StreamDevice dev;
        AcqError err;
        // An error before the start keeps the start hook from being called and the stream from
        // counting as running.
        dev.preStartErr = testError(-1);
        dev.inDigStart(err);
        QCOMPARE(err.code(), -1);
        QVERIFY(!dev.inDigIsRunning());
        QVERIFY(dev.steps.isEmpty());

        dev.preStartErr = AcqError();
        err = AcqError();
        dev.inDigStart(err);
        dev.cntrStart(err);
        QVERIFY(dev.inDigIsRunning());
        QVERIFY(dev.cntrIsRunning());

        // An error before the stop does not hold back the stop hooks: both are logged. The streams
        // still count as running, so the stop can be repeated.
        dev.preStopErr = testError(-2);
        err = AcqError();
        dev.inDigStop(err);
        // The counter gets its own error object, so its code is seen apart from that of the
        // digital input.
        AcqError cerr;
        dev.cntrStop(cerr);
        QCOMPARE(err.code(), -2);
        QCOMPARE(cerr.code(), -2);
        QCOMPARE(dev.steps, (QStringList{QStringLiteral("digStart"), QStringLiteral("cntrStart"),
                                         QStringLiteral("digStop"), QStringLiteral("cntrStop")}));
        QVERIFY(dev.inDigIsRunning());
        QVERIFY(dev.cntrIsRunning());

        dev.preStopErr = AcqError();
        err = AcqError();
        dev.inDigStop(err);
        dev.cntrStop(err);
        QVERIFY(!dev.inDigIsRunning());
        QVERIFY(!dev.cntrIsRunning());
        QCOMPARE(dev.inDigConfig(), dev.config()->inDigConfig());
        // This device's configuration has no counter part, which shows as a null pointer.
        QCOMPARE(dev.inCntrConfig(), nullptr);
    }
};
AXW_TEST_CLASS(TestDevInDig)

#include "tst_devindig.moc"

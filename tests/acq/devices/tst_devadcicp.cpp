/*
 * Checks the ICP part of a configuration, above all the sensor output resistance of each channel
 * and the updater objects that can supply it, and then the tare description a device takes from
 * its type. Control runs both ways between a channel and its updater: the configuration pushes
 * source currents to the updater, and the updater's signal makes the channel ask for the
 * resistance again. The helper classes supply predictable currents and resistances, so expected
 * values follow from 1000 / current. ICP changes also surface as changes of the ADC channel, which
 * is why the helper configuration holds both items.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicemodel.h"

#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "acq/devices/adc/acqdevadcicpsensorroutupdater.h"
#include "acq/devices/adc/acqdevadctare.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace TestModel;

namespace {

// Output resistance falls with the source current; records the currents pushed to it.
class RoutUpdater : public Acq::DevAdcICPSensorRoutUpdater
{
    Q_OBJECT
public:
    // Gives easily traced values: 2 mA yields 500, 4 mA yields 250 and 10 mA yields 100.
    double sensorROut(double isrc_ma) const override { return 1000.0 / isrc_ma; }
    QList<double> pushed;

    // The emitted value belongs to the current passed in; a listening channel does not have to use
    // it, since its own current may differ.
    void announce(double isrc) { emit rOutChanged(sensorROut(isrc)); }

protected:
    void iSrcChanged(double isrc_ma) override { pushed << isrc_ma; }
};

// An ICP item whose source current is set per channel by the test through isrc. A channel without
// an entry has 2.0 mA.
class IcpConfig : public Acq::DevAdcICPConfig
{
    Q_OBJECT
public:
    using Acq::DevAdcICPConfig::DevAdcICPConfig;
    // Inherited constructors do not include the copy constructor, so it is declared here; it also
    // copies isrc, after which the two objects can have different currents.
    IcpConfig(const IcpConfig &other) = default;

    bool adcICPChICPSupport(int) const override { return true; }
    bool adcICPChExtSupport(int) const override { return false; }
    double adcICPChISrcValue(int ch) const override { return isrc.value(ch, 2.0); }

    QHash<int, double> isrc;
};

class IcpDeviceConfig : public Acq::DeviceConfig
{
    Q_OBJECT
public:
    IcpDeviceConfig()
        : m_adc(&TypeInfo::m1())
        , m_icp(&TypeInfo::m1())
    {
        // Runs in this constructor's body because only here do both items exist and the overrides
        // below take effect; in a base constructor virtual calls would not reach them.
        init();
    }
    // The accessor is const but hands out a changeable item, hence the cast. The item stays owned
    // by the configuration, so the pointer is valid no longer than it.
    Acq::DevAdcConfig *adcConfig() const override { return const_cast<AdcConfig *>(&m_adc); }
    Acq::DevAdcICPConfig *adcICPConfig() const override { return const_cast<IcpConfig *>(&m_icp); }
    QString typeName() const override { return QStringLiteral("TESTDEV"); }
    Acq::DeviceConfig *clone() const override { return new IcpDeviceConfig; }

    AdcConfig &adc() { return m_adc; }
    IcpConfig &icp() { return m_icp; }

private:
    AdcConfig m_adc;
    IcpConfig m_icp;
};

class TareOp : public Acq::DevAdcTareOp
{
public:
    QString id() const override { return QStringLiteral("op"); }
    QString displayName() const override { return QStringLiteral("Op"); }
    bool needsTareSignals() const override { return true; }
};

// Serves as type information and tare description in one object, so adcTareInfo can return the
// object itself. It offers the zero point alone, with a single operation and no coefficient types.
class TareType : public TypeInfo, public Acq::DevAdcTareInfo
{
public:
    TareType()
        : TypeInfo(QStringLiteral("TESTDEV"), QStringLiteral("M1"))
    {}
    const Acq::DevAdcTareInfo *adcTareInfo() const override { return this; }
    QList<const Acq::DevAdcTarePoint *> tarePoints() const override { return {&Acq::DevAdcTarePoints::zero()}; }
    QList<const Acq::DevAdcTareOp *> tareOps(const Acq::DevAdcTarePoint *point) const override
    {
        // Static because callers receive a bare pointer to it, which must stay valid after the
        // call returns.
        static const TareOp op;
        return point == &Acq::DevAdcTarePoints::zero() ? QList<const Acq::DevAdcTareOp *>{&op}
                                                       : QList<const Acq::DevAdcTareOp *>();
    }
    QList<const Acq::DevAdcTareCoefType *> tareCoefTypes() const override { return {}; }
};

// Device comes first among the bases, so it is already constructed when its address is passed to
// DevAdcTare.
class TareDevice : public Device, public Acq::DevAdcTare
{
    Q_OBJECT
public:
    explicit TareDevice(const TypeInfo &type)
        : Device(QStringLiteral("1"), Acq::DeviceInterfaces::usb(), type)
        , Acq::DevAdcTare(this)
    {}
    Acq::DevAdcTare *devAdcTare() override { return this; }
    void adcTareExec(const Acq::DevAdcTareOp *, const Acq::DevAdcTarePoint *, quint32 chMask, quint32 *doneMask,
                     AcqError &) override
    {
        *doneMask = chMask;
    }
    void adcTareChCoefs(int, Acq::DevAdcTareCoefs &coefs) override { coefs.clear(); }
};

} // namespace

class TestDevAdcIcp : public QObject
{
    Q_OBJECT
private slots:
    void outputResistanceSetter()
    {
        IcpDeviceConfig cfg;
        QSignalSpy rout(&cfg.icp(), &Acq::DevAdcICPConfig::adcICPChSensorROutChanged);
        QSignalSpy adcCh(&cfg.adc(), &Acq::DevAdcConfig::adcChConfigChanged);
        cfg.icp().adcICPChSetSensorROut(3, 150.0);
        // This differs from 150 by a relative 1e-14, which counts as equal: no second signal,
        // whereas 151 below gives one.
        cfg.icp().adcICPChSetSensorROut(3, 150.0 * (1 + 1e-14));
        QCOMPARE(rout.count(), 1);
        QCOMPARE(cfg.icp().adcICPChSensorROut(3), 150.0);
        // Every ICP change of a channel is also a change of the ADC channel.
        QCOMPARE(adcCh.count(), 1);
        QCOMPARE(adcCh.first().first().toInt(), 3);
        cfg.icp().adcICPChSetSensorROut(3, 151.0);
        QCOMPARE(rout.count(), 2);
    }

    void updaterSuppliesTheResistance()
    {
        IcpDeviceConfig cfg;
        RoutUpdater updater;
        QSignalSpy rout(&cfg.icp(), &Acq::DevAdcICPConfig::adcICPChSensorROutChanged);
        cfg.icp().isrc[1] = 4.0;

        // Attaching fetches the value at once, without waiting for an announcement: 1000 / 4 =
        // 250, with one signal.
        cfg.icp().adcICPChSetSensorROutUpdater(1, &updater);
        QCOMPARE(cfg.icp().adcICPChSensorROut(1), 250.0);
        QCOMPARE(rout.count(), 1);

        // The updater announces a new value: the channel asks it at its own source current.
        cfg.icp().isrc[1] = 5.0;
        updater.announce(5.0);
        QCOMPARE(cfg.icp().adcICPChSensorROut(1), 200.0);

        // A copied configuration follows the same updater.
        IcpConfig copy(cfg.icp());
        // The copy has its own current, 8 mA, and arrives at 1000 / 8 = 125. The original hears
        // the same announcement but still has 5 mA and stays at 200.
        copy.isrc[1] = 8.0;
        updater.announce(8.0);
        QCOMPARE(copy.adcICPChSensorROut(1), 125.0);

        // Null keeps the last value and stops the updates.
        cfg.icp().adcICPChSetSensorROutUpdater(1, nullptr);
        // A channel still attached would move to 1000 / 10 = 100, so the unchanged 200 proves the
        // detachment.
        cfg.icp().isrc[1] = 10.0;
        updater.announce(10.0);
        QCOMPARE(cfg.icp().adcICPChSensorROut(1), 200.0);
        QCOMPARE(cfg.icp().adcICPChSensorROutUpdater(1), nullptr);
    }

    void sourceCurrentReachesEveryUpdater()
    {
        IcpDeviceConfig cfg;
        RoutUpdater a;
        RoutUpdater b;
        cfg.icp().adcICPChSetSensorROutUpdater(0, &a);
        cfg.icp().adcICPChSetSensorROutUpdater(6, &b);
        QSignalSpy isrc(&cfg.icp(), &Acq::DevAdcICPConfig::adcICPChISrcValChanged);
        cfg.icp().isrc[6] = 10.0;
        // The argument -1 addresses all channels: eight signals, and each updater gets the current
        // of its own channel, 2.0 by default for channel 0 and 10.0 for channel 6. The single
        // entry in each list also shows that attaching pushes nothing.
        cfg.icp().notifyISrcValChanged(-1);
        QCOMPARE(isrc.count(), 8);
        QCOMPARE(a.pushed, QList<double>{2.0});
        QCOMPARE(b.pushed, QList<double>{10.0});
    }

    void deletedUpdaterIsForgotten()
    {
        IcpDeviceConfig cfg;
        auto *updater = new RoutUpdater;
        cfg.icp().adcICPChSetSensorROutUpdater(2, updater);
        delete updater;
        QCOMPARE(cfg.icp().adcICPChSensorROutUpdater(2), nullptr);
        // The notification must not reach the deleted object. The resistance fetched on attaching,
        // 1000 / 2 = 500, remains.
        cfg.icp().notifyISrcValChanged(2);
        QCOMPARE(cfg.icp().adcICPChSensorROut(2), 500.0);
    }

    void json()
    {
        IcpDeviceConfig cfg;
        cfg.icp().adcICPChSetSensorROut(0, 10.0);
        cfg.icp().adcICPChSetSensorROut(7, 70.0);
        QJsonObject obj;
        cfg.save(obj);
        const QJsonArray arr = obj.value(QStringLiteral("ICP")).toObject().value(QStringLiteral("Channels")).toArray();
        QCOMPARE(arr.size(), 8);
        QCOMPARE(arr.at(7).toObject().value(QStringLiteral("ROut")).toDouble(), 70.0);

        IcpDeviceConfig loaded;
        // A value set beforehand shows that loading replaces it: the saved entry for channel 5
        // holds 0.
        loaded.icp().adcICPChSetSensorROut(5, 1.0);
        loaded.load(obj);
        QCOMPARE(loaded.icp().adcICPChSensorROut(0), 10.0);
        QCOMPARE(loaded.icp().adcICPChSensorROut(5), 0.0);
        QCOMPARE(loaded.icp().adcICPChSensorROut(7), 70.0);

        // The item's own load takes its object directly, without the enclosing ICP key. One entry
        // covers channel 0, and channel 7 beyond the array returns to 0.
        QJsonObject shortObj{{QStringLiteral("Channels"), QJsonArray{QJsonObject{{QStringLiteral("ROut"), 3.0}}}}};
        loaded.icp().load(shortObj);
        QCOMPARE(loaded.icp().adcICPChSensorROut(0), 3.0);
        QCOMPARE(loaded.icp().adcICPChSensorROut(7), 0.0);
    }

    void channelListFollowsTheType()
    {
        IcpConfig icp(&TypeInfo::m1());
        QCOMPARE(icp.adcICPChannelsCnt(), 8);
        // A type whose ADC has fewer channels shrinks the list; the updater of a dropped channel stops.
        struct Four : TypeInfo
        {
            Four()
                : TypeInfo(QStringLiteral("TESTDEV"), QStringLiteral("M4"))
            {}
            int adcChannelsCnt() const override { return 4; }
        } four;
        // Declared after the type object, so it is destroyed first and its type pointer does not
        // outlive the target.
        IcpDeviceConfig cfg;
        RoutUpdater updater;
        cfg.icp().adcICPChSetSensorROutUpdater(6, &updater);
        cfg.setDevTypeInfo(&four);
        QCOMPARE(cfg.icp().adcICPChannelsCnt(), 4);
        QCOMPARE(cfg.adc().adcChannelsCnt(), 4);
        // Created after the change of type, so it counts only what the announcement causes.
        // Channel 6 no longer exists among four channels.
        QSignalSpy rout(&cfg.icp(), &Acq::DevAdcICPConfig::adcICPChSensorROutChanged);
        updater.announce(1.0);
        QCOMPARE(rout.count(), 0);
    }

    void tareDefaultsComeFromTheTypeInformation()
    {
        QCOMPARE(Acq::DevAdcTarePoints::zero().id(), QStringLiteral("zero"));
        QCOMPARE(Acq::DevAdcTarePoints::scale().displayName(), QStringLiteral("Scale"));
        const TareType type;
        TareDevice dev(type);
        QCOMPARE(dev.adcTarePoints(), QList<const Acq::DevAdcTarePoint *>{&Acq::DevAdcTarePoints::zero()});
        QCOMPARE(dev.adcTareOps(&Acq::DevAdcTarePoints::zero()).size(), 1);
        QVERIFY(dev.adcTareOps(&Acq::DevAdcTarePoints::scale()).isEmpty());
        Acq::DevAdcTareCoefs coefs;
        dev.adcTareChCoefs(0, coefs);
        // The coefficient list is empty, so the lookup returns a placeholder with value 0 that is
        // marked invalid; the caller has to check valid before using the number.
        const Acq::DevAdcTareCoef missing = Acq::DevAdcTare::coef(coefs, nullptr);
        QCOMPARE(missing.value, 0.0);
        QVERIFY(!missing.valid);

        // A type without tare description offers nothing.
        TareDevice plain(TypeInfo::m1());
        QVERIFY(plain.adcTarePoints().isEmpty());
        QVERIFY(plain.adcTareCoefTypes().isEmpty());
    }
};
AXW_TEST_CLASS(TestDevAdcIcp)

#include "tst_devadcicp.moc"

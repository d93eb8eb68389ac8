/*
 * Checks the values that describe a device (interface, series, reference method and DeviceInfo)
 * and the running state of a sensor. A DeviceInfo shares a static type description by address but
 * keeps its own clone of a dynamic one, and DynamicType's instance counter makes that ownership
 * visible. The enumerations are looked up by id with a default that is returned when nothing fits.
 * The Sensor subclass records the calls the base class makes to its hooks, so the tests can tell
 * which changes got through.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicemodel.h"

#include "acq/devices/acqdevicerefmethod.h"
#include "acq/devices/acqsensor.h"
#include "acq/devices/acqsensortypeinfo.h"
#include "acq/core/acqunits.h"

#include <QSignalSpy>

using namespace TestModel;

namespace {

// A type built from what the hardware reports; counts its live instances so leaks and double deletes show.
class DynamicType : public TypeInfo
{
public:
    explicit DynamicType(const QString &mod)
        : TypeInfo(QStringLiteral("TESTDEV"), mod)
    {
        ++alive;
    }
    // Has to count as well, because clone() makes its instances here while the destructor counts
    // them down.
    DynamicType(const DynamicType &other)
        : TypeInfo(other)
    {
        ++alive;
    }
    ~DynamicType() override { --alive; }
    // Gives the caller a heap copy to own. The static type of the result is the base class, so
    // deleting it relies on a virtual destructor.
    const Acq::DeviceTypeInfo *clone() const override { return new DynamicType(*this); }
    // This answer makes DeviceInfo clone the description instead of keeping the pointer it was
    // given.
    bool isDynamic() const override { return true; }

    // Shared by the whole process: an instance left behind by one test would shift the counts of
    // the next.
    static int alive;
};

int DynamicType::alive = 0;

// The tests use this description for its identity; its equal input and output ranges of -1 to 1 V
// serve to fill in the interface.
class SensorType : public Acq::SensorTypeInfo
{
public:
    QString typeName() const override { return QStringLiteral("S1"); }
    double inputMax() const override { return 1; }
    double inputMin() const override { return -1; }
    const Acq::Unit &inputUnit() const override { return Acq::Units::Voltage::V(); }
    double outputMax() const override { return 1; }
    double outputMin() const override { return -1; }
    const Acq::Unit &outputUnit() const override { return Acq::Units::Voltage::V(); }
    // A family of one, with the type itself as its sole member.
    QList<const Acq::SensorTypeInfo *> familyTypes() const override { return {this}; }
};

// Concrete sensor whose hooks write down what they are told and can be made to fail on start.
class Sensor : public Acq::Sensor
{
    Q_OBJECT
public:
    using Acq::Sensor::Sensor;
    // No test here copies a sensor; one that does needs a real copy first.
    Acq::Sensor *clone() const override { return nullptr; }
    void process(QVector<double> &, AcqError &) override {}

    // One line per channel change, with the new place on the left and the old one on the right.
    QStringList moves;
    // Handed back by protStart(). Default constructed it means success, so a test sets it to make
    // the start fail.
    AcqError startErr;

protected:
    void protChannelChanged(Acq::DeviceConfig *newCfg, int newCh, Acq::DeviceConfig *oldCfg, int oldCh) override
    {
        // The null checks print as 1 or 0: "1:5 <- 1:2" is a move from channel 2 to 5 with a
        // configuration on both sides, and "0:-1" stands for no channel.
        moves << QStringLiteral("%1:%2 <- %3:%4").arg(newCfg != nullptr).arg(newCh).arg(oldCfg != nullptr).arg(oldCh);
    }
    void protStart(AcqError &err) override { err.keepFirst(startErr); }
    void protStop(AcqError &) override {}
};

} // namespace

class TestDeviceInfo : public QObject
{
    Q_OBJECT
private slots:
    void interfaceFromId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("defaultId");
        QTest::addColumn<QString>("expected");
        QTest::newRow("usb") << "usb"
                             << "local"
                             << "usb";
        QTest::newRow("pcie") << "pcie"
                              << "local"
                              << "pcie";
        QTest::newRow("ethernet") << "eth"
                                  << "usb"
                                  << "eth";
        QTest::newRow("module") << "mbxmod"
                                << "usb"
                                << "mbxmod";
        // The unknown interface carries the id "unk" itself, yet asking for that id has to give
        // the default, here usb.
        QTest::newRow("unk is not looked up") << "unk"
                                              << "usb"
                                              << "usb";
        // The result has the requested id, but it gets there through the default.
        QTest::newRow("unk with unknown default") << "unk"
                                                  << "unk"
                                                  << "unk";
        // Ids are case sensitive, so "USB" finds nothing and the default pci comes back.
        QTest::newRow("garbage") << "USB"
                                 << "pci"
                                 << "pci";
    }
    void interfaceFromId()
    {
        QFETCH(QString, id);
        QFETCH(QString, defaultId);
        QFETCH(QString, expected);
        // Rows carry the default as an id, which is turned back into an interface object here.
        const Acq::DeviceInterface &def =
            defaultId == QLatin1String("unk")
                ? Acq::DeviceInterfaces::unknown()
                : Acq::DeviceInterfaces::fromId(defaultId, Acq::DeviceInterfaces::unknown());
        QCOMPARE(Acq::DeviceInterfaces::fromId(id, def).id(), expected);
    }

    void enumerationTexts()
    {
        QCOMPARE(Acq::DeviceInterfaces::pcie().displayName(), QStringLiteral("PCI-Express"));
        QCOMPARE(Acq::DeviceInterfaces::mbxModule().displayName(), QStringLiteral("MBX module"));
        QCOMPARE(Acq::DeviceTypeStdSeries::pboards().description(),
                 QStringLiteral("PCI plug-in ADC/DAC boards (P Series)"));
        QCOMPARE(Acq::DeviceTypeStdSeries::unknown().id(), QStringLiteral("devser_unkn"));
        QCOMPARE(Acq::DeviceRefMethods::crateSlot().id(), QStringLiteral("ref_method_crate_slot"));
        // The default differs from the expected method, so a lookup that fails would show as the
        // serial number method.
        QCOMPARE(
            Acq::DeviceRefMethods::fromId(QStringLiteral("ref_method_netname"), Acq::DeviceRefMethods::serialNumber())
                .displayName(),
            QStringLiteral("Network name"));
        QCOMPARE(Acq::DeviceRefMethods::fromId(QStringLiteral("nope"), Acq::DeviceRefMethods::ipAddr()).id(),
                 QStringLiteral("ref_method_ipaddr"));
    }

    // An empty serial means not known and agrees with whatever the other side has. Two known
    // serials must be equal, and the modification has to agree in either case.
    void sameDevice_data()
    {
        QTest::addColumn<QString>("modA");
        QTest::addColumn<QString>("serialA");
        QTest::addColumn<QString>("modB");
        QTest::addColumn<QString>("serialB");
        QTest::addColumn<bool>("same");
        QTest::newRow("one serial unknown") << "M1"
                                            << "1"
                                            << "M1"
                                            << "" << true;
        QTest::newRow("both unknown") << "M1"
                                      << ""
                                      << "M1"
                                      << "" << true;
        QTest::newRow("equal serials") << "M1"
                                       << "7"
                                       << "M1"
                                       << "7" << true;
        QTest::newRow("different serials") << "M1"
                                           << "1"
                                           << "M1"
                                           << "2" << false;
        QTest::newRow("other modification") << "M1"
                                            << "1"
                                            << "M2"
                                            << "1" << false;
    }
    void sameDevice()
    {
        QFETCH(QString, modA);
        QFETCH(QString, serialA);
        QFETCH(QString, modB);
        QFETCH(QString, serialB);
        QFETCH(bool, same);
        // A name other than "M1" gives m2(), so a row with a third modification needs a branch
        // here.
        auto type = [](const QString &mod) -> const TypeInfo * {
            return mod == QLatin1String("M1") ? &TypeInfo::m1() : &TypeInfo::m2();
        };
        const Acq::DeviceInfo a(type(modA), serialA);
        const Acq::DeviceInfo b(type(modB), serialB);
        QCOMPARE(a.isSameDevice(b), same);
        // Comparing both ways round means a row needs to be listed in one order only.
        QCOMPARE(b.isSameDevice(a), same);
    }

    void saveAndLoad()
    {
        Acq::DeviceInfo info(&TypeInfo::m2(), QStringLiteral("555"));
        QJsonObject obj;
        info.save(obj);
        QCOMPARE(obj.value(QStringLiteral("Serial")).toString(), QStringLiteral("555"));
        QCOMPARE(obj.value(QStringLiteral("Type")).toString(), QStringLiteral("TESTDEV"));
        QCOMPARE(obj.value(QStringLiteral("Mod")).toString(), QStringLiteral("M2"));
        // Reads the name from the JSON alone, without a DeviceInfo to load it into.
        QCOMPARE(Acq::DeviceInfo::modNameFromJson(obj), QStringLiteral("M2"));

        // "Mod" selects among the type's modifications; "Type" is not read back.
        Acq::DeviceInfo loaded(&TypeInfo::m1(), QString());
        obj[QStringLiteral("Type")] = QStringLiteral("SOMETHING_ELSE");
        loaded.load(obj);
        // Compares addresses: the loaded info must point to the shared static description, not to
        // a copy with equal content.
        QCOMPARE(loaded.typeInfo(), &TypeInfo::m2());
        QCOMPARE(loaded.serial(), QStringLiteral("555"));

        // An unknown modification keeps the current one but still loads the serial; no "Serial" clears it.
        loaded.load(QJsonObject{{QStringLiteral("Mod"), QStringLiteral("M9")},
                                {QStringLiteral("Serial"), QStringLiteral("9")}});
        QCOMPARE(loaded.typeInfo(), &TypeInfo::m2());
        QCOMPARE(loaded.serial(), QStringLiteral("9"));
        loaded.load(QJsonObject{{QStringLiteral("Mod"), QStringLiteral("M2")}});
        QCOMPARE(loaded.serial(), QString());
    }

    void dynamicTypeIsOwnedByItsInfo()
    {
        {
            // The inner scope destroys proto, info and copy before the last count is taken.
            const DynamicType proto(QStringLiteral("M1"));
            QCOMPARE(DynamicType::alive, 1);
            Acq::DeviceInfo info(&proto, QStringLiteral("1"));
            // The prototype and the clone held by info.
            QCOMPARE(DynamicType::alive, 2);
            QVERIFY(info.typeInfo() != &proto);
            QScopedPointer<Acq::DeviceInfo> copy(info.clone());
            // Cloning the info clones its dynamic description once more: proto, the one in info
            // and the one in copy.
            QCOMPARE(DynamicType::alive, 3);

            // Switching to a static modification on load releases the dynamic one.
            copy->load(QJsonObject{{QStringLiteral("Mod"), QStringLiteral("M2")}});
            QCOMPARE(copy->typeInfo(), &TypeInfo::m2());
            QCOMPARE(DynamicType::alive, 2);

            info.setTypeInfo(&TypeInfo::m1());
            // Replacing the description frees the clone held by info, so the prototype is the one
            // left.
            QCOMPARE(DynamicType::alive, 1);
        }
        // A positive count would be a leak, a negative one a double delete.
        QCOMPARE(DynamicType::alive, 0);
    }
};
AXW_TEST_CLASS(TestDeviceInfo)

class TestSensor : public QObject
{
    Q_OBJECT
private slots:
    void channelTypeAndRunning()
    {
        Sensor sensor(nullptr);
        Config cfg;
        sensor.setChannel(&cfg, 2);
        // Repeating the same configuration and channel is no move, so the four calls leave three
        // entries.
        sensor.setChannel(&cfg, 2);
        sensor.setChannel(&cfg, 5);
        sensor.setChannel(nullptr, -1);
        QCOMPARE(sensor.moves, (QStringList{QStringLiteral("1:2 <- 0:-1"), QStringLiteral("1:5 <- 1:2"),
                                            QStringLiteral("0:-1 <- 1:5")}));

        QSignalSpy typeChanged(&sensor, &Acq::Sensor::sensorTypeChanged);
        const SensorType type;
        sensor.setTypeInfo(&type);
        // Setting the same description again must not signal a second time.
        sensor.setTypeInfo(&type);
        QCOMPARE(typeChanged.count(), 1);
        QCOMPARE(sensor.typeInfo(), &type);

        AcqError err;
        // A start that reports an error must leave the sensor stopped.
        sensor.startErr = testError(-1);
        sensor.start(err);
        QVERIFY(!sensor.isRunning());
        sensor.startErr = AcqError();
        // The variable still holds the first failure; it is cleared so that the second start
        // begins without an error.
        err = AcqError();
        sensor.start(err);
        QVERIFY(sensor.isRunning());
        sensor.stop(err);
        QVERIFY(!sensor.isRunning());
    }
};
AXW_TEST_CLASS(TestSensor)

#include "tst_deviceinfo.moc"

/*
 * Checks references, which describe a device so that it can be found again: device information,
 * interface, method, flags and perhaps a parent reference. deviceMatch() grades a device as 0 for
 * no match, 1 for a match and 2 for one that cannot be decided while the device is closed.
 * isSameDevice() and isSameLocation() compare references with each other, and may disagree when a
 * module is moved or swapped. CrateRef and SlotRef override the virtual queries of the base class
 * to cover references that ignore the interface or go by parent and slot.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdevicemodel.h"

#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"

#include <QJsonArray>

using namespace TestModel;

namespace {

// Turns the id in a data row into an interface object. An id that is not recognised becomes the
// unknown interface without a message, so a mistyped row would test that instead.
const Acq::DeviceInterface &ifaceById(const QString &id)
{
    return id == QLatin1String("unk") ? Acq::DeviceInterfaces::unknown()
                                      : Acq::DeviceInterfaces::fromId(id, Acq::DeviceInterfaces::unknown());
}

// A crate as parent: found by its serial whatever the interface.
class CrateRef : public Acq::DeviceRef
{
public:
    using Acq::DeviceRef::DeviceRef;
    // Copies made through a base pointer must stay a CrateRef, or the overrides below would be
    // lost.
    Acq::DeviceRef *clone() const override { return new CrateRef(*this); }
    // Saved as "RefType" in the JSON, and part of what makes two references comparable.
    QString refType() const override { return QStringLiteral("crate"); }
    // Makes deviceMatch() leave the interface out, so a crate saved over usb is still found over
    // the network.
    bool ifaceSignificant() const override { return false; }
};

// A module by crate and slot: the location is the crate and the slot, the device also its own serial.
class SlotRef : public Acq::DeviceRef
{
public:
    // The serial is the module's own and the crate has another, kept in the parent reference. An
    // empty serial would stand for a module whose serial is not known.
    SlotRef(const QString &serial, const QString &crateSerial, int slot)
        : Acq::DeviceRef(Acq::DeviceInfo(&TypeInfo::m1(), serial), Acq::DeviceInterfaces::mbxModule(),
                         Acq::DeviceRefMethods::crateSlot())
        , m_slot(slot)
    {
        // This temporary is gone after the statement, so the base class has to keep a copy of its
        // own.
        setParentRef(CrateRef(Acq::DeviceInfo(&TypeInfo::other(), crateSerial), Acq::DeviceInterfaces::ethernet(),
                              Acq::DeviceRefMethods::serialNumber()));
    }
    Acq::DeviceRef *clone() const override { return new SlotRef(*this); }
    QString refType() const override { return QStringLiteral("crateslot"); }
    bool serialBased() const override { return false; }
    int position() const override { return m_slot; }
    // The module's own serial is not looked at, which is why a swapped module still counts as the
    // same place.
    bool isSameLocation(const Acq::DeviceRef &other) const override
    {
        // The kind is compared first, so positions are set against each other only between slot
        // references.
        if (other.refType() != refType() || other.position() != m_slot)
            return false;
        // Without a parent on both sides the crate is not known, and the answer is no.
        return parentRef() && other.parentRef() && parentRef()->isSameDevice(*other.parentRef());
    }

private:
    int m_slot;
};

} // namespace

class TestDeviceRef : public QObject
{
    Q_OBJECT
private slots:
    // The first four columns describe the reference, the next three the device, and the last is
    // the expected grade. The device has the modification M1 in all rows.
    void deviceMatch_data()
    {
        QTest::addColumn<QString>("refMod");
        QTest::addColumn<QString>("refSerial");
        QTest::addColumn<QString>("refIface");
        QTest::addColumn<bool>("crateRef");
        QTest::addColumn<QString>("devSerial");
        QTest::addColumn<QString>("devIface");
        QTest::addColumn<bool>("devOpened");
        QTest::addColumn<int>("match");
        // USB
        QTest::newRow("usb: same serial") << "M1"
                                          << "1"
                                          << "usb" << false << "1"
                                          << "usb" << false << 1;
        // A closed device may not have told its serial yet. It could be the right one, so it is
        // graded 2 and has to be opened to find out.
        QTest::newRow("usb: closed, serial not read yet") << "M1"
                                                          << "1"
                                                          << "usb" << false << ""
                                                          << "usb" << false << 2;
        QTest::newRow("usb: opened, other serial") << "M1"
                                                   << "1"
                                                   << "usb" << false << "2"
                                                   << "usb" << true << 0;
        // The same empty serial on an opened device gives 0: there is nothing more to learn, and
        // it is not the wanted "1".
        QTest::newRow("usb: opened, no serial") << "M1"
                                                << "1"
                                                << "usb" << false << ""
                                                << "usb" << true << 0;
        QTest::newRow("usb: other type") << "OTHER"
                                         << "1"
                                         << "usb" << false << "1"
                                         << "usb" << false << 0;
        // The type decides here, not the modification: an M2 reference accepts an M1 device.
        // DeviceInfo::isSameDevice() is stricter and tells the two apart.
        QTest::newRow("usb: other modification") << "M2"
                                                 << "1"
                                                 << "usb" << false << "1"
                                                 << "usb" << false << 1;
        // A reference without a serial accepts a device with whatever serial, here "77".
        QTest::newRow("usb: ref without serial") << "M1"
                                                 << ""
                                                 << "usb" << false << "77"
                                                 << "usb" << false << 1;
        // The serial agrees, but the interface may yet turn out to be another one when the device
        // is opened, so the grade is 2 and not 1.
        QTest::newRow("usb: closed device on unknown iface") << "M1"
                                                             << "1"
                                                             << "usb" << false << "1"
                                                             << "unk" << false << 2;
        // Still unknown after opening counts as a different interface.
        QTest::newRow("usb: opened device on unknown iface") << "M1"
                                                             << "1"
                                                             << "usb" << false << "1"
                                                             << "unk" << true << 0;
        // Two known interfaces that differ rule the device out even while it is closed.
        QTest::newRow("usb: device on pcie") << "M1"
                                             << "1"
                                             << "usb" << false << "1"
                                             << "pcie" << false << 0;
        // network
        QTest::newRow("eth: same iface") << "M1"
                                         << "1"
                                         << "eth" << false << "1"
                                         << "eth" << false << 1;
        QTest::newRow("eth: device on usb") << "M1"
                                            << "1"
                                            << "eth" << false << "1"
                                            << "usb" << true << 0;
        // An unknown interface on the reference's side is no condition at all, unlike one on the
        // side of an opened device.
        QTest::newRow("unknown ref iface: any device iface") << "M1"
                                                             << "1"
                                                             << "unk" << false << "1"
                                                             << "eth" << true << 1;
        // interface not significant (crate)
        QTest::newRow("crate: iface ignored") << "M1"
                                              << "1"
                                              << "usb" << true << "1"
                                              << "eth" << true << 1;
        QTest::newRow("crate: serial still decides") << "M1"
                                                     << "1"
                                                     << "usb" << true << "3"
                                                     << "eth" << true << 0;
    }
    void deviceMatch()
    {
        QFETCH(QString, refMod);
        QFETCH(QString, refSerial);
        QFETCH(QString, refIface);
        QFETCH(bool, crateRef);
        QFETCH(QString, devSerial);
        QFETCH(QString, devIface);
        QFETCH(bool, devOpened);
        QFETCH(int, match);

        // A name that is neither "M1" nor "M2" gives the other type, so a new modification needs
        // its own branch.
        const TypeInfo &refType = refMod == QLatin1String("M1")   ? TypeInfo::m1()
                                  : refMod == QLatin1String("M2") ? TypeInfo::m2()
                                                                  : TypeInfo::other();
        const Acq::DeviceInfo info(&refType, refSerial);
        // Both classes get the same arguments, so a different grade comes from CrateRef's
        // overrides.
        QScopedPointer<Acq::DeviceRef> ref(
            crateRef ? new CrateRef(info, ifaceById(refIface), Acq::DeviceRefMethods::serialNumber())
                     : new Acq::DeviceRef(info, ifaceById(refIface), Acq::DeviceRefMethods::serialNumber()));
        Device dev(devSerial, ifaceById(devIface));
        dev.opened = devOpened;
        QCOMPARE(ref->deviceMatch(&dev), match);
    }

    // Follows one device through its states, where the rows above take a new one each time. The
    // grade has to come from the present state of the device and not from an earlier answer.
    void matchFollowsOpen()
    {
        const Acq::DeviceRef ref(Acq::DeviceInfo(&TypeInfo::m1(), QStringLiteral("1")), Acq::DeviceInterfaces::usb(),
                                 Acq::DeviceRefMethods::serialNumber());
        // The braces matter: with parentheses the line would declare a function.
        Device dev{QString()};
        QCOMPARE(ref.deviceMatch(&dev), 2);
        dev.opened = true;
        // Opening brought out another serial, so the undecided 2 becomes 0.
        dev.setDevInfo(Acq::DeviceInfo(&TypeInfo::m1(), QStringLiteral("2")));
        QCOMPARE(ref.deviceMatch(&dev), 0);
        dev.setDevInfo(Acq::DeviceInfo(&TypeInfo::m1(), QStringLiteral("1")));
        QCOMPARE(ref.deviceMatch(&dev), 1);
    }

    // Flags are not part of the identity. An unknown interface or an empty serial agrees with
    // whatever the other side has, while two known values must be equal.
    void sameDevice_data()
    {
        QTest::addColumn<QString>("ifaceA");
        QTest::addColumn<QString>("serialA");
        QTest::addColumn<int>("flagsA");
        QTest::addColumn<QString>("ifaceB");
        QTest::addColumn<QString>("serialB");
        QTest::addColumn<int>("flagsB");
        QTest::addColumn<bool>("same");
        QTest::newRow("flags differ only") << "usb"
                                           << "1" << 0 << "usb"
                                           << "1" << 5 << true;
        // Equal serials do not help when both interfaces are known and differ.
        QTest::newRow("known ifaces differ") << "usb"
                                             << "1" << 0 << "eth"
                                             << "1" << 0 << false;
        QTest::newRow("one iface unknown") << "usb"
                                           << "1" << 0 << "unk"
                                           << "1" << 0 << true;
        QTest::newRow("serial not known on one") << "eth"
                                                 << "" << 0 << "eth"
                                                 << "1" << 0 << true;
        QTest::newRow("serials differ") << "eth"
                                        << "2" << 0 << "eth"
                                        << "1" << 0 << false;
    }
    void sameDevice()
    {
        QFETCH(QString, ifaceA);
        QFETCH(QString, serialA);
        QFETCH(int, flagsA);
        QFETCH(QString, ifaceB);
        QFETCH(QString, serialB);
        QFETCH(int, flagsB);
        QFETCH(bool, same);
        const Acq::DeviceRef a(Acq::DeviceInfo(&TypeInfo::m1(), serialA), ifaceById(ifaceA),
                               Acq::DeviceRefMethods::serialNumber(), flagsA);
        // The method differs from that of the first reference on purpose: the rows expecting true
        // also show that the way of finding a device is not compared.
        const Acq::DeviceRef b(Acq::DeviceInfo(&TypeInfo::m1(), serialB), ifaceById(ifaceB),
                               Acq::DeviceRefMethods::ipAddr(), flagsB);
        QCOMPARE(a.isSameDevice(b), same);
    }

    void crateSlotLocation()
    {
        // The three references after this one differ from it in a single point: the serial, the
        // slot or the crate.
        const SlotRef configured(QStringLiteral("100"), QStringLiteral("C1"), 3);
        const SlotRef replaced(QStringLiteral("200"), QStringLiteral("C1"), 3);
        const SlotRef otherSlot(QStringLiteral("100"), QStringLiteral("C1"), 4);
        const SlotRef otherCrate(QStringLiteral("100"), QStringLiteral("C2"), 3);

        // A module swapped in the same slot: same place, not the same device.
        QVERIFY(configured.isSameLocation(replaced));
        // The serials 100 and 200 are both known and differ.
        QVERIFY(!configured.isSameDevice(replaced));
        // The same module moved to another slot: the same device, not the same place.
        QVERIFY(!configured.isSameLocation(otherSlot));
        // Type, serial and crate agree, and the slot plays no part in telling devices apart.
        QVERIFY(configured.isSameDevice(otherSlot));
        // Same serial in another crate: the parents differ.
        QVERIFY(!configured.isSameLocation(otherCrate));
        // The module's serial 100 is equal in both, but the crates C1 and C2 are not the same
        // device.
        QVERIFY(!configured.isSameDevice(otherCrate));
        // Different kinds of reference never name the same device.
        const Acq::DeviceRef plain(Acq::DeviceInfo(&TypeInfo::m1(), QStringLiteral("100")),
                                   Acq::DeviceInterfaces::mbxModule(), Acq::DeviceRefMethods::serialNumber());
        // Type, interface and serial are equal here; the reference types "default" and "crateslot"
        // alone make the answer no.
        QVERIFY(!configured.isSameDevice(plain));
        // A reference without parent against one with a parent compares the devices only.
        QVERIFY(plain.isSameDevice(Acq::DeviceRef(plain)));

        QScopedPointer<Acq::DeviceRef> copy(configured.clone());
        // Holds only if the copy has taken over both the slot and the parent, since a missing
        // parent makes isSameLocation() fail.
        QVERIFY(copy->isSameLocation(configured));
        QCOMPARE(copy->parentRef()->serial(), QStringLiteral("C1"));
    }

    // For a plain reference the location is the device itself: both the serial and the interface
    // have to agree.
    void deviceLocation()
    {
        const Acq::DeviceRef ref(Acq::DeviceInfo(&TypeInfo::m1(), QStringLiteral("1")), Acq::DeviceInterfaces::usb(),
                                 Acq::DeviceRefMethods::serialNumber());
        Device same(QStringLiteral("1"));
        Device other(QStringLiteral("2"));
        // Has the right serial on another interface.
        Device elsewhere(QStringLiteral("1"), Acq::DeviceInterfaces::pcie());
        QVERIFY(ref.isDeviceLocation(&same));
        QVERIFY(!ref.isDeviceLocation(&other));
        QVERIFY(!ref.isDeviceLocation(&elsewhere));

        // The caller owns the reference. A device describes itself by serial number, without flags
        // or parent.
        QScopedPointer<Acq::DeviceRef> created(same.createRef());
        QCOMPARE(created->refType(), QStringLiteral("default"));
        QCOMPARE(created->method().id(), QStringLiteral("ref_method_serial"));
        QCOMPARE(created->iface().id(), QStringLiteral("usb"));
        QCOMPARE(created->flags(), 0);
        QVERIFY(!created->parentRef());
        // What a device creates for itself must be recognised by a reference put together by hand.
        QVERIFY(created->isSameDevice(ref));
    }

    // The key joins interface id, modification and serial with underscores. The display text
    // leaves the interface out, so the last two rows both show "M1 (9)" while their keys differ.
    void keyAndDisplayText_data()
    {
        QTest::addColumn<QString>("iface");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("display");
        QTest::newRow("usb with serial") << "usb"
                                         << "12345"
                                         << "usb_M1_12345"
                                         << "M1 (12345)";
        // An empty serial drops its separator or brackets as well: "usb_M1", not "usb_M1_".
        QTest::newRow("usb without serial") << "usb"
                                            << ""
                                            << "usb_M1"
                                            << "M1";
        QTest::newRow("network") << "eth"
                                 << "9"
                                 << "eth_M1_9"
                                 << "M1 (9)";
        QTest::newRow("unknown iface") << "unk"
                                       << "9"
                                       << "unk_M1_9"
                                       << "M1 (9)";
    }
    void keyAndDisplayText()
    {
        QFETCH(QString, iface);
        QFETCH(QString, serial);
        QFETCH(QString, key);
        QFETCH(QString, display);
        const Acq::DeviceRef ref(Acq::DeviceInfo(&TypeInfo::m1(), serial), ifaceById(iface),
                                 Acq::DeviceRefMethods::serialNumber());
        QCOMPARE(ref.key(), key);
        QCOMPARE(ref.displayText(), display);
    }

    void safeKey()
    {
        // Declared before the reference, whose information points to a static description instead
        // of copying it.
        const TypeInfo slashed(QStringLiteral("TESTDEV"), QStringLiteral("A/B"));
        const Acq::DeviceRef ref(Acq::DeviceInfo(&slashed, QStringLiteral("1/2")), Acq::DeviceInterfaces::usb(),
                                 Acq::DeviceRefMethods::serialNumber());
        QCOMPARE(ref.key(), QStringLiteral("usb_A/B_1/2"));
        // The slashes in both the modification and the serial are replaced, while key() above
        // keeps them.
        QCOMPARE(ref.safeKey(), QStringLiteral("usb_A-B_1-2"));
    }

    void jsonRoundTrip()
    {
        const SlotRef ref(QStringLiteral("100"), QStringLiteral("C1"), 3);
        QJsonObject obj;
        // An unrelated member is put in beforehand: save() has to add to an existing "DevInfo"
        // object and not replace it.
        obj[QStringLiteral("DevInfo")] = QJsonObject{{QStringLiteral("Extra"), 42}};
        ref.save(obj);

        QCOMPARE(obj.value(QStringLiteral("RefType")).toString(), QStringLiteral("crateslot"));
        QCOMPARE(obj.value(QStringLiteral("DevIface")).toString(), QStringLiteral("mbxmod"));
        QCOMPARE(obj.value(QStringLiteral("RefMethod")).toString(), QStringLiteral("ref_method_crate_slot"));
        // The default of -1 tells a missing "Flags" from a stored 0.
        QCOMPARE(obj.value(QStringLiteral("Flags")).toInt(-1), 0);
        const QJsonObject info = obj.value(QStringLiteral("DevInfo")).toObject();
        QCOMPARE(info.value(QStringLiteral("Extra")).toInt(), 42);
        QCOMPARE(info.value(QStringLiteral("Serial")).toString(), QStringLiteral("100"));
        // These functions read the JSON alone, so the kind and modification are known before a
        // reference object exists.
        QCOMPARE(Acq::DeviceRef::refTypeFromJson(obj), QStringLiteral("crateslot"));
        QCOMPARE(Acq::DeviceRef::modNameFromJson(obj), QStringLiteral("M1"));
        // The parent is saved as a nested object of the same form, with its own "RefType".
        QCOMPARE(Acq::DeviceRef::parentFromJson(obj).value(QStringLiteral("RefType")).toString(),
                 QStringLiteral("crate"));
        // Without a "RefType" the data counts as a plain reference.
        QCOMPARE(Acq::DeviceRef::refTypeFromJson(QJsonObject()), QStringLiteral("default"));

        // Load takes interface, method, flags and information; it does not build a parent.
        Acq::DeviceRef loaded(Acq::DeviceInfo(&TypeInfo::m2(), QString()), Acq::DeviceInterfaces::usb(),
                              Acq::DeviceRefMethods::serialNumber(), 3);
        // The target starts with M2, no serial, usb, the serial number method and flags 3. All of
        // these differ from the saved values, so one that is not loaded shows below.
        loaded.load(obj);
        QCOMPARE(loaded.iface().id(), QStringLiteral("mbxmod"));
        QCOMPARE(loaded.method().id(), QStringLiteral("ref_method_crate_slot"));
        QCOMPARE(loaded.flags(), 0);
        // M1 is found among the modifications of the type that the reference held before, which
        // was M2.
        QCOMPARE(loaded.devInfo().typeInfo(), &TypeInfo::m1());
        QCOMPARE(loaded.serial(), QStringLiteral("100"));
        QVERIFY(!loaded.parentRef());

        // Unknown ids keep the current values; a plain reference writes no "Parent".
        loaded.load(QJsonObject{{QStringLiteral("DevIface"), QStringLiteral("unk")},
                                {QStringLiteral("RefMethod"), QStringLiteral("bogus")}});
        // "unk" names an existing interface but counts as no value, and "bogus" names no method,
        // so both lookups return the current value given as their default.
        QCOMPARE(loaded.iface().id(), QStringLiteral("mbxmod"));
        QCOMPARE(loaded.method().id(), QStringLiteral("ref_method_crate_slot"));
        // A fresh object, so nothing from the first save can be mistaken for output of this one.
        QJsonObject plainObj;
        loaded.save(plainObj);
        QVERIFY(!plainObj.contains(QStringLiteral("Parent")));
    }
};
AXW_TEST_CLASS(TestDeviceRef)

#include "tst_deviceref.moc"

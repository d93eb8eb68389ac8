/*
 * Tests two value classes: a stored choice of network interface, and a time interval counted in
 * qint64 ticks. The choice tests feed a fixed interface list to resolveIface() and
 * resolveAddress(), either as an argument or through the process-wide provider, and compare error
 * codes, addresses and texts. One test uses the computer's real loopback interface instead and is
 * skipped if there is none. The interval tests move the start or set the length and check that
 * results beyond the qint64 range stop at its limits.
 */
#include "tests/common/axwtest.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfignetworkiface.h"
#include "hl/config/values/hlreltimeinterval.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <limits>

namespace {
// Builds an interface record without touching the system. Addresses are parsed from text, so a
// mistyped one would become a null QHostAddress rather than stop the test.
HLNetworkIfaceInfo iface(const char *name, const char *display, QNetworkInterface::InterfaceFlags flags,
                         const QStringList &addrs)
{
    HLNetworkIfaceInfo i;
    i.name = QString::fromLatin1(name);
    i.humanReadableName = QString::fromLatin1(display);
    i.flags = flags;
    for (const QString &a : addrs)
        i.addresses.append(QHostAddress(a));
    return i;
}

class FakeIfaces : public HLNetworkIfaceProvider
{
public:
    QList<HLNetworkIfaceInfo> allInterfaces() const override
    {
        const auto up = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
        return {iface("eth0", "Ethernet", up, {"fe80::1", "192.0.2.10", "192.0.2.11"}),
                iface("wlan0", "Wireless", up, {"fe80::2", "2001:db8::5"}),
                iface("down0", "down0", QNetworkInterface::InterfaceFlags(), {"198.51.100.7"})};
    }
};
} // namespace

class TestNetworkIface : public QObject
{
    Q_OBJECT
private slots:
    // The two code columns are separate because finding the interface and finding an address on it
    // can fail independently.
    void resolve_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("ifaceCode");
        QTest::addColumn<int>("addressCode");
        // The name is absent from the fake list, yet no error is expected: a disabled choice gives
        // an empty result whatever name it holds.
        QTest::newRow("not chosen") << false << "gone0"
                                    << "" << 0 << 0;
        QTest::newRow("first IPv4 address") << true << "eth0"
                                            << "192.0.2.10" << 0 << 0;
        // The lookup fails before any address is examined, so both calls report the same code,
        // -304.
        QTest::newRow("missing interface") << true << "gone0"
                                           << "" << -304 << -304;
        // The interface itself is found, hence code 0 for it; only the address step fails, with
        // its own code -305.
        QTest::newRow("IPv6 only") << true << "wlan0"
                                   << "" << 0 << -305;
        // The interface's state is not part of the choice: a down interface still gives its address.
        QTest::newRow("interface down") << true << "down0"
                                        << "198.51.100.7" << 0 << 0;
    }
    void resolve()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(int, ifaceCode);
        QFETCH(int, addressCode);
        HLConfig cfg;
        HLConfigNetworkIface choice(&cfg);
        choice.setEnabled(enabled);
        choice.setIfaceName(name);
        FakeIfaces fake;

        AcqError ifaceErr;
        const HLNetworkIfaceInfo info = choice.resolveIface(ifaceErr, &fake);
        QCOMPARE(ifaceErr.code(), ifaceCode);
        // A disabled choice succeeds with an invalid record, so callers can't take success alone
        // as proof that an interface was found.
        QCOMPARE(info.isValid(), enabled && ifaceCode == 0);

        AcqError addrErr;
        const QHostAddress a = choice.resolveAddress(addrErr, &fake);
        QCOMPARE(addrErr.code(), addressCode);
        // A null address is mapped to an empty string so that it can be compared with the table's
        // empty column.
        QCOMPARE(a.isNull() ? QString() : a.toString(), address);
        // The message has to quote the system name in single quotes, for example 'wlan0' in the
        // IPv6 row.
        if (addressCode != 0)
            QVERIFY(addrErr.text().contains(QStringLiteral("'") + name + QStringLiteral("'")));
    }

    void processWideProvider()
    {
        HLConfig cfg;
        HLConfigNetworkIface choice(&cfg);
        choice.setEnabled(true);
        choice.setIfaceName(QStringLiteral("eth0"));
        FakeIfaces fake;
        // The provider is a global pointer to a local object. It is reset before the checks
        // because a failing QVERIFY returns from the function at once and would leave the pointer
        // dangling.
        HLNetworkIfaceProvider::setCurrent(&fake);
        AcqError err;
        const QHostAddress a = choice.resolveAddress(err);
        HLNetworkIfaceProvider::setCurrent(nullptr);
        QVERIFY(err.isSuccess());
        QCOMPARE(a.toString(), QStringLiteral("192.0.2.10"));
    }

    void loopbackOfThisComputer()
    {
        QNetworkInterface lo;
        // If several interfaces carry the loopback flag, the last one is kept.
        for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
            if (i.flags().testFlag(QNetworkInterface::IsLoopBack))
                lo = i;
        }
        if (!lo.isValid())
            QSKIP("no loopback interface");
        HLConfig cfg;
        HLConfigNetworkIface choice(&cfg);
        choice.setEnabled(true);
        choice.setFromSelection(lo);
        QVERIFY(choice.matches(lo));
        AcqError err;
        // No provider is passed, so this address has to come from the computer's own interfaces.
        const QHostAddress a = choice.resolveAddress(err);
        QVERIFY(err.isSuccess());
        QVERIFY(a.isLoopback());
        QCOMPARE(a.protocol(), QAbstractSocket::IPv4Protocol);
    }

    void textsAndEquality()
    {
        HLConfig cfg;
        HLConfigNetworkIface a(&cfg);
        a.setIfaceName(QStringLiteral("eth0"));
        a.setIfaceDisplayName(QStringLiteral("Ethernet"));
        // Both names are already set, but a disabled choice shows neither.
        QCOMPARE(a.displayText(), QStringLiteral("Not specified"));
        a.setEnabled(true);
        QCOMPARE(a.displayText(), QStringLiteral("Ethernet (eth0)"));
        // When the display name equals the system name or is empty, the name appears once, without
        // brackets.
        a.setIfaceDisplayName(QStringLiteral("eth0"));
        QCOMPARE(a.displayText(), QStringLiteral("eth0"));
        a.setIfaceDisplayName(QString());
        QCOMPARE(a.displayText(), QStringLiteral("eth0"));

        HLConfigNetworkIface b(a);
        // Equality ignores the display name but, as the next step shows, not the enabled flag.
        b.setIfaceDisplayName(QStringLiteral("Other"));
        QVERIFY(a == b);
        b.setEnabled(false);
        QVERIFY(a != b);
        b = a;
        QVERIFY(a == b);

        // Selecting marks the choice modified only when the system name changes.
        QSignalSpy spy(&a, &HLStoredObject::modified);
        a.setFromSelection(iface("eth0", "Renamed", {}, {}));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(a.ifaceDisplayName(), QStringLiteral("Renamed"));
        a.setFromSelection(iface("eth1", "Second", {}, {}));
        QCOMPARE(spy.count(), 1);
        QVERIFY(a.matches(iface("eth1", "", {}, {})));
        // A disabled choice matches nothing, even with the right system name.
        a.setEnabled(false);
        QVERIFY(!a.matches(iface("eth1", "", {}, {})));

        QJsonObject out;
        // Disabling does not clear the names; they are still written out.
        a.save(out);
        QCOMPARE(out, QJsonDocument::fromJson(R"({"Enabled": false, "IfaceName": "eth1",
                                                  "IfaceDisplayName": "Second"})")
                          .object());
        AcqError err;
        // b was enabled with eth0 by the assignment above, so these checks prove that missing keys
        // reset old values instead of keeping them.
        b.load(QJsonObject(), err);
        QVERIFY(!b.isEnabled());
        QVERIFY(b.ifaceName().isEmpty());
    }
};
AXW_TEST_CLASS(TestNetworkIface)

class TestRelTimeInterval : public QObject
{
    Q_OBJECT
private slots:
    void moveAndResize_data()
    {
        const qint64 max = std::numeric_limits<qint64>::max();
        const qint64 min = std::numeric_limits<qint64>::min();
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<qint64>("newStart");
        QTest::addColumn<qint64>("movedEnd");
        // The length is 25 - 10 = 15, so the end lands on 100 + 15 = 115.
        QTest::newRow("plain") << qint64(10) << qint64(25) << qint64(100) << qint64(115);
        QTest::newRow("backwards") << qint64(10) << qint64(25) << qint64(-100) << qint64(-85);
        // The exact end would be max + 90, which does not fit, so it stops at max.
        QTest::newRow("end beyond the range") << qint64(0) << qint64(100) << max - 10 << max;
        // A negative length is kept as well: min + 10 - 100 falls below the range and stops at
        // min.
        QTest::newRow("negative beyond the range") << qint64(0) << qint64(-100) << min + 10 << min;
        // Here the length max - min itself overflows qint64. Capped to max and added to a start of
        // 0, it gives max.
        QTest::newRow("huge span") << min << max << qint64(0) << max;
    }
    void moveAndResize()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(qint64, newStart);
        QFETCH(qint64, movedEnd);
        HLRelTimeInterval iv{HLRelTime(start), HLRelTime(end)};
        iv.moveStart(HLRelTime(newStart));
        QCOMPARE(iv.start().fractCnt(), newStart);
        QCOMPARE(iv.end().fractCnt(), movedEnd);
    }

    void setLength()
    {
        // The interval starts out reversed; setLength() keeps the start and replaces the end, 100
        // + 50 = 150.
        HLRelTimeInterval iv{HLRelTime(100), HLRelTime(0)};
        iv.setLength(HLRelTime(50));
        QCOMPARE(iv.end().fractCnt(), qint64(150));
        QCOMPARE(iv.length().fractCnt(), qint64(50));
        // 100 + max would overflow, so the end is held at max.
        iv.setLength(HLRelTime(std::numeric_limits<qint64>::max()));
        QCOMPARE(iv.end().fractCnt(), std::numeric_limits<qint64>::max());
        QCOMPARE(HLRelTimeInterval(), HLRelTimeInterval(HLRelTime(0), HLRelTime(0)));
    }
};
AXW_TEST_CLASS(TestRelTimeInterval)

#include "tst_hlconfignetworkiface.moc"

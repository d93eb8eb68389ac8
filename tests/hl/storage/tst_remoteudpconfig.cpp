/*
 * Checks how the settings for remote control over UDP are loaded from JSON, saved, defaulted,
 * edited, replaced and assigned. Most tests build an HLConfig, take its module with
 * HLConfigRemoteUdp::fromRoot, load a JSON document and then compare getters, signal counts and
 * the saved JSON. Edits are watched through QSignalSpy, from a single item up to the module that
 * holds it. Removed items die through deferred deletion, so a test that checks for their
 * destruction has to call flushDeletes() first.
 */
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfignetworkiface.h"
#include "hl/storage/remote/hlconfigremoteudp.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestjson.h"

#include <QPointer>
#include <QSignalSpy>

namespace {
// Every member with a value other than its default, in the order the module writes them.
const char *fullModule = R"({
    "Recv": {"Enabled": true, "ListenPoints": [
        {"Port": 45455, "McastGroups": [
            {"IpAddr": "239.1.2.3", "NetIface": {"Enabled": true, "IfaceName": "eth1", "IfaceDisplayName": "LAN 2"}},
            {"IpAddr": "239.1.2.4", "NetIface": {"Enabled": false, "IfaceName": "", "IfaceDisplayName": ""}}]},
        {"Port": 5000, "McastGroups": []}]},
    "Send": {"Enabled": true, "Commands": {"WriteStart": {"Enabled": true}, "WriteStop": {"Enabled": true}},
        "DestPoint": [
            {"Port": 6000, "IpAddr": "10.0.0.7", "McastTTL": 3, "UcastTTL": 9,
             "NetIface": {"Enabled": true, "IfaceName": "eth0", "IfaceDisplayName": "LAN"}},
            {"Port": 6001, "IpAddr": "239.0.0.1", "McastTTL": 2, "UcastTTL": 64,
             "NetIface": {"Enabled": false, "IfaceName": "", "IfaceDisplayName": ""}}]}
})";

// Wraps a bare module as a whole configuration document. The rows of missingPartsTurnEverythingOff
// write the module key as text instead, and it must equal HLConfig::moduleRemoteUdp() for them to
// reach the module.
QJsonObject document(const QJsonObject &module)
{
    return QJsonObject{{"Version", 2}, {HLConfig::moduleRemoteUdp(), module}};
}

// Lets the removed items go (they are deleted through the event loop).
void flushDeletes()
{
    // The null receiver covers every object of this thread with a deleteLater() pending. Naming
    // the event type delivers these deletions at once, without returning to an event loop, and
    // leaves other posted events queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts the destructions of objects.
struct DeathCount
{
    // The connection has no context object and the lambda holds a bare this, so the counter must
    // stay in place and outlive whatever it watches. Watching one object twice would count its
    // death twice.
    void watch(QObject *obj)
    {
        QObject::connect(obj, &QObject::destroyed, [this] { ++deaths; });
    }
    int deaths = 0;
};
} // namespace

// There are no member variables: each test builds its own HLConfig, so the tests do not depend on
// their order.
class TestRemoteUdpConfig : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, so items still waiting for
    // deletion do not reach into the next test.
    void cleanup() { flushDeletes(); }

    void fullModuleRoundTrips()
    {
        HLConfig cfg;
        HLConfigRemoteUdp *udp = HLConfigRemoteUdp::fromRoot(&cfg);
        QVERIFY(udp);
        AcqError err;
        const QJsonObject module = AxwTest::parseJson(fullModule);
        cfg.load(document(module), err);
        QVERIFY(err.isSuccess());

        QVERIFY(udp->recv()->isEnabled());
        QCOMPARE(udp->recv()->listenPoints().size(), 2);
        const HLConfigUdpListenPoint *lp = udp->recv()->listenPoints().at(0);
        QCOMPARE(lp->port(), 45455);
        QCOMPARE(lp->mcastGroups().size(), 2);
        QCOMPARE(lp->mcastGroups().at(0)->ipAddr(), QHostAddress("239.1.2.3"));
        QCOMPARE(lp->mcastGroups().at(0)->netIface()->ifaceName(), QStringLiteral("eth1"));
        const HLConfigRemoteUdpSend *send = udp->send();
        QVERIFY(send->isEnabled() && send->wrStartCmdEnabled() && send->wrStopCmdEnabled());
        QCOMPARE(send->destPoints().size(), 2);
        QCOMPARE(send->destPoints().at(0)->ttl(), 9);
        QCOMPARE(send->destPoints().at(1)->ttl(), 2);
        QVERIFY(send->destPoints().at(0)->netIface()->isEnabled());

        // Comparing the whole object catches a member that is lost, added or changed on the way,
        // also those not checked above. Key order does not matter to QJsonObject, but the order of
        // points and groups in their arrays does.
        QCOMPARE(AxwTest::saved(cfg).value(HLConfig::moduleRemoteUdp()).toObject(), module);
        // Filling the module from a document is not an edit, so it must not be left marked as
        // modified.
        QVERIFY(!udp->isModified());
    }

    // Whatever was loaded before, a document without the module or with empty parts turns both sides off.
    void missingPartsTurnEverythingOff_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::newRow("no module") << QByteArray(R"({"Version": 2})");
        QTest::newRow("empty module") << QByteArray(R"({"Version": 2, "ConfigRemoteUdpCtl": {}})");
        QTest::newRow("empty sides")
            << QByteArray(R"({"Version": 2, "ConfigRemoteUdpCtl": {"Recv": {}, "Send": {"Commands": {}}}})");
        // An array stands where an object belongs and an object where an array belongs. Both count
        // as missing parts, and the load still succeeds.
        QTest::newRow("wrong types")
            << QByteArray(R"({"Version": 2, "ConfigRemoteUdpCtl": {"Recv": [], "Send": {"DestPoint": {}}}})");
    }
    void missingPartsTurnEverythingOff()
    {
        QFETCH(QByteArray, doc);
        HLConfig cfg;
        AcqError err;
        // Loading the full module first turns every flag on and puts two entries in each list. On
        // a fresh configuration the checks below could pass even if the second load reset nothing.
        cfg.load(document(AxwTest::parseJson(fullModule)), err);
        cfg.load(AxwTest::parseJson(doc), err);
        QVERIFY(err.isSuccess());
        const HLConfigRemoteUdp *udp = HLConfigRemoteUdp::fromRoot(&cfg);
        QVERIFY(!udp->recv()->isEnabled());
        QVERIFY(udp->recv()->listenPoints().isEmpty());
        QVERIFY(!udp->send()->isEnabled());
        QVERIFY(!udp->send()->wrStartCmdEnabled());
        QVERIFY(!udp->send()->wrStopCmdEnabled());
        QVERIFY(udp->send()->destPoints().isEmpty());
    }

    // Loaded items without members take the documented defaults (a missing address is the null address, saved
    // as ""); items made new start from the editors' defaults.
    void defaults()
    {
        HLConfig cfg;
        AcqError err;
        // Elements that are not objects (7 and "x") still yield an item each, made of defaults
        // only. That is why two groups, two listen points and two destinations are expected below.
        cfg.load(document(AxwTest::parseJson(R"({
            "Recv": {"ListenPoints": [{"McastGroups": [{}, 7]}, "x"]},
            "Send": {"DestPoint": [{}, {"IpAddr": "not an address"}]}})")),
                 err);
        QVERIFY(err.isSuccess());
        const HLConfigRemoteUdp *udp = HLConfigRemoteUdp::fromRoot(&cfg);
        QCOMPARE(udp->send()->destPoints().size(), 2);
        for (const HLConfigUdpDestinationPoint *p : udp->send()->destPoints()) {
            QCOMPARE(p->port(), 54545);
            // Holds for both destinations: an address text that cannot be parsed ends as the null
            // address, just like a missing one, and does not fail the load.
            QVERIFY(p->ipAddr().isNull());
            QCOMPARE(p->mcastTtl(), 1);
            QCOMPARE(p->ucastTtl(), 64);
            QVERIFY(!p->netIface()->isEnabled());
        }
        const QList<HLConfigUdpListenPoint *> points = udp->recv()->listenPoints();
        QCOMPARE(points.size(), 2);
        // This point comes from the string "x".
        QCOMPARE(points.at(1)->port(), 45454);
        QCOMPARE(points.at(0)->mcastGroups().size(), 2);
        // This group comes from the number 7.
        QVERIFY(points.at(0)->mcastGroups().at(1)->ipAddr().isNull());

        const QJsonObject saved = AxwTest::saved(cfg).value(HLConfig::moduleRemoteUdp()).toObject();
        const QJsonObject dest = saved.value("Send").toObject().value("DestPoint").toArray().at(1).toObject();
        QCOMPARE(dest.value("IpAddr"), QJsonValue(""));
        QCOMPARE(dest.value("Port"), QJsonValue(54545));
        const QJsonObject group = saved.value("Recv")
                                      .toObject()
                                      .value("ListenPoints")
                                      .toArray()
                                      .at(0)
                                      .toObject()
                                      .value("McastGroups")
                                      .toArray()
                                      .at(0)
                                      .toObject();
        QCOMPARE(group.value("IpAddr"), QJsonValue(""));

        // Port and TTLs match those of a loaded empty item, but the address does not: a new
        // destination starts at broadcast, a loaded one without IpAddr is null. The two sets of
        // defaults must stay apart.
        HLConfigUdpDestinationPoint fresh(&cfg);
        QCOMPARE(fresh.ipAddr(), QHostAddress(QHostAddress::Broadcast));
        QCOMPARE(fresh.port(), 54545);
        QCOMPARE(fresh.mcastTtl(), 1);
        QCOMPARE(fresh.ucastTtl(), 64);
        QCOMPARE(HLConfigUdpMcastGroup(&cfg).ipAddr(), QHostAddress("224.0.0.1"));
        QCOMPARE(HLConfigUdpListenPoint(&cfg).port(), 45454);
    }

    // setTtl writes the TTL of the current kind of address only; the address decides which one ttl() reads.
    void ttl_data()
    {
        QTest::addColumn<QString>("addr");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("mcast");
        QTest::addColumn<int>("ucast");
        QTest::addColumn<bool>("modified");
        QTest::newRow("unicast") << "10.0.0.1" << 7 << 1 << 7 << true;
        // Broadcast is not a multicast address, so the value goes to the unicast TTL and the
        // multicast one stays at 1.
        QTest::newRow("broadcast") << "255.255.255.255" << 3 << 1 << 3 << true;
        QTest::newRow("multicast") << "239.1.2.3" << 5 << 5 << 64 << true;
        // Values above 255, the largest an IP TTL field can hold, are cut to it: 300 is stored as
        // 255.
        QTest::newRow("above 255") << "10.0.0.1" << 300 << 1 << 255 << true;
        QTest::newRow("multicast above 255") << "239.1.2.3" << 256 << 255 << 64 << true;
        // 64 is already the unicast default, so setting it again must not emit modified.
        QTest::newRow("unchanged") << "10.0.0.1" << 64 << 1 << 64 << false;
    }
    void ttl()
    {
        QFETCH(QString, addr);
        QFETCH(int, value);
        QFETCH(int, mcast);
        QFETCH(int, ucast);
        QFETCH(bool, modified);
        HLConfig cfg;
        HLConfigUdpDestinationPoint point(&cfg);
        point.setIpAddr(QHostAddress(addr));
        // Created after setIpAddr(), so that only the signal of setTtl() is counted.
        QSignalSpy changes(&point, &HLStoredObject::modified);
        point.setTtl(value);
        QCOMPARE(point.mcastTtl(), mcast);
        QCOMPARE(point.ucastTtl(), ucast);
        QCOMPARE(changes.size(), modified ? 1 : 0);
        QCOMPARE(point.ttl(), QHostAddress(addr).isMulticast() ? mcast : ucast);
        // Switching the kind of address switches the TTL in effect, changing neither.
        point.setIpAddr(QHostAddress(QHostAddress(addr).isMulticast() ? "10.0.0.1" : "239.0.0.9"));
        QCOMPARE(point.ttl(), QHostAddress(addr).isMulticast() ? ucast : mcast);
        QCOMPARE(point.mcastTtl(), mcast);
        QCOMPARE(point.ucastTtl(), ucast);
    }

    // Inserting at -1 appends, at 0 puts first; each insert and removal is announced once and changes the
    // module; a removed item lives until the event loop runs, so slots of the signal may read it.
    void listsAnnounceAndOwn()
    {
        HLConfig cfg;
        HLConfigRemoteUdp *udp = HLConfigRemoteUdp::fromRoot(&cfg);
        HLConfigRemoteUdpSend *send = udp->send();
        QSignalSpy appended(send, &HLConfigRemoteUdpSend::destPointAppend);
        QSignalSpy removed(send, &HLConfigRemoteUdpSend::destPointRemoved);
        QSignalSpy moduleChanged(udp, &HLStoredObject::modified);
        auto *a = new HLConfigUdpDestinationPoint(&cfg);
        auto *b = new HLConfigUdpDestinationPoint(&cfg);
        auto *c = new HLConfigUdpDestinationPoint(&cfg);
        send->insertDestPoint(a, -1);
        send->insertDestPoint(b, -1);
        send->insertDestPoint(c, 0);
        // Appending a and b gives a, b; inserting c at 0 then gives c, a, b.
        QCOMPARE(send->destPoints(), (QList<HLConfigUdpDestinationPoint *>{c, a, b}));
        QCOMPARE(appended.size(), 3);
        QCOMPARE(appended.at(2).at(0).value<HLConfigUdpDestinationPoint *>(), c);
        // Inserting makes the list's owner the Qt parent, so the point is deleted with it at the
        // latest.
        QCOMPARE(c->parent(), send);
        QCOMPARE(moduleChanged.size(), 3);

        // A change deep inside reaches the module.
        moduleChanged.clear();
        // The change passes from the interface through its point and the send side to the module,
        // and must arrive there as one signal, not one per level.
        a->netIface()->setEnabled(true);
        QCOMPARE(moduleChanged.size(), 1);
        QVERIFY(udp->isModified());

        // A QPointer turns null when its object is destroyed, so it can tell a deletion that is
        // still pending from one that is done.
        QPointer<HLConfigUdpDestinationPoint> gone(a);
        // Index 1 of c, a, b is a.
        send->removeDestPoint(1);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.at(0).at(0).value<HLConfigUdpDestinationPoint *>(), a);
        QCOMPARE(send->destPoints(), (QList<HLConfigUdpDestinationPoint *>{c, b}));
        QVERIFY(gone);
        flushDeletes();
        QVERIFY(!gone);
        // A removed point no longer marks the module.
        moduleChanged.clear();

        // Groups: the same rules, and clearing announces once without a change of its own.
        auto *lp = new HLConfigUdpListenPoint(&cfg);
        // The listen point joins the module before it gets its groups, so that changes of the
        // groups can be followed up to the module.
        udp->recv()->insertListenPoint(lp, -1);
        QSignalSpy groupAppended(lp, &HLConfigUdpListenPoint::mcastGroupAppend);
        QSignalSpy cleared(lp, &HLConfigUdpListenPoint::mcastGroupListCleared);
        auto *g1 = new HLConfigUdpMcastGroup(&cfg);
        auto *g2 = new HLConfigUdpMcastGroup(&cfg);
        lp->insertMcastGroup(g1, -1);
        lp->insertMcastGroup(g2, 0);
        QCOMPARE(lp->mcastGroups(), (QList<HLConfigUdpMcastGroup *>{g2, g1}));
        QCOMPARE(groupAppended.size(), 2);
        moduleChanged.clear();
        g1->setIpAddr(QHostAddress("239.9.9.9"));
        QCOMPARE(moduleChanged.size(), 1);
        // Created after the address change above, so it sees only what clearing emits.
        QSignalSpy lpChanged(lp, &HLStoredObject::modified);
        QPointer<HLConfigUdpMcastGroup> g1Alive(g1);
        lp->clearMcastGroups();
        QCOMPARE(cleared.size(), 1);
        QVERIFY(lp->mcastGroups().isEmpty());
        QCOMPARE(lpChanged.size(), 0);
        flushDeletes();
        QVERIFY(!g1Alive);
    }

    // A reload (and a reset) deletes every old point exactly once and leaves exactly the document's points;
    // a reset keeps the enable flags.
    void reloadReplacesPoints()
    {
        HLConfig cfg;
        HLConfigRemoteUdp *udp = HLConfigRemoteUdp::fromRoot(&cfg);
        AcqError err;
        cfg.load(document(AxwTest::parseJson(fullModule)), err);
        DeathCount count;
        QList<QObject *> old;
        // The pointers are gathered before the reload, because afterwards the lists hold only the
        // new items.
        for (HLConfigUdpDestinationPoint *p : udp->send()->destPoints())
            old << p;
        for (HLConfigUdpListenPoint *p : udp->recv()->listenPoints()) {
            old << p;
            for (HLConfigUdpMcastGroup *g : p->mcastGroups())
                old << g;
        }
        for (QObject *o : old)
            count.watch(o);
        // Two destinations, two listen points and the two groups of port 45455; the point on port
        // 5000 has none.
        QCOMPARE(old.size(), 6);

        cfg.load(document(AxwTest::parseJson(R"({"Send": {"Enabled": true, "DestPoint": [{"Port": 1}]},
                                                 "Recv": {"ListenPoints": [{"Port": 2}, {"Port": 3}]}})")),
                 err);
        QVERIFY(err.isSuccess());
        flushDeletes();
        // One death for each watched object: fewer would mean that an old point or group outlived
        // the reload.
        QCOMPARE(count.deaths, 6);
        QCOMPARE(udp->send()->destPoints().size(), 1);
        QCOMPARE(udp->send()->destPoints().at(0)->port(), 1);
        QCOMPARE(udp->recv()->listenPoints().size(), 2);
        // The number of listen points is two before and after, so it is the port that proves the
        // replacement.
        QCOMPARE(udp->recv()->listenPoints().at(1)->port(), 3);

        DeathCount resetCount;
        for (HLConfigUdpListenPoint *p : udp->recv()->listenPoints())
            resetCount.watch(p);
        resetCount.watch(udp->send()->destPoints().at(0));
        udp->reset();
        flushDeletes();
        // Two listen points and one destination from the second document.
        QCOMPARE(resetCount.deaths, 3);
        QVERIFY(udp->send()->destPoints().isEmpty());
        QVERIFY(udp->recv()->listenPoints().isEmpty());
        // Send was enabled by the second document, and the reset leaves that flag alone while it
        // empties the lists.
        QVERIFY(udp->send()->isEnabled());
    }

    // Assignment copies what differs: equal destinations stay silent, listen points rebuild their groups.
    void assignment()
    {
        // Declared first and so destroyed last: the items below are constructed with a pointer to
        // it.
        HLConfig cfg;
        HLConfigUdpDestinationPoint a(&cfg);
        HLConfigUdpDestinationPoint b(a);
        QVERIFY(a == b);
        QSignalSpy bChanged(&b, &HLStoredObject::modified);
        b = a;
        QCOMPARE(bChanged.size(), 0);
        a.setPort(1000);
        a.setIpAddr(QHostAddress("239.1.1.1"));
        // Must follow setIpAddr(): with the multicast address in place the 9 goes to the multicast
        // TTL, which is what b is checked for later.
        a.setTtl(9);
        a.netIface()->setEnabled(true);
        a.netIface()->setIfaceName("eth7");
        QVERIFY(a != b);
        b = a;
        // Port, address, TTL and interface all differ, yet one assignment announces one change.
        QCOMPARE(bChanged.size(), 1);
        QVERIFY(a == b);
        QCOMPARE(b.mcastTtl(), 9);
        QCOMPARE(b.netIface()->ifaceName(), QStringLiteral("eth7"));

        // Groups compare address and interface.
        HLConfigUdpMcastGroup g1(&cfg);
        HLConfigUdpMcastGroup g2(g1);
        QVERIFY(g1 == g2);
        g2.netIface()->setEnabled(true);
        QVERIFY(g1 != g2);

        HLConfigUdpListenPoint src(&cfg);
        src.setPort(5000);
        src.insertMcastGroup(new HLConfigUdpMcastGroup(&cfg), -1);
        // The list takes over what is inserted and deletes it later, so it gets a heap copy and
        // not g2 itself, which lives on the stack.
        src.insertMcastGroup(new HLConfigUdpMcastGroup(g2, nullptr), -1);
        HLConfigUdpListenPoint dst(&cfg);
        dst.insertMcastGroup(new HLConfigUdpMcastGroup(&cfg), -1);
        QVERIFY(src != dst);
        QSignalSpy cleared(&dst, &HLConfigUdpListenPoint::mcastGroupListCleared);
        QSignalSpy appended(&dst, &HLConfigUdpListenPoint::mcastGroupAppend);
        dst = src;
        QCOMPARE(cleared.size(), 1);
        // The one old group goes in a single clear, then both groups of src are appended one by
        // one.
        QCOMPARE(appended.size(), 2);
        QVERIFY(!(src != dst));
        // This compares pointers: dst must hold copies, since a group shared by two owners would
        // be deleted twice.
        QVERIFY(dst.mcastGroups().at(1) != src.mcastGroups().at(1));
        QCOMPARE(dst.mcastGroups().at(1)->parent(), &dst);

        // Self-assignment changes nothing.
        QSignalSpy dstChanged(&dst, &HLStoredObject::modified);
        HLConfigUdpListenPoint &self = dst;
        dst = self;
        // Still the one clear from the assignment before. Clearing first here would destroy the
        // very groups to be copied, as source and target are the same object.
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(dstChanged.size(), 0);

        // A group differing at one position makes the points differ.
        dst.mcastGroups().at(0)->setIpAddr(QHostAddress("239.5.5.5"));
        // Port and number of groups are still equal, so only comparing the groups pair by pair
        // finds the difference.
        QVERIFY(src != dst);
        HLConfigUdpListenPoint copy(dst);
        QVERIFY(!(copy != dst));
    }
};

AXW_TEST_CLASS(TestRemoteUdpConfig)
#include "tst_remoteudpconfig.moc"

/*
 * Runs the MBX server, crate and module classes against a rig simulated by HwSim and checks both
 * the returned data and the library calls recorded on the way. Every test starts from a freshly
 * loaded rig, and data flow from the resolver to a server, from there to its crates and on to
 * their modules. One class covers listing and object identity, the next the translation of
 * settings into library calls, and the last acquisition by a real device object. Failures are
 * provoked by injecting a fault before the call under test, then looking at the error's code,
 * domain and text and at what the objects still hold.
 */
#include "acq/devices/acqdeviceinterface.h"
#include "acq/core/acqlog.h"
#include "acq/mbx/mbx310/acqmbx310.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxcrateconfig.h"
#include "acq/mbx/acqmbxcrateinfo.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "acq/mbx/acqmbxresolver.h"
#include "acq/mbx/acqmbxservice.h"
#include "acq/mbx/acqmbxserviceconfig.h"
#include "acq/mbx/acqmbxserviceinfo.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"
#include "tests/common/axwtest.h"
#include "platform/hwsim/hwsimrig.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <cmath>
#include <thread>

using namespace Acq;

namespace {

// The expected values in the tests come from this rig. Crate types 30, 10 and 31 are listed as
// MBX-CN16, MBX-C16 and MBX-CN2, the mcuVersion 261 (0x0105) reads as "1.5", and the phase of 30
// degrees on channel 3 returns as pi/6 in the sine check. Changing a serial, slot or signal here
// means changing those expectations too.
const char *const rigJson = R"({
  "servers": [
    { "address": "127.0.0.1", "port": 11111, "version": "2.1.0.4",
      "crates": [
        { "serial": "CRA", "type": 30, "interface": "usb",
          "firmware": "2.3.1", "fpga": "1.12", "bootloader": "1.4", "boardRev": "C",
          "modules": [
            { "slot": 2, "type": "MBX310", "serial": "310-A", "mcuVersion": 261,
              "calibration": { "offset": [3, -2, 5, -4], "gain": [1.0012, 0.9991, 1.0025, 0.998] },
              "channels": [
                { "channel": 0, "type": "sine", "amplitude": 5.0, "frequency": 100.0 },
                { "channel": 3, "type": "sine", "amplitude": 1.0, "frequency": 50.0, "phase": 30.0 },
                { "channel": 7, "type": "sine", "amplitude": 0.1, "frequency": 200.0 }
              ] } ] },
        { "serial": "CRB", "type": 10, "interface": "usb",
          "modules": [ { "slot": 1, "type": "MBX310", "serial": "310-B" } ] }
      ] },
    { "address": "10.0.0.5", "port": 11112, "version": "2.0.0.0",
      "crates": [
        { "serial": "CRR", "type": 31, "interface": "eth",
          "modules": [ { "slot": 1, "type": "MBX310", "serial": "310-R" } ] } ] }
  ]
})";

// Loading replaces the rig that was there, which lets a test call this again with its own JSON
// after init() has loaded the default one. The Fast clock is chosen on every load;
// lossEndsAWaitingReceive is the test that switches to RealTime.
void loadRig(const char *json = rigJson)
{
    QString error;
    QVERIFY2(HwSim::loadRigJson(QByteArray(json), &error), qPrintable(error));
    HwSim::setClock(HwSim::Clock::Fast);
}

// Relies on the resolver keeping the local server at the head of its list, ahead of servers that
// were added through references.
QSharedPointer<MBXService> localServer()
{
    return MBXResolver::instance()->servers().first();
}

// The refresh comes first so that changes just made through HwSim show up in the lookup. Its error
// is dropped here, so a caller sees a failure or an unlisted crate as a null or unchanged result
// and has to check the pointer. The unknown interface does not narrow the search: CRA is a USB
// crate and is still found.
QSharedPointer<MBXCrate> crateNamed(const QString &serial)
{
    AcqError err;
    localServer()->refreshCrates(err);
    return localServer()->crateBySerial(serial, DeviceInterfaces::unknown());
}

// Edits made through the returned pointer land in cfg itself, so a later cfg.clone() carries them.
MBXCrateSyncConfig *syncOf(MBXCrateConfig &cfg)
{
    return cfg.syncConfig();
}

// Gives an empty string when the call was not logged, so the caller's comparison fails in the
// normal way instead of last() being used on an empty list.
QString lastLine(const QString &call)
{
    const QStringList lines = HwSim::callLogLines(call);
    return lines.isEmpty() ? QString() : lines.last();
}

} // namespace

// Finding servers, crates and modules, and the objects staying the same.
class TestMBXResolver : public QObject
{
    Q_OBJECT
private slots:
    void init() { loadRig(); }

    void recursiveListKeepsObjects()
    {
        MBXServiceRef remote(QHostAddress(QStringLiteral("10.0.0.5")).toIPv4Address());
        remote.setPort(11112);
        remote.setCustomPortEnabled(true);
        MBXCrateRef crateRef(MBXCrateInfo(MBXCrateTypeInfo::cn2(), QStringLiteral("CRR")), DeviceInterfaces::ethernet(),
                             remote);
        MBXModuleRef modRef(MBX310Info(), crateRef, 1);
        // The custom port is enabled but no number is set, and the reference must still resolve to
        // the local server rather than add a third one.
        MBXServiceRef localCustom;
        localCustom.setCustomPortEnabled(true);
        const DeviceRefList refs{&modRef, &remote, &localCustom};

        const DeviceList first = MBXResolver::instance()->getDevList(refs, DevicesResolver::WholeTree);
        QStringList names;
        for (const QSharedPointer<Device> &d : first)
            names << d->nameWithLocation();
        // The servers come first, then each server's crates followed by their modules. The
        // positions matter below: 0 and 1 are the servers, 2 and 3 are CRA and CRB, 4 and 5 their
        // modules, 6 is CRR and 7 its module.
        QCOMPARE(names, (QStringList{QStringLiteral("mbxd"), QStringLiteral("mbxd"), QStringLiteral("MBX-CN16, CRA"),
                                     QStringLiteral("MBX-C16, CRB"), QStringLiteral("MBX310 (Slot 2)"),
                                     QStringLiteral("MBX310 (Slot 1)"), QStringLiteral("MBX-CN2, CRR"),
                                     QStringLiteral("MBX310 (Slot 1)")}));
        QCOMPARE(qobject_cast<MBXService *>(first.at(1).data())->serviceRef().effectivePort(), quint16(11112));
        QCOMPARE(first.at(1)->devInfo()->typeInfo()->typeName(), QStringLiteral("mbxd"));
        // Resolving opens a server only briefly.
        QCOMPARE(HwSim::openConnectionCount(), 0);

        const DeviceList second = MBXResolver::instance()->getDevList(refs, DevicesResolver::WholeTree);
        // The lists hold shared pointers, so equality means the same objects in the same order and
        // not merely equal names.
        QCOMPARE(second, first);
        QCOMPARE(MBXResolver::instance()->servers().size(), 2);
        // Entries 7 and 5 are both an MBX310 in slot 1. Only the crate tells them apart, so the
        // match has to follow the reference up to CRR.
        QCOMPARE(modRef.deviceMatch(first.at(7).data()), 1);
        QCOMPARE(modRef.deviceMatch(first.at(5).data()), 0);

        // Without references only the local server; a vanished crate drops its modules.
        QSharedPointer<MBXCrate> crb = qSharedPointerObjectCast<MBXCrate>(first.at(3));
        // The crb pointer keeps the crate object alive after it leaves the list, which makes it
        // possible to ask it for modules afterwards and find none.
        QVERIFY(HwSim::removeCrate(QStringLiteral("CRB")));
        const DeviceList third = MBXResolver::instance()->getDevList(DeviceRefList(), DevicesResolver::WholeTree);
        // Entries 1, 6 and 7 are gone because nothing refers to the remote server any more,
        // entries 3 and 5 because CRB was removed. The rest are still the first objects.
        QCOMPARE(third, (DeviceList{first.at(0), first.at(2), first.at(4)}));
        QVERIFY(crb->getDevList(DeviceRefList(), 0).isEmpty());
        QCOMPARE(MBXResolver::instance()->getDevList(DeviceRefList(), 0), DeviceList{first.at(0)});
    }

    // A crate is the referenced one only when reached through the reference's server (the local default server
    // for a crate reference without one), whatever its serial number.
    void crateMatchesThroughItsServer()
    {
        MBXServiceRef remote(QHostAddress(QStringLiteral("10.0.0.5")).toIPv4Address());
        remote.setPort(11112);
        remote.setCustomPortEnabled(true);
        const DeviceList found = MBXResolver::instance()->getDevList({&remote}, DevicesResolver::WholeTree);
        // Returns a plain pointer into found, so it stays valid just as long as that list holds
        // the devices.
        const auto crate = [&found](const QString &serial) -> const Device * {
            for (const QSharedPointer<Device> &d : found) {
                if (qobject_cast<const MBXCrate *>(d.data()) && d->serial() == serial)
                    return d.data();
            }
            return nullptr;
        };
        QVERIFY(crate("CRA") && crate("CRR"));
        // The four references pair each crate with the right and the wrong server. Type and serial
        // number are correct in all of them, so the two expected NoMatch results can come only
        // from the server.
        const MBXCrateRef localCra(MBXCrateInfo(MBXCrateTypeInfo::cn16(), QStringLiteral("CRA")),
                                   DeviceInterfaces::unknown(), nullptr);
        const MBXCrateRef remoteCra(MBXCrateInfo(MBXCrateTypeInfo::cn16(), QStringLiteral("CRA")),
                                    DeviceInterfaces::unknown(), remote);
        const MBXCrateRef localCrr(MBXCrateInfo(MBXCrateTypeInfo::cn2(), QStringLiteral("CRR")),
                                   DeviceInterfaces::unknown(), nullptr);
        const MBXCrateRef remoteCrr(MBXCrateInfo(MBXCrateTypeInfo::cn2(), QStringLiteral("CRR")),
                                    DeviceInterfaces::unknown(), remote);
        QCOMPARE(localCra.deviceMatch(crate("CRA")), int(DeviceRef::Matches));
        QCOMPARE(remoteCra.deviceMatch(crate("CRA")), int(DeviceRef::NoMatch));
        QCOMPARE(remoteCrr.deviceMatch(crate("CRR")), int(DeviceRef::Matches));
        QCOMPARE(localCrr.deviceMatch(crate("CRR")), int(DeviceRef::NoMatch));
    }

    void crateStatesAndModuleChanges()
    {
        QSharedPointer<MBXCrate> cra = crateNamed(QStringLiteral("CRA"));
        QVERIFY(cra);
        // Holding mod for the whole test also keeps its address in use. The later check that the
        // new module differs from it could otherwise be fooled by a new object placed at the same
        // address.
        const QSharedPointer<MBXModule> mod = cra->module(2);
        QVERIFY(mod);
        const auto info = cra->devInfo().dynamicCast<const MBXCrateInfo>();
        QVERIFY(info);
        QCOMPARE(info->firmwareVer, QStringLiteral("2.3.1"));
        QCOMPARE(info->boardRev, QStringLiteral("C"));
        QCOMPARE(qSharedPointerCast<const MBXServiceInfo>(localServer()->devInfo())->verStr(),
                 QStringLiteral("2.1.0.4"));

        // A crate that is not ready is not listed and drops its modules; back ready, it is a new object.
        QVERIFY(HwSim::setCrateState(QStringLiteral("CRA"), 1));
        QVERIFY(!crateNamed(QStringLiteral("CRA")));
        // This asks the old crate object, which the test still holds although the server no longer
        // lists it.
        QVERIFY(!cra->module(2));
        QVERIFY(HwSim::setCrateState(QStringLiteral("CRA"), 2));
        cra = crateNamed(QStringLiteral("CRA"));
        QVERIFY(cra);
        const QSharedPointer<MBXModule> again = cra->module(2);
        QVERIFY(again && again != mod);

        // Same identifier keeps the object, another one (of no model here) empties the slot.
        QCOMPARE(crateNamed(QStringLiteral("CRA")), cra);
        QCOMPARE(cra->module(2), again);
        QVERIFY(HwSim::setModuleId(QStringLiteral("CRA"), 2, 0x0999));
        QVERIFY(!crateNamed(QStringLiteral("CRA"))->module(2));
    }

    void reportedCountsBeyondArrays()
    {
        // The crate claims 40 slots and the crate list call reports too large a count. Both
        // numbers come from outside, so they must not be used as they are to walk the arrays: the
        // module in slot 2 is still found and the server still has exactly two crates.
        QVERIFY(HwSim::setCrateSlotCount(QStringLiteral("CRA"), 40));
        HwSim::Fault f;
        f.call = QStringLiteral("MBX_GetCratesEx");
        f.kind = HwSim::FaultKind::OversizeCount;
        f.extra = 5;
        // nth selects which call of that name the fault strikes. Here it is the second one, while
        // absurdCrateCountFromServer strikes the first.
        f.nth = 2;
        HwSim::injectFault(f);
        QSharedPointer<MBXCrate> cra = crateNamed(QStringLiteral("CRA"));
        QVERIFY(cra);
        QVERIFY(cra->module(2));
        QCOMPARE(localServer()->crates().size(), 2);
    }

    void absurdCrateCountFromServer()
    {
        HwSim::Fault f;
        f.call = QStringLiteral("MBX_GetCratesEx");
        f.kind = HwSim::FaultKind::OversizeCount;
        // A count this large must neither make the refresh fail nor bring in entries that do not
        // exist; the two real crates and a success are expected.
        f.extra = 1000000000;
        f.nth = 1;
        HwSim::injectFault(f);
        AcqError err;
        QCOMPARE(localServer()->refreshCrates(err).size(), 2);
        QVERIFY(err.isSuccess());
    }

    void failedListKeepsPreviousCrates()
    {
        AcqError err;
        const QList<QSharedPointer<MBXCrate>> before = localServer()->refreshCrates(err);
        QVERIFY(err.isSuccess());
        HwSim::Fault f;
        f.call = QStringLiteral("MBX_GetCratesEx");
        f.code = -9;
        f.text = QStringLiteral("Список недоступен");
        HwSim::injectFault(f);
        // A failed refresh reports in two ways at once: the return value is the earlier list with
        // the same objects, and err holds the code and text of the failed call. A caller that
        // looks only at the list would not notice the failure.
        QCOMPARE(localServer()->refreshCrates(err), before);
        QCOMPARE(err.code(), -9);
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
        QCOMPARE(err.text(), QStringLiteral("Список недоступен"));
    }

    // A control connection lost while the crates are being described fails the refresh as a whole: the
    // crates and modules already listed stay the same objects, and the next refresh lists them again.
    void lostConnectionKeepsPreviousCrates_data()
    {
        // Each row breaks the connection at a different call made while crates and modules are
        // being described, so the refresh is interrupted at different depths.
        QTest::addColumn<QString>("call");
        QTest::newRow("descr") << QStringLiteral("MBX_GetCrateDescr");
        QTest::newRow("crate stat") << QStringLiteral("MBX_GetCrateStatistic");
        QTest::newRow("module stat") << QStringLiteral("MBX_GetModuleStatistic");
    }

    void lostConnectionKeepsPreviousCrates()
    {
        QFETCH(QString, call);
        QSharedPointer<MBXService> svc = localServer();
        AcqError err;
        const QList<QSharedPointer<MBXCrate>> before = svc->refreshCrates(err);
        QVERIFY(err.isSuccess());
        const QSharedPointer<MBXCrate> cra = svc->crateBySerial(QStringLiteral("CRA"), DeviceInterfaces::unknown());
        QVERIFY(cra);
        const QSharedPointer<MBXModule> mod = cra->module(2);
        QVERIFY(mod);
        HwSim::Fault f;
        f.call = call;
        f.kind = HwSim::FaultKind::ConnectionLost;
        // The first refresh has already succeeded, so the fault strikes the first such call of the
        // second refresh, when there are listed objects to preserve.
        f.nth = 1;
        HwSim::injectFault(f);
        QCOMPARE(svc->refreshCrates(err), before);
        QCOMPARE(err.code(), -10);
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
        // Both the returned list and the stored one are compared, so a partly rebuilt list left
        // inside the server object would be caught as well.
        QCOMPARE(svc->crates(), before);
        QCOMPARE(cra->module(2), mod);

        // A fresh error object makes the success check below speak for this refresh alone. The
        // fault was used up by the previous one, so the connection works again here.
        err = AcqError();
        QCOMPARE(svc->refreshCrates(err), before);
        QVERIFY(err.isSuccess());
        QCOMPARE(cra->module(2), mod);
    }

    void crateOpenFailureCarriesText()
    {
        QSharedPointer<MBXCrate> cra = crateNamed(QStringLiteral("CRA"));
        HwSim::Fault f;
        f.call = QStringLiteral("MBX_OpenCrate");
        f.code = -77;
        f.text = QStringLiteral("Крейт занят");
        HwSim::injectFault(f);
        AcqError err;
        cra->open(err);
        QCOMPARE(err.code(), -77);
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
        QCOMPARE(err.text(), QStringLiteral("Крейт занят"));
        // A failed open leaves the crate closed and usable. The fault hits one call, so the second
        // open of the same object goes through without any clean-up in between.
        QVERIFY(!cra->isOpened());
        err = AcqError();
        cra->open(err);
        QVERIFY(err.isSuccess());
        cra->close();
    }

    void lostAndOfflineServers()
    {
        QSharedPointer<MBXService> svc = localServer();
        AcqError err;
        // The server is opened explicitly so that there is a lasting control connection to drop.
        // The count returned by loseConnections() proves that one really existed; without that the
        // refresh would test nothing special.
        svc->open(err);
        QVERIFY(err.isSuccess());
        // A dropped control connection is opened again for the refresh.
        QVERIFY(HwSim::loseConnections(QStringLiteral("127.0.0.1:11111")) > 0);
        QCOMPARE(svc->refreshCrates(err).size(), 2);
        QVERIFY(err.isSuccess());
        svc->close();

        // An unreachable server still gives itself and the crates it had.
        const DeviceList before = MBXResolver::instance()->getDevList(DeviceRefList(), DevicesResolver::WholeTree);
        QVERIFY(HwSim::setServerOnline(QStringLiteral("127.0.0.1:11111"), false));
        // The listing has no error argument, so an offline server shows up only in a direct
        // refreshCrates() call, as done next.
        QCOMPARE(MBXResolver::instance()->getDevList(DeviceRefList(), DevicesResolver::WholeTree), before);
        svc->refreshCrates(err);
        QVERIFY(!err.isSuccess());
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
    }

    void oldServerListsCratesOverTheirOwnConnection()
    {
        loadRig(R"({ "servers": [ { "version": "1.5.0.0", "crates": [
            { "serial": "OLD1", "type": 31, "interface": "usb",
              "modules": [ { "slot": 2, "type": "MBX310", "serial": "310-O" } ] } ] } ] })");
        QSharedPointer<MBXCrate> old = crateNamed(QStringLiteral("OLD1"));
        QVERIFY(old);
        QCOMPARE(old->typeName(), QStringLiteral("MBX-CN2"));
        QVERIFY(old->module(2));
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX_GetCratesEx")), 0);
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX_GetCrateModules")), 1);
        QCOMPARE(HwSim::openConnectionCount(), 0);
    }
};
AXW_TEST_CLASS(TestMBXResolver)

// Server and crate settings as they reach the library.
class TestMBXCrateSync : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        loadRig();
        // The log is cleared after the rig is loaded. Tests that open a crate first clear it
        // again, because crateNamed() and open() make library calls of their own.
        HwSim::clearCallLog();
    }

    void serverBufferSizes()
    {
        QSharedPointer<MBXService> svc = localServer();
        AcqError err;
        svc->open(err);
        QVERIFY(err.isSuccess());
        MBXServiceConfig cfg;
        // configure() takes a shared pointer to a constant configuration. Handing over a clone
        // lets the test go on editing its local cfg without touching what the server received.
        svc->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY(err.isSuccess());
        // The buffer settings are still disabled, so nothing may reach the server; -1 is what
        // HwSim reports for the parameter then.
        QCOMPARE(HwSim::serverParameter(QStringLiteral("127.0.0.1:11111"), MBX_PARAM_MODULE_RECV_BUF), -1);
        cfg.moduleBufConfig()->setEnabled(true);
        cfg.moduleBufConfig()->setRecvBufSize(2000000);
        svc->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::serverParameter(QStringLiteral("127.0.0.1:11111"), MBX_PARAM_MODULE_RECV_BUF), 2000000);
        // The test sets just the receive size. Once the settings are enabled the send size goes
        // out too, with the value the configuration had from the start.
        QCOMPARE(HwSim::serverParameter(QStringLiteral("127.0.0.1:11111"), MBX_PARAM_MODULE_SEND_BUF), 524288);
        // This also fixes the order of the parameter calls: the first one logged has to carry
        // id=513.
        QCOMPARE(
            HwSim::callLogLines(QStringLiteral("MBX_SetServerParameter")).first().contains(QStringLiteral("id=513")),
            true);
        // A crate configuration given to a server must be refused with an error instead of being
        // read as if it were a server configuration.
        MBXCrateConfig wrong;
        svc->configure(QSharedPointer<const DeviceConfig>(wrong.clone()), err);
        QCOMPARE(err.code(), -8);
        svc->close();
    }

    void configAndMarksReachLibrary()
    {
        QSharedPointer<MBXCrate> cra = crateNamed(QStringLiteral("CRA"));
        AcqError err;
        cra->open(err);
        QVERIFY(err.isSuccess());
        HwSim::clearCallLog();

        MBXCrateConfig cfg;
        MBXCrateSyncConfig *s = syncOf(cfg);
        s->setDoutsEnabled(true);
        s->setDoutMode(0, MBXCrateSyncConfig::DigOutDigin1);
        s->setDoutMode(1, MBXCrateSyncConfig::DigOutSecMarks);
        s->setStartMarkMode(MBXCrateSyncConfig::StartMarkDigin2Fall);
        s->setSecondMarkMode(MBXCrateSyncConfig::SecondMarkDigin1Rise);

        // Disabled settings send nothing, but the marks still follow the modes.
        cra->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX_Config")), 0);
        // Input edges are armed by startSlave(), while marks the crate generates itself wait for
        // startMaster(). With both modes set to edges, the log must show the edge codes after the
        // two calls.
        cra->startSlave(err);
        cra->startMaster(err);
        QVERIFY(err.isSuccess());
        // The line is split at spaces and the third field is compared as a whole, which is
        // stricter than contains(): "source=1" would also be found inside a longer number.
        QCOMPARE(lastLine(QStringLiteral("MBX_StartSecondMark")).section(QLatin1Char(' '), 2, 2),
                 QStringLiteral("source=1"));
        QCOMPARE(lastLine(QStringLiteral("MBX_MakeStartMark")).section(QLatin1Char(' '), 2, 2),
                 QStringLiteral("source=4"));
        // Reads the state kept by the simulated crate, so the source is confirmed by the effect of
        // the call and not just by its logged arguments.
        QCOMPARE(HwSim::crateSyncState(QStringLiteral("CRA")).armedStartSource, 4);

        HwSim::clearCallLog();
        s->setEnabled(true);
        cra->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY(err.isSuccess());
        QStringList calls;
        for (const HwSim::CallRecord &r : HwSim::callLog())
            calls << r.call + QLatin1Char(' ') + r.args;
        // The whole log is compared because the order counts: both marks are switched off before
        // the new record is written. The last three numbers are output 1 (4, digital input 1),
        // output 2 (7, second marks) and the outputs being enabled (1). MBX_StopSecondMark has no
        // arguments, so its entry ends with the joining space.
        QCOMPARE(calls,
                 (QStringList{QStringLiteral("MBX_MakeStartMark source=0"), QStringLiteral("MBX_StopSecondMark "),
                              QStringLiteral("MBX_Config [0,0,0,0,4,7,1]")}));

        HwSim::clearCallLog();
        s->setStartMarkMode(MBXCrateSyncConfig::StartMarkOnStart);
        s->setSecondMarkMode(MBXCrateSyncConfig::SecondMarkPeriodicTmr);
        cra->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        cra->startSlave(err);
        // The periodic timer is started by the master step, so after startSlave() alone there must
        // be no MBX_StartSecondMark. Exactly one is expected once startMaster() has run.
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX_StartSecondMark")), 0);
        cra->startMaster(err);
        cra->makeManualStartMark(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::callLogLines(QStringLiteral("MBX_StartSecondMark")).size(), 1);
        QVERIFY(lastLine(QStringLiteral("MBX_StartSecondMark")).contains(QStringLiteral("source=5")));
        QCOMPARE(HwSim::callLogLines(QStringLiteral("MBX_MakeStartMark")).size(), 2);
        QVERIFY(lastLine(QStringLiteral("MBX_MakeStartMark")).contains(QStringLiteral("source=5")));
        cra->close();
    }

    // Every output mode and every input-edge mark mode reaches the library as its own code.
    void modesTranslateToLibraryCodes_data()
    {
        // The modes travel as int, a type QTest columns can hold without any registration, and are
        // cast back to their enums in the test.
        QTest::addColumn<int>("out1");
        QTest::addColumn<int>("out2");
        QTest::addColumn<bool>("outsEnabled");
        QTest::addColumn<int>("startMode");
        QTest::addColumn<int>("secondMode");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("startSource");
        QTest::addColumn<QString>("secondSource");
        // The output codes are sent even with the outputs disabled: constant 0 and 1 give 0 and 1,
        // and only the last number, 0, says that they are off.
        QTest::newRow("const0 const1, outputs off")
            << int(MBXCrateSyncConfig::DigOutConst0) << int(MBXCrateSyncConfig::DigOutConst1) << false
            << int(MBXCrateSyncConfig::StartMarkDigin1Rise) << int(MBXCrateSyncConfig::SecondMarkDigin1Fall)
            << "[0,0,0,0,0,1,0]"
            << "source=1"
            << "source=2";
        QTest::newRow("digin2 startmarks")
            << int(MBXCrateSyncConfig::DigOutDigin2) << int(MBXCrateSyncConfig::DigOutStartMarks) << true
            << int(MBXCrateSyncConfig::StartMarkDigin1Fall) << int(MBXCrateSyncConfig::SecondMarkDigin2Rise)
            << "[0,0,0,0,5,6,1]"
            << "source=2"
            << "source=3";
        QTest::newRow("secmarks digin1") << int(MBXCrateSyncConfig::DigOutSecMarks)
                                         << int(MBXCrateSyncConfig::DigOutDigin1) << true
                                         << int(MBXCrateSyncConfig::StartMarkDigin2Rise)
                                         << int(MBXCrateSyncConfig::SecondMarkDigin2Fall) << "[0,0,0,0,7,4,1]"
                                         << "source=3"
                                         << "source=4";
    }
    void modesTranslateToLibraryCodes()
    {
        QFETCH(int, out1);
        QFETCH(int, out2);
        QFETCH(bool, outsEnabled);
        QFETCH(int, startMode);
        QFETCH(int, secondMode);
        QFETCH(QString, record);
        QFETCH(QString, startSource);
        QFETCH(QString, secondSource);
        // Later entries overwrite earlier ones, so the result is the last matching call's
        // arguments, or an empty string if there was none. Unlike lastLine() it gives the bare
        // arguments, ready to compare in full.
        const auto lastArgs = [](const QString &call) {
            QString args;
            for (const HwSim::CallRecord &r : HwSim::callLog()) {
                if (r.call == call)
                    args = r.args;
            }
            return args;
        };
        QSharedPointer<MBXCrate> cra = crateNamed(QStringLiteral("CRA"));
        AcqError err;
        cra->open(err);
        MBXCrateConfig cfg;
        MBXCrateSyncConfig *s = syncOf(cfg);
        // Without this configure() would send no MBX_Config at all, as configAndMarksReachLibrary
        // shows, and there would be no record to compare.
        s->setEnabled(true);
        s->setDoutsEnabled(outsEnabled);
        s->setDoutMode(0, MBXCrateSyncConfig::DigOutMode(out1));
        s->setDoutMode(1, MBXCrateSyncConfig::DigOutMode(out2));
        s->setStartMarkMode(MBXCrateSyncConfig::StartMarkMode(startMode));
        s->setSecondMarkMode(MBXCrateSyncConfig::SecondMarkMode(secondMode));
        cra->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY(err.isSuccess());
        QCOMPARE(lastArgs(QStringLiteral("MBX_Config")), record);
        // configure() may log an MBX_MakeStartMark with source 0 to switch the mark off. Clearing
        // the log ensures that the sources below come from startSlave().
        HwSim::clearCallLog();
        cra->startSlave(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(lastArgs(QStringLiteral("MBX_StartSecondMark")), secondSource);
        QCOMPARE(lastArgs(QStringLiteral("MBX_MakeStartMark")), startSource);
        cra->close();
    }

    void crateWithoutMarksGetsNoConfig()
    {
        QSharedPointer<MBXCrate> crb = crateNamed(QStringLiteral("CRB"));
        AcqError err;
        crb->open(err);
        HwSim::clearCallLog();
        MBXCrateConfig cfg;
        // The settings are enabled, yet this crate type must get no call and no error either: for
        // it the synchronisation settings are simply passed over.
        syncOf(cfg)->setEnabled(true);
        crb->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY(err.isSuccess());
        QVERIFY(HwSim::callLog().isEmpty());
        crb->close();
    }
};
AXW_TEST_CLASS(TestMBXCrateSync)

// An MBX310 acquiring simulated signals end to end.
class TestMBX310Acquisition : public QObject
{
    Q_OBJECT

    QSharedPointer<MBXCrate> m_crate;
    // The module belongs to m_crate. init() opens the crate before the module and cleanup() closes
    // them the other way round.
    QSharedPointer<MBX310> m_mod;

    // The synchronisation settings stay disabled here, so no output record is sent. The modes
    // still decide which marks startSlave() and startMaster() produce, which is all these tests
    // need.
    void configureCrate(MBXCrateSyncConfig::StartMarkMode start, MBXCrateSyncConfig::SecondMarkMode second)
    {
        MBXCrateConfig cfg;
        syncOf(cfg)->setStartMarkMode(start);
        syncOf(cfg)->setSecondMarkMode(second);
        AcqError err;
        m_crate->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY(err.isSuccess());
    }

    // Channels 7, 0 and 3 at 30 kHz ADC frequency.
    void configureModule(bool waitStart)
    {
        MBX310Config cfg;
        MBX310AdcConfig *adc = cfg.mbx310AdcConfig();
        // The channels are enabled out of order on purpose. The data still come in ascending
        // order, so word 0 of a frame is channel 0, word 1 is channel 3 and word 2 is channel 7.
        for (int ch : {7, 0, 3})
            adc->adcSetChEnabled(ch, true);
        adc->adcSetChRangeNum(0, 0);
        adc->adcSetChRangeNum(3, 1);
        adc->adcSetChRangeNum(7, 3);
        adc->adcSetFreq(30000);
        cfg.mbxSyncMarksRecvConfig()->setMarkRecvEnabled(&MBXSyncMarkTypes::start(), true);
        cfg.mbxSyncMarksRecvConfig()->setMarkRecvEnabled(&MBXSyncMarkTypes::second(), true);
        cfg.mbxSyncMarksRecvConfig()->setStartMarkWaitEnabled(waitStart);
        // Called after the last change and before the clone, so that it works on the complete
        // settings.
        cfg.update();
        AcqError err;
        m_mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

    // Reads words words; START and SECOND counters of every word go to the two lists when given.
    QVector<double> read(int words, QVector<quint16> *starts = nullptr, QVector<quint16> *seconds = nullptr,
                         AcqError *errOut = nullptr)
    {
        QVector<double> all;
        QVector<double> buf(3000);
        int tries = 0;
        // The limit on tries ends the loop if receives keep succeeding without data. The result
        // may then be shorter than asked for, so callers compare its size.
        while (all.size() < words && tries++ < 1000) {
            int received = 0;
            AcqError err;
            // The request never exceeds what is still missing: 36000 words take twelve full
            // buffers of 3000, and the result cannot overshoot.
            m_mod->adcGetData(buf.data(), qMin(buf.size(), words - all.size()), 0, 200, &received, err);
            // An error ends the reading and keeps the words collected so far. A caller that passes
            // no errOut notices it only by the short result.
            if (!err.isSuccess()) {
                if (errOut)
                    *errOut = err;
                break;
            }
            all += QVector<double>(buf.constBegin(), buf.constBegin() + received);
            // The counters are taken after every block and appended, so that entry n of the list
            // belongs to word n of the returned data.
            if (starts)
                *starts += m_mod->frameReceiver()->takeMarks(&MBXSyncMarkTypes::start());
            if (seconds)
                *seconds += m_mod->frameReceiver()->takeMarks(&MBXSyncMarkTypes::second());
        }
        return all;
    }

private slots:
    void init()
    {
        loadRig();
        m_crate = crateNamed(QStringLiteral("CRA"));
        QVERIFY(m_crate);
        m_mod = qSharedPointerObjectCast<MBX310>(m_crate->module(2));
        QVERIFY(m_mod);
        AcqError err;
        m_crate->open(err);
        m_mod->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }
    // This also runs after a test that stopped at a failed check, possibly with the acquisition
    // still going or with the members not yet set. Hence the null checks and the order: stop,
    // close the module, close the crate, then release both objects.
    void cleanup()
    {
        if (m_mod && m_mod->adcIsRunning()) {
            AcqError err;
            m_mod->adcStop(err);
        }
        if (m_mod)
            m_mod->close();
        if (m_crate)
            m_crate->close();
        m_mod.reset();
        m_crate.reset();
    }

    void openReadsModuleInfo()
    {
        const auto info = m_mod->devInfo().dynamicCast<const MBX310Info>();
        QVERIFY(info);
        QCOMPARE(info->serial(), QStringLiteral("310-A"));
        // 261 is 0x0105: the high byte gives 1 and the low byte 5.
        QCOMPARE(info->mcuVerStr(), QStringLiteral("1.5"));
        QCOMPARE(m_mod->location(), QStringLiteral("Slot 2"));
    }

    void sinesInVoltsInChannelOrder()
    {
        configureCrate(MBXCrateSyncConfig::StartMarkOnStart, MBXCrateSyncConfig::SecondMarkPeriodicTmr);
        configureModule(false);
        // The ADC converts the enabled channels in turn, so 30000 conversions per second over
        // three channels leave 10000 for each.
        QCOMPARE(m_mod->config()->adcConfig()->adcChFreq(), 10000.0);
        QVERIFY(HwSim::callLogLines(QStringLiteral("MBX310_SetADC")).last().contains(QStringLiteral("conv=2")));

        AcqError err;
        // The module is started before the crate, so its stream is already running when
        // startMaster() makes the START mark and the counter in the data can show it.
        m_mod->adcStart(err);
        m_crate->startSlave(err);
        m_crate->startMaster(err);
        QVERIFY(err.isSuccess());
        QVector<quint16> starts, seconds;
        // 12000 samples per channel are 36000 words, or 1.2 seconds at 30000 words per second.
        // That is long enough to contain the first SECOND mark and too short for another.
        const QVector<double> v = read(3 * 12000, &starts, &seconds);
        QCOMPARE(v.size(), 3 * 12000);

        // Per channel (0, 3, 7 in that order): amplitude, and a sine's recurrence within the range's resolution.
        const double amp[] = {5.0, 1.0, 0.1};
        const double freq[] = {100.0, 50.0, 200.0};
        const double lsb[] = {10.0 / 8000, 2.5 / 8000, 0.156 / 8000};
        for (int c = 0; c < 3; ++c) {
            // For a sampled sine, the two neighbours of a sample add up to 2*cos(w) times that
            // sample, whatever its amplitude and phase, with w the phase step per sample. For 100
            // Hz at 10 kHz the factor is about 1.99605. A lost, repeated or swapped word breaks
            // this relation.
            const double k = 2 * std::cos(2 * M_PI * freq[c] / 10000.0);
            double maxV = -1e9, minV = 1e9, worst = 0;
            // The loop leaves out the first and last sample because each step needs both
            // neighbours.
            for (int i = 1; i + 1 < 12000; ++i) {
                const double prev = v[3 * (i - 1) + c], cur = v[3 * i + c], next = v[3 * (i + 1) + c];
                maxV = qMax(maxV, cur);
                minV = qMin(minV, cur);
                worst = qMax(worst, std::abs(prev + next - k * cur));
            }
            // If every sample is off by up to half a step, the neighbours add 0.5 each and the
            // middle one, multiplied by almost 2, adds 1. That makes 2 steps, so the limit of 2.5
            // leaves a small margin.
            QVERIFY2(worst <= 2.5 * lsb[c], qPrintable(QStringLiteral("channel %1: %2").arg(c).arg(worst)));
            QVERIFY(std::abs(maxV - amp[c]) < 0.01 * amp[c] + lsb[c]);
            QVERIFY(std::abs(minV + amp[c]) < 0.01 * amp[c] + lsb[c]);
        }
        // Each value is the calibrated input at its conversion time within the range's resolution.
        const double phase[] = {0.0, M_PI / 6, 0.0};
        for (int i = 0; i < v.size(); ++i) {
            const int c = i % 3;
            // The time comes from the word number, not the frame number, because the channels are
            // converted one after another. Word 4 is the second sample of channel 3:
            // sin(2*pi*50*4/30000 + pi/6), about 0.536 V. The rig's offsets and gains do not
            // appear here, so the module must have corrected for them.
            const double expected = amp[c] * std::sin(2 * M_PI * freq[c] * i / 30000.0 + phase[c]);
            QVERIFY2(std::abs(v[i] - expected) <= lsb[c],
                     qPrintable(QStringLiteral("word %1: %2 instead of %3").arg(i).arg(v[i]).arg(expected)));
        }

        // One START mark at the start, SECOND marks once a second: 30000 words per second.
        QCOMPARE(starts.size(), v.size());
        QCOMPARE(starts.last(), quint16(1));
        const int firstSecond = seconds.indexOf(1);
        // Three words, one frame, are allowed either way. If no mark came, indexOf() gives -1,
        // which is far outside the limit and fails as it should.
        QVERIFY2(qAbs(firstSecond - 30000) <= 3, qPrintable(QString::number(firstSecond)));
        QCOMPARE(seconds.last(), quint16(1));
    }

    void waitForStartMark()
    {
        // With a manual START mark and no SECOND marks, starting the crate produces nothing by
        // itself, so the module is left waiting.
        configureCrate(MBXCrateSyncConfig::StartMarkManual, MBXCrateSyncConfig::SecondMarkOff);
        configureModule(true);
        AcqError err;
        m_mod->adcStart(err);
        m_crate->startSlave(err);
        m_crate->startMaster(err);
        QVERIFY(err.isSuccess());
        QVector<double> buf(3000);
        int received = -1;
        // Waiting for the mark is not an error: each receive succeeds with zero words. Starting
        // received at -1 shows that the call really wrote the zero.
        for (int i = 0; i < 3; ++i) {
            m_mod->adcGetData(buf.data(), buf.size(), 0, 50, &received, err);
            QVERIFY(err.isSuccess());
            QCOMPARE(received, 0);
        }
        // At 30 kHz this is about 37.04 word periods, which is not a whole number of three-word
        // frames, so the mark need not fall on the first word of a frame.
        HwSim::advanceNs(1234567);
        m_crate->makeManualStartMark(err);
        QVector<quint16> starts;
        const QVector<double> v = read(3000, &starts);
        QVERIFY(err.isSuccess());
        QCOMPARE(v.size(), 3000);
        const int pos = m_mod->frameReceiver()->startMarkPos();
        // Data are handed out in whole frames starting with the one that contains the mark, so up
        // to two words may precede it. Their counters are still 0, and the first 1 stands exactly
        // at startMarkPos().
        QVERIFY(pos >= 0 && pos < 3);
        QCOMPARE(starts.indexOf(1), pos);
        QCOMPARE(starts.mid(0, pos), QVector<quint16>(pos, 0));
    }

    void failuresCarryLibraryTexts()
    {
        AcqError err;
        m_mod->close();
        // This fault has no text of its own, so the expected message has to come from the
        // library's text for code -6. The receive fault further down brings its text along
        // instead.
        HwSim::setErrorText(-6, QStringLiteral("Модуль не найден"));
        HwSim::Fault f;
        f.call = QStringLiteral("MBX310_Open");
        f.code = -6;
        HwSim::injectFault(f);
        m_mod->open(err);
        QCOMPARE(err.code(), -6);
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
        QCOMPARE(err.text(), QStringLiteral("Модуль не найден"));
        QVERIFY(!m_mod->isOpened());

        err = AcqError();
        m_mod->open(err);
        QVERIFY(err.isSuccess());
        configureModule(false);
        m_mod->adcStart(err);
        QVERIFY(err.isSuccess());

        QStringList logged;
        // The connection is kept so that it can be cut before the log is examined; the lambda
        // writes to the local list and must not outlive it.
        const QMetaObject::Connection c =
            connect(Log::instance(), &Log::message, this, [&](QSharedPointer<LogMessage> m) { logged << m->text(); });
        f.call = QStringLiteral("MBX310_Recv");
        f.code = -7;
        f.text = QStringLiteral("Тайм-аут");
        HwSim::injectFault(f);
        QVector<double> buf(300);
        int received = -1;
        m_mod->adcGetData(buf.data(), buf.size(), 0, 100, &received, err);
        QCOMPARE(err.code(), -7);
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
        QCOMPARE(err.text(), QStringLiteral("Тайм-аут"));
        // On failure the count is left as it was, so a caller must look at the error before using
        // received.
        QCOMPARE(received, -1);

        err = AcqError();
        f.call = QStringLiteral("MBX310_ProcessData");
        f.code = -22;
        // The text of the previous fault is cleared because f is used again. The message for -22
        // is then the library's own.
        f.text = QString();
        HwSim::injectFault(f);
        m_mod->adcGetData(buf.data(), buf.size(), 0, 100, &received, err);
        disconnect(c);
        QCOMPARE(err.code(), -22);
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
        QCOMPARE(err.text(), QStringLiteral("Нарушен порядок отсчётов в данных"));
        QCOMPARE(received, -1);
        // Two failed calls must give exactly two log messages. Only their endings are compared, so
        // whatever precedes the text is free to vary.
        QCOMPARE(logged.size(), 2);
        QVERIFY(logged.at(0).endsWith(QStringLiteral("Data receive error")));
        QVERIFY(logged.at(1).endsWith(QStringLiteral("Process data error")));
    }

    void connectionLostThenReopen()
    {
        configureModule(false);
        AcqError err;
        m_mod->adcStart(err);
        // Proves that the stream works before the connection is cut, so the error that follows can
        // be put down to the loss.
        QCOMPARE(read(3000).size(), 3000);
        QVERIFY(HwSim::loseConnections(QStringLiteral("CRA/2")) > 0);
        read(3000, nullptr, nullptr, &err);
        QCOMPARE(err.code(), int(MBX_ERR_CONN_LOST));
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
        QCOMPARE(err.text(), QStringLiteral("Соединение с сервером потеряно"));
        err = AcqError();
        // The result of stopping is deliberately not checked, since the connection is already
        // gone. The error is reset before the reopening, whose success does count.
        m_mod->adcStop(err);
        m_mod->close();

        err = AcqError();
        m_mod->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The settings are applied again after reopening and before the start, just as after the
        // first open.
        configureModule(false);
        m_mod->adcStart(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(read(3000).size(), 3000);
    }

    // In real time a receive waiting for its words ends with the error once the connection goes.
    void lossEndsAWaitingReceive()
    {
        HwSim::setClock(HwSim::Clock::RealTime);
        MBX310Config cfg;
        // One channel at 10 Hz would need 500 seconds for the 5000 words requested below, so the
        // receive cannot finish by itself within the test.
        cfg.mbx310AdcConfig()->adcSetChEnabled(0, true);
        cfg.mbx310AdcConfig()->adcSetFreq(10); // the receive below would wait for minutes
        cfg.update();
        AcqError err;
        m_mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        m_mod->adcStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        AcqError recvErr;
        int received = -1;
        // The thread works on locals of this function by reference. join() comes before they are
        // read, so recvErr and received are final and not shared any more by then.
        std::thread receiver([&] {
            QVector<double> buf(5000);
            m_mod->adcGetData(buf.data(), buf.size(), 0, 600000, &received, recvErr);
        });
        // The connection may be cut only once the receive is really waiting. Cutting it earlier
        // would test a receive that starts on a dead connection, which is a different case.
        QTRY_COMPARE_WITH_TIMEOUT(HwSim::waitingReceives(), 1, 30000);
        QVERIFY(HwSim::loseConnections(QStringLiteral("CRA/2")) > 0);
        receiver.join();
        QCOMPARE(recvErr.code(), int(MBX_ERR_CONN_LOST));
        QCOMPARE(recvErr.domain(), QStringLiteral("mbx"));
        QCOMPARE(received, -1);
    }

    void settingsReachLibrary()
    {
        MBX310Config cfg;
        MBX310AdcConfig *adc = cfg.mbx310AdcConfig();
        for (int ch : {31, 0, 5})
            adc->adcSetChEnabled(ch, true);
        adc->adcSetChMode(0, DevAdcStdSeq32Config::AdcChModeDiff);
        adc->adcSetChMode(31, DevAdcStdSeq32Config::AdcChModeZero);
        adc->adcSetChRangeNum(0, 3);
        adc->adcSetChRangeNum(31, 1);
        adc->setStartMode(MBX310AdcConfig::SyncExtFall);
        adc->setConvMode(MBX310AdcConfig::SyncExtRise);
        cfg.update();
        HwSim::clearCallLog();
        AcqError err;
        m_mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QStringList made;
        for (const HwSim::CallRecord &r : HwSim::callLog()) {
            if (r.call == QLatin1String("MBX310_CreateLChannel"))
                made << r.args;
        }
        // The calls come in channel order although the channels were enabled as 31, 0, 5.
        // Differential gives mode 0 and the zero measurement mode 2; channel 5 was left alone and
        // shows the defaults, mode 1 and range 0.
        QCOMPARE(made,
                 (QStringList{QStringLiteral("channel=0 mode=0 range=3"), QStringLiteral("channel=5 mode=1 range=0"),
                              QStringLiteral("channel=31 mode=2 range=1")}));
        const QString setAdc = lastLine(QStringLiteral("MBX310_SetADC"));
        // SyncExtFall as start gives 2 and SyncExtRise as conversion gives 0, so both the field
        // and the edge are checked.
        QVERIFY2(setAdc.contains(QStringLiteral("start=2 conv=0 mode=0")), qPrintable(setAdc));
        const QString table = setAdc.section(QStringLiteral("lch=["), 1).section(QLatin1Char(']'), 0, 0);
        // Only the number of entries between the brackets is checked: one for each enabled
        // channel.
        QCOMPARE(table.split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts).size(), 3);
    }

    void wrongConfigurationType()
    {
        AcqError err;
        MBXCrateConfig other;
        HwSim::clearCallLog();
        m_mod->configure(QSharedPointer<const DeviceConfig>(other.clone()), err);
        QCOMPARE(err.code(), -8);
        // The refusal comes from the acquisition layer before any library call, so the domain is
        // "acq" and not "mbx", and the log stays empty.
        QCOMPARE(err.domain(), QStringLiteral("acq"));
        QVERIFY(HwSim::callLog().isEmpty());
    }
};
AXW_TEST_CLASS(TestMBX310Acquisition)

#include "tst_mbxsystem.moc"

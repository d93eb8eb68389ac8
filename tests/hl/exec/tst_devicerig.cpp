/*
 * Runs the simulated modules of one crate through receivers and device contexts and compares the
 * delivered blocks with what the simulator was told to produce. init() loads the rig and opens the
 * crate. Tests then drive a receiver directly, or put a configured device into a temporary root
 * with onScriptDevice() and in several cases run it with runBound(), which fills one recorder per
 * channel. A recorder's list ends with a null entry for the break at the stop, which the checking
 * loops leave out. Several tests take channels away after they were enabled, so that the enabled
 * flags and the available channels differ.
 */
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxcrateconfig.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "acq/mbx/acqmbxresolver.h"
#include "acq/mbx/acqmbxservice.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"
#include "acq/mbx/mbx310/acqmbx310.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "acq/mbx/mbx360/acqmbx360.h"
#include "acq/mbx/mbx360/acqmbx360config.h"
#include "acq/mbx/mbx360/acqmbx360typeinfo.h"
#include "acq/mbx/mbx420/acqmbx420.h"
#include "acq/mbx/mbx420/acqmbx420config.h"
#include "acq/mbx/mbx420/acqmbx420typeinfo.h"
#include "acq/mbx/mbx530/acqmbx530.h"
#include "acq/mbx/mbx530/acqmbx530config.h"
#include "acq/mbx/mbx530/acqmbx530typeinfo.h"
#include "acq/mbx/mbx610/acqmbx610.h"
#include "acq/mbx/mbx610/acqmbx610config.h"
#include "acq/mbx/mbx610/acqmbx610typeinfo.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceclass.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/exec/devices/hladcdatasource.h"
#include "hl/exec/devices/hldevreceiver.h"
#include "hl/exec/devices/hlexecdevicectx.h"
#include "hl/exec/devices/hloutgenerator.h"
#include "hl/exec/views/hlexecmode.h"
#include "platform/hwsim/hwsimdacrig.h"
#include "platform/hwsim/hwsimdigrig.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestjson.h"

#include <QSet>

#include <cmath>
#include <memory>

using namespace Acq;

namespace {

// Inputs 0 to 5 of the MBX610 modules, input n pulsing (n + 1) x 100 times a second.
const char *const mbx610Inputs = R"([
                { "channel": 0, "pulseHz": 100, "phase": 0.5 },
                { "channel": 1, "pulseHz": 200, "phase": 0.5 },
                { "channel": 2, "pulseHz": 300, "phase": 0.5 },
                { "channel": 3, "pulseHz": 400, "phase": 0.5 },
                { "channel": 4, "pulseHz": 500, "phase": 0.5 },
                { "channel": 5, "pulseHz": 600, "phase": 0.5 } ])";

// MBX610_INPUTS is a placeholder, not JSON: init() puts the input list in its place before
// loading. The slot numbers are those the tests pass to module(), and the serials must match those
// in the references. The mask 51 is 0x33, bits 0, 1, 4 and 5; with two inputs per position this
// means positions 0 and 2 are fitted and position 1 is empty.
const char *const rigJson = R"({
  "servers": [
    { "address": "127.0.0.1", "port": 11111, "version": "2.1.0.4",
      "crates": [
        { "serial": "CRA", "type": 30, "interface": "usb",
          "modules": [
            { "slot": 2, "type": "MBX310", "serial": "310-A",
              "channels": [
                { "channel": 0, "type": "const", "value": 1.0 },
                { "channel": 1, "type": "const", "value": -2.0 },
                { "channel": 2, "type": "sine", "amplitude": 3.0, "frequency": 10.0 }
              ] },
            { "slot": 4, "type": "MBX360", "serial": "360-B",
              "mezzanines": [ { "slot": 0, "name": "U10", "serial": "Z0", "values": [0.00001, 0] },
                              { "slot": 1, "name": "R100", "serial": "Z1", "values": [0.0001, 0] },
                              { "slot": 2, "name": "U10", "serial": "Z2", "values": [0.00001, 0] } ],
              "channels": [
                { "channel": 0, "type": "const", "value": 1.0 },
                { "channel": 1, "type": "const", "value": 2.0 },
                { "channel": 2, "type": "const", "value": 3.0 },
                { "channel": 3, "type": "const", "value": 33.0 },
                { "channel": 4, "type": "const", "value": 5.0 },
                { "channel": 5, "type": "const", "value": 6.0 }
              ] },
            { "slot": 6, "type": "MBX610", "serial": "610-C", "channels": MBX610_INPUTS },
            { "slot": 7, "type": "MBX610", "serial": "610-D", "mezzanineMask": 51, "channels": MBX610_INPUTS },
            { "slot": 8, "type": "MBX530", "serial": "530-E", "pattern": { "type": "random", "seed": 11 } },
            { "slot": 9, "type": "MBX420", "serial": "420-F" } ] } ] } ]
})";

// Modules of one model as configured devices.
template <class Config, class Type> class ModulePlugin final : public HLDevicePlugin
{
public:
    // The type name and type info come from Type, while new configurations come from Config, so
    // both parameters have to be of the same model.
    QString typeId() const override { return Type::defaultTypeInfo().typeName(); }
    const DeviceTypeInfo *typeInfo() const override { return &Type::defaultTypeInfo(); }
    const HLDeviceClass &deviceClass() const override { return HLDeviceStdClasses::extModule(); }
    // The tests hand over references and module objects themselves, so nothing has to be searched
    // for.
    DevicesResolver *devicesResolver() const override { return nullptr; }
    DeviceConfig *createDeviceConfig() const override { return new Config; }
    DeviceRef *loadRef(const QJsonObject &) const override { return nullptr; }
};
using Mbx310Plugin = ModulePlugin<MBX310Config, MBX310TypeInfo>;

// An MBX360 reference with the given mezzanine in slot 1 and MZ36U-10 in slots 0 and 2.
DeviceRef *mbx360Ref(const MBX360MezzanineTypeInfo &slot1)
{
    // Each mezzanine carries two channels, so slot 1 holds channels 2 and 3. With U10 there both
    // exist; with R100, which has one channel, channel 2 stays and channel 3 is gone. The serial
    // is that of the rig's module in slot 4.
    MBX360Info::Mezzanines mezz;
    mezz[0].type = &MBX360MezzanineTypeInfo::U10();
    mezz[1].type = &slot1;
    mezz[2].type = &MBX360MezzanineTypeInfo::U10();
    return new DeviceRef(MBX360Info(QStringLiteral("360-B"), 0, 0, mezz), DeviceInterfaces::usb(),
                         DeviceRefMethods::serialNumber());
}

// An MBX610 reference with MZ61FL/FH in positions 0 and 2 and, with position1, in position 1.
DeviceRef *mbx610Ref(const QString &serial, bool position1)
{
    MBX610TypeInfo::Positions positions;
    // Every position starts out empty, so the array holds no undefined pointers before the fitted
    // ones are set.
    positions.fill(nullptr);
    positions[0] = &MBX610MezzanineTypeInfo::FLFH();
    positions[1] = position1 ? &MBX610MezzanineTypeInfo::FLFH() : nullptr;
    positions[2] = &MBX610MezzanineTypeInfo::FLFH();
    return new DeviceRef(MBX610Info(positions, serial), DeviceInterfaces::usb(), DeviceRefMethods::serialNumber());
}

// The scheme's own binding of a device's channels, to the sources of one device context.
class DeviceCtxScheme final : public TstExecScheme
{
public:
    // Keeps a plain pointer, so the context has to outlive the scheme; runBound() declares the
    // context first for that reason to hold.
    explicit DeviceCtxScheme(const HLExecDeviceCtx *ctx)
        : m_ctx(ctx)
    {}
    // The creation context and the channel object are ignored here and in the overrides below:
    // there is one device, so each channel kind has a single possible source. A null source means
    // the context does not receive that kind.
    HLChannelsDataSource *adcSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *) override
    {
        return m_ctx->adcSource();
    }
    HLChannelsDataSource *dinSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *) override
    {
        return m_ctx->dinSource();
    }
    HLChannelsDataSource *cntrSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *) override
    {
        return m_ctx->cntrSource();
    }
    HLChannelsDataSource *syncMarksSource(const QSharedPointer<HLExecSchemeCreateCtx> &, const QObject *) override
    {
        return m_ctx->syncMarksSource();
    }

private:
    const HLExecDeviceCtx *m_ctx;
};

// Channels 0, 1 and 2 at 1000 Hz each.
void setChannels(MBX310Config &cfg)
{
    // The ADC frequency is shared by the enabled channels: 3000 Hz over three channels gives 1000
    // Hz each, with neighbouring channels 1/3000 s apart. The tests derive their figures from
    // this: a block of 25 samples per channel covers 25 ms and stems from 75 values of the module.
    MBX310AdcConfig *adc = cfg.mbx310AdcConfig();
    for (int ch = 0; ch < 3; ++ch) {
        adc->adcSetChEnabled(ch, true);
        adc->adcSetChRangeNum(ch, 0);
    }
    adc->adcSetFreq(3000);
    cfg.update();
}

// Records what a channel's consumers get; a null block for a segment break.
class Recorder final : public HLChannelDataConsumer
{
public:
    // Holding the shared pointer keeps the block alive, so the values can be checked after the
    // context that delivered them is gone.
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override { blocks << block; }
    void processSegmentBreak(const HLMapIndex &) override { blocks << HLChannelDataConstPtr(); }
    QList<HLChannelDataConstPtr> blocks;
};

// What a receiver emits, gathered on the test's thread.
struct ReceiverCapture
{
    QList<HLChannelDataList> adc;
    QList<HLChannelDataConstList> marks;
    QObject sink; // goes before the lists, with what is still queued for it

    explicit ReceiverCapture(HLDevReceiver &receiver)
    {
        // With sink as the context object the lambda runs on the thread that made the capture,
        // while that thread processes events. The lists therefore need no lock, but they grow only
        // when the test lets events through. The lambdas keep a pointer to this object, so it must
        // stay where it was built.
        QObject::connect(&receiver, &HLDevReceiver::adcMutableDataReceived, &sink,
                         [this](const HLChannelDataList &l) { adc << l; });
        QObject::connect(&receiver, &HLDevReceiver::syncMarksDataReceived, &sink,
                         [this](const HLChannelDataConstList &l) { marks << l; });
    }
};

} // namespace

// Devices of the simulated rig through the receiver and the device context.
class TestDeviceRig : public QObject
{
    Q_OBJECT

    QSharedPointer<MBXCrate> m_crate;
    // The MBX310 in slot 2, looked up anew by init(). Tests may leave it open, as cleanup() closes
    // it.
    QSharedPointer<MBX310> m_mod;

    void configureCrate(MBXCrateSyncConfig::StartMarkMode start)
    {
        MBXCrateConfig cfg;
        cfg.syncConfig()->setStartMarkMode(start);
        cfg.syncConfig()->setSecondMarkMode(MBXCrateSyncConfig::SecondMarkOff);
        AcqError err;
        // The shared pointer takes over a clone, because cfg itself is a local that ends with this
        // function.
        m_crate->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY(err.isSuccess());
    }
    // Opens the module under a crate with manual START marks: channels 0, 1 and 2 at 1000 Hz, the given mark kinds
    // received.
    void configureMarks(bool start, bool second, bool waitStart)
    {
        AcqError err;
        // The module is opened first, then the crate gets its mark mode, and the module's own
        // configuration goes in last.
        m_mod->open(err);
        configureCrate(MBXCrateSyncConfig::StartMarkManual);
        MBX310Config cfg;
        setChannels(cfg);
        cfg.mbxSyncMarksRecvConfig()->setMarkRecvEnabled(&MBXSyncMarkTypes::start(), start);
        cfg.mbxSyncMarksRecvConfig()->setMarkRecvEnabled(&MBXSyncMarkTypes::second(), second);
        // With this on, the receiver holds back its ready report until a START mark has come;
        // startMarkSetsTimeZero() tests just that, while partialReceivesKeepEveryMark() turns it
        // off and needs no mark to begin.
        cfg.mbxSyncMarksRecvConfig()->setStartMarkWaitEnabled(waitStart);
        m_mod->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
        QVERIFY(err.isSuccess());
    }

    // Runs the device of config on mod through its context, receiver and sources, to one recorder per channel as
    // the scheme binds them (all but those of unbound), until the break at the stop of the first bound one.
    template <class Channel>
    void runBound(HLConfig &root, HLConfigDevice *config, const QSharedPointer<Device> &mod,
                  const QList<Channel *> &channels, const QSet<int> &unbound, Recorder *rec, HLErrorTracker *errors)
    {
        // rec must have at least as many entries as channels, and at least one channel must stay
        // bound. The recorders belong to the caller and keep their blocks after the context and
        // the scheme here are gone.
        AcqError err;
        HLExecDeviceCtx ctx(config, errors, nullptr);
        ctx.setDevice(mod);
        ctx.init(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        DeviceCtxScheme scheme(&ctx);
        auto createCtx = QSharedPointer<HLExecSchemeCreateCtx>::create();
        scheme.create(&root, HLExecModes::devAcq(), createCtx);
        // The result of each connection is checked both ways: a channel in unbound must be refused
        // and each other one accepted. With six channels and unbound {3}, index 3 has to give
        // false and the rest true. The keys are positions in channels, not hardware channel
        // numbers.
        for (int ch = 0; ch < channels.size(); ++ch)
            QCOMPARE(scheme.connectChannelConsumer(createCtx, channels.at(ch), HLMapIndex(ch), &rec[ch]),
                     !unbound.contains(ch));
        // Finds the channel whose blocks time the run. It cannot be an unbound one, which gets no
        // blocks: for unbound {0} this gives 1, for {3} it stays 0.
        int first = 0;
        while (unbound.contains(first))
            ++first;
        // A reference to the live list, not a copy: it grows while the waits below process events.
        const QList<HLChannelDataConstPtr> &blocks = rec[first].blocks;
        HLExecDeviceCtx::startAll({&ctx}, {});
        QCOMPARE(ctx.state(), HLExecDeviceCtx::Prepared);
        QTRY_VERIFY_WITH_TIMEOUT(blocks.size() >= 8, 60000);
        HLExecDeviceCtx::stopAll({&ctx});
        // The break may still be on its way when stopAll() returns, so the last entry is waited
        // for until it is the null one. From then on the recorded list is complete for the checks.
        QTRY_VERIFY_WITH_TIMEOUT(!blocks.isEmpty() && !blocks.last(), 60000);
    }

    // Runs body (root, config, errors) on a script of one device of kind Plugin with ref, then closes mod.
    template <class Plugin, class Body>
    void onScriptDevice(DeviceRef *ref, const QSharedPointer<Device> &mod, Body body)
    {
        Plugin kind;
        HLPluginFamily<HLDevicePlugin>::instance().add(kind);
        {
            // This inner scope ends the root configuration and the error tracker before the module
            // is closed and the kind is removed. A failed check inside body returns from body
            // alone, so the steps after the scope still run.
            HLConfig root;
            HLErrorStdTracker errors;
            AcqError err;
            HLConfigDevice *config = HLConfigDevicesCtl::fromRoot(&root)->addDevice(&kind, ref, err);
            if (config)
                body(root, config, errors);
            else
                QFAIL(qPrintable(err.text()));
        }
        // body may have stopped before a context opened the module, in which case there is nothing
        // to close.
        if (mod->isOpened())
            mod->close();
        HLPluginFamily<HLDevicePlugin>::instance().remove(kind);
    }

private slots:
    void init()
    {
        QString error;
        // The placeholder is filled in on a fresh copy, so the constant text serves every test
        // unchanged.
        QVERIFY2(HwSim::loadRigJson(QByteArray(rigJson).replace("MBX610_INPUTS", mbx610Inputs), &error),
                 qPrintable(error));
        HwSim::setClock(HwSim::Clock::Fast);
        // The rig describes a single server with a single crate, so the first server is the right
        // one; its crate list has to be refreshed before the crate can be found by serial.
        QSharedPointer<MBXService> server = MBXResolver::instance()->servers().first();
        AcqError err;
        server->refreshCrates(err);
        m_crate = server->crateBySerial(QStringLiteral("CRA"), DeviceInterfaces::unknown());
        QVERIFY(m_crate);
        m_mod = qSharedPointerObjectCast<MBX310>(m_crate->module(2));
        QVERIFY(m_mod);
        m_crate->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }
    void cleanup()
    {
        // Faults go first: the one used for partial receives repeats without end and would
        // otherwise reach into the next test.
        HwSim::clearFaults();
        // The module is closed before the crate it sits in. The null tests here cover an init()
        // that ended early at a failed check.
        if (m_mod && m_mod->isOpened())
            m_mod->close();
        if (m_crate)
            m_crate->close();
        m_mod.reset();
        m_crate.reset();
    }

    // With the wait for START on, the receiver reports ready only once the mark came; session time 0 is the
    // mark's word, and the START marks of the first cycle turn from 0 to 1 at that word.
    void startMarkSetsTimeZero()
    {
        // START marks are received, SECOND marks are not, and the receiver waits for START, so
        // each mark list should hold one block.
        configureMarks(true, false, true);
        AcqError err;
        HLDevReceiver receiver(m_mod);
        ReceiverCapture got(receiver);
        const QList<HLChannelDataList> &adc = got.adc;
        const QList<HLChannelDataConstList> &marks = got.marks;
        receiver.prepare(err);
        // The receiver runs before the crate's streams are started and before the mark is made, so
        // the mark arrives within data that is already being read.
        receiver.start(HLRelTime(0), err);
        m_crate->startSlave(err);
        m_crate->startMaster(err);
        QVERIFY(err.isSuccess());
        // No mark has been made yet, so 100 ms of waiting must end without the receiver being
        // ready.
        QVERIFY(!receiver.waitReady(100));
        // An offset that is no multiple of the 1/3000 s between values, so the mark is not tied to
        // the start of a frame; where it fell is read back below.
        HwSim::advanceNs(1234567);
        m_crate->makeManualStartMark(err);
        QVERIFY(receiver.waitReady(10000));
        // Two lists of each kind are needed, as the second cycle is checked for following the
        // first without a gap.
        QTRY_VERIFY_WITH_TIMEOUT(adc.size() >= 2 && marks.size() >= 2, 60000);
        receiver.stopRequest();
        // The receiver's thread has to end before its frame receiver is read from this thread.
        QVERIFY(receiver.wait(10000));

        // The place of the mark's word within a frame of three values, one per channel, hence 0 to
        // 2.
        const int k = m_mod->frameReceiver()->startMarkPos();
        QVERIFY(k >= 0 && k < 3);
        const HLRelTime dt(HLRelTime::fractInSec / 3000);
        const QVector<HLRelTime> offset{HLRelTime(0), dt, HLRelTime(2 * dt.fractCnt())};
        // Time 0 belongs to the mark's word, so the frame it sits in begins k intervals earlier.
        // For k = 1 channel 0 starts at -1/3000 s, channel 1 at 0 and channel 2 at +1/3000 s; for
        // k = 0 no channel starts before zero.
        const HLRelTime t0 = HLRelTime(0) - offset.at(k);
        for (int ch = 0; ch < 3; ++ch) {
            const auto &b = static_cast<const HLChannelAnalogData &>(*adc.first().at(ch));
            QCOMPARE(b.count(), 25);
            QCOMPARE(b.firstTime(), t0 + offset.at(ch));
        }
        // The second block starts 25 samples of 1 ms after the first, that is 25 ms later.
        QCOMPARE(static_cast<const HLChannelAnalogData &>(*adc.at(1).at(0)).firstTime(),
                 t0 + HLRelTime(HLRelTime::fractInSec / 1000 * 25));

        // START only (SECOND is not received).
        QCOMPARE(marks.first().size(), 1);
        const auto &start = static_cast<const HLChannelSyncMarksData &>(*marks.first().at(0));
        QCOMPARE(start.count(), 75);
        QCOMPARE(start.firstTime(), t0);
        // There is one mark per module value, 75 a cycle, and the count steps at the mark's own
        // word: for k = 2 the block holds two zeros and then 73 ones.
        QCOMPARE(start.samples().mid(0, k), QVector<quint16>(k, 0));
        QCOMPARE(start.samples().mid(k), QVector<quint16>(75 - k, 1));
        const auto &next = static_cast<const HLChannelSyncMarksData &>(*marks.at(1).at(0));
        QCOMPARE(next.firstTime(), t0 + HLRelTime(dt.fractCnt() * 75));
    }

    // The library hands over at most 30 words a receive, so a cycle of 75 values (3 channels at 1000 Hz) comes
    // in three: every cycle's mark blocks still hold one mark per value, at the ADC's times, back to back.
    void partialReceivesKeepEveryMark_data()
    {
        QTest::addColumn<bool>("start");
        QTest::newRow("START and SECOND") << true;
        QTest::newRow("SECOND only") << false;
    }
    void partialReceivesKeepEveryMark()
    {
        QFETCH(bool, start);
        // SECOND marks are received in both rows; the wait for START is off, since no START mark
        // is made in this test.
        configureMarks(start, true, false);
        HwSim::Fault partial;
        partial.call = QStringLiteral("MBX310_Recv");
        partial.kind = HwSim::FaultKind::Partial;
        // A cycle of 75 values then takes three receives, of 30, 30 and 15 words. None of the cuts
        // falls on the end of a cycle except the last, so marks have to be gathered across calls.
        partial.words = 30;
        partial.repeat = true;
        HwSim::injectFault(partial);

        AcqError err;
        HLDevReceiver receiver(m_mod);
        ReceiverCapture got(receiver);
        const QList<HLChannelDataList> &adc = got.adc;
        const QList<HLChannelDataConstList> &marks = got.marks;
        receiver.prepare(err);
        receiver.start(HLRelTime(0), err);
        QVERIFY(err.isSuccess());
        QTRY_VERIFY_WITH_TIMEOUT(marks.size() >= 6, 60000);
        receiver.stopRequest();
        QVERIFY(receiver.wait(10000));
        // Proves that the fault really took effect: with whole receives one call could bring a
        // full cycle, and the test would check nothing new.
        QVERIFY(HwSim::callCount(QStringLiteral("MBX310_Recv")) >= 3 * marks.size());

        const HLRelTime dt(HLRelTime::fractInSec / 3000);
        const int types = start ? 2 : 1; // START, then SECOND; those received only
        for (int i = 0; i < marks.size(); ++i) {
            // Each mark list is compared with the ADC list of the same index, so both kinds have
            // to be sent for every cycle.
            const auto &first = static_cast<const HLChannelAnalogData &>(*adc.at(i).at(0));
            QCOMPARE(first.count(), 25);
            QCOMPARE(marks.at(i).size(), types);
            for (int t = 0; t < types; ++t) {
                // Index 0 is START when both kinds are received and SECOND when it is the only
                // one.
                const auto &block = static_cast<const HLChannelSyncMarksData &>(*marks.at(i).at(t));
                QCOMPARE(block.count(), 75);
                // Block i starts exactly 75 x i intervals after zero, so block 2 starts at 150
                // intervals; a mark lost or doubled in an earlier cycle would shift the ones after
                // it.
                QCOMPARE(block.firstTime(), HLRelTime(dt.fractCnt() * 75 * i));
                // At the ADC's first sample, but for the rounding of the two intervals.
                QVERIFY(std::abs(block.firstTime().fractCnt() - first.firstTime().fractCnt()) < dt.fractCnt() / 2);
            }
        }
    }

    // An MBX310 through its device context, receiver and ADC source to a consumer of the scheme: whole
    // cycles of 25 samples per channel, contiguous in time, the simulated inputs as values, a break at the end.
    void mbx310ThroughContext()
    {
        // The serial names the module in slot 2, the one init() has put into m_mod.
        auto *ref = new DeviceRef(MBX310Info(QStringLiteral("310-A")), DeviceInterfaces::usb(),
                                  DeviceRefMethods::serialNumber());
        onScriptDevice<Mbx310Plugin>(ref, m_mod, [&](HLConfig &, HLConfigDevice *config, HLErrorStdTracker &errors) {
            AcqError err;
            setChannels(*static_cast<MBX310Config *>(config->devConfig().data()));
            QCOMPARE(config->enabledChannelsCount(HLDeviceChannelKindId::Adc), 3);

            HLExecDeviceCtx ctx(config, &errors, nullptr);
            ctx.setDevice(m_mod);
            ctx.init(err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            QCOMPARE(ctx.state(), HLExecDeviceCtx::Ready);

            TstExecScheme scheme;
            auto createCtx = QSharedPointer<HLExecSchemeCreateCtx>::create();
            Recorder rec[3];
            for (int i = 0; i < 3; ++i) {
                // The sources are bound by hand here, with i as the index within the ADC source,
                // whereas runBound() lets the scheme bind them from the root configuration.
                scheme.addChannelSource(createCtx, config->channelsOf<HLConfigChannelAdc>().at(i)->configKey(),
                                        ctx.adcSource(), i);
                QVERIFY(scheme.connectChannelConsumer(
                    createCtx, config->channelsOf<HLConfigChannelAdc>().at(i)->configKey(), HLMapIndex(i), &rec[i]));
            }
            HLExecDeviceCtx::startAll({&ctx}, {});
            QCOMPARE(ctx.state(), HLExecDeviceCtx::Prepared);
            QTRY_VERIFY_WITH_TIMEOUT(rec[2].blocks.size() >= 8, 60000);
            HLExecDeviceCtx::stopAll({&ctx});
            QCOMPARE(ctx.state(), HLExecDeviceCtx::Ready);
            // The break has to be the last entry before the lists are walked below.
            QTRY_VERIFY_WITH_TIMEOUT(!rec[2].blocks.isEmpty() && !rec[2].blocks.last(), 60000);

            // 25 samples at 1000 Hz, 25 ms: the distance between the starts of two blocks of one
            // channel.
            const HLRelTime cycle(HLRelTime::fractInSec / 1000 * 25);
            const double expected[] = {1.0, -2.0};
            for (int ch = 0; ch < 3; ++ch) {
                const QList<HLChannelDataConstPtr> &blocks = rec[ch].blocks;
                // Stops as soon as the next entry is a break, so the last block before it is not
                // checked; a stop may come in the middle of a cycle.
                for (int i = 0; i + 1 < blocks.size() && blocks.at(i + 1); ++i) {
                    const auto &b = static_cast<const HLChannelAnalogData &>(*blocks.at(i));
                    QCOMPARE(b.count(), 25);
                    // Channel offset plus whole cycles: for channel 2 and block 3 this is 2/3000 s
                    // + 75 ms.
                    QCOMPARE(b.firstTime(), HLRelTime(HLRelTime::fractInSec / 3000 * ch) + HLRelTime(cycle.fractCnt() * i));
                    for (double v : b.samples()) {
                        // Channels 0 and 1 are constants in the rig and can be compared directly.
                        // Channel 2 is a sine of amplitude 3, so just its bound is checked, with
                        // the same 0.01 to spare.
                        if (ch < 2)
                            QVERIFY2(std::abs(v - expected[ch]) < 0.01, qPrintable(QString::number(v)));
                        else
                            QVERIFY(std::abs(v) <= 3.01);
                    }
                }
            }
            QVERIFY(errors.error().isSuccess());
        });
    }

    // A script of an MBX360 with channels 0 to 5 enabled, each with its own conversion (+100 x channel); the
    // device list synchronisation then finds a one-channel mezzanine in slot 1. Channel 3 is gone but keeps its
    // enabled flag, and the module still sends it: every other channel gets its own values through its own chain.
    void mbx360ChannelGoneAfterRefresh()
    {
        QSharedPointer<MBX360> mod = qSharedPointerObjectCast<MBX360>(m_crate->module(4));
        QVERIFY(mod);
        // The reference starts with U10 in slot 1, although the rig's module has R100 there: the
        // script was made for other hardware than is now found.
        onScriptDevice<ModulePlugin<MBX360Config, MBX360TypeInfo>>(
            mbx360Ref(MBX360MezzanineTypeInfo::U10()), mod,
            [&](HLConfig &root, HLConfigDevice *config, HLErrorStdTracker &errors) {
                AcqError err;
                HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
                config->devConfig()->load(AxwTest::parseJson(R"({"DevTypeName": "MBX360", "Adc": {"AdcFreq": 100,
                "Channels": [{"Enabled": true}, {"Enabled": true}, {"Enabled": true}, {"Enabled": true},
                             {"Enabled": true}, {"Enabled": true}]}})"));
                // Taken before the reference changes and used after it, so the test relies on the
                // channel objects staying the same through changeDeviceRef().
                const QList<HLConfigChannelAdc *> channels = config->channelsOf<HLConfigChannelAdc>();
                for (int ch = 0; ch < 6; ++ch) {
                    // Each channel adds 100 times its number, so a value tells both the input it
                    // came from and the chain it went through. Channel 4 must give 5 + 400 = 405;
                    // input 5 sent by mistake through channel 4's chain would give 406.
                    const QByteArray linear = QByteArray(R"({"Type": "linear", "Coefs": {"K": 1, "B": )") +
                                              QByteArray::number(100 * ch) + "}}";
                    QVERIFY(
                        channels.at(ch)->converterChain()->insertStoredConverter(AxwTest::parseJson(linear), -1, err));
                }
                QCOMPARE(config->enabledChannelsCount(HLDeviceChannelKindId::Adc), 6);

                // Plays the part of the device list synchronisation: same serial, but a
                // one-channel mezzanine in slot 1. The count then drops from 6 to 5 without any
                // flag being cleared.
                devices->changeDeviceRef(config, mbx360Ref(MBX360MezzanineTypeInfo::R100()), err);
                QVERIFY2(err.isSuccess(), qPrintable(err.text()));
                QVERIFY(!channels.at(3)->isAvailable());
                QCOMPARE(config->enabledChannelsCount(HLDeviceChannelKindId::Adc), 5);

                Recorder rec[6];
                runBound(root, config, mod, channels.mid(0, 6), {3}, rec, &errors);
                // A failed check inside runBound() returns from that function alone, so the
                // failure has to be asked for here before the recorders are read.
                if (QTest::currentTestFailed())
                    return;

                // Indexed by hardware channel. The 33 of the lost channel stands out from its
                // neighbours, so if it slipped into another channel's data the comparison would
                // fail.
                const double input[] = {1, 2, 3, 33, 5, 6};
                for (int ch : {0, 1, 2, 4, 5}) {
                    const QList<HLChannelDataConstPtr> &blocks = rec[ch].blocks;
                    // Equal counts mean that no consumer missed a block which channel 0 got.
                    QVERIFY2(blocks.size() == rec[0].blocks.size(), qPrintable(QString::number(ch)));
                    // The last entry is the break and holds no data, hence the bound of i + 1.
                    for (int i = 0; i + 1 < blocks.size(); ++i) {
                        for (double v : static_cast<const HLChannelAnalogData &>(*blocks.at(i)).samples())
                            QVERIFY2(std::abs(v - (input[ch] + 100 * ch)) < 0.01,
                                     qPrintable(QStringLiteral("channel %1: %2").arg(ch).arg(v)));
                    }
                }
                // Channel 3 must have got neither data nor a break, as its recorder was never
                // connected.
                QVERIFY(rec[3].blocks.isEmpty());
                QVERIFY(errors.error().isSuccess());
            });
    }

    // A script of an MBX610 with channels 0 to 5 and their counters enabled, input n pulsing n + 1 times per base
    // interval; the device list synchronisation then finds position 1 empty. Channels 2 and 3 are gone but keep
    // their enabled flags, and the module still sends their records, whether it reports the mezzanine gone too
    // or still fitted: every other counter gets its own counts.
    void mbx610CountersGoneAfterRefresh_data()
    {
        // The rows differ in what the module reports about itself. In both the new reference
        // leaves position 1 empty, so the result has to be the same whether or not the hardware
        // agrees.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("serial");
        // 610-D has positions 0 and 2 only (mask 0x33), 610-C all.
        QTest::newRow("module without the mezzanine") << 7 << QStringLiteral("610-D");
        QTest::newRow("module still with it") << 6 << QStringLiteral("610-C");
    }
    void mbx610CountersGoneAfterRefresh()
    {
        QFETCH(int, slot);
        QFETCH(QString, serial);
        QSharedPointer<MBX610> mod = qSharedPointerObjectCast<MBX610>(m_crate->module(slot));
        QVERIFY(mod);
        onScriptDevice<ModulePlugin<MBX610Config, MBX610TypeInfo>>(
            mbx610Ref(serial, true), mod, [&](HLConfig &root, HLConfigDevice *config, HLErrorStdTracker &errors) {
                AcqError err;
                HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&root);
                // The counters take their enabled state from the six channel flags together with
                // the InCntr switch, which gives the six enabled counters checked below.
                config->devConfig()->load(AxwTest::parseJson(R"({"DevTypeName": "MBX610", "InCntr": {"Enabled": true},
                "Adc": {"Channels": [{"Enabled": true}, {"Enabled": true}, {"Enabled": true}, {"Enabled": true},
                                     {"Enabled": true}, {"Enabled": true}]}})"));
                const QList<HLConfigChannelCntrIn *> channels = config->channelsOf<HLConfigChannelCntrIn>();
                QCOMPARE(config->enabledChannelsCount(HLDeviceChannelKindId::CntrIn), 6);

                // Position 1 carries inputs 2 and 3, so emptying it takes these two counters away
                // and leaves 0, 1, 4 and 5.
                devices->changeDeviceRef(config, mbx610Ref(serial, false), err);
                QVERIFY2(err.isSuccess(), qPrintable(err.text()));
                QVERIFY(!channels.at(2)->isAvailable() && !channels.at(3)->isAvailable());
                QCOMPARE(config->enabledChannelsCount(HLDeviceChannelKindId::CntrIn), 4);

                Recorder rec[6];
                runBound(root, config, mod, channels.mid(0, 6), {2, 3}, rec, &errors);
                if (QTest::currentTestFailed())
                    return;

                // Counts the records compared, so that blocks without a single sample cannot let
                // the loops pass with nothing checked.
                int records = 0;
                for (int ch : {0, 1, 4, 5}) {
                    const QList<HLChannelDataConstPtr> &blocks = rec[ch].blocks;
                    QVERIFY2(blocks.size() == rec[0].blocks.size(), qPrintable(QString::number(ch)));
                    for (int i = 0; i + 1 < blocks.size(); ++i) {
                        for (const DevInCntrData &r : static_cast<const HLChannelCntrData &>(*blocks.at(i)).samples()) {
                            // Input n pulses (n + 1) x 100 times a second and is counted over 10
                            // ms, so counter 4 gives 5. If the two lost counters' records were not
                            // skipped, counter 4 would show input 2's count of 3.
                            QVERIFY2(r.count() == ch + 1,
                                     qPrintable(QStringLiteral("counter %1: %2").arg(ch).arg(r.count())));
                            ++records;
                        }
                    }
                }
                QVERIFY(records > 0);
                QVERIFY(rec[2].blocks.isEmpty() && rec[3].blocks.isEmpty());
                QVERIFY(errors.error().isSuccess());
            });
    }

    // A script of an MBX310 (channels 0 to 2 at 1000 Hz) receiving SECOND marks, in a crate whose timer has made
    // two of them, with START marks not received or not made by the crate: the SECOND channel's consumers get
    // its marks, every cycle.
    void mbx310SecondMarksOnly_data()
    {
        // Two ways to the same state: the module does not ask for START marks, or it asks and the
        // crate makes none. Either way the START channel must be unusable and SECOND must still
        // arrive. The mode travels as an int and is cast back below.
        QTest::addColumn<bool>("startRecv");
        QTest::addColumn<int>("crateStart");
        QTest::newRow("START reception off") << false << int(MBXCrateSyncConfig::StartMarkManual);
        QTest::newRow("START marks off in the crate") << true << int(MBXCrateSyncConfig::StartMarkOff);
    }
    void mbx310SecondMarksOnly()
    {
        QFETCH(bool, startRecv);
        QFETCH(int, crateStart);
        auto *ref = new DeviceRef(MBX310Info(QStringLiteral("310-A")), DeviceInterfaces::usb(),
                                  DeviceRefMethods::serialNumber());
        onScriptDevice<Mbx310Plugin>(
            ref, m_mod, [&](HLConfig &root, HLConfigDevice *config, HLErrorStdTracker &errors) {
                MBXCrateConfig crateCfg;
                crateCfg.syncConfig()->setStartMarkMode(MBXCrateSyncConfig::StartMarkMode(crateStart));
                crateCfg.syncConfig()->setSecondMarkMode(MBXCrateSyncConfig::SecondMarkPeriodicTmr);
                AcqError err;
                m_crate->configure(QSharedPointer<const DeviceConfig>(crateCfg.clone()), err);
                // The crate's timer has to be running before the clock is moved on, or no marks
                // would be made in that time.
                m_crate->startSlave(err);
                m_crate->startMaster(err);
                QVERIFY2(err.isSuccess(), qPrintable(err.text()));
                // 2.5 s of simulated time puts two SECOND marks behind the module's first value.
                // The count may go on rising during the run, so the check below asks for 2 or more
                // and not for an exact number.
                HwSim::advanceNs(2500000000);
                auto *cfg = static_cast<MBX310Config *>(config->devConfig().data());
                // Through its parent the module's configuration sees which marks the crate makes;
                // in the second row this is what turns the START channel unusable although its
                // reception is on.
                cfg->setParentConfig(&crateCfg);
                setChannels(*cfg);
                cfg->mbxSyncMarksRecvConfig()->setMarkRecvEnabled(&MBXSyncMarkTypes::start(), startRecv);
                cfg->mbxSyncMarksRecvConfig()->setMarkRecvEnabled(&MBXSyncMarkTypes::second(), true);
                const QList<HLConfigChannelSyncMarks *> channels = config->channelsOf<HLConfigChannelSyncMarks>();
                QCOMPARE(channels.size(), 2); // START, then SECOND
                QVERIFY(!channels.at(0)->isUsable() && channels.at(1)->isUsable());

                Recorder rec[2];
                // START is the unbound one, so the run is timed by the SECOND channel and its
                // blocks land in rec[1].
                runBound(root, config, m_mod, channels, {0}, rec, &errors);
                if (QTest::currentTestFailed())
                    return;

                const QList<HLChannelDataConstPtr> &blocks = rec[1].blocks;
                for (int i = 0; i + 1 < blocks.size(); ++i) {
                    const auto &b = static_cast<const HLChannelSyncMarksData &>(*blocks.at(i));
                    // One mark per module value, 3 channels x 25 samples, so a full block is
                    // expected in every cycle.
                    QCOMPARE(b.count(), 75);
                    for (quint16 mark : b.samples())
                        QVERIFY2(mark >= 2, qPrintable(QString::number(mark)));
                }
                QVERIFY(rec[0].blocks.isEmpty());
                QVERIFY(errors.error().isSuccess());
            });
    }

    // A script of an MBX530 with input lines 0 and 8 enabled; port 0 (lines 0 to 7) then becomes an output, and
    // line 0 keeps its enabled flag: line 8's consumers get line 8's inputs, sample for sample.
    void mbx530LineOfOutputPort()
    {
        QSharedPointer<MBX530> mod = qSharedPointerObjectCast<MBX530>(m_crate->module(8));
        QVERIFY(mod);
        auto *ref = new DeviceRef(MBX530Info(QStringLiteral("530-E")), DeviceInterfaces::usb(),
                                  DeviceRefMethods::serialNumber());
        onScriptDevice<ModulePlugin<MBX530Config, MBX530TypeInfo>>(
            ref, mod, [&](HLConfig &root, HLConfigDevice *config, HLErrorStdTracker &errors) {
                auto *cfg = static_cast<MBX530Config *>(config->devConfig().data());
                const QList<HLConfigChannelDigIn *> lines = config->channelsOf<HLConfigChannelDigIn>();
                lines.at(0)->setEnabled(true);
                lines.at(8)->setEnabled(true);
                cfg->setPortDir(0, MBX530Config::DirOut);
                cfg->update();
                QVERIFY(cfg->inDigConfig()->inDigChEnabled(0) && !lines.at(0)->isAvailable());
                QCOMPARE(config->enabledChannelsCount(HLDeviceChannelKindId::DigIn), 1);

                Recorder rec[2];
                runBound(root, config, mod, QList<HLConfigChannelDigIn *>{lines.at(0), lines.at(8)}, {0}, rec, &errors);
                if (QTest::currentTestFailed())
                    return;

                // Runs on across blocks and is not reset for each one, so a sample lost or
                // repeated between blocks puts everything after it out of step with the pattern.
                quint64 sample = 0;
                int ones = 0;
                const QList<HLChannelDataConstPtr> &blocks = rec[1].blocks;
                for (int i = 0; i + 1 < blocks.size(); ++i) {
                    const auto &b = static_cast<const HLChannelDiscreteData &>(*blocks.at(i));
                    for (int k = 0; k < b.count(); ++k, ++sample) {
                        const bool input = (HwSim::digPatternValue(QStringLiteral("CRA"), 8, sample) >> 8) & 1u;
                        QVERIFY2(b.bit(k) == input, qPrintable(QStringLiteral("sample %1").arg(sample)));
                        ones += input ? 1 : 0;
                    }
                }
                // Both levels must have occurred, so a line stuck at 0 or 1 cannot pass. It also
                // fails when no samples came.
                QVERIFY(ones > 0 && quint64(ones) < sample);
                QVERIFY(errors.error().isSuccess());
            });
    }

    // An MBX420 whose DAC 0 follows arithmetic generator 2 with the script's sine, run through its context as the
    // engine does: the generator runs at the sine's frequency on the first run after the module opens, and at the
    // new one on the run after the sine changed.
    void mbx420HardSineThroughContext()
    {
        QSharedPointer<MBX420> mod = qSharedPointerObjectCast<MBX420>(m_crate->module(9));
        QVERIFY(mod);
        auto *ref = new DeviceRef(MBX420Info(&MBX420TypeInfo::defaultTypeInfo(), QStringLiteral("420-F")),
                                  DeviceInterfaces::usb(), DeviceRefMethods::serialNumber());
        onScriptDevice<ModulePlugin<MBX420Config, MBX420TypeInfo>>(
            ref, mod, [&](HLConfig &, HLConfigDevice *config, HLErrorStdTracker &errors) {
                auto *cfg = static_cast<MBX420Config *>(config->devConfig().data());
                MBX420OutConfig *out = cfg->mbx420OutConfig();
                // Puts DAC 0 under the module's own generator: synchronous output, hard
                // generation, then the sine of arithmetic source 2. The frequency is not set here;
                // it comes from the channel's signal below.
                out->outSetSyncModeEnabled(true);
                out->outDacChSetGenMode(0, DevOutSyncConfig::GenModeHard);
                out->setHardSrc(0, 2, MBX420OutConfig::HardSrcSin);
                cfg->update();
                HLConfigChannelDac *dac = config->channelsOf<HLConfigChannelDac>().at(0);
                dac->setEnabled(true);
                // Both passes use the same module and configuration but a new context. The first
                // finds the module closed, the second finds it set up for 1000 Hz, so a frequency
                // kept from the first run would fail the check at 500 Hz.
                for (double freq : {1000.0, 500.0}) {
                    AcqError err;
                    // Amplitude 2 and offset 0.5 with phase 0 are the figures the expected value
                    // below is built from; the two have to be changed together.
                    dac->setSignal(AxwTest::parseJson(QStringLiteral(R"({"TypeKey": "Analog_Sinus", "BaseSignal":
                        {"Class": "Analog", "SignalType": "Sinus", "PeriodicMode": true, "Amp": 2, "Offs": 0.5,
                         "Freq": %1, "Pha": 0}})")
                                                          .arg(freq)
                                                          .toUtf8()),
                                   err);
                    QVERIFY2(err.isSuccess(), qPrintable(err.text()));
                    HLExecDeviceCtx ctx(config, &errors, nullptr);
                    ctx.setDevice(mod);
                    ctx.init(err);
                    QVERIFY2(err.isSuccess(), qPrintable(err.text()));
                    ctx.preStart(nullptr);
                    HLExecDeviceCtx::startAll({&ctx}, {});
                    QCOMPARE(ctx.state(), HLExecDeviceCtx::Prepared);
                    QVERIFY(ctx.outGenerator() && ctx.outGenerator()->isStarted());
                    // The rate at which points are played is read from the simulator and not
                    // assumed; it is the divisor below, hence the check that it is above zero.
                    const double outFreq = HwSim::mbx420OutFreq(QStringLiteral("CRA"), 9);
                    QVERIFY(outFreq > 0);
                    // A slightly wrong frequency barely shows at point 1, but its phase error
                    // grows with n, so the far points catch it within the tolerance of 0.001.
                    for (quint64 n : {1ull, 47ull, 96ull, 1000ull}) {
                        // Point n is played at n / outFreq seconds. A quarter of a period into the
                        // sine this gives 0.5 + 2 = 2.5, and at point 0 it would be the bare
                        // offset.
                        const double expected = 0.5 + 2 * std::sin(2 * M_PI * freq * double(n) / outFreq);
                        const double played = HwSim::mbx420ArithValue(QStringLiteral("CRA"), 9, 0, n);
                        QVERIFY2(std::fabs(played - expected) < 1e-3,
                                 qPrintable(QStringLiteral("%1 Hz, point %2: %3, not %4")
                                                .arg(freq)
                                                .arg(n)
                                                .arg(played)
                                                .arg(expected)));
                    }
                    // The run has to end before the next signal is set, as the next pass prepares
                    // the same module through another context.
                    HLExecDeviceCtx::stopAll({&ctx});
                    QVERIFY2(errors.error().isSuccess(), qPrintable(errors.error().text()));
                }
            });
    }
};

AXW_TEST_CLASS(TestDeviceRig)
#include "tst_devicerig.moc"

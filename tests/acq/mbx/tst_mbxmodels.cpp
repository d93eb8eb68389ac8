/*
 * Runs the MBX module models against a simulated crate and checks what they return, what they
 * store and which library calls they make. For each test run, init loads the rig and opens the
 * crate, a test opens modules by slot through open and passes settings through configure, and
 * cleanup stops and closes what was opened. Results are judged from three sides: the values read,
 * the module's own configuration, and the simulator's call log. Durations are taken from the
 * simulator's clock, so they can be compared with exact numbers. Library failures are produced by
 * injecting a fault into a named call.
 */
#include "acq/core/acqlog.h"
#include "acq/devices/adc/acqdevadcicpconfig.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevtedsaccess.h"
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxcrateconfig.h"
#include "acq/mbx/acqmbxmodels.h"
#include "acq/mbx/acqmbxmodulefactory.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"
#include "acq/mbx/mbx310/acqmbx310.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/mbx320/acqmbx320.h"
#include "acq/mbx/mbx320/acqmbx320config.h"
#include "acq/mbx/mbx320/acqmbx320typeinfo.h"
#include "acq/mbx/mbx330/acqmbx330.h"
#include "acq/mbx/mbx330/acqmbx330config.h"
#include "acq/mbx/mbx330/acqmbx330typeinfo.h"
#include "acq/mbx/mbx340/acqmbx340.h"
#include "acq/mbx/mbx340/acqmbx340config.h"
#include "acq/mbx/mbx340/acqmbx340typeinfo.h"
#include "acq/mbx/mbx350/acqmbx350.h"
#include "acq/mbx/mbx350/acqmbx350config.h"
#include "acq/mbx/mbx350/acqmbx350typeinfo.h"
#include "acq/mbx/mbx610/acqmbx610.h"
#include "acq/mbx/mbx610/acqmbx610config.h"
#include "acq/mbx/mbx610/acqmbx610typeinfo.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/acq/mbx/mbxmoduletest.h"
#include "tests/common/axwtest.h"

#include <cmath>

using namespace Acq;

namespace {

// The tests address modules by slot and expect results that follow from these entries, so a
// changed value or slot needs matching changes in the tests. For example, "short": 5 on slot 3
// channel 1 is why a TEDS read there must give 5 bytes. Channels without an entry can still be
// enabled, as MBX350 channel 6 is.
const char *const modelsRig = R"({
  "servers": [ { "address": "127.0.0.1", "port": 11111, "crates": [
    { "serial": "CRM", "type": 30, "interface": "usb", "modules": [
      { "slot": 1, "type": "MBX340", "serial": "340-A", "icp": false, "pld": 5, "extBand": false,
        "channels": [ { "channel": 0, "type": "sine", "amplitude": 1.0, "frequency": 100 },
                      { "channel": 1, "type": "const", "value": 0.5 },
                      { "channel": 2, "type": "const", "value": 2.5 } ] },
      { "slot": 2, "type": "MBX340", "serial": "340-B", "icp": true },
      { "slot": 3, "type": "MBX350", "serial": "350-A", "industrial": true, "boardRev": 1, "fpgaVersion": 7,
        "channels": [
          { "channel": 0, "type": "sine", "amplitude": 2.0, "frequency": 1000,
            "teds": { "model": 2502, "serial": 1234, "sensitivity": 0.5 } },
          { "channel": 1, "teds": { "model": 2500, "serial": 77, "short": 5 } },
          { "channel": 2, "teds": { "model": 2502, "serial": 5, "family": 20 } },
          { "channel": 3, "status": 1 }, { "channel": 4, "status": 2 }, { "channel": 5, "status": 9 } ] },
      { "slot": 4, "type": "MBX320", "serial": "320-A", "mcuVersion": 770, "zeroOffset": 6,
        "channels": [ { "channel": 0, "type": "const", "value": 5.0 },
                      { "channel": 1, "type": "const", "value": -12.5 } ] },
      { "slot": 5, "type": "MBX330", "serial": "330-A",
        "channels": [ { "channel": 1, "type": "const", "value": 0.02 },
                      { "channel": 3, "type": "const", "value": -2.0 } ] },
      { "slot": 6, "type": "MBX610", "serial": "610-A", "mezzanineMask": 3,
        "channels": [ { "channel": 0, "pulseHz": 1000 }, { "channel": 1, "pulseHz": 2500, "phase": 0.3 },
                      { "channel": 2, "pulseHz": 123.4, "phase": 0.5 } ] },
      { "slot": 7, "type": "MBX310", "serial": "310-A" } ] } ] } ]
})";

// Reads count values in calls of at most chunk values.
QVector<double> readValues(DevAdc *adc, int count, int chunk = 4000, AcqError *errOut = nullptr)
{
    // Returns what was collected so far, so after an error or too many empty reads the result is
    // shorter than count. Callers therefore check the size before they use the values.
    QVector<double> all;
    QVector<double> buf(chunk);
    // A successful read may bring fewer values than asked, or none. The limit of 1000 calls ends
    // the loop if data stops coming without an error.
    for (int tries = 0; all.size() < count && tries < 1000; ++tries) {
        int received = 0;
        AcqError err;
        // The request is cut to what is still missing, so the result can't grow beyond count: with
        // 2000 wanted and chunk 100, the last of 20 full reads asks for exactly 100.
        adc->adcGetData(buf.data(), qMin(chunk, count - all.size()), 0, 500, &received, err);
        if (!err.isSuccess()) {
            if (errOut)
                *errOut = err;
            break;
        }
        // Just the first received entries of buf belong to this call; the rest may be left over
        // from an earlier one.
        all += QVector<double>(buf.constBegin(), buf.constBegin() + received);
    }
    return all;
}

} // namespace

// The module models on the simulated crate: opened, configured and acquiring.
class TestMBXModels : public QObject
{
    Q_OBJECT

    QSharedPointer<MBXCrate> m_crate;
    // Modules that opened successfully, kept as base pointers so that cleanup can stop and close
    // them whatever their model.
    QList<QSharedPointer<MBXModule>> m_opened;

    // Gives a null pointer if the slot holds another class or if opening fails; the error itself
    // is not passed on. With M = MBXModule it serves the tests that run over several models.
    template <class M> QSharedPointer<M> open(int slot)
    {
        QSharedPointer<M> mod = qSharedPointerObjectCast<M>(m_crate->module(slot));
        if (!mod)
            return mod;
        AcqError err;
        mod->open(err);
        if (!err.isSuccess())
            return QSharedPointer<M>();
        // Registered only after a successful open, so cleanup does not close a module that was
        // refused.
        m_opened << mod;
        return mod;
    }

    // The caller's cfg is itself changed by update(). The module gets a clone owned by the shared
    // pointer, so cfg may live on the test's stack and be destroyed while the module still holds
    // its configuration.
    static void configure(Device *dev, DeviceConfig &cfg, AcqError &err)
    {
        cfg.update();
        dev->configure(QSharedPointer<const DeviceConfig>(cfg.clone()), err);
    }

private slots:
    // Qt Test runs this before each test function and each data row, so faults, signals and
    // settings are meant to start from a newly loaded rig. A failed check here keeps the test
    // function from running.
    void init()
    {
        QVERIFY(MbxModuleTest::loadRig(modelsRig));
        m_crate = MbxModuleTest::crate(QStringLiteral("CRM"));
        QVERIFY(m_crate);
        AcqError err;
        m_crate->open(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }
    // A failed check returns from the test at once, often with an acquisition still running, so
    // stopping is done here and not left to the tests. Modules are closed before the crate they
    // belong to.
    void cleanup()
    {
        for (const QSharedPointer<MBXModule> &m : qAsConst(m_opened)) {
            AcqError err;
            if (DevAdc *adc = m->devAdc(); adc && adc->adcIsRunning())
                adc->adcStop(err);
            // Needed besides adcStop: on MBX610 the acquisition goes on after adcStop while the
            // counters are still started.
            if (DevInCntr *cntr = m->devInCntr(); cntr && cntr->cntrIsRunning())
                cntr->cntrStop(err);
            m->close();
        }
        m_opened.clear();
        if (m_crate)
            m_crate->close();
        m_crate.reset();
    }

    // The cast gives null for a module of another class, so each check proves which class the
    // crate built for the rig's type string, not merely that the slot is filled.
    void factoryMakesEveryModel()
    {
        QVERIFY(qSharedPointerObjectCast<MBX340>(m_crate->module(1)));
        QVERIFY(qSharedPointerObjectCast<MBX350>(m_crate->module(3)));
        QVERIFY(qSharedPointerObjectCast<MBX320>(m_crate->module(4)));
        QVERIFY(qSharedPointerObjectCast<MBX330>(m_crate->module(5)));
        QVERIFY(qSharedPointerObjectCast<MBX610>(m_crate->module(6)));
    }

    // Each line of the model table makes its own class for its id, with its own type and configuration.
    void factoryFollowsTheModelTable()
    {
        QCOMPARE(MBXModels::count, 16);
        int made = 0;
        // The lambda is called once per table line with a value whose type describes the model. A
        // failed check inside returns from the lambda alone, not from the test.
        MBXModels::forEach([&](auto model) {
            using Model = decltype(model);
            const QSharedPointer<MBXModule> mod = MBXModuleFactory::createModule(m_crate.data(), 7, Model::moduleId);
            const QByteArray what = QByteArray::number(Model::moduleId, 16);
            QVERIFY2(qSharedPointerDynamicCast<typename Model::Device>(mod), what.constData());
            QCOMPARE(mod->moduleId(), Model::moduleId);
            QCOMPARE(mod->slot(), 7);
            QCOMPARE(mod->devTypeInfo()->typeName(), Model::TypeInfo::defaultTypeInfo().typeName());
            QCOMPARE(mod->config()->typeName(), typename Model::Config().typeName());
            const typename Model::Info info;
            QVERIFY2(info.typeInfo(), what.constData());
            QCOMPARE(info.typeInfo()->typeName(), Model::TypeInfo::defaultTypeInfo().typeName());
            // Reached only when the checks above passed for this model, so the comparison with 16
            // below also catches a model whose lambda returned early.
            ++made;
        });
        QCOMPARE(made, 16);
        // Ids without a table line must give a null pointer and not some default module.
        for (quint16 id : {quint16(0x0000), quint16(0xFFFF), quint16(0x0311)})
            QVERIFY(!MBXModuleFactory::createModule(m_crate.data(), 7, id));
    }

    // Follows rig settings into the device information that open fills. Slots 1 and 2 differ in
    // "icp", and their modification names end in 1 and 2 accordingly.
    void openReadsDescriptors()
    {
        auto m340 = open<MBX340>(1);
        QVERIFY(m340);
        auto info340 = m340->devInfo().dynamicCast<const MBX340Info>();
        QCOMPARE(info340->modificationName(), QStringLiteral("MBX340-1"));
        QCOMPARE(info340->serial(), QStringLiteral("340-A"));
        QCOMPARE(info340->pldVer(), 5);
        QVERIFY(!info340->icpExtBwLF());
        QCOMPARE(open<MBX340>(2)->devInfo()->modificationName(), QStringLiteral("MBX340-2"));

        auto m350 = open<MBX350>(3);
        auto info350 = m350->devInfo().dynamicCast<const MBX350Info>();
        QCOMPARE(info350->modificationName(), QStringLiteral("MBX350-Iv1"));
        QCOMPARE(info350->fpgaVer(), 7);
        QCOMPARE(info350->boardRev(), 1);
        QVERIFY(!m350->config()->adcICPConfig()->adcICPChExtSupport(0));

        auto info320 = open<MBX320>(4)->devInfo().dynamicCast<const MBX320Info>();
        QCOMPARE(info320->serial(), QStringLiteral("320-A"));
        // The rig's mcuVersion 770 is 3 * 256 + 2, shown as "3.2": high byte first, then low byte.
        QCOMPARE(info320->mcuVerStr(), QStringLiteral("3.2"));
        auto info330 = open<MBX330>(5)->devInfo().dynamicCast<const MBX330Info>();
        QCOMPARE(info330->mcuVerStr(), QStringLiteral("1.2.3.4"));
        auto info610 = open<MBX610>(6)->devInfo().dynamicCast<const MBX610Info>();
        QCOMPARE(info610->serial(), QStringLiteral("610-A"));
        QCOMPARE(info610->mcuVer(), QStringLiteral("1.4"));
        // The rig's mezzanineMask 3 has bits 0 and 1 set, which matches channel 1 being available
        // and channel 2 not.
        QVERIFY(info610->typeInfo()->adcInfo()->adcChAvailable(1));
        QVERIFY(!info610->typeInfo()->adcInfo()->adcChAvailable(2));
    }

    // Opening a module without ICP inputs turns a configured ICP channel to "diff".
    void mbx340WithoutIcpTurnsChannelsToDiff()
    {
        auto mod = open<MBX340>(1);
        MBX340Config cfg;
        cfg.mbx340AdcConfig()->adcSetChEnabled(0, true);
        cfg.mbx340AdcConfig()->adcSetChMode(0, MBX340AdcConfig::ChModeIcp);
        AcqError err;
        configure(mod.data(), cfg, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Read from the module's configuration, because the cfg of the test still asks for ICP on
        // a clone that the module was free to correct.
        QCOMPARE(qobject_cast<const MBX340Config *>(mod->config().data())->mbx340AdcConfig()->chMode(0),
                 MBX340AdcConfig::ChModeDiff);
        // The corrected mode has to reach the library as well as the stored configuration, so the
        // arguments of the last logged call are checked too.
        QVERIFY(HwSim::callLogLines(QStringLiteral("MBX340_SetADC")).last().contains(QStringLiteral("[1,0,0,0,")));
    }

    // At code 3 and above the first 6 values per channel after a start are dropped.
    void mbx340DropsFirstValues_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("fmt24");
        // Counts values over both enabled channels: 6 per channel times 2 channels is 12.
        QTest::addColumn<int>("dropped");
        QTest::newRow("code 3") << 3 << false << 12;
        QTest::newRow("code 3, 24-bit") << 3 << true << 12;
        QTest::newRow("code 2") << 2 << false << 0;
    }
    void mbx340DropsFirstValues()
    {
        QFETCH(int, code);
        QFETCH(bool, fmt24);
        QFETCH(int, dropped);
        auto mod = open<MBX340>(1);
        MBX340Config cfg;
        MBX340AdcConfig *adc = cfg.mbx340AdcConfig();
        adc->adcSetChEnabled(0, true);
        adc->adcSetChEnabled(1, true);
        adc->adcSetFreqCode(code);
        adc->adcSetDataFormat(fmt24 ? MBXIcpAdcConfig::Fmt24 : MBXIcpAdcConfig::Fmt20);
        AcqError err;
        configure(mod.data(), cfg, err);
        mod->adcStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const double fs = MBX340TypeInfo::freqByCode(code);
        // Reading 2000 values in blocks of 100 shows that the drop happens once after the start.
        // If it were repeated in each read, the sine would jump at every block border and the
        // comparison would fail from the second block on.
        const QVector<double> v = readValues(mod.data(), 2000, 100);
        QCOMPARE(v.size(), 2000);
        // One code step of a range of 10, used as the tolerance: about 0.0000191 in the 20-bit
        // format and 0.0000012 in the 24-bit one.
        const double lsb = 10.0 / (fmt24 ? 8388607 : 524287);
        for (int i = 0; i < v.size() / 2; ++i) {
            // Values come interleaved by channel, so pair i is one scan. With 12 values dropped,
            // the first pair delivered is scan 6 of the signal, and the expected sine starts
            // there.
            const int scan = i + dropped / 2;
            const double expected = std::sin(2 * M_PI * 100 * scan / fs);
            QVERIFY2(std::abs(v[2 * i] - expected) <= lsb, qPrintable(QString::number(i)));
            QVERIFY(std::abs(v[2 * i + 1] - 0.5) <= lsb);
        }
        QCOMPARE(mod->adcChStatus(0, false), int(DevAdc::ChStatusOk));
    }

    // 24-bit data carries overload flags: a fault stays until read with clear.
    void mbx340OverloadIn24Bit()
    {
        auto mod = open<MBX340>(1);
        MBX340Config cfg;
        cfg.mbx340AdcConfig()->adcSetChEnabled(1, true);
        cfg.mbx340AdcConfig()->adcSetChEnabled(2, true);
        cfg.mbx340AdcConfig()->adcSetChRangeNum(2, 1);
        cfg.mbx340AdcConfig()->adcSetDataFormat(MBXIcpAdcConfig::Fmt24);
        AcqError err;
        configure(mod.data(), cfg, err);
        mod->adcStart(err);
        const QVector<double> v = readValues(mod.data(), 200);
        QCOMPARE(v.size(), 200);
        // Channels 1 and 2 are enabled, so v[1] is the first value of channel 2. Its input is 2.5,
        // but on range number 1 it reads 2.0, the end of that range.
        QCOMPARE(v[1], 2.0);
        QCOMPARE(mod->adcChStatus(1, false), int(DevAdc::ChStatusOk));
        // Status 5 reports the overload. Channel 1 is checked first and stays good, which shows
        // that the flag is kept per channel.
        QCOMPARE(mod->adcChStatus(2, true), 5);
    }

    // Besides the sine on channel 0, it checks how the channel states set in the rig come out of
    // adcChStatus: 1 becomes 4, 2 becomes 3 and 9 becomes 7. Channels 0 and 6 have no state set
    // and report 0.
    void mbx350ChannelStatusAndValues()
    {
        auto mod = open<MBX350>(3);
        MBX350Config cfg;
        for (int ch : {0, 3, 4, 5, 6})
            cfg.mbx350AdcConfig()->adcSetChEnabled(ch, true);
        cfg.mbx350AdcConfig()->adcSetFreqCode(1);
        AcqError err;
        configure(mod.data(), cfg, err);
        mod->adcStart(err);
        QVERIFY(mod->adcIsRunning());
        // Five enabled channels times 400 scans. Channel 0 is the first of each group of five,
        // hence v[5 * i] below.
        const QVector<double> v = readValues(mod.data(), 5 * 400);
        QCOMPARE(v.size(), 2000);
        // The sine is compared from scan 0, so no first values may be lost at this rate. A shift
        // by one scan would be 2 * 2π * 1000 / 39062.5, about 0.32 near a zero crossing, far above
        // the tolerance.
        for (int i = 0; i < 400; ++i)
            QVERIFY(std::abs(v[5 * i] - 2.0 * std::sin(2 * M_PI * 1000 * i / 39062.5)) < 1e-4);
        QCOMPARE(mod->adcChStatus(0, false), 0);
        QCOMPARE(mod->adcChStatus(3, false), 4);
        QCOMPARE(mod->adcChStatus(4, false), 3);
        QCOMPARE(mod->adcChStatus(5, false), 7);
        QCOMPARE(mod->adcChStatus(6, false), 0);
        QVERIFY(HwSim::callLogLines(QStringLiteral("MBX350_ProcessData")).last().contains(QStringLiteral("flags=145")));
        mod->adcStop(err);
        QVERIFY(!mod->adcIsRunning());
    }

    // Walks through the TEDS sequence on one module: a read before access is enabled, a full read,
    // a short one, an unsupported chip, then access off. The order matters, since the first part
    // depends on access not yet being enabled.
    void mbx350TedsReads()
    {
        auto mod = open<MBX350>(3);
        DevTedsAccess *teds = mod->devTedsAccess();
        QVERIFY(teds);
        AcqError err;
        TedsData data;
        // Empties the log so that the zero counts below speak about this read and not about calls
        // made while opening.
        HwSim::clearCallLog();
        teds->tedsRead(0, data, err);
        // Without access the module refuses by itself, with a code in the "acq" domain, and
        // neither the node detect nor the data read reaches the library.
        QCOMPARE(err.code(), -15);
        QCOMPARE(err.domain(), QStringLiteral("acq"));
        QCOMPARE(HwSim::callLogLines(QStringLiteral("MBX350_TEDSNodeDetect")).size(), 0);
        QCOMPARE(HwSim::callLogLines(QStringLiteral("MBX350_TEDSReadData")).size(), 0);

        err = AcqError();
        // The mask has one bit per channel: 0x7 covers channels 0, 1 and 2, the three read below.
        teds->tedsAccessEnable(0x7, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(
            HwSim::callLogLines(QStringLiteral("MBX350_SetSensorsPowerMode")).last().section(QLatin1Char(' '), 2, 2),
            QStringLiteral("mode=2"));
        teds->tedsRead(0, data, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(data.rawData().size(), 32);
        const TDSX_BASIC_INFO basic = data.basicInfo(err);
        // Model and serial number come from the rig entry of channel 0; the manufacturer is not
        // set in the rig and comes from the simulator.
        QCOMPARE(int(basic.manufacturerId), 1873);
        QCOMPARE(int(basic.modelNumber), 2502);
        QCOMPARE(int(basic.serialNumber), 1234);

        TedsData shortData;
        // Fewer bytes than the 32 of channel 0 are not an error: the read succeeds and the data is
        // as long as what arrived.
        teds->tedsRead(1, shortData, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(shortData.rawData(), data.rawData().isEmpty() ? QByteArray() : shortData.rawData().left(5));
        QCOMPARE(shortData.rawData().size(), 5);

        TedsData unsupported;
        // The rig gives this node family 20, which the message shows in hexadecimal as 0x14. The
        // refusal leaves the data object empty.
        teds->tedsRead(2, unsupported, err);
        QCOMPARE(err.code(), -14);
        QCOMPARE(err.domain(), QStringLiteral("acq"));
        QVERIFY2(err.text().endsWith(QStringLiteral("(family 0x14)")), qPrintable(err.text()));
        QVERIFY(unsupported.rawData().isEmpty());

        // err still holds -14 from the refused read, so it is replaced before the success of the
        // next call is checked.
        err = AcqError();
        teds->tedsAccessDisable(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(teds->tedsAccessMask(), 0u);
    }

    // A node detect that fails before it answers reports the library's error, not an unsupported chip.
    void mbx350TedsReadFailures_data()
    {
        QTest::addColumn<int>("ch");
        // A value of -1 means that no fault is injected; in that row the channel number itself
        // causes the error.
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("code");
        QTest::newRow("link lost") << 0 << int(HwSim::FaultKind::ConnectionLost) << -10;
        QTest::newRow("library error") << 0 << int(HwSim::FaultKind::Error) << -46;
        QTest::newRow("channel out of range") << 9 << -1 << -2;
    }
    void mbx350TedsReadFailures()
    {
        QFETCH(int, ch);
        QFETCH(int, fault);
        QFETCH(int, code);
        auto mod = open<MBX350>(3);
        DevTedsAccess *teds = mod->devTedsAccess();
        AcqError err;
        // 0x3ff sets bits 0 to 9, so channel 9 has access enabled too. Its read must then fail on
        // the channel number and not on missing access, which would give -15.
        teds->tedsAccessEnable(0x3ff, err);
        QVERIFY(err.isSuccess());
        if (fault >= 0) {
            HwSim::Fault f;
            f.call = QStringLiteral("MBX350_TEDSNodeDetect");
            f.kind = HwSim::FaultKind(fault);
            f.code = code;
            HwSim::injectFault(f);
        }
        TedsData data;
        teds->tedsRead(ch, data, err);
        QVERIFY2(err.code() == code, qPrintable(err.text()));
        // Errors passed on from the library carry the domain "mbx", while the module's own TEDS
        // refusals, -14 and -15, carry "acq".
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
        QVERIFY(data.rawData().isEmpty());
        QCOMPARE(HwSim::callLogLines(QStringLiteral("MBX350_TEDSReadData")).size(), 0);
    }

    // Two enabled channels and two background ones share the conversion rate, so each scan takes
    // four slots: 40000 / 4 gives 10000 per channel. The background channels slow the scan but
    // bring no values of their own, which is why the data is a plain pair per scan.
    void mbx320ZeroOffsetAndBackground()
    {
        auto mod = open<MBX320>(4);
        MBX320Config cfg;
        MBX320AdcConfig *adc = cfg.mbx320AdcConfig();
        adc->adcSetChEnabled(0, true);
        adc->adcSetChEnabled(1, true);
        adc->setBgChCnt(2);
        adc->adcSetFreq(40000);
        AcqError err;
        configure(mod.data(), cfg, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(mod->config()->adcConfig()->adcChFreq(), 10000.0);
        QVERIFY(HwSim::callLogLines(QStringLiteral("MBX320_SetADC")).last().contains(QStringLiteral("bg=2")));
        // Checked before adcStart, so the single zero offset measurement is known to come from
        // this step. The rig sets a zeroOffset of 6, yet the values below must equal the inputs
        // exactly.
        mod->adcPrepare(err);
        QCOMPARE(HwSim::callLogLines(QStringLiteral("MBX320_MeasAdcZeroOffset")).size(), 1);
        mod->adcStart(err);
        QVERIFY(err.isSuccess());
        const QVector<double> v = readValues(mod.data(), 400);
        QCOMPARE(v.size(), 400);
        for (int i = 0; i < v.size(); i += 2) {
            QCOMPARE(v[i], 5.0);
            QCOMPARE(v[i + 1], -12.5);
        }
        // 200 scans of four conversion slots at 40 kHz.
        QCOMPARE(HwSim::nowNs(), qint64(20000000));
    }

    // Covers the range codes sent to the library, reads in whole scans, START marks, and how long
    // an overload is remembered. The later parts change the simulated input while the acquisition
    // runs.
    void mbx330RangesPairsAndOverload()
    {
        auto mod = open<MBX330>(5);
        MBX330Config cfg;
        MBX330AdcConfig *adc = cfg.mbx330AdcConfig();
        adc->adcSetChEnabled(1, true);
        adc->adcSetChEnabled(3, true);
        adc->adcSetChRange(1, 5);
        adc->adcSetChRange(3, 0);
        adc->adcSetFreqCode(4);
        cfg.mbxSyncMarksRecvConfig()->setMarkRecvEnabled(&MBXSyncMarkTypes::start(), true);
        AcqError err;
        configure(mod.data(), cfg, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QString setCfg = HwSim::callLogLines(QStringLiteral("MBX330_SetConfig")).last();
        // The four pairs stand for channels 0 to 3. The first number is 1 for the enabled channels
        // 1 and 3; the second shows that range 5 is sent as 3 and range 0 as 4, so the
        // configuration's range number is not the library's.
        QVERIFY2(setCfg.contains(QStringLiteral("div=256 acdc=1 zero=0 res=0 [0,4] [1,3] [0,4] [1,4]")),
                 qPrintable(setCfg));
        mod->adcStart(err);
        QVERIFY(mod->adcIsRunning());
        // One place more than a multiple of the two channels: a read of 101 must give 100 values,
        // since half a scan is not delivered.
        QVector<double> buf(101);
        int received = 0;
        mod->adcGetData(buf.data(), buf.size(), 0, 500, &received, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(received, 100);
        // 100 values of two channels are 50 scans, with one START mark for each.
        QCOMPARE(mod->frameReceiver()->takeMarks(&MBXSyncMarkTypes::start()).size(), 50);
        QVERIFY(std::abs(buf[0] - 0.02) < 1e-5);
        QVERIFY(std::abs(buf[1] + 2.0) < 1e-3);
        QCOMPARE(mod->adcChStatus(1, false), 0);

        // An input beyond its range: 5, which a clean block does not clear.
        QVERIFY(HwSim::setChannelSignal(QStringLiteral("CRM"), 5, 1, QJsonObject{{QStringLiteral("value"), 0.05}}));
        mod->adcGetData(buf.data(), 20, 0, 500, &received, err);
        QCOMPARE(mod->adcChStatus(1, false), 5);
        QCOMPARE(mod->adcChStatus(3, false), 0);
        // Back within the range. The next block is good, but the status must still be 5, because
        // the earlier reading did not ask for a clear.
        QVERIFY(HwSim::setChannelSignal(QStringLiteral("CRM"), 5, 1, QJsonObject{{QStringLiteral("value"), 0.01}}));
        mod->adcGetData(buf.data(), 20, 0, 500, &received, err);
        // Reads the remembered overload and clears it in one call. The read that follows brings a
        // fresh good block, after which the status must be 0.
        QCOMPARE(mod->adcChStatus(1, true), 5);
        mod->adcGetData(buf.data(), 20, 0, 500, &received, err);
        QCOMPARE(mod->adcChStatus(1, false), 0);
        mod->adcStop(err);
        QVERIFY(err.isSuccess());
        QVERIFY(!mod->adcIsRunning());
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX330_ClearBuffer")), 1);
    }

    // Frequency results and counter values come from one shared acquisition. The test checks the
    // timing that is really used, both streams, and that the library is started once and stopped
    // once although each stream has its own start and stop.
    void mbx610FrequenciesAndCounters()
    {
        auto mod = open<MBX610>(6);
        MBX610Config cfg;
        MBX610AdcConfig *adc = cfg.mbx610AdcConfig();
        adc->adcSetChEnabled(0, true);
        adc->adcSetChEnabled(1, true);
        adc->adcSetCustomFsParEnabled(true);
        adc->adcSetFs(1000);
        adc->adcSetBaseTime(10);
        adc->adcSetAcqTime(100);
        cfg.mbx610CntrConfig()->setCntrRecvEnabled(true);
        AcqError err;
        configure(mod.data(), cfg, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const MBX610AdcConfig *used = qobject_cast<const MBX610Config *>(mod->config().data())->mbx610AdcConfig();
        QCOMPARE(used->effFs(), 1000.0);
        // The requested times of 10 and 100 are not used as given. The base interval becomes 70
        // and the acquisition time is raised to a whole number of intervals: 100 / 70 is more than
        // 1, so k = 2 and 2 * 70 = 140.
        QCOMPARE(used->effBaseTime(), 70.0);
        QCOMPARE(used->effAcqTime(), 140.0);
        QVERIFY(HwSim::callLogLines(QStringLiteral("MBX610_Config"))
                    .last()
                    .contains(QStringLiteral("tacq=140 custom=1 fs=1000 base=70 -> k=2")));

        mod->cntrStart(err);
        QVERIFY(mod->adcIsRunning());
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX610_Start")), 1);
        // The counters already started the hardware, so this only adds the second stream: the
        // count of MBX610_Start has to stay 1.
        mod->adcStart(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX610_Start")), 1);

        QVector<double> freq(10);
        int received = 0;
        mod->adcGetData(freq.data(), 10, 0, 2000, &received, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(received, 10);
        // Ten values of two channels are five results. The allowed error is 2 %: 20 of 1000 Hz and
        // 50 of 2500 Hz.
        for (int i = 0; i < 5; ++i) {
            QVERIFY2(std::abs(freq[2 * i] - 1000) < 20, qPrintable(QString::number(freq[2 * i])));
            QVERIFY2(std::abs(freq[2 * i + 1] - 2500) < 50, qPrintable(QString::number(freq[2 * i + 1])));
        }
        QVector<DevInCntrData> counts(8);
        // Time-out 0 is enough here: the five results above span 10 base intervals, or 20 counter
        // values for two channels, which were received along with them.
        mod->cntrGetData(counts.data(), 8, 0, &received, err);
        QCOMPARE(received, 8);
        // Pulses in one base interval of 70 ms: 1000 * 0.07 = 70 and 2500 * 0.07 = 175.
        QCOMPARE(int(counts[0].hi), 70);
        QCOMPARE(int(counts[1].hi), 175);
        QVERIFY(counts[0].lo < 70);

        // Stopping one stream must not end the other, so the library's stop is called only after
        // cntrStop, when neither is left.
        mod->adcStop(err);
        QVERIFY(mod->adcIsRunning());
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX610_Stop")), 0);
        mod->cntrStop(err);
        QVERIFY(err.isSuccess());
        QVERIFY(!mod->adcIsRunning());
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX610_Stop")), 1);
    }

    // A read of fewer values than channels still asks for a whole frame.
    void mbx610ShortReadTakesAFrame()
    {
        auto mod = open<MBX610>(6);
        MBX610Config cfg;
        for (int ch : {0, 1, 2})
            cfg.mbx610AdcConfig()->adcSetChEnabled(ch, true);
        AcqError err;
        configure(mod.data(), cfg, err);
        mod->adcStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVector<double> buf(9);
        int received = -1;
        mod->adcGetData(buf.data(), 2, 0, 1000, &received, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(received, 2);
        // Three channels make a frame of 3: two values are handed out and one stays for the next
        // read.
        QCOMPARE(mod->bufferedFreqValues(), 1);
        mod->adcGetData(buf.data(), 8, 0, 1000, &received, err);
        QCOMPARE(received, 8);
        // Eight wanted with one buffered leaves 7 to fetch, which takes three whole frames: 1 + 9
        // - 8 = 2 remain.
        QCOMPARE(mod->bufferedFreqValues(), 2);
    }

    // Counter reads fill the frequency buffer too. Three channels and seven buffered values: a read of nine at
    // time-out 0 takes six and keeps one.
    void mbx610ReadsWholeUnits()
    {
        auto mod = open<MBX610>(6);
        MBX610Config cfg;
        for (int ch : {0, 1, 2})
            cfg.mbx610AdcConfig()->adcSetChEnabled(ch, true);
        cfg.mbx610CntrConfig()->setCntrRecvEnabled(true);
        AcqError err;
        configure(mod.data(), cfg, err);
        mod->adcStart(err);
        mod->cntrStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVector<DevInCntrData> counts(18);
        int received = -1;
        mod->cntrGetData(counts.data(), 18, 1000, &received, err);
        QCOMPARE(received, 18);
        // 18 counter values of three channels are 6 base intervals. With two intervals per result
        // that makes 3 results, or 9 frequency values, buffered although nobody has read them yet.
        QCOMPARE(mod->bufferedFreqValues(), 9);
        QVector<double> buf(9);
        mod->adcGetData(buf.data(), 2, 0, 0, &received, err);
        // An odd remainder is made on purpose: 9 - 2 = 7 is not a multiple of three channels,
        // which the next read needs.
        QCOMPARE(mod->bufferedFreqValues(), 7);
        mod->adcGetData(buf.data(), 9, 0, 0, &received, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(received, 6);
        QCOMPARE(mod->bufferedFreqValues(), 1);
        // With the default base interval of 10 ms, 1000 Hz gives 10 pulses and 2500 Hz gives 25.
        QCOMPARE(int(counts[0].hi), 10);
        QCOMPARE(int(counts[1].hi), 25);
    }

    // Without an enabled channel a read gives nothing at once.
    void mbx610ReadWithoutChannels()
    {
        auto mod = open<MBX610>(6);
        MBX610Config cfg;
        cfg.mbx610CntrConfig()->setCntrRecvEnabled(true);
        AcqError err;
        configure(mod.data(), cfg, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVector<double> buf(4);
        QVector<DevInCntrData> counts(4);
        // Preset to -1, here and again before the counter read, so that a 0 afterwards must have
        // been written by the call.
        int received = -1;
        mod->adcGetData(buf.data(), 4, 0, 100, &received, err);
        QCOMPARE(received, 0);
        received = -1;
        mod->cntrGetData(counts.data(), 4, 100, &received, err);
        QCOMPARE(received, 0);
        QVERIFY(err.isSuccess());
    }

    // The START marks of a second of data stand for that second at the rate the receiver is told: MBX610 on its
    // defaults (one mark per base interval, two per result), MBX320 with background channels that the stream
    // does not carry.
    void marksFollowTheReceiveRate_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("values");
        QTest::newRow("MBX610") << 6 << 1 << 50;
        // 4 enabled and 2 background channels take 6 slots per scan, so at 10000 slots per second
        // 1000 scans last 0.6 s. A rate that left out the background channels would make the marks
        // stand for 0.4 s.
        QTest::newRow("MBX320") << 4 << 4 << 4 * 1000;
    }
    void marksFollowTheReceiveRate()
    {
        QFETCH(int, slot);
        QFETCH(int, channels);
        QFETCH(int, values);
        QSharedPointer<MBXModule> mod = open<MBXModule>(slot);
        QVERIFY(mod);
        std::unique_ptr<DeviceConfig> cfg(mod->config()->clone());
        // The test knows just the base configuration class, so the setter is called by name
        // through the Qt meta-object. invokeMethod returns false if the method doesn't exist,
        // hence the check.
        for (int ch = 0; ch < channels; ++ch)
            QVERIFY(cfg->adcConfig()->metaObject()->invokeMethod(cfg->adcConfig(), "adcSetChEnabled", Q_ARG(int, ch),
                                                                 Q_ARG(bool, true)));
        // Gives null for MBX610, which thus stays on its default timing.
        if (auto *c320 = dynamic_cast<MBX320Config *>(cfg.get())) {
            c320->mbx320AdcConfig()->setBgChCnt(2);
            c320->mbx320AdcConfig()->adcSetFreq(10000);
        }
        auto *recv = qobject_cast<MBXSyncMarksRecvConfig *>(cfg->syncMarksRecvConfig());
        QVERIFY(recv);
        recv->setMarkRecvEnabled(&MBXSyncMarkTypes::start(), true);
        AcqError err;
        configure(mod.data(), *cfg, err);
        const qint64 started = HwSim::nowNs();
        mod->devAdc()->adcStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Fifty MBX610 results of 20 ms last 1 s, longer than the 500 ms time-out of one read, so
        // readValues may need several calls. Nothing else may be read in between, as the clock is
        // compared with the marks afterwards.
        QCOMPARE(readValues(mod->devAdc(), values, 400).size(), values);
        const double seconds = double(HwSim::nowNs() - started) / 1e9;
        const double marked = MbxModuleTest::startMarkSeconds(mod.data());
        QVERIFY2(std::abs(marked - seconds) < 1e-6,
                 qPrintable(QStringLiteral("%1 s of data, %2 s of marks").arg(seconds).arg(marked)));
    }

    // A Tacq beyond the 1000 base intervals the library takes: the reported result rate is the one that runs.
    void mbx610LongestAcqTimeIsTheLibrarys()
    {
        auto mod = open<MBX610>(6);
        MBX610Config cfg;
        cfg.mbx610AdcConfig()->adcSetChEnabled(0, true);
        cfg.mbx610AdcConfig()->adcSetAcqTime(60000);
        AcqError err;
        configure(mod.data(), cfg, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const qint64 started = HwSim::nowNs();
        mod->adcStart(err);
        double value = 0;
        int received = 0;
        mod->adcGetData(&value, 1, 0, 120000, &received, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(received, 1);
        const double seconds = double(HwSim::nowNs() - started) / 1e9;
        // 60000 ms would be 6000 default intervals of 10 ms, but the library stops at 1000, so the
        // one result takes 10 s and the reported rate must be 0.1 Hz. A rate still based on 60 s
        // would give about 0.17 here instead of 1.
        QCOMPARE(seconds * mod->config()->adcConfig()->adcFreq(), 1.0);
        // With a single enabled channel, the rate per channel and the total rate are the same.
        QCOMPARE(mod->config()->adcConfig()->adcChFreq(), mod->config()->adcConfig()->adcFreq());
    }

    void processingFailureIsLogged_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("call");
        QTest::newRow("MBX330") << 5 << QStringLiteral("MBX330_ProcessDataEx");
        QTest::newRow("MBX340") << 1 << QStringLiteral("MBX340_ProcessData");
        QTest::newRow("MBX350") << 3 << QStringLiteral("MBX350_ProcessData");
        QTest::newRow("MBX320") << 4 << QStringLiteral("MBX320_ProcessData");
        QTest::newRow("MBX610") << 6 << QStringLiteral("MBX610_ProcessData");
    }
    void processingFailureIsLogged()
    {
        QFETCH(int, slot);
        QFETCH(QString, call);
        QSharedPointer<MBXModule> mod = open<MBXModule>(slot);
        QVERIFY(mod);
        AcqError err;
        // Channel 0 alone.
        std::unique_ptr<DeviceConfig> cfg(mod->config()->clone());
        QJsonObject json;
        cfg->save(json);
        // Without this section the JSON carries no channel selection over from the module's
        // present configuration before channel 0 is enabled.
        json.remove(QStringLiteral("Adc"));
        cfg->load(json);
        QVERIFY(cfg->adcConfig()->metaObject()->invokeMethod(cfg->adcConfig(), "adcSetChEnabled", Q_ARG(int, 0),
                                                             Q_ARG(bool, true)));
        configure(mod.data(), *cfg, err);
        mod->devAdc()->adcStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        QList<QSharedPointer<LogMessage>> logged;
        const QMetaObject::Connection c =
            connect(Log::instance(), &Log::message, this, [&](QSharedPointer<LogMessage> m) { logged << m; });
        // Injected after the start, so that configuring and starting succeed and the failure meets
        // the first read.
        HwSim::Fault f;
        f.call = call;
        f.code = -46;
        f.text = QStringLiteral("Ошибка обработки");
        HwSim::injectFault(f);
        QVector<double> buf(8);
        int received = -1;
        mod->devAdc()->adcGetData(buf.data(), 1, 0, 1000, &received, err);
        // The lambda refers to the local list logged, so the connection must end before the test
        // can return. That is why no check stands between connecting and this line.
        disconnect(c);
        QCOMPARE(err.code(), -46);
        QCOMPARE(err.domain(), QStringLiteral("mbx"));
        // The library's text has to arrive unchanged, non-ASCII letters included; the log entry
        // has its own wording.
        QCOMPARE(err.text(), QStringLiteral("Ошибка обработки"));
        // A failed read leaves the caller's received count untouched, so the preset -1 is still
        // there.
        QCOMPARE(received, -1);
        QCOMPARE(logged.size(), 1);
        QVERIFY(logged.first()->text().endsWith(QStringLiteral("Process data error")));
        QCOMPARE(int(logged.first()->level().number), 2);
    }

    // A crate configuration is given to a module of each listed slot. The refusal must come before
    // anything is changed: no library call, and the same settings as before.
    void otherModelsConfigurationIsRefused_data()
    {
        QTest::addColumn<int>("slot");
        for (int slot : {1, 3, 4, 5, 6})
            QTest::newRow(qPrintable(QStringLiteral("slot %1").arg(slot))) << slot;
    }
    void otherModelsConfigurationIsRefused()
    {
        QFETCH(int, slot);
        QSharedPointer<MBXModule> mod = open<MBXModule>(slot);
        QVERIFY(mod);
        AcqError err;
        // The lambda is called on the spot, so the settings are saved as JSON before the attempt
        // and can be compared as a whole with those saved after it.
        const QJsonObject before = [&] {
            QJsonObject o;
            mod->config()->save(o);
            return o;
        }();
        MBXCrateConfig other;
        HwSim::clearCallLog();
        mod->configure(QSharedPointer<const DeviceConfig>(other.clone()), err);
        QCOMPARE(err.code(), -8);
        QCOMPARE(err.domain(), QStringLiteral("acq"));
        QVERIFY(HwSim::callLog().isEmpty());
        QJsonObject after;
        mod->config()->save(after);
        QCOMPARE(after, before);
    }

    // A configure the library refuses leaves the module on its old settings.
    void failedConfigureRestoresModule_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("call");
        QTest::newRow("MBX310") << 7 << QStringLiteral("MBX310_SetADC");
        QTest::newRow("MBX340") << 1 << QStringLiteral("MBX340_SetADC");
    }
    void failedConfigureRestoresModule()
    {
        QFETCH(int, slot);
        QFETCH(QString, call);
        QSharedPointer<MBXModule> mod = open<MBXModule>(slot);
        QVERIFY(mod);
        AcqError err;
        std::unique_ptr<DeviceConfig> first;
        // The configuration class has to fit the module in the slot, since a foreign one is
        // refused with -8 before the library is called.
        if (slot == 7)
            first = std::make_unique<MBX310Config>();
        else
            first = std::make_unique<MBX340Config>();
        first->adcConfig()->metaObject()->invokeMethod(first->adcConfig(), "adcSetChEnabled", Q_ARG(int, 1),
                                                       Q_ARG(bool, true));
        configure(mod.data(), *first, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // Cuts off the first two space-separated fields of the log line and keeps the arguments,
        // so that two calls can be compared by their settings.
        const QString good = HwSim::callLogLines(call).last().section(QLatin1Char(' '), 2);

        std::unique_ptr<DeviceConfig> second(first->clone());
        second->adcConfig()->metaObject()->invokeMethod(second->adcConfig(), "adcSetChEnabled", Q_ARG(int, 2),
                                                        Q_ARG(bool, true));
        HwSim::Fault f;
        f.call = call;
        f.code = -31;
        HwSim::injectFault(f);
        configure(mod.data(), *second, err);
        QCOMPARE(err.code(), -31);
        // The refused configuration had two channels enabled, the old one has one, so 1 shows that
        // the module still reports the old settings.
        QCOMPARE(mod->config()->adcConfig()->adcEnabledChCnt(), 1);
        const QStringList lines = HwSim::callLogLines(call);
        // Keeping the old configuration object is not enough: the last call logged must carry the
        // old arguments again, which means they were sent once more after the refusal.
        QVERIFY2(lines.last().section(QLatin1Char(' '), 2) == good, qPrintable(lines.join(QLatin1Char('\n'))));

        // err holds -31 from the refusal and is replaced first. Starting and reading ten values
        // then shows that the module still works on the restored settings.
        err = AcqError();
        mod->devAdc()->adcStart(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVector<double> buf(10);
        int received = 0;
        mod->devAdc()->adcGetData(buf.data(), 10, 0, 1000, &received, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QCOMPARE(received, 10);
    }
};
AXW_TEST_CLASS(TestMBXModels)

#include "tst_mbxmodels.moc"

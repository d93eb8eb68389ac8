/*
 * Tests the three digital modules, first their configurations alone and then the modules
 * themselves on a simulated crate. For the module tests, init() loads the rig and fetches the
 * crate, openModule() opens one slot, and the test configures, writes, reads or streams through
 * it. Results are checked from both sides: what the module returns, and what the simulator
 * recorded as calls, port writes and pattern values. An AcqError is passed along through
 * successive calls, so a check after several of them covers the whole sequence.
 */
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/mbx510/acqmbx510.h"
#include "acq/mbx/mbx510/acqmbx510config.h"
#include "acq/mbx/mbx510/acqmbx510typeinfo.h"
#include "acq/mbx/mbx520/acqmbx520.h"
#include "acq/mbx/mbx520/acqmbx520config.h"
#include "acq/mbx/mbx530/acqmbx530.h"
#include "acq/mbx/mbx530/acqmbx530config.h"
#include "acq/mbx/mbx530/acqmbx530typeinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/core/acqstderrors.h"
#include "tests/acq/mbx/mbxmoduletest.h"
#include "tests/common/axwtest.h"
#include "platform/hwsim/hwsimdigrig.h"
#include "platform/hwsim/hwsimrig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace Acq;

namespace {

// Slots and serials here are repeated in the tests below, so change them together. The controller
// version packs major and minor into two bytes: 259 is 0x0103, or 1.3. The counter pattern starts
// at 65520, near the 16-bit limit, and one step of 4097 already passes it.
const char *const digRigJson = R"({
  "servers": [ { "address": "127.0.0.1", "port": 11111, "version": "2.1.0.4",
    "crates": [ { "serial": "CRD", "type": 30, "interface": "usb",
      "modules": [
        { "slot": 1, "type": "MBX510", "serial": "510-A", "mcuVersion": 514,
          "pattern": { "type": "counter", "start": 65520, "step": 4097 } },
        { "slot": 2, "type": "MBX520", "serial": "520-A" },
        { "slot": 3, "type": "MBX530", "serial": "530-A", "mcuVersion": 259,
          "pattern": { "type": "random", "seed": 11 } }
      ] } ] } ]
})";

QSharedPointer<MBXCrate> digCrate()
{
    MbxModuleTest::loadRig(digRigJson);
    return MbxModuleTest::crate(QStringLiteral("CRD"));
}

} // namespace

// Port directions of the MBX530 configuration and what they make available.
class TestMbx530Config : public QObject
{
    Q_OBJECT
private slots:
    void portsLoad_data()
    {
        QTest::addColumn<QString>("ports");
        QTest::addColumn<QVector<int>>("dirs");
        QTest::newRow("two objects") << R"([{"Dir": "out"}, {"Dir": "out"}])" << QVector<int>{1, 1, 0, 0};
        // Only the exact lower-case "out" makes an output. "OUT", "inout" and an object without a
        // direction all become inputs.
        QTest::newRow("unknown text") << R"([{"Dir": "OUT"}, {"Dir": "inout"}, {"Dir": "out"}, {}])"
                                      << QVector<int>{0, 0, 1, 0};
        QTest::newRow("missing") << "[]" << QVector<int>{0, 0, 0, 0};
    }
    void portsLoad()
    {
        QFETCH(QString, ports);
        QFETCH(QVector<int>, dirs);
        MBX530Config cfg;
        // Ports 0 and 3 start as outputs, so the rows show that load() resets what the JSON leaves
        // out: with two objects port 3 returns to input, and with an empty array all four do.
        cfg.setPortDir(0, 1);
        cfg.setPortDir(3, 1);
        QJsonObject obj;
        cfg.save(obj);
        // Only the port list is replaced; the other keys stay as save() wrote them, so the object
        // remains a complete one for this configuration.
        obj[QStringLiteral("Ports")] = QJsonDocument::fromJson(ports.toUtf8()).array();
        cfg.load(obj);
        for (int p = 0; p < 4; ++p)
            QCOMPARE(cfg.portDirOfPort(p), dirs.at(p));
        QJsonObject saved;
        cfg.save(saved);
        // All four ports are written whatever the length of the loaded array.
        QCOMPARE(saved.value(QStringLiteral("Ports")).toArray().size(), 4);
        QCOMPARE(saved.value(QStringLiteral("Ports")).toArray().at(0).toObject().value(QStringLiteral("Dir")),
                 QJsonValue(dirs.at(0) ? QStringLiteral("out") : QStringLiteral("in")));
    }

    void setPortDirTakesOnlyValidValues()
    {
        MBX530Config cfg;
        QSignalSpy changed(&cfg, &DeviceConfig::configChanged);
        // Four calls that must stay silent: a direction other than 0 or 1, a port past the last
        // one, a negative port, and a direction the port already has.
        cfg.setPortDir(1, 2);
        cfg.setPortDir(4, 1);
        cfg.setPortDir(-1, 1);
        cfg.setPortDir(1, 0);
        QCOMPARE(changed.count(), 0);
        cfg.setPortDir(1, 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cfg.portDir(8), 1);
        QCOMPARE(cfg.portDir(16), 0);
    }

    void outputPortLinesAreNoInputs()
    {
        MBX530Config cfg;
        for (int ch = 0; ch < 32; ++ch)
            cfg.inDigConfig()->inDigSetChEnabled(ch, true);
        cfg.setPortDir(1, 1);
        for (int ch = 0; ch < 32; ++ch) {
            const bool out = ch >= 8 && ch < 16;
            QCOMPARE(cfg.inDigConfig()->inDigChAvailable(ch), !out);
            QCOMPARE(cfg.outConfig()->outDigChAvailable(ch), out);
        }
        // The count leaves out enabled lines that are not available: 32 - 8 = 24.
        QCOMPARE(cfg.inDigConfig()->inDigEnabledChCnt(), 24);

        std::unique_ptr<DeviceConfig> copy(cfg.clone());
        QCOMPARE(static_cast<MBX530Config *>(copy.get())->portDirOfPort(1), 1);
        QVERIFY(!copy->inDigConfig()->inDigChAvailable(9));
    }

    void updateSetsMarkFrequency()
    {
        MBX530Config cfg;
        // 2000000 / 30000 is about 66.7, and the divider becomes 67, so the real rate is about
        // 29850.7 instead of the requested 30000. The mark reception must use this real rate.
        cfg.mbx530InConfig()->inDigSetFreq(30000);
        cfg.update();
        // 2 MHz / 67
        QCOMPARE(cfg.inDigConfig()->inDigFreq(), 2e6 / 67);
        QCOMPARE(cfg.syncMarksRecvConfig()->recvFreq(), 2e6 / 67);
        QCOMPARE(cfg.inDigConfig()->inDigSampleSize(), 8);
        MBX510Config cfg510;
        // The request for 1e6 ends at 100000 for this model, and the mark reception follows the
        // limited value.
        cfg510.mbx510InConfig()->inDigSetFreq(1e6);
        cfg510.update();
        QCOMPARE(cfg510.syncMarksRecvConfig()->recvFreq(), 100000.0);
        QCOMPARE(cfg510.inDigConfig()->inDigSampleSize(), 4);
    }
};
AXW_TEST_CLASS(TestMbx530Config)

// The three digital modules against the simulated crate.
class TestMbxDigitalModules : public QObject
{
    Q_OBJECT
private:
    QSharedPointer<MBXCrate> m_crate;

    // Returns null if the slot holds another model. A failed open is only logged and the module is
    // still returned, so a non-null result alone does not prove that it is open.
    template <class M> QSharedPointer<M> openModule(int slot)
    {
        auto mod = qSharedPointerObjectCast<M>(m_crate->module(slot));
        if (!mod)
            return mod;
        AcqError err;
        mod->open(err);
        if (!err.isSuccess())
            qWarning("%s", qPrintable(err.text()));
        return mod;
    }

private slots:
    // Runs before each test function and data row. The tests compare absolute call counts and port
    // writes, so each needs a newly loaded rig. If the check fails, Qt Test skips the test itself.
    void init()
    {
        m_crate = digCrate();
        QVERIFY(m_crate);
    }
    // Drops this reference to the crate before the next init() loads the rig again.
    void cleanup() { m_crate.reset(); }

    void factoryMakesEachModel()
    {
        QVERIFY(qSharedPointerObjectCast<MBX510>(m_crate->module(1)));
        QVERIFY(qSharedPointerObjectCast<MBX520>(m_crate->module(2)));
        auto mod = openModule<MBX530>(3);
        QVERIFY(mod && mod->isOpened());
        QCOMPARE(mod->serial(), QStringLiteral("530-A"));
        QCOMPARE(mod->devInfo().dynamicCast<const MBXMcuInfo>()->mcuVer(), QStringLiteral("1.3"));
        // A function the model lacks is reported as a null interface, so these pointers tell
        // callers what a module can do.
        QVERIFY(mod->devInSyncDig() && mod->devInAsyncDig() && mod->devOutAsyncDig() && mod->devSyncMarksRecv());
        QVERIFY(!mod->devOutSync() && !mod->devAdc());
        auto m520 = openModule<MBX520>(2);
        QVERIFY(!m520->devInAsyncDig() && m520->devOutAsyncDig() && !m520->devSyncMarksRecv());
    }

    // The second column is the library call the simulator counts for that slot's model.
    void otherModelsConfigurationWritesNothing_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("configCall");
        QTest::newRow("MBX510") << 1 << "MBX510_Config";
        QTest::newRow("MBX520") << 2 << "MBX520_Config";
        QTest::newRow("MBX530") << 3 << "MBX530_Config";
    }
    void otherModelsConfigurationWritesNothing()
    {
        QFETCH(int, slot);
        QFETCH(QString, configCall);
        const QSharedPointer<MBXModule> mod = openModule<MBXModule>(slot);
        QVERIFY(mod);
        AcqError err;
        // An MBX310 configuration fits none of the three models. It has to be refused before the
        // library is called, which the count of 0 confirms.
        mod->configure(QSharedPointer<const DeviceConfig>(new MBX310Config()), err);
        QCOMPARE(err.code(), -8);
        QCOMPARE(HwSim::callCount(configCall), 0);
        // A separate error object, as err still holds the refusal from above.
        AcqError ok;
        // The module's own configuration is accepted and makes exactly one call, which also proves
        // that the counted name is the right one.
        mod->configure(QSharedPointer<const DeviceConfig>(mod->config()->clone()), ok);
        QVERIFY2(ok.isSuccess(), qPrintable(ok.text()));
        QCOMPARE(HwSim::callCount(configCall), 1);
    }

    void mbx530PortsAndStream()
    {
        auto mod = openModule<MBX530>(3);
        QVERIFY(mod);
        QSharedPointer<MBX530Config> cfg(static_cast<MBX530Config *>(mod->config()->clone()));
        cfg->setPortDir(1, 1);
        cfg->mbx530InConfig()->inDigSetFreq(10000);
        // Must come before configure(), so that the frequency passed on is one the module can
        // really produce; 2000000 / 200 gives 10000 exactly.
        cfg->update();
        AcqError err;
        mod->configure(cfg, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // One bit per port: port 1 as the only output gives 0x2.
        QCOMPARE(HwSim::digPortOutMask(QStringLiteral("CRD"), 3), 0x2);
        QCOMPARE(HwSim::digStreamFreq(QStringLiteral("CRD"), 3), 10000.0);

        mod->outAsyncDig(0x0000A500, 0, err);
        // Bits set in the mask keep their last written value. From 0xA500 the top four bits stay
        // as 0xA000, the new word supplies 0x0A00, and 0xAA00 goes out.
        mod->outAsyncDig(0x00005A00, 0xFF00F000, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::digPortWrites(QStringLiteral("CRD"), 3), (QVector<quint32>{0xA500, 0xA000 | 0x0A00}));
        unsigned word = 0;
        mod->inAsyncDig(&word, err);
        QVERIFY(err.isSuccess());
        // Only the output port's lines are compared, because the others carry the input pattern.
        // An asynchronous read returns what was written to them.
        QCOMPARE(word & 0xFF00u, 0xAA00u);

        mod->inDigStart(err);
        // Starting a running stream succeeds without a second library call; stopping twice below
        // behaves the same way.
        mod->inDigStart(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX530_StartStreamRead")), 1);

        // Input lines carry the pattern bit for bit; the output port's lines read 0 in the stream.
        QVector<unsigned> samples(500);
        int got = 0, received = 0;
        // A read may return fewer samples than requested, so the loop continues at the offset
        // reached and asks only for the rest.
        while (got < samples.size() && err.isSuccess()) {
            mod->inDigGetData(samples.data() + got, samples.size() - got, 1000, &received, err);
            got += received;
        }
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        for (int i = 0; i < samples.size(); ++i)
            QCOMPARE(samples.at(i), HwSim::digPatternValue(QStringLiteral("CRD"), 3, quint64(i)) & 0xFFFF00FFu);

        mod->inDigStop(err);
        mod->inDigStop(err);
        QVERIFY(err.isSuccess());
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX530_StopStreamRead")), 1);
        QVERIFY(!HwSim::moduleRunning(QStringLiteral("CRD"), 3));
    }

    void mbx510WidensSamples()
    {
        auto mod = openModule<MBX510>(1);
        QVERIFY(mod);
        AcqError err;
        mod->configure(QSharedPointer<const DeviceConfig>(mod->config()->clone()), err);
        mod->inDigStart(err);
        // The filler has bits set in its upper half, so a read that wrote only 16 bits of each
        // element would leave them visible.
        QVector<unsigned> samples(300, 0xDEADBEEFu);
        int got = 0, received = 0;
        while (got < samples.size() && err.isSuccess()) {
            mod->inDigGetData(samples.data() + got, samples.size() - got, 1000, &received, err);
            got += received;
        }
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        bool highSeen = false;
        for (int i = 0; i < samples.size(); ++i) {
            // The module has 16 lines, so the pattern is cut to them: the second value, 65520 +
            // 4097 = 69617, becomes 4081.
            const quint32 expected = HwSim::digPatternValue(QStringLiteral("CRD"), 1, quint64(i)) & 0xFFFFu;
            QCOMPARE(samples.at(i), expected);
            highSeen = highSeen || (expected & 0x8000u);
        }
        // Makes sure bit 15 was set at least once. Only such samples tell zero extension from sign
        // extension, which would turn 0xFFF0 into 0xFFFFFFF0.
        QVERIFY(highSeen);
        mod->inDigStop(err);
        QVERIFY(err.isSuccess());
    }

    void failuresCarryTheLibraryText()
    {
        auto mod = openModule<MBX520>(2);
        QVERIFY(mod);
        HwSim::Fault f;
        f.call = QStringLiteral("MBX520_WritePort");
        f.code = -77;
        f.text = QString::fromUtf8("Сбой записи порта");
        // Injected after the module is open and tied to the port write, so the failure appears in
        // outAsyncDig().
        HwSim::injectFault(f);
        AcqError err;
        mod->outAsyncDig(0x1, 0, err);
        QCOMPARE(err.code(), -77);
        // The text is Cyrillic, so this also checks that non-ASCII messages arrive unchanged.
        QCOMPARE(err.text(), QString::fromUtf8("Сбой записи порта"));
        // The word is kept although the write failed.
        QCOMPARE(mod->outAsyncDigState(), 0x1u);
    }
};
AXW_TEST_CLASS(TestMbxDigitalModules)

#include "tst_mbxdigital.moc"

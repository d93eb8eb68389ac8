/*
 * Drives the general MBX calls against a simulated rig in two groups: server and crate queries
 * over a control channel, and synchronisation marks over a crate channel. Each test starts from a
 * fresh rig, opens a channel record, makes calls through it and compares the answers with the
 * rig's state or call log. Rig changes and injected faults are made behind the open channels to
 * see how those react. Texts cross the interface as Windows-1251 bytes, so they are decoded before
 * being compared with Unicode.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtesthwsim.h"

using namespace HwSimTest;

namespace {

// Expects a terminated string, since the decoder finds the length by itself.
QString text1251(const char *s)
{
    return QTextCodec::codecForName("Windows-1251")->toUnicode(s);
}

} // namespace

class TestHwSimServer : public QObject
{
    Q_OBJECT
private slots:
    void init() { freshRig(); }

    void listsCratesAndModules()
    {
        MBX_CHANNEL ch;
        MBX_Init(&ch);
        QCOMPARE(MBX_OpenSvcControl(&ch, kLocal, kPort), 0);
        // MBX_IsOpened answers an error code, not a boolean: 0 means open.
        QCOMPARE(MBX_IsOpened(&ch), 0);
        uint32_t version = 0;
        QCOMPARE(MBX_GetServerVersion(&ch, &version), 0);
        QCOMPARE(version, 0x02010004u);

        // Usual two-step query: a maximum of 0 with null arrays yields just the number found, then
        // the second call fills arrays of that size. The check that found is 3 also protects the
        // arrays below, as a failed comparison leaves the test before they are filled.
        int found = -1, returned = -1;
        QCOMPARE(MBX_GetCratesEx(&ch, 0, 0, &found, &returned, nullptr, nullptr), 0);
        QCOMPARE(found, 3);
        QCOMPARE(returned, 0);
        char serials[3][MBX_SERIAL_SIZE];
        MBX_CRATE_INFO infos[3];
        QCOMPARE(MBX_GetCratesEx(&ch, found, 0, &found, &returned, serials, infos), 0);
        QCOMPARE(returned, 3);
        QCOMPARE(text1251(serials[0]), QStringLiteral("CN16-0001"));
        QCOMPARE(text1251(serials[1]), QString::fromUtf8("КН2-0002"));
        // Compared as raw bytes too, so that a serial passed back into other calls is known to be
        // in the encoding they take.
        QCOMPARE(QByteArray(serials[1]), cp1251(QString::fromUtf8("КН2-0002")));
        QCOMPARE(int(infos[0].typeCode), 30);
        QCOMPARE(int(infos[0].ifaceCode), MBX_IFACE_USB);
        QCOMPARE(int(infos[1].typeCode), 31);
        QCOMPARE(int(infos[1].ifaceCode), MBX_IFACE_ETH);

        MBX_CRATE_DESCR descr;
        // The interface code takes part in the lookup. This crate is on Ethernet, so the same
        // serial asked for under MBX_IFACE_USB is not found.
        QCOMPARE(MBX_GetCrateDescr(&ch, infos[1].ifaceCode, serials[1], &descr, sizeof(descr)), 0);
        QCOMPARE(text1251(descr.serial), QString::fromUtf8("КН2-0002"));
        QCOMPARE(text1251(descr.firmwareVer), QStringLiteral("2.2.0"));
        QCOMPARE(text1251(descr.boardRev), QString::fromUtf8("Б"));
        QCOMPARE(MBX_GetCrateDescr(&ch, MBX_IFACE_USB, serials[1], &descr, sizeof(descr)), MBX_ERR_NO_CRATE);
        // The caller's structure size is checked as well: sizeof(descr) is accepted above, 279 is
        // refused.
        QCOMPARE(MBX_GetCrateDescr(&ch, 0, serials[1], &descr, 279), MBX_ERR_PARAM);

        MBX_CRATE_STAT stat;
        QCOMPARE(MBX_GetCrateStatistic(&ch, infos[0].ifaceCode, serials[0], &stat, sizeof(stat)), 0);
        QCOMPARE(int(stat.state), MBX_CRATE_STATE_READY);
        QCOMPARE(int(stat.slotCount), 16);
        // The array counts from 0 while slots count from 1, so ids[3] = 0x0340 is the MBX340 asked
        // for as slot 4 below. 0xFFFF marks an empty slot.
        const QVector<int> ids = {0x0310, 0x0310, 0xFFFF, 0x0340, 0x0410, 0xFFFF};
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(int(stat.moduleIds[i]), ids[i]);
        MBX_MODULE_STAT mstat;
        QCOMPARE(MBX_GetModuleStatistic(&ch, 0, serials[0], 4, &mstat, sizeof(mstat)), 0);
        QCOMPARE(int(mstat.moduleId), MBX_MODULE_MBX340);
        // An empty slot and a slot outside the crate are told apart: slot 3 exists but holds
        // nothing, while 17 exceeds the 16 slots and is a parameter error.
        QCOMPARE(MBX_GetModuleStatistic(&ch, 0, serials[0], 3, &mstat, sizeof(mstat)), MBX_ERR_NO_MODULE);
        QCOMPARE(MBX_GetModuleStatistic(&ch, 0, serials[0], 17, &mstat, sizeof(mstat)), MBX_ERR_PARAM);

        QCOMPARE(MBX_Close(&ch), 0);
        // A closed record answers "not open" to later calls, and no connection is left in the
        // simulator.
        QCOMPARE(MBX_IsOpened(&ch), MBX_ERR_NOT_OPEN);
        QCOMPARE(MBX_GetServerVersion(&ch, &version), MBX_ERR_NOT_OPEN);
        QCOMPARE(HwSim::openConnectionCount(), 0);
    }

    // Against a 1.9 server the extended listing is refused, and a client has to fall back to
    // MBX_GetCrates, which returns serials without counts or crate details.
    void oldServerPath()
    {
        QVERIFY(HwSim::loadRigJson(R"({"servers":[{"version":"1.9.0.0","crates":[
            {"serial":"OLD-1","type":21},{"serial":"OLD-2","type":41,"modules":[{"slot":1,"type":"MBX310"}]}]}]})"));
        MBX_CHANNEL ch;
        MBX_Init(&ch);
        QCOMPARE(MBX_OpenSvcControl(&ch, kLocal, kPort), 0);
        int found = 0, returned = 0;
        QCOMPARE(MBX_GetCratesEx(&ch, 0, 0, &found, &returned, nullptr, nullptr), MBX_ERR_NOT_SUPPORTED);
        char serials[MBX_MAX_CRATES][MBX_SERIAL_SIZE];
        // Filled with a non-zero character so that the loop below proves the call itself empties
        // the unused entries. With no count returned, an empty serial is how a caller recognises
        // an unused entry.
        std::memset(serials, 'x', sizeof(serials));
        QCOMPARE(MBX_GetCrates(&ch, serials), 0);
        QCOMPARE(QByteArray(serials[0]), QByteArray("OLD-1"));
        QCOMPARE(QByteArray(serials[1]), QByteArray("OLD-2"));
        for (int i = 2; i < MBX_MAX_CRATES; ++i)
            QCOMPARE(serials[i][0], '\0');
        MBX_Close(&ch);

        // A temporary record reaches the crate by the serial and channel code 0 alone.
        MBX_CHANNEL tmp;
        MBX_Init(&tmp);
        std::strcpy(tmp.crateSerial, serials[1]);
        tmp.channelCode = 0;
        QCOMPARE(MBX_Open(&tmp), 0);
        MBX_CRATE_INFO info;
        QCOMPARE(MBX_GetCrateInfo(&tmp, &info), 0);
        QCOMPARE(int(info.typeCode), 41);
        uint16_t ids[MBX_MAX_SLOTS];
        QCOMPARE(MBX_GetCrateModules(&tmp, ids), 0);
        QCOMPARE(int(ids[0]), MBX_MODULE_MBX310);
        QCOMPARE(int(ids[1]), MBX_MODULE_NONE); // no second slot in a one-slot crate
        QCOMPARE(MBX_Close(&tmp), 0);
        // The same record is used again with another channel code, which is refused as a parameter
        // error.
        tmp.channelCode = 3;
        QCOMPARE(MBX_Open(&tmp), MBX_ERR_PARAM);
    }

    // Covers a port with no server, a server switched off and on, and the error texts. A failed
    // open leaves the record reusable without a close, as the later success on the same record
    // shows.
    void unreachableServerTextIsDecoded()
    {
        MBX_CHANNEL ch;
        MBX_Init(&ch);
        QCOMPARE(MBX_OpenSvcControl(&ch, kLocal, 12000), MBX_ERR_NO_SERVER);
        QCOMPARE(errorText(MBX_ERR_NO_SERVER), QString::fromUtf8("Сервер mbxd недоступен"));
        QVERIFY(HwSim::setServerOnline(QStringLiteral("192.0.2.10:11111"), false));
        // The address is packed with its first octet in the highest byte: 0xC0 is 192 and the
        // final 0x0A is 10.
        QCOMPARE(MBX_OpenSvcControl(&ch, 0xC000020A, 11111), MBX_ERR_NO_SERVER);
        QVERIFY(HwSim::setServerOnline(QStringLiteral("192.0.2.10:11111"), true));
        QCOMPARE(MBX_OpenSvcControl(&ch, 0xC000020A, 11111), 0);
        QCOMPARE(MBX_OpenSvcControl(&ch, 0xC000020A, 11111), MBX_ERR_STATE); // the record is in use
        MBX_Close(&ch);
        // An unknown code still gets a text, with the number included so that it can be traced.
        QCOMPARE(errorText(-4242), QString::fromUtf8("Неизвестная ошибка (код -4242)"));
    }

    // Shows that a reported count can exceed what was written, so callers must limit their loops
    // by the size of their own arrays.
    void oversizedCountsAreReportedNotWritten()
    {
        MBX_CHANNEL ch;
        MBX_Init(&ch);
        QCOMPARE(MBX_OpenSvcControl(&ch, kLocal, kPort), 0);
        // The fault adds extra to the counts the call reports: 3 crates found become 5, and the 1
        // returned becomes 3.
        HwSim::Fault f;
        f.call = QStringLiteral("MBX_GetCratesEx");
        f.kind = HwSim::FaultKind::OversizeCount;
        f.extra = 2;
        HwSim::injectFault(f);
        char serials[2][MBX_SERIAL_SIZE];
        MBX_CRATE_INFO infos[2];
        // The second entry is spare: the call is given a maximum of 1, and an intact 'x' there
        // shows that it kept to it.
        std::memset(serials, 'x', sizeof(serials));
        int found = 0, returned = 0;
        QCOMPARE(MBX_GetCratesEx(&ch, 1, 0, &found, &returned, serials, infos), 0);
        QCOMPARE(found, 5);
        QCOMPARE(returned, 3);
        QCOMPARE(serials[1][0], 'x'); // nothing written past the given maximum

        // Here the larger count is the rig's real slot number, without a fault; the injected one
        // then adds 1 to it, giving 21.
        QVERIFY(HwSim::setCrateSlotCount(QStringLiteral("CN16-0001"), 20));
        MBX_CRATE_STAT stat;
        QCOMPARE(MBX_GetCrateStatistic(&ch, 0, "CN16-0001", &stat, sizeof(stat)), 0);
        QCOMPARE(int(stat.slotCount), 20);
        QCOMPARE(int(stat.moduleIds[0]), MBX_MODULE_MBX310);
        // The fault record is reused, so its kind stays OversizeCount; the target now ties it to
        // one crate.
        f.call = QStringLiteral("MBX_GetCrateStatistic");
        f.extra = 1;
        f.target = QStringLiteral("CN16-0001");
        HwSim::injectFault(f);
        QCOMPARE(MBX_GetCrateStatistic(&ch, 0, "CN16-0001", &stat, sizeof(stat)), 0);
        QCOMPARE(int(stat.slotCount), 21);
        MBX_Close(&ch);
    }

    // Changes the rig under three open connections: a control channel, a crate and a module. The
    // control channel stays usable throughout and reports each change, while the connections to
    // what was removed or replaced are lost.
    void topologyChanges()
    {
        MBX_CHANNEL svc, crate;
        MBX_Init(&svc);
        MBX_Init(&crate);
        QCOMPARE(MBX_OpenSvcControl(&svc, kLocal, kPort), 0);
        QCOMPARE(MBX_OpenCrate(&crate, kLocal, kPort, MBX_IFACE_ANY, "C16-0042"), 0);
        MBX310_HANDLE mod;
        QCOMPARE(openMbx310(&mod, QStringLiteral("CN16-0001"), 2), 0);

        QVERIFY(HwSim::removeCrate(QStringLiteral("C16-0042")));
        QCOMPARE(MBX_IsOpened(&crate), MBX_ERR_CONN_LOST);
        QVERIFY(HwSim::addCrate(QStringLiteral("127.0.0.1:11111"),
                                QJsonObject{{"serial", "NEW-9"}, {"type", 41}, {"state", 1}}));
        int found = 0, returned = 0;
        MBX_GetCratesEx(&svc, 0, 0, &found, &returned, nullptr, nullptr);
        // Still 3: one crate was removed and one added.
        QCOMPARE(found, 3);
        MBX_CRATE_STAT stat;
        QCOMPARE(MBX_GetCrateStatistic(&svc, 0, "NEW-9", &stat, sizeof(stat)), 0);
        QCOMPARE(int(stat.state), 1);
        QCOMPARE(int(stat.slotCount), 1);
        QCOMPARE(MBX_OpenCrate(&crate, kLocal, kPort, 0, "NEW-9"), MBX_ERR_STATE); // not ready yet
        QVERIFY(HwSim::setCrateState(QStringLiteral("NEW-9"), MBX_CRATE_STATE_READY));
        // The record that lost its crate is opened again without MBX_Close in between, once the
        // new crate is ready.
        QCOMPARE(MBX_OpenCrate(&crate, kLocal, kPort, 0, "NEW-9"), 0);

        // A module whose identifier changes is another module: its connection is gone.
        QVERIFY(HwSim::setModuleId(QStringLiteral("CN16-0001"), 2, MBX_MODULE_MBX320));
        QCOMPARE(MBX310_IsOpened(&mod), MBX_ERR_CONN_LOST);
        QCOMPARE(MBX310_GetConfig(&mod), MBX_ERR_CONN_LOST);
        // The slot is occupied, but by an MBX320, so opening it as an MBX310 finds no module.
        QCOMPARE(MBX310_Open(&mod, kLocal, kPort, "CN16-0001", 2), MBX_ERR_NO_MODULE);
        QVERIFY(HwSim::addModule(QStringLiteral("CN16-0001"), QJsonObject{{"slot", 3}, {"type", "MBX310"}}));
        // The slot was filled by the line above, and an occupied slot does not take a second
        // module.
        QVERIFY(!HwSim::addModule(QStringLiteral("CN16-0001"), QJsonObject{{"slot", 3}, {"type", "MBX310"}}));
        QVERIFY(HwSim::removeModule(QStringLiteral("CN16-0001"), 4));
        QCOMPARE(MBX_GetCrateStatistic(&svc, 0, "CN16-0001", &stat, sizeof(stat)), 0);
        QCOMPARE(int(stat.moduleIds[1]), MBX_MODULE_MBX320);
        QCOMPARE(int(stat.moduleIds[2]), MBX_MODULE_MBX310);
        QCOMPARE(int(stat.moduleIds[3]), MBX_MODULE_EMPTY);

        MBX310_Close(&mod);
        MBX_Close(&crate);
        MBX_Close(&svc);
        // Closing also releases the records whose connection was lost earlier.
        QCOMPARE(HwSim::openConnectionCount(), 0);
    }

    // Writes both buffer sizes through the API and reads them back from the simulator by number:
    // 513 is the receive buffer and 512 the send buffer. A value size of 2 or an unknown parameter
    // number is refused.
    void serverParameters()
    {
        MBX_CHANNEL ch;
        MBX_Init(&ch);
        QCOMPARE(MBX_OpenSvcControl(&ch, kLocal, kPort), 0);
        const int32_t recv = 262144, send = 65536;
        QCOMPARE(MBX_SetServerParameter(&ch, MBX_PARAM_MODULE_RECV_BUF, &recv, 4), 0);
        QCOMPARE(MBX_SetServerParameter(&ch, MBX_PARAM_MODULE_SEND_BUF, &send, 4), 0);
        QCOMPARE(MBX_SetServerParameter(&ch, MBX_PARAM_MODULE_SEND_BUF, &send, 2), MBX_ERR_PARAM);
        QCOMPARE(MBX_SetServerParameter(&ch, 600, &send, 4), MBX_ERR_NOT_SUPPORTED);
        QCOMPARE(HwSim::serverParameter(QStringLiteral("127.0.0.1:11111"), 513), qint64(recv));
        QCOMPARE(HwSim::serverParameter(QStringLiteral("127.0.0.1:11111"), 512), qint64(send));
        // The first logged call is the receive buffer one, so the line shows id 513; the log keeps
        // the size and the result as well.
        QCOMPARE(HwSim::callLogLines(QStringLiteral("MBX_SetServerParameter")).first(),
                 QStringLiteral("MBX_SetServerParameter 127.0.0.1:11111 id=513 value=262144 size=4 -> 0"));
        MBX_Close(&ch);
    }
};
AXW_TEST_CLASS(TestHwSimServer)

class TestHwSimCrateSync : public QObject
{
    Q_OBJECT
private slots:
    void init() { freshRig(); }

    void configReachesCrateAndLog()
    {
        MBX_CHANNEL ch;
        MBX_Init(&ch);
        // The serial is passed in Windows-1251, as the API expects; UTF-8 bytes would name a
        // different crate.
        QCOMPARE(MBX_OpenCrate(&ch, kLocal, kPort, 0, cp1251(QString::fromUtf8("КН2-0002")).constData()), 0);
        MBX_CRATE_CONFIG cfg = {{0, 0, 0, 0}, {MBX_DOUT_START_MARKS, MBX_DOUT_SECOND_MARKS}, 1};
        QCOMPARE(MBX_Config(&ch, &cfg), 0);
        const HwSim::CrateSyncState st = HwSim::crateSyncState(QString::fromUtf8("КН2-0002"));
        QVERIFY(st.configured);
        // The configuration reaches the crate as seven 16-bit words in structure order: four
        // zeros, the two output modes 6 and 7, then the final 1.
        QCOMPARE(QVector<quint16>(st.config, st.config + 7), (QVector<quint16>{0, 0, 0, 0, 6, 7, 1}));
        QCOMPARE(HwSim::callLogLines(QStringLiteral("MBX_Config")),
                 QStringList(QString::fromUtf8("MBX_Config 127.0.0.1:11111/КН2-0002 [0,0,0,0,6,7,1] -> 0")));

        MBX_CRATE_CONFIG bad = cfg;
        bad.reserved[2] = 1;
        QCOMPARE(MBX_Config(&ch, &bad), MBX_ERR_PARAM);
        // Copied afresh from the accepted configuration, so each refusal has a single wrong field
        // as its cause.
        bad = cfg;
        bad.doutMode[1] = 2;
        QCOMPARE(MBX_Config(&ch, &bad), MBX_ERR_PARAM);
        MBX_Close(&ch);

        // A crate model without mark generation refuses the configuration.
        QCOMPARE(MBX_OpenCrate(&ch, kLocal, kPort, 0, "C16-0042"), 0);
        QCOMPARE(MBX_Config(&ch, &cfg), MBX_ERR_NOT_SUPPORTED);
        // Switching marks off succeeds even on this model, so common stop code need not ask which
        // crate it has; switching them on does not.
        QCOMPARE(MBX_MakeStartMark(&ch, MBX_MARK_OFF), 0);
        QCOMPARE(MBX_StopSecondMark(&ch), 0);
        QCOMPARE(MBX_MakeStartMark(&ch, MBX_MARK_INTERNAL), MBX_ERR_NOT_SUPPORTED);
        MBX_Close(&ch);
    }

    void marksCount()
    {
        const QString serial = QStringLiteral("CN16-0001");
        MBX_CHANNEL ch;
        MBX_Init(&ch);
        QCOMPARE(MBX_OpenCrate(&ch, kLocal, kPort, 0, "CN16-0001"), 0);
        QCOMPARE(MBX_MakeStartMark(&ch, 6), MBX_ERR_PARAM);
        // MBX_MARK_OFF is a valid source for the START mark, where it disarms, but not for
        // starting SECOND marks, which have their own stop call.
        QCOMPARE(MBX_StartSecondMark(&ch, MBX_MARK_OFF), MBX_ERR_PARAM);

        // Armed START marks fire once, on the chosen edge only.
        QCOMPARE(MBX_MakeStartMark(&ch, MBX_MARK_DIGIN2_FALL), 0);
        QCOMPARE(HwSim::crateSyncState(serial).armedStartSource, MBX_MARK_DIGIN2_FALL);
        // The rising edge leaves the mark armed. The first falling edge fires and disarms it, so
        // the repeated one adds nothing and the count stays at 1.
        HwSim::digitalInputEdge(serial, 2, true);
        QCOMPARE(int(HwSim::crateSyncState(serial).startCount), 0);
        HwSim::digitalInputEdge(serial, 2, false);
        HwSim::digitalInputEdge(serial, 2, false);
        QCOMPARE(int(HwSim::crateSyncState(serial).startCount), 1);
        QCOMPARE(HwSim::crateSyncState(serial).armedStartSource, 0);
        // The internal source fires at once, with no arming and no passing time.
        QCOMPARE(MBX_MakeStartMark(&ch, MBX_MARK_INTERNAL), 0);
        QCOMPARE(int(HwSim::crateSyncState(serial).startCount), 2);

        // SECOND marks: the periodic timer counts whole seconds while it runs.
        QCOMPARE(MBX_StartSecondMark(&ch, MBX_MARK_INTERNAL), 0);
        // 2500 ms hold two whole seconds, and the unfinished half is not counted. After the stop,
        // 5000 ms more leave the count alone.
        HwSim::advanceMs(2500);
        QCOMPARE(int(HwSim::crateSyncState(serial).secondCount), 2);
        QCOMPARE(MBX_StopSecondMark(&ch), 0);
        HwSim::advanceMs(5000);
        QCOMPARE(int(HwSim::crateSyncState(serial).secondCount), 2);
        QCOMPARE(MBX_StartSecondMark(&ch, MBX_MARK_DIGIN1_RISE), 0);
        // A full pulse adds one mark, for its rising edge; the falling one is ignored.
        HwSim::digitalInputEdge(serial, 1, true);
        HwSim::digitalInputEdge(serial, 1, false);
        QCOMPARE(int(HwSim::crateSyncState(serial).secondCount), 3);
        MBX_Close(&ch);
    }
};
AXW_TEST_CLASS(TestHwSimCrateSync)

#include "tst_mbxapi.moc"

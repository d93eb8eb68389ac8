/*
 * Runs the driver setup program over a simulator of the Windows driver functions and checks its
 * output, exit code, files and the exact order of its calls. One table, program_data(), feeds two
 * tests: program() starts the built executable, with scenario and trace as files named in its
 * environment, and inProcess() calls pcidrvMain() directly and takes the trace from memory. Both
 * run in the case directory, since "reboot" and "out.txt" are relative names. init() makes that
 * directory and resets the simulator; cleanup() undoes the change of working directory made by
 * runInProcess().
 */
#include "platform/difx/difxsim.h"
#include "tests/common/axwtest.h"
#include "tools/pcidrv_setup/pcidrvsetup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const QString inf = QStringLiteral("C:\\Drivers\\P780\\p780.inf");
// Taken from the simulator, so the expected output follows its default. A scenario can set another
// path.
const QByteArray path = DifxSim::defaultPackagePath();
// The length counts the terminating zero, hence the + 1.
const QString pathChars = QString::number(path.size() + 1);

// This and the helpers below build the expected trace lines. They are compared as whole strings,
// so their wording must match the simulator's to the letter.
QString setCallback()
{
    return QStringLiteral("DIFXAPISetLogCallbackA callback=set context=null");
}
// Ends each expected trace that begins with setCallback(), those of failed runs included: the
// callback is taken back on error paths too.
QString clearCallback()
{
    return QStringLiteral("DIFXAPISetLogCallbackA callback=null context=null");
}
// All four values go into one arg() call, so a "%" and digit inside an inserted value is not taken
// for a placeholder.
QString packageCall(const char *function, const char *flags, const char *result)
{
    return QStringLiteral("%1 inf=%2 flags=%3 installer=null -> %4")
        .arg(QLatin1String(function), inf, QLatin1String(flags), QLatin1String(result));
}
// A null id asks for the root of the device tree. With a result other than 0x0 there is no node to
// work on, so no reenumerate() line follows.
QString locate(const char *result)
{
    return QStringLiteral("CM_Locate_DevNodeA id=null flags=0x0 -> ") + QLatin1String(result);
}
QString reenumerate(const char *result)
{
    return QStringLiteral("CM_Reenumerate_DevNode node=1 flags=0x1 -> ") + QLatin1String(result);
}
// First of two calls: no buffer and length 0 ask for the size needed. 0x7a is 122,
// ERROR_INSUFFICIENT_BUFFER, and is the normal answer here, not a failure.
QString sizePath(const char *result = "0x7a")
{
    return QStringLiteral("DriverPackageGetPathA inf=%1 buffer=null chars=0 -> %2").arg(inf, QLatin1String(result));
}
// Second call, with a buffer of the length the first one reported; the trace also notes that it
// arrives zeroed.
QString fillPath(const char *result = "0x0")
{
    return QStringLiteral("DriverPackageGetPathA inf=%1 buffer=zeroed chars=%2 -> %3")
        .arg(inf, pathChars, QLatin1String(result));
}

QByteArray readFile(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Needed because the table is built before init() has made the case directory. The list is a copy,
// so the row itself stays as it was.
QStringList expand(QStringList args, const QString &root)
{
    for (QString &a : args)
        a.replace(QLatin1String("%root"), root);
    return args;
}

} // namespace

class TestPcidrvSetup : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Empty while the working directory is unchanged. runInProcess() sets it and cleanup() goes by
    // it.
    QString m_previousDir;

    // One row of program_data(). fetchCase() fills it by position, so a new field has to go to the
    // same place in both.
    struct Case
    {
        QStringList args;
        QByteArray scenario;
        QByteArray output;
        int exitCode;
        QStringList trace;
        QByteArray reboot;
        QByteArray outFile;
        // Asks for a directory called "reboot" before the run, so that no file of that name can be
        // written. The tests then skip checkFiles(), which would take the directory for a file the
        // run left.
        bool rebootIsDir;
    };

    // The current row of program_data().
    static Case fetchCase()
    {
        // QFETCH takes the column named like the variable from the row now running, so the same
        // code serves program() and inProcess().
        QFETCH(QStringList, args);
        QFETCH(QByteArray, scenario);
        QFETCH(QByteArray, output);
        QFETCH(int, exitCode);
        QFETCH(QStringList, trace);
        QFETCH(QByteArray, reboot);
        QFETCH(QByteArray, outFile);
        QFETCH(bool, rebootIsDir);
        return {args, scenario, output, exitCode, trace, reboot, outFile, rebootIsDir};
    }

    // Files the run left: "reboot" and "out.txt" (null when absent).
    void checkFiles(const QByteArray &reboot, const QByteArray &outFile)
    {
        // Presence is checked apart from content because a missing file and an empty one read
        // alike. After an install without a restart "reboot" holds "0"; after an error it must not
        // exist.
        QCOMPARE(QFile::exists(m_dir->filePath(QStringLiteral("reboot"))), !reboot.isNull());
        QCOMPARE(readFile(m_dir->filePath(QStringLiteral("reboot"))), reboot);
        QCOMPARE(QFile::exists(m_dir->filePath(QStringLiteral("out.txt"))), !outFile.isNull());
        QCOMPARE(readFile(m_dir->filePath(QStringLiteral("out.txt"))), outFile);
    }

    // pcidrvMain in this process, in the case directory; what it printed.
    QByteArray runInProcess(const QStringList &args, const PcidrvApi &api, int *result)
    {
        // Owns the bytes argv points to and so has to live until pcidrvMain() returns. data()
        // gives writable memory, as the arguments of a real main() are.
        std::vector<QByteArray> storage{QByteArray("pcidrv_setup")};
        for (const QString &a : args)
            storage.push_back(a.toUtf8());
        std::vector<char *> argv;
        for (QByteArray &a : storage)
            argv.push_back(a.data());
        // argv ends with a null pointer as in main(), and the count passed below leaves it out.
        argv.push_back(nullptr);

        // Saved before the change, so cleanup() can go back even if the test fails. Otherwise the
        // process would stay in a directory that init() deletes for the next row.
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_dir->path());
        char *buffer = nullptr;
        size_t size = 0;
        // buffer and size are valid only after a flush or close, so the stream is closed before
        // they are read. The memory belongs to the caller and is freed once copied.
        FILE *out = open_memstream(&buffer, &size);
        *result = pcidrvMain(int(argv.size() - 1), argv.data(), api, out);
        std::fclose(out);
        const QByteArray printed(buffer, int(size));
        std::free(buffer);
        return printed;
    }

    // Starts the built program in the case directory with the scenario and trace files named in its environment.
    void start(QProcess &p, const QStringList &args, const QString &scenarioFile, const QString &traceFile)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AXW_DIFX_SCENARIO"), scenarioFile);
        env.insert(QStringLiteral("AXW_DIFX_TRACE"), traceFile);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir->path());
        p.start(QStringLiteral(PCIDRV_SETUP_PROGRAM), expand(args, m_dir->path()));
        QVERIFY(p.waitForFinished(60000));
    }

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir(AxwTest::tempDir() + QStringLiteral("/case-XXXXXX")));
        QVERIFY(m_dir->isValid());
        // The simulator's state is shared by the whole process; a scenario or trace of the row
        // before would mix into this one.
        DifxSim::reset();
    }

    // Qt Test calls this after a failed test as well, so one failure does not move the tests that
    // follow to another directory.
    void cleanup()
    {
        if (!m_previousDir.isEmpty())
            QDir::setCurrent(m_previousDir);
        m_previousDir.clear();
    }

    // A scenario is JSON keyed by function name. An object describes the answer to a call, a list
    // gives one answer per call in turn, and a function that is not named succeeds. Results may be
    // numbers or strings such as "0xE0000302".
    void program_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("exitCode"); // the low byte, as the installer sees it
        QTest::addColumn<QStringList>("trace");
        QTest::addColumn<QByteArray>("reboot");  // null: not written
        QTest::addColumn<QByteArray>("outFile"); // null: not written
        QTest::addColumn<bool>("rebootIsDir");

        QTest::newRow("uninstall needing a restart")
            << QStringList{"uninstall", inf} << QByteArray(R"({"DriverPackageUninstallA": {"needReboot": true,
                                 "log": [{"event": 0, "error": 0, "text": "Package removed"}]}})")
            << QByteArray("LOG Event: 0, Package removed\nNeed reboot!\n") << 0
            << QStringList{setCallback(), packageCall("DriverPackageUninstallA", "0x26", "0x0"), clearCallback()}
            << QByteArray("1") << QByteArray() << false;
        // The exit code is the low byte of the error: 0xe0000302 & 0xff = 2. No reboot file is
        // written after an error.
        QTest::newRow("uninstall error") << QStringList{"u", inf}
                                         << QByteArray(R"({"DriverPackageUninstallA": {"result": "0xE0000302"}})")
                                         << QByteArray("Uninstall error 0xe0000302\n") << 2
                                         << QStringList{setCallback(),
                                                        packageCall("DriverPackageUninstallA", "0x26", "0xe0000302"),
                                                        clearCallback()}
                                         << QByteArray() << QByteArray() << false;
        // Two results that are not 0x0 and still no failure: the locate error is printed and only
        // skips the re-enumeration, and 0xe000020b from the install counts as success. So the exit
        // code is 0, "reboot" holds "0" and the path goes to out.txt.
        QTest::newRow("install without a board, root node not found")
            << QStringList{"i", inf, "out.txt"} << QByteArray(R"({"CM_Locate_DevNodeA": {"result": 13},
                             "DriverPackageInstallA": {"result": "0xE000020B"}})")
            << "CM_Locate_DevNode error 0xd\nInstall driver successfully!\ninstall path = " + path + "\n"
            << 0
            << QStringList{setCallback(), locate("0xd"), packageCall("DriverPackageInstallA", "0x14", "0xe000020b"),
                           sizePath(),    fillPath(),    clearCallback()}
            << QByteArray("0") << path << false;
        // In the raw string "\\" is JSON's own escape, so the path has single backslashes: 17
        // characters, and chars=18 with the terminating zero. The re-enumeration error is printed,
        // but the install goes on.
        QTest::newRow("install needing a restart, re-enumeration fails")
            << QStringList{"install", inf} << QByteArray(R"({"CM_Reenumerate_DevNode": {"result": 19},
                             "DriverPackageInstallA": {"needReboot": true},
                             "DriverPackageGetPathA": {"path": "C:\\Store\\p780.inf"}})")
            << QByteArray("CM_Reenumerate_DevNode error 0x13\nInstall driver successfully!\n"
                          "install path = C:\\Store\\p780.inf\nNeed reboot!\n")
            << 0
            << QStringList{setCallback(),
                           locate("0x0"),
                           reenumerate("0x13"),
                           packageCall("DriverPackageInstallA", "0x14", "0x0"),
                           QStringLiteral("DriverPackageGetPathA inf=%1 buffer=null chars=0 -> 0x7a").arg(inf),
                           QStringLiteral("DriverPackageGetPathA inf=%1 buffer=zeroed chars=18 -> 0x0").arg(inf),
                           clearCallback()}
            << QByteArray("1") << QByteArray() << false;
        // An error whose low byte is 0 must not leave a zero status behind.
        QTest::newRow("uninstall error ending in a zero byte")
            << QStringList{"u", inf} << QByteArray(R"({"DriverPackageUninstallA": {"result": "0x800B0100"}})")
            << QByteArray("Uninstall error 0x800b0100\n") << 1
            << QStringList{setCallback(), packageCall("DriverPackageUninstallA", "0x26", "0x800b0100"), clearCallback()}
            << QByteArray() << QByteArray() << false;
        // 0xe0000100 & 0xff is 0, so 1 is returned instead, as for the uninstall error above.
        QTest::newRow("install error ending in a zero byte")
            << QStringList{"i", inf, "out.txt"} << QByteArray(R"({"DriverPackageInstallA": {"result": "0xE0000100"}})")
            << QByteArray("Install error 0xe0000100\n") << 1
            << QStringList{setCallback(), locate("0x0"), reenumerate("0x0"),
                           packageCall("DriverPackageInstallA", "0x14", "0xe0000100"), clearCallback()}
            << QByteArray() << QByteArray() << false;
        // An event with an error prints "Error = 5"; one without leaves that part out. The status
        // is again the low byte, 0x47 of 0xe0000247.
        QTest::newRow("install error with log events")
            << QStringList{"i", inf, "out.txt"}
            << QByteArray(R"({"DriverPackageInstallA": {"result": "0xE0000247", "log": [
                                 {"event": 1, "error": 5, "text": "Access is denied."},
                                 {"event": 3, "text": "Install failed"}]}})")
            << QByteArray("LOG Event: 1, Error = 5, Access is denied.\nLOG Event: 3, Install failed\n"
                          "Install error 0xe0000247\n")
            << 0x47
            << QStringList{setCallback(), locate("0x0"), reenumerate("0x0"),
                           packageCall("DriverPackageInstallA", "0x14", "0xe0000247"), clearCallback()}
            << QByteArray() << QByteArray() << false;
        QTest::newRow("install, Win32 error")
            << QStringList{"i", inf} << QByteArray(R"({"DriverPackageInstallA": {"result": 5}})")
            << QByteArray("Install error 0x5\n") << 5
            << QStringList{setCallback(), locate("0x0"), reenumerate("0x0"),
                           packageCall("DriverPackageInstallA", "0x14", "0x5"), clearCallback()}
            << QByteArray() << QByteArray() << false;
        // A result other than 0x7a ends the run at the sizing call: there is no second call, and
        // neither file is written, although the driver is installed by then.
        QTest::newRow("path error on the sizing call")
            << QStringList{"i", inf, "out.txt"} << QByteArray(R"({"DriverPackageGetPathA": {"result": 2}})")
            << QByteArray("Install driver successfully!\nGet package path error 0x2\n") << 2
            << QStringList{setCallback(),      locate("0x0"),
                           reenumerate("0x0"), packageCall("DriverPackageInstallA", "0x14", "0x0"),
                           sizePath("0x2"),    clearCallback()}
            << QByteArray() << QByteArray() << false;
        // The empty object leaves the first call as usual, so the error hits the second one. 87 is
        // printed as 0x57.
        QTest::newRow("path error on the second call")
            << QStringList{"i", inf, "out.txt"} << QByteArray(R"({"DriverPackageGetPathA": [{}, {"result": 87}]})")
            << QByteArray("Install driver successfully!\nGet package path error 0x57\n") << 87
            << QStringList{setCallback(),      locate("0x0"),
                           reenumerate("0x0"), packageCall("DriverPackageInstallA", "0x14", "0x0"),
                           sizePath(),         fillPath("0x57"),
                           clearCallback()}
            << QByteArray() << QByteArray() << false;
        // The arguments are counted before the callback is set, so the trace is empty.
        QTest::newRow("insufficient arguments")
            << QStringList{"u"} << QByteArray("{}") << QByteArray("Insufficient arguments!\n") << 255 << QStringList{}
            << QByteArray() << QByteArray() << false;
        // An unknown word is noticed only after the callback is set. Nothing is printed; the exit
        // code alone tells.
        QTest::newRow("other command word")
            << QStringList{"x", inf} << QByteArray("{}") << QByteArray() << 253
            << QStringList{setCallback(), clearCallback()} << QByteArray() << QByteArray() << false;
        // The directory "missing" does not exist, so the write fails after the whole install has
        // gone through. The expected output holds %root as well, and both tests fill it in.
        QTest::newRow("output file cannot be written")
            << QStringList{"i", inf, "%root/missing/out.txt"} << QByteArray("{}")
            << "Install driver successfully!\ninstall path = " + path + "\nCannot write file '%root/missing/out.txt'\n"
            << 252 << QStringList{setCallback(),      locate("0x0"),
                                  reenumerate("0x0"), packageCall("DriverPackageInstallA", "0x14", "0x0"),
                                  sizePath(),         fillPath(),
                                  clearCallback()}
            << QByteArray() << QByteArray() << false;
        // The failed write does not hide the restart message, but it does turn a successful
        // uninstall into 252.
        QTest::newRow("reboot file cannot be written")
            << QStringList{"u", inf} << QByteArray(R"({"DriverPackageUninstallA": {"needReboot": true}})")
            << QByteArray("Cannot write file 'reboot'\nNeed reboot!\n") << 252
            << QStringList{setCallback(), packageCall("DriverPackageUninstallA", "0x26", "0x0"), clearCallback()}
            << QByteArray() << QByteArray() << true;
    }

    // The built program with the scenario file named in its environment.
    void program()
    {
        const Case c = fetchCase();

        const QString scenarioFile = m_dir->filePath(QStringLiteral("scenario.json"));
        const QString traceFile = m_dir->filePath(QStringLiteral("trace.txt"));
        QFile f(scenarioFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(c.scenario);
        // f lives on while the program runs, so it is closed by hand to get the buffered text onto
        // the disk first.
        f.close();
        if (c.rebootIsDir)
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("reboot")));

        QProcess p;
        start(p, c.args, scenarioFile, traceFile);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
                 QString::fromUtf8(c.output).replace(QLatin1String("%root"), m_dir->path()));
        // The program reports its own errors on standard output. Standard error is where the
        // simulator complains about a scenario.
        QCOMPARE(p.readAllStandardError(), QByteArray());
        QCOMPARE(p.exitCode(), c.exitCode);
        // Each line ends with a line end, so the split leaves an empty last part: "a\nb\n" gives
        // "a", "b" and "". A trace that was never written gives only that part, and so an empty
        // list.
        QStringList recorded = QString::fromUtf8(readFile(traceFile)).split(QLatin1Char('\n'));
        recorded.removeLast();
        QCOMPARE(recorded, c.trace);
        if (!c.rebootIsDir)
            checkFiles(c.reboot, c.outFile);
    }

    // A scenario file that cannot be read is reported, and every call then fails.
    void unreadableScenario()
    {
        QProcess p;
        start(p, {QStringLiteral("u"), inf}, m_dir->filePath(QStringLiteral("missing.json")),
              m_dir->filePath(QStringLiteral("trace.txt")));
        QCOMPARE(p.readAllStandardOutput(), QByteArray("Uninstall error 0xd\n"));
        QVERIFY(p.readAllStandardError().startsWith("difx simulator: scenario "));
        // The same number as the 0xd printed above: the failed call's result becomes the exit
        // code.
        QCOMPARE(p.exitCode(), 13);
    }

    // The same rows as for program(), so both ways of running must give the same results.
    void inProcess_data() { program_data(); }

    // pcidrvMain over the simulator in this process, printing into a memory stream.
    void inProcess()
    {
        const Case c = fetchCase();

        QString error;
        QVERIFY2(DifxSim::loadScenario(c.scenario, &error), qPrintable(error));
        if (c.rebootIsDir)
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("reboot")));
        int result = 0;
        const QByteArray printed = runInProcess(expand(c.args, m_dir->path()), pcidrvPlatformApi(), &result);

        QCOMPARE(QString::fromUtf8(printed),
                 QString::fromUtf8(c.output).replace(QLatin1String("%root"), m_dir->path()));
        // pcidrvMain() returns a whole int, while the system keeps only the low byte of an exit
        // status. The mask does the same here, so one column serves both tests.
        QCOMPARE(result & 0xff, c.exitCode);
        QCOMPARE(DifxSim::trace(), c.trace);
        if (!c.rebootIsDir)
            checkFiles(c.reboot, c.outFile);
    }

    // The path buffer is exactly as long as the sizing call said, and the path is printed whole even when the
    // call fills every character.
    void pathBufferOfTheSizedLength()
    {
        // Static, so the lambda can use it without a capture. It keeps its contents between calls
        // and is therefore cleared first.
        static std::vector<DWORD> sizes;
        sizes.clear();
        // Only the path call is replaced. The others still reach the simulator, which has no
        // scenario after init() and lets the install succeed.
        PcidrvApi api = pcidrvPlatformApi();
        api.getPackagePath = [](PCSTR, PSTR buffer, DWORD *chars) -> DWORD {
            sizes.push_back(*chars);
            // The sizing call: it reports four characters and the error that pcidrvMain() expects
            // at this point.
            if (!buffer) {
                *chars = 4;
                return ERROR_INSUFFICIENT_BUFFER;
            }
            // All four characters are used up, so the caller has to end the text itself or print
            // it by length; otherwise printing would run past the buffer.
            std::memcpy(buffer, "ABCD", 4); // no terminator of its own
            return ERROR_SUCCESS;
        };
        int result = -1;
        const QByteArray printed = runInProcess({QStringLiteral("i"), QStringLiteral("p780.inf")}, api, &result);
        QCOMPARE(result, 0);
        // 0 comes from the sizing call and 4 from the second one: the reported length is passed on
        // as it is, not as 5 to make room for a terminator.
        QCOMPARE(sizes, (std::vector<DWORD>{0, 4}));
        QVERIFY2(printed.endsWith("install path = ABCD\n"), printed.constData());
    }
};
AXW_TEST_CLASS(TestPcidrvSetup)

#include "tst_pcidrvsetup.moc"

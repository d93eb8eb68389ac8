/*
 * Runs the built program as separate processes on a virtual display and checks from outside what a
 * user would notice: windows, geometry, exit codes, output and files. The display and the admin
 * connection are shared by the tests, while init() gives each one a new home and removes its
 * database. A test writes the connection file before it starts the program, waits for a window by
 * its title, and then sends keys or mouse clicks. Exit code 0 is expected after a normal Exit from
 * the configurator, and 255 when the program ends before its event loop.
 */
#include "tests/app/axwprogramfixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>

#include <signal.h>

#include <memory>

namespace {
// These titles are what window() searches for. This one contains the program version, so it has to
// change together with it.
const QString mainTitle = QStringLiteral("Korvel Axworks - 1.4.8");
const QString selectionTitle = QStringLiteral("Operation selection");
const QString programDb = QStringLiteral("axwtapp_program");
} // namespace

// The real AXW under Xvfb, against the test server, in a temporary home with its own XDG directories.
class AxwProgram : public QObject, private AppTest::AxwProgramFixture
{
    Q_OBJECT

    QSqlDatabase m_admin;

private slots:
    void initTestCase()
    {
        DBTEST_REQUIRE_SERVER();
        startXvfb();
        m_admin = DbTest::adminDb(QStringLiteral("admin.program"));
        QVERIFY(m_admin.isOpen());
    }

    void cleanupTestCase()
    {
        // The connection may never have been opened if initTestCase() stopped early. When it was,
        // the database is dropped before the connection is given up.
        if (m_admin.isOpen()) {
            m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(programDb));
            DbTest::dropAdminDb(m_admin);
        }
        stopXvfb();
    }

    void init()
    {
        newHome();
        // The connection files written by the tests name this database, so a test starts without
        // scripts left by an earlier one.
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(programDb));
    }

    void startsOnceAndHandsOver()
    {
        writeDbCon(DbTest::mysqlParams(programDb));
        std::unique_ptr<QProcess> first = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        QVERIFY(!window(mainTitle).isEmpty());
        const QImage shot = screen();
        QVERIFY(!shot.isNull());
        // The picture is for people to look at; the test just requires that it could be taken and
        // written.
        QVERIFY(shot.save(QDir::current().filePath(QStringLiteral("axw-operation-selection.png"))));

        // A second start hands over and ends, also while the first one hangs.
        std::unique_ptr<QProcess> second = startAxw();
        QCOMPARE(finished(*second), 255);
        QCOMPARE(first->state(), QProcess::Running);

        // The start script says what a second start did, and it did what it says.
        {
            QProcess script;
            script.setProcessEnvironment(environment());
            // Error output is passed through to the test's own, so the text read below is the
            // script's standard output alone.
            script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            script.start(QStringLiteral("bash"), {QStringLiteral(AXW_SOURCE_DIR "/scripts/start-axw"),
                                                  QStringLiteral(AXW_PROGRAM)});
            // The start script ends with 0 here, although the program started directly for the
            // same hand-over ends with 255.
            QCOMPARE(finished(script), 0);
            const QStringList lines =
                QString::fromUtf8(script.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.at(0).startsWith(QStringLiteral("run: Axworks is already running (process %1)")
                                                .arg(first->processId())),
                     qPrintable(lines.at(0)));
            QVERIFY2(lines.at(0).endsWith(QStringLiteral("its window was asked to come to the front")),
                     qPrintable(lines.at(0)));
            QCOMPARE(first->state(), QProcess::Running);
        }
        ::kill(pid_t(first->processId()), SIGSTOP);
        // The first process is stopped by the signal above and cannot answer, so the timer
        // measures how long a second start waits for a hung one.
        QElapsedTimer timer;
        timer.start();
        second = startAxw();
        // Exit code and time are stored and compared only after the first process runs again, so a
        // failed comparison does not leave it stopped.
        const int hungExit = finished(*second);
        const qint64 hungMs = timer.elapsed();
        ::kill(pid_t(first->processId()), SIGCONT);
        QCOMPARE(hungExit, 255);
        // The limit is 20000 ms in total. A second start must give up on a hung instance and not
        // wait for it endlessly.
        QVERIFY2(hungMs < 5000 + 15000, qPrintable(QString::number(hungMs)));
        QVERIFY(!window(selectionTitle).isEmpty());

        // A killed instance leaves its lock behind; the next start (through the start script, which sees that the
        // lock's process is gone) takes it over.
        first->kill();
        QVERIFY(first->waitForFinished(startMs));
        // The killed process's window must be gone first; otherwise the wait for the third start
        // could find the old window.
        QTRY_VERIFY_WITH_TIMEOUT(window(selectionTitle).isEmpty(), startMs);
        auto third = std::make_unique<QProcess>();
        third->setProcessEnvironment(environment());
        third->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        third->start(QStringLiteral("bash"),
                     {QStringLiteral(AXW_SOURCE_DIR "/scripts/start-axw"), QStringLiteral(AXW_PROGRAM)});
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        QCOMPARE(third->state(), QProcess::Running);
        // Nothing chosen: the program ends without an event loop.
        key(QStringLiteral("Escape"));
        // The program's 255 comes through the start script when it really starts the program, and
        // nothing is printed then, unlike in the hand-over case.
        QCOMPARE(finished(*third), 255);
        QCOMPARE(third->readAllStandardOutput(), QByteArray());
        QVERIFY(QFileInfo::exists(configDir() + QStringLiteral("/Korvel/Korvel Axworks.ini")));
    }

    void serverDownAsksForParameters()
    {
        DbConnectionParams params = DbTest::mysqlParams(programDb);
        const int goodPort = params.port();
        // Nothing listens on this port, so the connection fails while the other parameters stay
        // right. Typing the good port back is then enough to repair it.
        params.setPort(closedPort());
        writeDbCon(params);
        const QString file = appConfigDir() + QStringLiteral("/dbcon.info");

        std::unique_ptr<QProcess> run = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Error")).isEmpty(), startMs);
        key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Script database connection parameters")).isEmpty(), startMs);
        key(QStringLiteral("Escape"));
        QCOMPARE(finished(*run), 255);

        // The file's content before the second run. The lambda closes the file again on return,
        // and a file that cannot be read gives empty bytes.
        const QByteArray before = [&file] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        run = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Error")).isEmpty(), startMs);
        key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Script database connection parameters")).isEmpty(), startMs);
        // Server, then port.
        key(QStringLiteral("Tab"));
        // Selects the old port so that the typed one replaces it and is not added to it.
        key(QStringLiteral("ctrl+a"));
        type(QString::number(goodPort));
        key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() != before);
        // Qt reports the rights of the current user in separate User bits besides the Owner bits.
        // They are masked out, so what remains must be exactly read and write for the owner; a
        // right for group or others would fail.
        QCOMPARE(QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        key(QStringLiteral("Escape"));
        QCOMPARE(finished(*run), 255);
    }

    void configuratorExitAndGeometryRestored()
    {
        {
            // The script is made inside the test process. The control is closed and the launcher's
            // work has ended before the program starts, so the two do not use the database at the
            // same time.
            HLBgTaskLauncher launcher;
            AcqError err;
            std::unique_ptr<AXWDbControl> control = AppTest::openControl(&launcher, programDb, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            AppTest::newScript(control.get(), QStringLiteral("Demo"), err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            AppTest::closeControl(control);
            launcher.stopAll();
            launcher.waitAll();
        }
        writeDbCon(DbTest::mysqlParams(programDb));

        std::unique_ptr<QProcess> run = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        QString main = window(mainTitle);
        // With a new home no geometry is stored yet, so this is the program's default.
        QCOMPARE(geometry(main), QRect(100, 100, 800, 600));
        // Double-click on the one script: the configurator on it.
        const QRect dialog = geometry(window(selectionTitle));
        // The click point is relative to the dialog: with the dialog at 200,150 it would be
        // 320,234, which is on the first row of the list.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(dialog.x() + 120),
                 QString::number(dialog.y() + 84), QStringLiteral("click"), QStringLiteral("--repeat"),
                 QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("1")});
        QTRY_VERIFY_WITH_TIMEOUT(window(selectionTitle).isEmpty(), startMs);
        const QString configuratorTitle = mainTitle + QStringLiteral(". Configure script 'Demo'");
        QTRY_VERIFY_WITH_TIMEOUT(!window(configuratorTitle).isEmpty(), startMs);
        main = window(configuratorTitle);
        QCOMPARE(run->state(), QProcess::Running);

        // A second start while the first one runs its event loop.
        std::unique_ptr<QProcess> second = startAxw();
        QCOMPARE(finished(*second), 255);
        QCOMPARE(run->state(), QProcess::Running);

        xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), main, QStringLiteral("160"),
                 QStringLiteral("130")});
        xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), main, QStringLiteral("700"),
                 QStringLiteral("520")});
        const QRect moved(160, 130, 700, 520);
        // The window takes over its new geometry some time after the request, so the comparison is
        // repeated until it fits.
        QTRY_COMPARE_WITH_TIMEOUT(geometry(main), moved, startMs);
        // The configurator's tabs, for a look.
        const QImage shot = screen();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QDir::current().filePath(QStringLiteral("axw-configurator.png"))));
        // File, Exit (the last entry); the unchanged stored script leaves without a question.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
        key(QStringLiteral("alt+f"));
        // Up in the freshly opened menu wraps round to its last entry.
        key(QStringLiteral("Up"));
        key(QStringLiteral("Return"));
        QCOMPARE(finished(*run), 0);

        // Uses the same home as the run before, since init() has not run in between. The stored
        // geometry is therefore the moved one.
        run = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        main = window(mainTitle);
        QCOMPARE(geometry(main).size(), moved.size());
        QCOMPARE(geometry(main).topLeft(), moved.topLeft());
        key(QStringLiteral("Escape"));
        QCOMPARE(finished(*run), 255);
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(AxwProgram)
#include "tst_axwprogram.moc"

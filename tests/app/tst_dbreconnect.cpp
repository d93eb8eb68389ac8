/*
 * Kills and restarts a real MariaDB server under the application's database layer and checks that
 * work continues without reopening anything. PrivateServer owns the process, its data directory
 * and its port, and keeps all three across restarts, so data stored before a kill is there
 * afterwards. One test sends plain script requests through AXWDbControl; the other records a whole
 * run in the main window and saves it. Both follow the same order: create the server, poll until
 * it answers, open the control, kill, act, start, poll again.
 */
#include "app/axwdbcontrol.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/recording/experimentfinishdialog.h"
#include "app/recording/experimentstorecontrol.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/dataview/runtime/hldataviewrefreshtimer.h"
#include "hl/edit/hluistatesettings.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apprecording.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"
#include "tests/common/axwtestmessagebox.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

#include <signal.h>

namespace {

// A MariaDB server of this test alone, on a port and data directory of its own, so that killing it disturbs no
// other test. It runs without access checks: any user gets in over loopback.
class PrivateServer
{
public:
    PrivateServer()
        : m_dir(QStringLiteral("/tmp/axwrc-XXXXXX")) // a socket path must stay short
    {}
    // Stopping here, before any member is destroyed, lets the server exit while its data directory
    // still exists.
    ~PrivateServer() { stop(); }

    // Makes the data directory and starts the server; the reason when that fails.
    QString create()
    {
        if (!m_dir.isValid())
            return QStringLiteral("no temporary directory");
        // Chosen once and kept, so a restarted server is found at the address the open control
        // already uses.
        m_port = DbTest::freePort();
        const QString user = QStringLiteral("--user=") + DbTest::currentUser();
        QProcess install;
        // Merged output puts the installer's error stream into the failure text read below.
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(DbTest::mariadbProgram(QStringLiteral("mariadb-install-db")),
                      {QStringLiteral("--no-defaults"), user, QStringLiteral("--datadir=") + path("data"),
                       QStringLiteral("--tmpdir=") + m_dir.path(),
                       QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db"),
                       QStringLiteral("--skip-name-resolve")});
        if (!install.waitForFinished(120000) || install.exitCode() != 0)
            return QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(install.readAll());
        // Kept in a member because start() reuses the list unchanged for each restart. The option
        // --no-defaults has to come first, and keeps the machine's own option files out.
        m_arguments = QStringList{QStringLiteral("--no-defaults"), user, QStringLiteral("--datadir=") + path("data"),
                       QStringLiteral("--tmpdir=") + m_dir.path(), QStringLiteral("--socket=") + path("s.sock"),
                       QStringLiteral("--pid-file=") + path("s.pid"), QStringLiteral("--bind-address=127.0.0.1"),
                       QStringLiteral("--port=") + QString::number(m_port), QStringLiteral("--skip-name-resolve"),
                       QStringLiteral("--skip-log-bin"), QStringLiteral("--skip-grant-tables"),
                       QStringLiteral("--log-error=") + path("server.log"),
                       QStringLiteral("--innodb-buffer-pool-size=16M"), QStringLiteral("--innodb-log-file-size=8M")};
        // An empty result means only that setup went through; the server may still be starting, so
        // callers poll answers() before they connect.
        start();
        return QString();
    }
    // Starts the server again, with the same data and port.
    void start()
    {
        // Nothing reads the server's output here; its messages go to server.log, which log()
        // returns.
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(DbTest::mariadbProgram(QStringLiteral("mariadbd")), m_arguments);
        // Waits for the process to launch, not for the server to accept clients.
        m_process.waitForStarted(30000);
    }
    // Ends the server at once, as a crash or a power cut would; true when it is gone.
    bool kill()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        // Waiting for the exit matters because the same QProcess, port and data files are used by
        // the next start().
        return m_process.waitForFinished(30000);
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // Asks for an orderly shutdown first and falls back to SIGKILL after 30 seconds.
        m_process.terminate();
        if (!m_process.waitForFinished(30000))
            kill();
    }
    // Polled together with answers(), so that a server that dies while starting ends the wait at
    // once instead of using up the full minute.
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // True when a client gets in.
    bool answers() const
    {
        const QString name = QStringLiteral("reconnect.probe");
        bool open = false;
        {
            // The inner block destroys the connection handle before removeDatabase(), which would
            // otherwise warn that the connection is still in use. No database name is set, so the
            // probe works before any database has been created.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(m_port);
            db.setUserName(QStringLiteral("root"));
            open = db.open();
        }
        QSqlDatabase::removeDatabase(name);
        return open;
    }
    // No password is set, since the server runs with --skip-grant-tables.
    DbConnectionParams params(const QString &dbName) const
    {
        DbConnectionParams p;
        p.setType(QStringLiteral("MySQL"));
        p.setServer(QStringLiteral("127.0.0.1"));
        p.setPort(m_port);
        p.setUser(QStringLiteral("root"));
        p.setDbName(dbName);
        return p;
    }
    // One value of a query on database dbName, or an invalid value.
    QVariant value(const QString &sql) const
    {
        const QString name = QStringLiteral("reconnect.query");
        QVariant out;
        {
            // The connection selects no database, so the SQL must qualify its tables, as in
            // axwtapp_runreconnect.AXW_Experiments. Query and handle both end with this block,
            // before the connection is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(m_port);
            db.setUserName(QStringLiteral("root"));
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql) && q.next())
                    out = q.value(0);
            }
        }
        QSqlDatabase::removeDatabase(name);
        return out;
    }
    QString log() const
    {
        QFile f(path("server.log"));
        // The last 2000 bytes are enough to show why a start failed; an unreadable log gives an
        // empty string.
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
    }

private:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // Declared before m_process, so it is destroyed after it and the files outlive the process
    // object.
    QTemporaryDir m_dir;
    QProcess m_process;
    QStringList m_arguments;
    int m_port = 0;
};

} // namespace

// The facade keeps working across a restart of the database server.
class TestAXWDbReconnect : public QObject
{
    Q_OBJECT

private slots:
    // The server dies under the open selection: the next request fails and says why, every request while it is
    // down says the connection is lost, and once it is back the next request reconnects and is stored.
    void serverRestartNeedsNoProgramRestart()
    {
        PrivateServer server;
        const QString failure = server.create();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Ends when the server answers or when its process has exited; the next check tells the
        // two apart and prints the log.
        QTRY_VERIFY_WITH_TIMEOUT(server.answers() || !server.isRunning(), 60000);
        QVERIFY2(server.isRunning(), qPrintable(server.log()));

        // Declared after the server and before the control, so the control is destroyed first and
        // the server last.
        HLBgTaskLauncher launcher;
        AXWDbControl control;
        control.setTaskLauncher(&launcher);
        AcqError err;
        control.open(server.params(QStringLiteral("axwtapp_reconnect")), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        AppTest::newScript(&control, QStringLiteral("Before"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        QVERIFY(server.kill());
        // The loss can surface in different wordings, depending on where it is noticed, so one
        // match is enough.
        const QStringList lostTexts = {QStringLiteral("Lost connection"), QStringLiteral("gone away"),
                                       QStringLiteral("connection to the database server is lost")};
        // The first request meets a connection that was open when the server died, the second
        // comes when the loss has already shown. Each gets its own error object, so an earlier
        // failure cannot pass for a later one.
        for (const QString &name : {QStringLiteral("During"), QStringLiteral("Still down")}) {
            AcqError downErr;
            AppTest::newScript(&control, name, downErr);
            QVERIFY(!downErr.isSuccess());
            // This is how the text would read with an empty reason, which would leave the user
            // without a cause.
            QVERIFY2(!downErr.text().contains(QStringLiteral("Database error: .")), qPrintable(downErr.text()));
            bool saysLost = false;
            for (const QString &text : lostTexts)
                saysLost = saysLost || downErr.text().contains(text);
            QVERIFY2(saysLost, qPrintable(downErr.text()));
        }

        server.start();
        QTRY_VERIFY_WITH_TIMEOUT(server.answers() || !server.isRunning(), 60000);
        QVERIFY2(server.isRunning(), qPrintable(server.log()));
        // The control is not opened again: this request itself has to bring the connection back.
        AppTest::newScript(&control, QStringLiteral("After"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        control.loadScripts(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QStringList names = control.scriptNames();
        names.sort();
        // "Before" shows that the data survived the kill; the absence of "During" and "Still down"
        // shows that failed requests are not stored later.
        QCOMPARE(names, (QStringList{QStringLiteral("After"), QStringLiteral("Before")}));

        control.close(err);
        launcher.stopAll();
        launcher.waitAll();
    }

    // The server dies during a recorded run and comes back before Stop: the run and the recording go on, the
    // results are stored once it is back, the experiment has one row and no named lock stays held.
    void serverRestartDuringRun()
    {
        PrivateServer server;
        const QString failure = server.create();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QTRY_VERIFY_WITH_TIMEOUT(server.answers() || !server.isRunning(), 60000);
        QVERIFY2(server.isRunning(), qPrintable(server.log()));

        HwSim::useDemoRig();
        HwSim::setClock(HwSim::Clock::RealTime);
        HLUiStateSettings::instance().remove(QString());
        QTemporaryDir root;
        HLBgTaskLauncher launcher;
        // Held by pointer so that the window can be destroyed at a chosen point, before the
        // launcher is stopped.
        auto window = std::make_unique<MainWindow>();
        window->setModeTitle(QString());
        window->show();
        AXWDbControl *control = window->dbControl();
        control->setTaskLauncher(&launcher);
        AcqError err;
        const QString dbName = QStringLiteral("axwtapp_runreconnect");
        control->open(server.params(dbName), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        control->loadScripts(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        AXWDbExperimentScript *script = AppTest::storedDemoScript(control, QStringLiteral("Run"), root.path());
        QVERIFY(script);

        window->startExperimentMode(script);
        AXWExperimentExecution *mode = AppTest::executionMode(window.get());
        QVERIFY(mode);
        QTRY_VERIFY_WITH_TIMEOUT(AppTest::executionReady(window.get()), 60000);
        mode->startAction()->trigger();
        // The state reached after Start; the same value is compared again after the kill and after
        // the restart, so the run must not have left it.
        QTRY_COMPARE_WITH_TIMEOUT(mode->state(), 5, 60000);
        // Reads the time anew at each call, which the polling below relies on.
        const auto acqTime = [mode] { return mode->dataviewUi()->refreshTimer()->lastAcqTime(); };
        QTRY_VERIFY_WITH_TIMEOUT(acqTime() >= HLRelTime::fromMs(500), 60000);
        QVERIFY(server.kill());
        // Taken once the server is gone, so the next 1500 ms are acquired entirely without it:
        // from 700 ms, the wait lasts until 2200 ms.
        const HLRelTime downAt = acqTime();
        QTRY_VERIFY_WITH_TIMEOUT(acqTime() >= downAt + HLRelTime::fromMs(1500), 60000);
        QCOMPARE(mode->state(), 5);
        server.start();
        QTRY_VERIFY_WITH_TIMEOUT(server.answers() || !server.isRunning(), 60000);
        QVERIFY2(server.isRunning(), qPrintable(server.log()));
        // Taken once the server answers again, to show that acquisition also continues past the
        // reconnect.
        const HLRelTime upAt = acqTime();
        QTRY_VERIFY_WITH_TIMEOUT(acqTime() >= upAt + HLRelTime::fromMs(500), 60000);
        QCOMPARE(mode->state(), 5);
        const QString dir = mode->experiment()->dataDir();
        mode->stopAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(AppTest::dataViewer(window.get()), 60000);
        AXWStorageDataViewer *viewer = AppTest::dataViewer(window.get());
        // The stored recording must reach beyond the outage: with upAt at 2600 ms, it has to be at
        // least 3100 ms long.
        QVERIFY(viewer->session()->timeResolver().totalLength() >= upAt + HLRelTime::fromMs(500));

        ExperimentStoreControl *store = viewer->storeControl();
        // A save while the server is down fails and says so; the save once it is back, with nothing edited in
        // the dialog, still has to write the results.
        QVERIFY(server.kill());
        {
            // The spy and both answerers must exist before the save, because the dialogs open
            // inside saveExperiment() and nobody else would close them.
            QSignalSpy shown(HLErrorIndication::msgBoxIndication(), &HLErrorIndication::error);
            MessageBoxAnswerer ok;
            ModalAnswerer<ExperimentFinishDialog> finish([](ExperimentFinishDialog *d) { d->accept(); });
            QVERIFY(!store->saveExperiment());
            QCOMPARE(finish.seen, 1);
            QCOMPARE(shown.size(), 1);
            // The first argument of the first emission is a shared pointer to the error
            // description.
            const auto shownError = shown.at(0).at(0).value<QSharedPointer<const HLErrorDescription>>();
            QCOMPARE(shownError->message(), QStringLiteral("Cannot save experiment results to database!"));
        }
        server.start();
        QTRY_VERIFY_WITH_TIMEOUT(server.answers() || !server.isRunning(), 60000);
        QVERIFY2(server.isRunning(), qPrintable(server.log()));
        {
            MessageBoxAnswerer ok;
            // A new answerer starts its own count, so 1 means that the finish dialog came up again
            // for this second save.
            ModalAnswerer<ExperimentFinishDialog> finish([](ExperimentFinishDialog *d) { d->accept(); });
            QVERIFY(store->saveExperiment());
            QCOMPARE(finish.seen, 1);
        }
        QVERIFY(!store->hasUnsavedResults());
        const QString table = dbName + QStringLiteral(".AXW_Experiments");
        // Neither the outage nor the repeated save may add a second row. A query that cannot run
        // yields 0 here, so it fails the check too.
        QCOMPARE(server.value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), 1);
        QCOMPARE(server.value(QStringLiteral("SELECT IsSaved FROM ") + table).toInt(), 1);
        // Both paths are normalised, so a trailing or doubled slash makes no difference.
        QCOMPARE(QDir::cleanPath(server.value(QStringLiteral("SELECT DataDir FROM ") + table).toString()),
                 QDir::cleanPath(dir));
        // IS_USED_LOCK gives the id of the connection holding the lock, or NULL when it is free.
        const QVariant held = server.value(QStringLiteral("SELECT IS_USED_LOCK('axwdbupdate')"));
        QVERIFY2(held.isNull(), qPrintable(held.toString()));

        store->clear();
        // Answers No to a question that leaving the mode may raise; setMode() is retried until it
        // reports success.
        MessageBoxAnswerer no(QMessageBox::No);
        QTRY_VERIFY_WITH_TIMEOUT(window->setMode(nullptr), 60000);
        // The control comes from the window, so it must be closed before the window is destroyed;
        // the launcher is stopped and waited for last.
        control->close(err);
        window.reset();
        launcher.stopAll();
        launcher.waitAll();
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(TestAXWDbReconnect)
#include "tst_dbreconnect.moc"

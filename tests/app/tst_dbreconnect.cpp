#include "app/axwdbcontrol.h"
#include "app/axwdbexperimentscript.h"
#include "hl/core/hlbgtasklauncher.h"
#include "tests/app/appdbfixture.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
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
    ~PrivateServer() { stop(); }

    // Makes the data directory and starts the server; the reason when that fails.
    QString create()
    {
        if (!m_dir.isValid())
            return QStringLiteral("no temporary directory");
        m_port = DbTest::freePort();
        const QString user = QStringLiteral("--user=") + DbTest::currentUser();
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(DbTest::mariadbProgram(QStringLiteral("mariadb-install-db")),
                      {QStringLiteral("--no-defaults"), user, QStringLiteral("--datadir=") + path("data"),
                       QStringLiteral("--tmpdir=") + m_dir.path(),
                       QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db"),
                       QStringLiteral("--skip-name-resolve")});
        if (!install.waitForFinished(120000) || install.exitCode() != 0)
            return QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(install.readAll());
        m_arguments = QStringList{QStringLiteral("--no-defaults"), user, QStringLiteral("--datadir=") + path("data"),
                       QStringLiteral("--tmpdir=") + m_dir.path(), QStringLiteral("--socket=") + path("s.sock"),
                       QStringLiteral("--pid-file=") + path("s.pid"), QStringLiteral("--bind-address=127.0.0.1"),
                       QStringLiteral("--port=") + QString::number(m_port), QStringLiteral("--skip-name-resolve"),
                       QStringLiteral("--skip-log-bin"), QStringLiteral("--skip-grant-tables"),
                       QStringLiteral("--log-error=") + path("server.log"),
                       QStringLiteral("--innodb-buffer-pool-size=16M"), QStringLiteral("--innodb-log-file-size=8M")};
        start();
        return QString();
    }
    // Starts the server again, with the same data and port.
    void start()
    {
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(DbTest::mariadbProgram(QStringLiteral("mariadbd")), m_arguments);
        m_process.waitForStarted(30000);
    }
    // Ends the server at once, as a crash or a power cut would; true when it is gone.
    bool kill()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        return m_process.waitForFinished(30000);
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(30000))
            kill();
    }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // True when a client gets in.
    bool answers() const
    {
        const QString name = QStringLiteral("reconnect.probe");
        bool open = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(m_port);
            db.setUserName(QStringLiteral("root"));
            open = db.open();
        }
        QSqlDatabase::removeDatabase(name);
        return open;
    }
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
    QString log() const
    {
        QFile f(path("server.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
    }

private:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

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
        QTRY_VERIFY_WITH_TIMEOUT(server.answers() || !server.isRunning(), 60000);
        QVERIFY2(server.isRunning(), qPrintable(server.log()));

        HLBgTaskLauncher launcher;
        AXWDbControl control;
        control.setTaskLauncher(&launcher);
        AcqError err;
        control.open(server.params(QStringLiteral("axwtapp_reconnect")), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        AppTest::newScript(&control, QStringLiteral("Before"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));

        QVERIFY(server.kill());
        const QStringList lostTexts = {QStringLiteral("Lost connection"), QStringLiteral("gone away"),
                                       QStringLiteral("connection to the database server is lost")};
        for (const QString &name : {QStringLiteral("During"), QStringLiteral("Still down")}) {
            AcqError downErr;
            AppTest::newScript(&control, name, downErr);
            QVERIFY(!downErr.isSuccess());
            QVERIFY2(!downErr.text().contains(QStringLiteral("Database error: .")), qPrintable(downErr.text()));
            bool saysLost = false;
            for (const QString &text : lostTexts)
                saysLost = saysLost || downErr.text().contains(text);
            QVERIFY2(saysLost, qPrintable(downErr.text()));
        }

        server.start();
        QTRY_VERIFY_WITH_TIMEOUT(server.answers() || !server.isRunning(), 60000);
        QVERIFY2(server.isRunning(), qPrintable(server.log()));
        AppTest::newScript(&control, QStringLiteral("After"), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        control.loadScripts(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QStringList names = control.scriptNames();
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("After"), QStringLiteral("Before")}));

        control.close(err);
        launcher.stopAll();
        launcher.waitAll();
    }
};

AXW_TEST_CLASS(TestAXWDbReconnect)
#include "tst_dbreconnect.moc"

/*
 * Sets up real MariaDB instances by running the setup tool with the adapter as its init program,
 * then checks exit codes, output and files. initTestCase() first makes sure that the MariaDB
 * programs and the Qt driver are there. One test goes on to start a server from the option file
 * the setup left and logs in to it; the others check that a run on a prepared directory, or
 * without a password, is refused. Each test uses its own temporary directory, so they do not
 * depend on one another.
 */
#include "tests/common/axwtest.h"
#include "tests/common/axwtestdb.h"
#include "tests/tools/localdb_setup/localdbsetuptest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <unistd.h>

using namespace LocalDbSetupTest;
using DbTest::currentUser;
using DbTest::freePort;

namespace {

// The instance's server, stopped when the test ends on any path.
struct Server
{
    QProcess process;
    // A failed check returns from the test early, and the destructor still runs then. terminate()
    // lets the server shut down in order within 30 seconds; kill() is for one that does not. The
    // last wait has no limit, so the process is gone before anything else is cleaned up.
    ~Server()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished(-1);
        }
    }
};

// Opens a connection as root over TCP; the error text when it fails.
QString tryConnect(int port, const QString &password, QVariantList *row = nullptr)
{
    // One fixed name is enough, since the connection is removed again before the function returns.
    const QString name = QStringLiteral("localdb_setup_real");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        // An address and not "localhost", for which the MySQL client library would use the Unix
        // socket instead of TCP.
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(port);
        db.setUserName(QStringLiteral("root"));
        db.setPassword(password);
        if (!db.open()) {
            error = db.lastError().text();
            // Callers take an empty result as success, so a failure without a text of its own
            // needs one.
            if (error.isEmpty())
                error = QStringLiteral("not open");
        } else if (row) {
            // The host "%" stands for any host, so the count tells whether root may log in from
            // other machines. row is filled only when the query gives a result.
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT @@character_set_server, @@port, "
                                      "(SELECT COUNT(*) FROM mysql.user WHERE user = 'root' AND host = '%')")) &&
                q.next()) {
                *row = {q.value(0), q.value(1), q.value(2)};
            } else {
                error = q.lastError().text();
            }
        }
    }
    // The block above ends the life of db and the query first; Qt complains about a connection
    // that is removed while still in use.
    QSqlDatabase::removeDatabase(name);
    return error;
}

// The replacement text keeps an unreadable file from passing as an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot read)");
}

} // namespace

class TestLocalDbSetupRealServer : public QObject
{
    Q_OBJECT

private slots:
    // When this fails, Qt Test does not run the test functions, so a missing program is reported
    // once, by name.
    void initTestCase()
    {
        for (const char *name : {"mariadbd", "mariadb-install-db", "mariadb", "my_print_defaults"}) {
            QVERIFY2(!mariadbProgram(QString::fromLatin1(name)).isEmpty(),
                     qPrintable(QStringLiteral("%1 not found: run scripts/install-deps").arg(QLatin1String(name))));
        }
        QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL")));
    }

    void preparesAnInstance_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("neighbour");
        QTest::newRow("plain name") << QStringLiteral("data") << QString();
        // A shell that split the path would reach "lab" beside it.
        QTest::newRow("space in the name") << QStringLiteral("lab data") << QStringLiteral("lab");
        // A shell that expanded the path as a pattern would reach "db-1x", and only that.
        QTest::newRow("pattern characters in the name") << QStringLiteral("db*[1]?") << QStringLiteral("db-1x");
    }

    // The setup tool over the adapter prepares an instance that MariaDB starts from its option file; root
    // logs in over TCP with the password, which no started command carried. A directory beside the data
    // directory keeps its owner.
    void preparesAnInstance()
    {
        QFETCH(QString, name);
        QFETCH(QString, neighbour);
        QTemporaryDir dir(AxwTest::tempDir() + QStringLiteral("/real-XXXXXX"));
        QVERIFY(dir.isValid());
        const QString data = dir.filePath(name);
        // An owner other than the user running the test, so a change of owner that strayed to the
        // neighbour would show. Only root may give a directory away, hence the check of the user
        // id below.
        const uint nobody = 65534;
        if (!neighbour.isEmpty()) {
            QVERIFY(QDir(dir.path()).mkdir(neighbour));
            if (::geteuid() == 0)
                QCOMPARE(::chown(QFile::encodeName(dir.filePath(neighbour)).constData(), nobody, nobody), 0);
        }
        // Read back instead of assumed: without root the neighbour still belongs to the current
        // user.
        const uint neighbourOwner = neighbour.isEmpty() ? 0 : QFileInfo(dir.filePath(neighbour)).ownerId();
        // A single quote, a backslash, double quotes, spaces and a non-ASCII letter: a mistake in
        // quoting for a shell or for SQL would make the login below fail.
        const QString password = QStringLiteral("r'oot\\pw \"ü\" x");
        const int port = freePort();
        QVERIFY(port > 0);

        const Run r =
            run(toolProgram(), {QStringLiteral("--dbbindir=") + QFileInfo(adapterProgram()).path(),
                                QStringLiteral("--dbdatadir=") + data, QStringLiteral("--rootpasswd=") + password,
                                QStringLiteral("--port=") + QString::number(port)});
        QVERIFY2(r.exitCode == 0 && !r.crashed, (r.out + r.err).constData());
        // Every program the adapter started is shown with its arguments; none of them had the password.
        QCOMPARE(r.out.count("mysql_install_db.exe: creating the data directory: "), 1);
        QCOMPARE(r.out.count("mysql_install_db.exe: starting a private server: "), 1);
        QCOMPARE(r.out.count("mysql_install_db.exe: setting the root password: "), 1);
        // The fragments catch a password printed in a changed form. With its backslash doubled,
        // for instance, the whole would no longer match, but "r'oot" still would.
        for (const QByteArray &secret : {password.toUtf8(), QByteArray("r'oot"), QByteArray("pw \"")}) {
            QVERIFY(!r.out.contains(secret));
            QVERIFY(!r.err.contains(secret));
        }
        const QByteArray options = serverOptions(data + QStringLiteral("/my.ini"));
        QVERIFY2(options.contains("--port=" + QByteArray::number(port) + "\n"), options.constData());
        QVERIFY2(options.contains("--character-set-server=utf8mb4\n"), options.constData());
        QVERIFY2(options.contains("--datadir=" + data.toUtf8() + "\n"), options.constData());
        if (!neighbour.isEmpty())
            QCOMPARE(QFileInfo(dir.filePath(neighbour)).ownerId(), neighbourOwner);

        // Declared after dir and so destroyed before it: the server has stopped when its data
        // directory is deleted.
        Server server;
        server.process.setStandardInputFile(QProcess::nullDevice());
        server.process.setProcessChannelMode(QProcess::MergedChannels);
        // MariaDB accepts --defaults-file only as the first argument. The log and the pid file go
        // beside the data directory, not into it.
        server.process.start(mariadbProgram(QStringLiteral("mariadbd")),
                             {QStringLiteral("--defaults-file=") + data + QStringLiteral("/my.ini"),
                              QStringLiteral("--user=") + currentUser(), QStringLiteral("--bind-address=127.0.0.1"),
                              QStringLiteral("--log-error=") + dir.filePath(QStringLiteral("server.log")),
                              QStringLiteral("--pid-file=") + dir.filePath(QStringLiteral("server.pid"))});
        QVERIFY(server.process.waitForStarted());
        QVariantList row;
        // Ends at the first successful login or when the server has exited, so a server that dies
        // at once does not cost the full 60 seconds. The next check tells the two endings apart.
        QTRY_VERIFY_WITH_TIMEOUT(
            tryConnect(port, password, &row).isEmpty() || server.process.state() == QProcess::NotRunning, 60000);
        QVERIFY2(server.process.state() == QProcess::Running, server.process.readAll().constData());
        QCOMPARE(row, (QVariantList{QStringLiteral("utf8mb4"), port, 1}));
        // Without these two refusals the login above would not prove that a password is needed at
        // all.
        QVERIFY(tryConnect(port, QStringLiteral("wrong")).contains(QLatin1String("Access denied")));
        QVERIFY(tryConnect(port, QString()).contains(QLatin1String("Access denied")));
    }

    // A second run on a data directory that already holds an instance changes nothing: the option file
    // stays as the lab left it, byte for byte, and the run fails with the init program's exit code.
    void refusesAPreparedDataDirectory()
    {
        QTemporaryDir dir(AxwTest::tempDir() + QStringLiteral("/again-XXXXXX"));
        QVERIFY(dir.isValid());
        const QString data = dir.filePath(QStringLiteral("data"));
        const QString ini = data + QStringLiteral("/my.ini");
        const QString binDir = QStringLiteral("--dbbindir=") + QFileInfo(adapterProgram()).path();
        const int port = freePort();
        QVERIFY(port > 0);
        const Run first =
            run(toolProgram(), {binDir, QStringLiteral("--dbdatadir=") + data, QStringLiteral("--rootpasswd=secret1"),
                                QStringLiteral("--port=") + QString::number(port)});
        QVERIFY2(first.exitCode == 0 && !first.crashed, (first.out + first.err).constData());
        {
            // Stands for a change made by hand after the setup, which a rewritten file would lose.
            // The block closes the file, so the line is on disk before readAll() looks.
            QFile file(ini);
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write("max_connections=42\n") > 0);
        }
        const QByteArray iniBefore = readAll(ini);
        // Shows that the first run finished its own edit and that the file could be read, so the
        // later comparison means something.
        QVERIFY(iniBefore.contains("character-set-server=utf8mb4\n"));
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        const QStringList entriesBefore = QDir(data).entryList(all);

        // A different port, so an option file written anew could not come out equal to the old one
        // by chance.
        const Run second =
            run(toolProgram(), {binDir, QStringLiteral("--dbdatadir=") + data, QStringLiteral("--rootpasswd=secret2"),
                                QStringLiteral("--port=") + QString::number(port + 1)});
        QVERIFY(!second.crashed);
        QCOMPARE(readAll(ini), iniBefore);
        QCOMPARE(QDir(data).entryList(all), entriesBefore);
        QCOMPARE(second.exitCode, 1);
        QVERIFY2(second.err.contains("already holds a database server instance"), second.err.constData());
        // Not a step was started on it.
        QVERIFY2(!second.out.contains("creating the data directory"), second.out.constData());
    }

    // Root reachable from other hosts needs a password: without one nothing is set up.
    void refusesRemoteRootWithoutPassword()
    {
        QTemporaryDir dir(AxwTest::tempDir() + QStringLiteral("/empty-XXXXXX"));
        QVERIFY(dir.isValid());
        const QString data = dir.filePath(QStringLiteral("data"));
        // No --rootpasswd is given, while the tool passes --allow-remote-root-access by itself, so
        // the adapter is asked for remote root with an empty password.
        const Run r = run(toolProgram(), {QStringLiteral("--dbbindir=") + QFileInfo(adapterProgram()).path(),
                                          QStringLiteral("--dbdatadir=") + data});
        QVERIFY(!r.crashed);
        QVERIFY(r.exitCode != 0);
        QVERIFY2(r.err.contains("empty root password"), r.err.constData());
        // A directory that does not exist gives an empty list too, so this holds whether the data
        // directory was removed or left empty.
        QCOMPARE(QDir(data).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
};
AXW_TEST_CLASS(TestLocalDbSetupRealServer)

#include "tst_realserver.moc"

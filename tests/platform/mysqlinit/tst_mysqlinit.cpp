/*
 * Tests the program that prepares a MariaDB data directory, from the text it is given to the files
 * it leaves on disk. The first tests cover the pure steps: reading arguments and the password
 * line, quoting for SQL, writing the option file and choosing a socket path. Two others call run
 * itself, once on a directory that is already in use and once for a new one. The option file is
 * checked with MariaDB's own my_print_defaults, which has to be installed.
 */
#include "platform/mysqlinit/mysqlinit.h"
#include "tests/common/axwtest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

class TestMysqlInit : public QObject
{
    Q_OBJECT

private slots:
    void parseArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("remoteRoot");
        QTest::addColumn<QString>("error");
        // An empty --password= is accepted, while the row below with a value after it is refused.
        const QStringList tool{"--datadir=/srv/db", "--service=ZIZiDOD", "--password=", "--port=3310",
                               "--allow-remote-root-access"};
        QTest::newRow("as the setup tool runs it") << tool << true << "/srv/db" << 3310 << true << QString();
        // The path becomes absolute and "rel/.." is folded away, so "rel" need not exist. Without
        // --port the result is 3306.
        QTest::newRow("defaults, relative directory")
            << QStringList{"--datadir=rel/../db"} << true << QDir::currentPath() + "/db" << 3306 << false << QString();
        // In rows that must fail, the directory, port and remote flag are fillers: parseArguments
        // compares them only after a success.
        QTest::newRow("password on the command line") << QStringList{"--datadir=/srv/db", "--password=secret"} << false
                                                      << QString() << 0 << false << "standard input";
        QTest::newRow("no data directory")
            << QStringList{"--port=3306"} << false << QString() << 0 << false << "no data directory";
        // The number goes on a line of its own in the option file, where a line end inside the
        // value would begin another option. The whole text must therefore be a number, not just
        // its start.
        QTest::newRow("port with more text") << QStringList{"--datadir=/d", "--port=3306\nskip-grant-tables"} << false
                                             << QString() << 0 << false << "not a TCP port";
        // TCP ports end at 65535.
        QTest::newRow("port out of range")
            << QStringList{"--datadir=/d", "--port=70000"} << false << QString() << 0 << false << "not a TCP port";
        // The service name is written to the option file too, where this value would open a new
        // group.
        QTest::newRow("line end in the service name") << QStringList{"--datadir=/d", "--service=a\n[client]"} << false
                                                      << QString() << 0 << false << "control characters";
        QTest::newRow("unknown argument, value not echoed")
            << QStringList{"--datadir=/d", "--pwd=secret"} << false << QString() << 0 << false << "\"--pwd\"";
    }

    void parseArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, ok);
        QFETCH(QString, dataDir);
        QFETCH(int, port);
        QFETCH(bool, remoteRoot);
        QFETCH(QString, error);
        MysqlInit::Request request;
        QString message;
        QCOMPARE(MysqlInit::parseArguments(args, &request, &message), ok);
        if (ok) {
            QCOMPARE(request.dataDir, dataDir);
            QCOMPARE(request.port, port);
            QCOMPARE(request.remoteRoot, remoteRoot);
        } else {
            QVERIFY2(message.contains(error), qPrintable(message));
            // Holds for each refused row. Two of them carry the word as a value, and the message
            // may name the argument but not repeat what was given to it.
            QVERIFY(!message.contains(QLatin1String("secret")));
        }
    }

    void passwordFromInput_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("password");
        QTest::newRow("line") << QByteArray("pw\n") << QByteArray("pw");
        QTest::newRow("CRLF line") << QByteArray("pw\r\n") << QByteArray("pw");
        QTest::newRow("no line end") << QByteArray("pw") << QByteArray("pw");
        // Further line ends belong to the password, so this is not the same as trimming.
        QTest::newRow("only one line end is taken") << QByteArray("pw\n\n") << QByteArray("pw\n");
        // The result is an empty password, which preparesANewDataDirectory passes to run as "no
        // password".
        QTest::newRow("empty line") << QByteArray("\n") << QByteArray();
        QTest::newRow("spaces stay") << QByteArray(" p w \n") << QByteArray(" p w ");
    }

    void passwordFromInput()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, password);
        QCOMPARE(MysqlInit::passwordFromInput(input), password);
    }

    void sqlLiteral()
    {
        // The nine bytes are a, quote, b, backslash, c, line feed, d, carriage return and 0x1A.
        // The zero byte is added separately, and in the literal it becomes a backslash and the
        // digit 0.
        QCOMPARE(MysqlInit::sqlLiteral(QByteArray("a'b\\c\nd\r\x1a", 9) + QByteArray(1, '\0')),
                 QByteArray("'a\\'b\\\\c\\nd\\r\\Z\\0'"));
        // The password is in the statements once, as a literal.
        const QByteArray sql = MysqlInit::rootSql("x'y", true);
        QCOMPARE(sql.count("x\\'y"), 1);
        // In the escaped form a backslash stands between x and the quote, so finding this text
        // would mean that the password also occurs unescaped.
        QVERIFY(!sql.contains("x'y"));
        QVERIFY(sql.contains("'root'@'%'"));
        // Without remote access no account for the host pattern '%' may be mentioned at all.
        QVERIFY(!MysqlInit::rootSql("x", false).contains("'%'"));
    }

    // MariaDB reads the option file's paths back as they are, also with spaces, quotes and backslashes.
    void optionFileReadsBack()
    {
        const QString printDefaults = QStandardPaths::findExecutable(QStringLiteral("my_print_defaults"));
        QVERIFY2(!printDefaults.isEmpty(), "my_print_defaults not found: run scripts/install-deps");
        QTemporaryDir dir(AxwTest::tempDir() + QStringLiteral("/ini-XXXXXX"));
        MysqlInit::Request request;
        // The directory is not created: only its name passes through the option file.
        request.dataDir = dir.filePath(QStringLiteral("my \"data\" \\ dir"));
        request.service = QStringLiteral("ZIZiDOD");
        request.port = 3317;
        const QString socket = MysqlInit::socketPath(request.dataDir);
        // The socket lies in the data directory as long as that path is short enough. For longer
        // ones see socketPathFitsTheSocketAddress.
        QCOMPARE(socket, request.dataDir + QStringLiteral("/mysql.sock"));
        QFile ini(dir.filePath(QStringLiteral("my.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(MysqlInit::optionFile(request, socket));
        ini.close();
        QVERIFY(MysqlInit::optionFile(request, socket).contains("\"ZIZiDOD\""));

        const QByteArray expected =
            "--datadir=" + request.dataDir.toUtf8() + "\n--port=3317\n--socket=" + socket.toUtf8() + "\n";
        for (const char *group : {"mysqld", "client"}) {
            QProcess p;
            p.start(printDefaults, {QStringLiteral("--defaults-file=") + ini.fileName(), QString::fromLatin1(group)});
            QVERIFY(p.waitForFinished());
            const QByteArray out = p.readAllStandardOutput();
            // The client group has no datadir, so its expected text is the server's from "--port"
            // on. Comparing the whole output also catches extra options and a changed order.
            QCOMPARE(out, QByteArray(group) == "mysqld" ? expected : expected.mid(expected.indexOf("--port")));
        }
    }

    // A data directory that holds an instance (its "mysql" system database) is refused before any program runs
    // or anything is written: its option file stays as it is.
    void refusesADataDirectoryInUse()
    {
        QTemporaryDir dir(AxwTest::tempDir() + QStringLiteral("/inuse-XXXXXX"));
        QVERIFY(dir.isValid());
        // The subdirectory is empty, so its presence alone must be enough for the refusal.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("mysql")));
        // The port differs from the 3321 requested below, and two options are not part of the
        // request, so a rewritten or merged file would be noticed.
        const QByteArray original = "[mysqld]\nport=3320\ncharacter-set-server=utf8mb4\nmax_connections=42\n";
        QFile ini(dir.filePath(QStringLiteral("my.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        QCOMPARE(ini.write(original), qint64(original.size()));
        ini.close();
        MysqlInit::Request request;
        request.dataDir = dir.path();
        request.port = 3321;
        request.remoteRoot = true;
        QCOMPARE(MysqlInit::run(request, "pw"), MysqlInit::failed);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), original);
        // Hidden entries are listed too, so a temporary file left behind would also fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"my.ini", "mysql"}));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("mysql"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Without a password only the install program runs: a missing data directory is made (its parents too,
    // the directory itself private) and holds the system database and the option file, whatever its name.
    void preparesANewDataDirectory_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("space in the name") << QStringLiteral("new parent/lab data");
        // These characters are wildcards to a shell or a file name filter, but here they have to
        // be taken literally.
        QTest::newRow("pattern characters in the name") << QStringLiteral("db*[1]?");
    }

    void preparesANewDataDirectory()
    {
        QFETCH(QString, name);
        QTemporaryDir dir(AxwTest::tempDir() + QStringLiteral("/new-XXXXXX"));
        QVERIFY(dir.isValid());
        MysqlInit::Request request;
        request.dataDir = dir.filePath(name);
        request.port = 3322;
        // This really runs the install program, with an empty password.
        QCOMPARE(MysqlInit::run(request, QByteArray()), 0);
        const QFileInfo data(request.dataDir);
        QVERIFY(data.isDir() && !data.isSymLink());
        // Masks out the read and execute bits of the group and of others; the empty set means that
        // none of them is on.
        QCOMPARE(data.permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther),
                 QFile::Permissions());
        // The same subdirectory marks a directory as used in refusesADataDirectoryInUse.
        QVERIFY(QFileInfo(request.dataDir + QStringLiteral("/mysql")).isDir());
        QVERIFY(QFile::exists(request.dataDir + QStringLiteral("/my.ini")));
    }

    void socketPathFitsTheSocketAddress()
    {
        // The path has 125 characters and "/mysql.sock" would make it 136, while a Unix socket
        // address on Linux holds 108 bytes.
        const QString longDir = QStringLiteral("/srv/") + QString(120, QLatin1Char('d'));
        const QString socket = MysqlInit::socketPath(longDir);
        QVERIFY(socket.startsWith(QLatin1String("/tmp/mysql-")));
        QVERIFY(socket.size() < 100);
        // The short path depends on the directory alone, so separate calls agree on it, and a
        // directory that differs by one character gets another socket.
        QCOMPARE(MysqlInit::socketPath(longDir), socket);
        QVERIFY(MysqlInit::socketPath(longDir + QLatin1Char('x')) != socket);
    }
};
AXW_TEST_CLASS(TestMysqlInit)

#include "tst_mysqlinit.moc"

/*
 * Tests how the database connection parameters are written to their scrambled file and read back.
 * A write yields a 16-byte salt followed by the enciphered JSON; a read either succeeds or reports
 * -1 for a missing file and -2 for an unusable one, falling back to built-in defaults. Some tests
 * go through the normal writer, others build or cut the bytes themselves to reach cases the writer
 * does not produce. They share one file path and one settings group, so both are cleared around
 * every test.
 */
#include "app/axwdbconparams.h"
#include "db/dbconnectionparams.h"
#include "tests/common/axwtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
// Each value differs from the default that a failed read gives, so the two cannot be confused. The
// Cyrillic user name and the quotes in the password exercise UTF-8 and JSON escaping.
DbConnectionParams sample()
{
    DbConnectionParams p;
    p.setType(QStringLiteral("MSSQL"));
    p.setServer(QStringLiteral("db.example.lan"));
    p.setPort(3307);
    p.setUser(QStringLiteral("оператор"));
    p.setPassword(QStringLiteral("s3cret \"quoted\""));
    p.setDbName(QStringLiteral("scripts"));
    return p;
}

void writeRaw(const QByteArray &bytes)
{
    QFile f(dbConParamsFilePath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readRaw()
{
    QFile f(dbConParamsFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString hex(const QByteArray &b)
{
    return QString::fromLatin1(b.toHex());
}

// Runs openssl; its standard output.
QByteArray openssl(const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    p.waitForStarted();
    p.write(input);
    // Closing the channel gives openssl its end of input; without it, a command that reads
    // standard input would wait for more until the timeout.
    p.closeWriteChannel();
    p.waitForFinished();
    if (p.exitCode() != 0)
        qWarning("openssl: %s", p.readAllStandardError().constData());
    return p.readAllStandardOutput();
}
} // namespace

// The scrambled connection parameters file "dbcon.info".
class TestDbConParamsFile : public QObject
{
    Q_OBJECT
private slots:
    // Clears the settings group as well as the file, because a key text left by one test would
    // change how the next one enciphers and deciphers.
    void init()
    {
        QFile::remove(dbConParamsFilePath());
        QSettings().remove(QStringLiteral("AXWDbConParams"));
    }
    // Repeated after each test so that the last one leaves neither file nor settings behind.
    void cleanup() { init(); }

    void missingFileGivesDefaults()
    {
        // Starts from filled parameters to prove that a failed read replaces every old value with
        // a default instead of leaving it in place.
        DbConnectionParams p = sample();
        AcqError err;
        readDbConParams(p, err);
        QCOMPARE(err.code(), -1);
        QCOMPARE(err.domain(), QStringLiteral("dbconf"));
        QCOMPARE(err.text(), QStringLiteral("Database connection parameters file is not detected"));
        QCOMPARE(p.type(), QStringLiteral("MySQL"));
        QCOMPARE(p.server(), QStringLiteral("127.0.0.1"));
        QCOMPARE(p.port(), 11119);
        QCOMPARE(p.user(), QStringLiteral("root"));
        QCOMPARE(p.password(), QStringLiteral("axflid3r4b6k7a9k8"));
        QCOMPARE(p.dbName(), QStringLiteral("axwdb"));
    }

    void roundTripWithFreshSalt()
    {
        AcqError err;
        writeDbConParams(sample(), err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        const QByteArray first = readRaw();
        const QFile::Permissions perms = QFile::permissions(dbConParamsFilePath());
        QVERIFY(perms.testFlag(QFile::ReadOwner) && perms.testFlag(QFile::WriteOwner));
        QCOMPARE(int(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                              QFile::WriteOther | QFile::ExeOther)),
                 0);
        QVERIFY(!first.contains("s3cret"));
        writeDbConParams(sample(), err);
        const QByteArray second = readRaw();
        // The same parameters written twice give equal lengths but different bytes: the first 16
        // are a new salt, and the rest changes with it because key and initialization vector are
        // derived from the salt.
        QCOMPARE(first.size(), second.size());
        QVERIFY(first.left(16) != second.left(16));
        QVERIFY(first.mid(16) != second.mid(16));

        DbConnectionParams p;
        readDbConParams(p, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        // The sample was written with type "MSSQL", yet reading gives "MySQL": the type is not
        // restored from the file.
        QCOMPARE(p.type(), QStringLiteral("MySQL"));
        QCOMPARE(p.server(), sample().server());
        QCOMPARE(p.port(), 3307);
        QCOMPARE(p.user(), sample().user());
        QCOMPARE(p.password(), sample().password());
        QCOMPARE(p.dbName(), sample().dbName());

        // The key text is a setting: a file written with another one does not read back.
        QSettings().setValue(QStringLiteral("AXWDbConParams/KeyText"),
                             QStringLiteral("00000000-0000-0000-0000-000000000000"));
        // The file is unchanged since the last good read; only the key text differs. The outcome
        // must be -2 with defaults, not the values still held in p from that read.
        readDbConParams(p, err = AcqError());
        QCOMPARE(err.code(), -2);
        QCOMPARE(p.server(), QStringLiteral("127.0.0.1"));
    }

    void damagedFiles_data()
    {
        QTest::addColumn<int>("size");
        // 16 bytes are a salt with no data after it, 21 leave 5 bytes where the cipher needs
        // multiples of 8, and 0 lacks even the salt. An empty file counts as damaged (-2), not as
        // missing (-1).
        QTest::newRow("salt only") << 16;
        QTest::newRow("not whole blocks") << 21;
        QTest::newRow("empty") << 0;
    }
    void damagedFiles()
    {
        QFETCH(int, size);
        AcqError err;
        writeDbConParams(sample(), err);
        writeRaw(readRaw().left(size));
        DbConnectionParams p;
        readDbConParams(p, err);
        QCOMPARE(err.code(), -2);
        QCOMPARE(err.text(), QStringLiteral("Database connection paramters file has invalid format"));
        QCOMPARE(p.server(), QStringLiteral("127.0.0.1"));
    }

    // Only a regular file of at most 64 KiB is read; anything else reads as a damaged file, at once.
    void notARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("64 KiB + 1") << "large";
        QTest::newRow("directory") << "dir";
    }
    void notARegularFile()
    {
        QFETCH(QString, kind);
        const QString path = dbConParamsFilePath();
        // Neither mkfifo nor QFile::link creates missing directories, so the parent has to be
        // there first.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (kind == "fifo") {
            // Opening a FIFO for reading normally blocks until a writer appears, and none ever
            // does here, so a reader that just opens the path would hang the test.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "zero") {
            // The link leads to a device that never reaches its end, so the file type has to be
            // judged by the link's target, before reading to the end.
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (kind == "large") {
            AcqError err;
            writeDbConParams(sample(), err);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(64 * 1024 + 1));
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        DbConnectionParams p = sample();
        AcqError err;
        readDbConParams(p, err);
        // Cleans up before the checks, since a failing one returns at once. QFile::remove takes
        // the FIFO, the file or the link itself, not its target; rmdir is for the directory, which
        // init() could not remove and which would block the path for later tests.
        QFile::remove(path);
        QDir().rmdir(path);
        QCOMPARE(err.code(), -2);
        QCOMPARE(p.server(), QStringLiteral("127.0.0.1"));
        QCOMPARE(p.port(), 11119);
    }

    void memberTypes_data()
    {
        // The default 11119 is expected unless the JSON value is a whole number from 0 to 65535;
        // text is not converted and a fraction is not rounded.
        QTest::addColumn<QJsonValue>("port");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << QJsonValue(3306) << 3306;
        QTest::newRow("text") << QJsonValue(QStringLiteral("3306")) << 11119;
        QTest::newRow("fraction") << QJsonValue(3306.5) << 11119;
        // Out of the port range, checked before any conversion.
        QTest::newRow("2^31") << QJsonValue(2147483648.0) << 11119;
        // Cut to 32 bits, 4294967296 would become 0, which the last row accepts as a port. In the
        // same way 70000 would become 4464 in 16 bits.
        QTest::newRow("2^32") << QJsonValue(4294967296.0) << 11119;
        QTest::newRow("1e10") << QJsonValue(1e10) << 11119;
        QTest::newRow("1e30") << QJsonValue(1e30) << 11119;
        QTest::newRow("70000") << QJsonValue(70000) << 11119;
        QTest::newRow("-5") << QJsonValue(-5) << 11119;
        QTest::newRow("65535") << QJsonValue(65535) << 65535;
        QTest::newRow("0") << QJsonValue(0) << 0;
    }
    void memberTypes()
    {
        QFETCH(QJsonValue, port);
        QFETCH(int, expected);
        // writeDbConParams takes typed parameters and cannot produce such members, so the JSON is
        // scrambled directly. A member of the wrong type falls back alone: the numeric user
        // becomes "root" while the server "h" is kept and the read still succeeds.
        QJsonObject con{{"Server", "h"}, {"Port", port}, {"User", 5}};
        QByteArray bytes;
        scrambleDbConParams(QJsonDocument(QJsonObject{{"ConParams", con}}), dbConKeyText(), dbConInfoText(), bytes);
        writeRaw(bytes);
        DbConnectionParams p;
        AcqError err;
        readDbConParams(p, err);
        QVERIFY(err.isSuccess());
        QCOMPARE(p.port(), expected);
        QCOMPARE(p.server(), QStringLiteral("h"));
        QCOMPARE(p.user(), QStringLiteral("root"));
    }

    // Deciphered by OpenSSL (HKDF-SHA256, then DES-EDE3-CBC): the compact JSON, padded with spaces to whole blocks.
    void readableByOpenSsl_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("spaces");
        // {"ConParams":{"Server":"<s>"}} is 27 bytes plus the server name.
        QTest::newRow("61 bytes") << QString(34, QLatin1Char('a')) << 3;
        QTest::newRow("64 bytes") << QString(37, QLatin1Char('a')) << 0;
    }
    void readableByOpenSsl()
    {
        QFETCH(QString, server);
        QFETCH(int, spaces);
        const QJsonDocument doc(QJsonObject{{"ConParams", QJsonObject{{"Server", server}}}});
        QByteArray bytes;
        scrambleDbConParams(doc, dbConKeyText(), dbConInfoText(), bytes);
        // Derives the key material independently from the salt at the start of the file. The tool
        // prints hex pairs separated by colons, which are removed before decoding.
        const QByteArray okm = QByteArray::fromHex(
            openssl({"kdf", "-keylen", "32", "-kdfopt", "digest:SHA256", "-kdfopt",
                     "hexkey:" + hex(dbConKeyText().toUtf8()), "-kdfopt", "hexsalt:" + hex(bytes.left(16)), "-kdfopt",
                     "hexinfo:" + hex(dbConInfoText().toUtf8()), "HKDF"})
                .trimmed()
                .replace(':', ""));
        QCOMPARE(okm.size(), 32);
        // The first 24 derived bytes are the three DES keys and the last 8 the initialization
        // vector. With -nopad openssl returns the padding spaces as they are, instead of expecting
        // its own padding at the end.
        const QByteArray plain = openssl({"enc", "-d", "-des-ede3-cbc", "-nopad", "-K", hex(okm.left(24)), "-iv",
                                          hex(okm.mid(24, 8))},
                                         bytes.mid(16));
        QCOMPARE(plain, doc.toJson(QJsonDocument::Compact) + QByteArray(spaces, ' '));
    }
};
AXW_TEST_CLASS(TestDbConParamsFile)

#include "tst_axwdbconparams.moc"

/*
 * Runs the built setup tool against a fake init program and checks what shows from outside: the
 * exit code, both output streams, the arguments and input the program received, and the files left
 * on disk. init() makes a fresh directory for each row; the tables name paths in it as %bin, %data
 * and %root, and expand() fills these in just before the tool starts. The fake program is a shell
 * script that records its call in the bin directory and then runs a body chosen by the row, so a
 * row can play success, an error exit or a crash. The option file editing and the tool's run() are
 * also called directly in this process.
 */
#include "tests/common/axwtest.h"
#include "tests/tools/localdb_setup/localdbsetuptest.h"
#include "tools/localdb_setup/localdbsetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

using namespace LocalDbSetupTest;

namespace {

// Gives a null array when the file cannot be opened. QCOMPARE takes null and empty as equal, so a
// test that must tell a missing file from an empty one checks for existence as well.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the parent directories first, so a caller can write into m_data before that directory
// exists. A failed open is recorded as a test failure, but the return leaves only this helper, not
// the calling test.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(data);
}

// A fake init program in binDir: records its arguments (NUL-separated, "argv") and its input ("stdin")
// beside itself, then runs the body with $datadir set from its first argument.
void writeFakeInit(const QString &binDir, const QByteArray &body, bool executable = true)
{
    // The script goes under the name the tool starts, .exe included; the #! line, not the name,
    // makes sh run it.
    const QString path = binDir + QStringLiteral("/mysql_install_db.exe");
    // The records are placed by $0, so they land in the bin directory whatever the working
    // directory is. printf repeats its format for each argument, so "--service=Lab DB" is stored
    // as one piece with one NUL after it. cat reads until the tool closes the input, so the body
    // starts only then. The last line strips the option name: "--datadir=/x/data" gives "/x/data".
    writeFile(path, "#!/bin/sh\n"
                    "dir=$(dirname \"$0\")\n"
                    "printf '%s\\0' \"$@\" > \"$dir/argv\"\n"
                    "cat > \"$dir/stdin\"\n"
                    "datadir=\"${1#--datadir=}\"\n" +
                        body + "\n");
    // Without the execute bits the script is there but cannot be started, which is a case of its
    // own in exitCodes_data().
    QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (executable)
        perms |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(path, perms));
}

// Splits at the NULs: "a\0b\0" gives "a", "b" and an empty part after the last NUL, which is
// dropped. A missing record gives just that empty part, and so an empty list.
QStringList recordedArguments(const QString &binDir)
{
    QByteArray data = readFile(binDir + QStringLiteral("/argv"));
    QStringList args;
    for (const QByteArray &a : data.split('\0'))
        args << QString::fromUtf8(a);
    args.removeLast(); // after the last NUL
    return args;
}

// Body of a successful run. It writes a [mysqld] group without a character set, so a character set
// line found afterwards was added by the tool.
const QByteArray writeIni = "printf '[mysqld]\\nport=3306\\n' > \"$datadir/my.ini\"";

} // namespace

// The three members are set anew by init(), so no row sees files or paths of another.
class TestLocalDbSetupProgram : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_bin;
    QString m_data;

    // The tables need placeholders because Qt Test calls a _data function before init(), when the
    // row's directory does not exist yet. "--datadir=%data" becomes the directory's path followed
    // by "/a/b/data".
    QStringList expand(const QStringList &args) const
    {
        QStringList out;
        for (QString a : args) {
            a.replace(QLatin1String("%bin"), m_bin);
            a.replace(QLatin1String("%data"), m_data);
            a.replace(QLatin1String("%root"), m_dir->path());
            out << a;
        }
        return out;
    }

private slots:
    void init()
    {
        // The new directory is made before reset() deletes the old object, which removes the
        // previous row's files with it.
        m_dir.reset(new QTemporaryDir(AxwTest::tempDir() + QStringLiteral("/case-XXXXXX")));
        QVERIFY(m_dir->isValid());
        m_bin = m_dir->filePath(QStringLiteral("bin"));
        // Neither a nor a/b exists at this point, so the tool has to make the parents too, and a
        // failed run can be checked for taking them away again.
        m_data = m_dir->filePath(QStringLiteral("a/b/data"));
        QVERIFY(QDir().mkpath(m_bin));
    }

    void argumentsAndPassword_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("password");
        // With no options given, the service name and port 3306 come from the tool's defaults.
        // "--password=" stays empty in the other row too, where there is a password, because that
        // travels on the program's input.
        QTest::newRow("defaults, no password")
            << QStringList{}
            << QStringList{"--datadir=%data", "--service=ZIZiDOD", "--password=", "--port=3306",
                           "--allow-remote-root-access"}
            << QString();
        // Here --rootpasswd takes its value from the next argument instead of after "=". The
        // quotes, the backslash and the non-ASCII letter would show a quoting or encoding step
        // that changes the password on its way.
        QTest::newRow("every value, quotes and backslashes in the password")
            << QStringList{"--dbservice=Lab DB",         "--port=3310",  "--dbname=other",
                           "--outcfgfile=%root/out.xml", "--rootpasswd", "it's a \\ \"pass\" wörd"}
            << QStringList{"--datadir=%data", "--service=Lab DB", "--password=", "--port=3310",
                           "--allow-remote-root-access"}
            << QStringLiteral("it's a \\ \"pass\" wörd");
    }

    // The program gets the five arguments in order, the password on its input only; the data directory is
    // made with its parents and the character set lands in my.ini; dbname and outcfgfile leave nothing.
    void argumentsAndPassword()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, expected);
        QFETCH(QString, password);
        writeFakeInit(m_bin, writeIni);
        const Run r = run(toolProgram(), expand(QStringList{"--dbbindir=%bin", "--dbdatadir=%data"} + options));
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!r.crashed);
        QCOMPARE(recordedArguments(m_bin), expand(expected));
        // The tool ends the password with one line end, so having no password arrives as a single
        // "\n", not as empty input.
        QCOMPARE(readFile(m_bin + QStringLiteral("/stdin")), password.toUtf8() + '\n');
        // Both rows expect port=3306, even the one run with --port=3310: the fake body writes a
        // fixed text, and the tool adds nothing but the character set line to it.
        QCOMPARE(readFile(m_data + QStringLiteral("/my.ini")),
                 QByteArray("[mysqld]\nport=3306\ncharacter-set-server=utf8mb4\n"));
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("out.xml"))));
        // A visible temporary or backup file left over from editing my.ini would fail here.
        QCOMPARE(QDir(m_data).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"my.ini"});
    }

    // A code of the init program, such as 3, comes through unchanged. The tool's own negative
    // codes show as their low byte: an unusable option file is -3 in inProcess() and 253 here,
    // since -3 & 0xff = 253.
    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("body"); // null: no program in the bin directory
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("iniBefore"); // the data directory holds a my.ini before the run
        QTest::addColumn<bool>("honourPermissions");
        QTest::addColumn<int>("exitCode"); // as the installer sees it: 8 bits
        QTest::addColumn<bool>("called");
        QTest::addColumn<bool>("dataDirExists");
        QTest::addColumn<QByteArray>("iniAfter"); // null: no my.ini
        QTest::addColumn<QByteArray>("reason");   // on stderr; empty: nothing printed

        const QStringList both{"--dbbindir=%bin", "--dbdatadir=%data"};
        // Must stay equal to the text exitCodes() writes as the existing my.ini. Rows name it as
        // iniAfter to require that a failed run leaves the file byte for byte.
        const QByteArray before = "[mysqld]\nport=1\n";
        // One directory option without the other is not an error: the tool ends with 0, starts
        // nothing and makes no directory.
        QTest::newRow("only dbbindir") << QStringList{"--dbbindir=%bin"} << writeIni << true << false << false << 0
                                       << false << false << QByteArray() << QByteArray();
        QTest::newRow("only dbdatadir") << QStringList{"--dbdatadir=%data"} << writeIni << true << false << false << 0
                                        << false << false << QByteArray() << QByteArray();
        // The null body means that no script is written. A missing program and one without execute
        // rights end alike, with 254 and the same message.
        QTest::newRow("no program") << both << QByteArray() << true << true << false << 254 << false << true << before
                                    << QByteArray("cannot start");
        QTest::newRow("program not executable") << both << writeIni << false << true << false << 254 << false << true
                                                << before << QByteArray("cannot start");
        // $$ is the shell's own process id, so the script kills itself with a signal. The tool has
        // to turn that into an ordinary exit of its own, as exitCodes() does not accept a crash of
        // the tool.
        QTest::newRow("program crashes") << both << QByteArray("kill -SEGV $$") << true << true << false << 255 << true
                                         << true << before << QByteArray("crashed");
        QTest::newRow("program exits 3") << both << QByteArray("exit 3") << true << true << false << 3 << true << true
                                         << before << QByteArray("ended with exit code 3");
        // A failed run takes away what it made, never what was there.
        QTest::newRow("half-made new data directory")
            << both << QByteArray("mkdir \"$datadir/mysql\"; touch \"$datadir/ibdata1\"; exit 3") << true << false
            << false << 3 << true << false << QByteArray() << QByteArray("removed");
        // A cleanup that listed only visible entries would miss .hidden. exitCodes() looks with
        // QDir::Hidden and expects my.ini alone.
        QTest::newRow("half-made existing data directory")
            << both << QByteArray("mkdir \"$datadir/mysql\"; touch \"$datadir/.hidden\"; exit 3") << true << true
            << false << 3 << true << true << before << QByteArray("removed");
        // %root/file is a regular file written by exitCodes(), so no directory can be made below
        // it.
        QTest::newRow("data directory under a regular file")
            << QStringList{"--dbbindir=%bin", "--dbdatadir=%root/file/data"} << writeIni << true << false << false
            << 255 << false << false << QByteArray() << QByteArray("cannot create the data directory");
        // The init program succeeds here and the tool's own step after it fails. The new data
        // directory still has to go, although the program ended with 0.
        QTest::newRow("read-only my.ini")
            << both << QByteArray("printf '[mysqld]\\n' > \"$datadir/my.ini\"; chmod 444 \"$datadir/my.ini\"") << true
            << false << true << 253 << true << false << QByteArray()
            << QByteArray("cannot read or write the option file");
        // A successful program that leaves no option file is not an error: the tool makes one with
        // just the group and the character set.
        QTest::newRow("program writes no my.ini")
            << both << QByteArray("exit 0") << true << false << false << 0 << true << true
            << QByteArray("[mysqld]\ncharacter-set-server=utf8mb4\n") << QByteArray();
        // A parser error ends the run with 1 before the program is started or the data directory
        // made.
        QTest::newRow("unknown option") << QStringList{"--dbbindir=%bin", "--dbdatadir=%data", "--verbose"} << writeIni
                                        << true << false << false << 1 << false << false << QByteArray()
                                        << QByteArray("Unknown option 'verbose'");
        QTest::newRow("option without value")
            << QStringList{"--dbbindir=%bin", "--dbdatadir=%data", "--port"} << writeIni << true << false << false << 1
            << false << false << QByteArray() << QByteArray("Missing value after '--port'");
        QTest::newRow("no help option") << QStringList{"--help"} << writeIni << true << false << false << 1 << false
                                        << false << QByteArray() << QByteArray("Unknown option 'help'");
    }

    void exitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, body);
        QFETCH(bool, executable);
        QFETCH(bool, iniBefore);
        QFETCH(bool, honourPermissions);
        QFETCH(int, exitCode);
        QFETCH(bool, called);
        QFETCH(bool, dataDirExists);
        QFETCH(QByteArray, iniAfter);
        QFETCH(QByteArray, reason);

        if (!body.isNull())
            writeFakeInit(m_bin, body, executable);
        // writeFile() makes m_data on the way, so this flag also decides whether the data
        // directory exists before the run.
        if (iniBefore)
            writeFile(m_data + QStringLiteral("/my.ini"), "[mysqld]\nport=1\n");
        // Lies beside bin and a, outside the data directory, so it does not disturb the checks of
        // the other rows.
        writeFile(m_dir->filePath(QStringLiteral("file")), "a regular file");

        const Run r = run(toolProgram(), expand(args), honourPermissions);
        QVERIFY2(!r.crashed, r.err.constData());
        QCOMPARE(r.exitCode, exitCode);
        // The script writes argv before its body runs, so the file proves a start even when the
        // body crashes or fails.
        QCOMPARE(QFileInfo::exists(m_bin + QStringLiteral("/argv")), called);
        QCOMPARE(QFileInfo(m_data).isDir(), dataDirExists);
        // The parents made for a new data directory go with it.
        if (!dataDirExists)
            QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("a"))));
        if (iniBefore && exitCode != 0)
            QCOMPARE(QDir(m_data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{"my.ini"});
        const QString ini = m_data + QStringLiteral("/my.ini");
        // Compared on its own because readFile() gives an empty array for a missing file as well.
        QCOMPARE(QFileInfo::exists(ini), !iniAfter.isNull());
        if (!iniAfter.isNull())
            QCOMPARE(readFile(ini), iniAfter);
        // A failure says why on stderr; a run that succeeds prints nothing of its own.
        QCOMPARE(r.out, QByteArray());
        if (reason.isEmpty())
            QCOMPARE(r.err, QByteArray());
        else
            QVERIFY2(r.err.contains(reason), r.err.constData());
    }

    // On an option file with other keys, comments, value-less options and backslashes, the server reads
    // exactly what it read before plus the character set; every line stays as written.
    void optionFileKeepsTheRest()
    {
        // Holds what a careless rewrite would damage: doubled backslashes in quotes, single ones
        // without quotes, a comment, an option without a value, and port in two groups.
        const QByteArray original = "# Written by the init program\n"
                                    "[mysqld]\n"
                                    "datadir=\"C:\\\\Program Files\\\\db\\\\data\"\n"
                                    "basedir=C:\\db\n"
                                    "# networking stays off\n"
                                    "skip-networking\n"
                                    "port=3306\n"
                                    "\n"
                                    "[client]\n"
                                    "port=3306\n"
                                    "plugin-dir=C:\\db\\lib\\plugin\n";
        // The body copies a prepared file, so this text needs no quoting for the shell. $dir is
        // set by the script's first lines to the bin directory, where the template lies.
        writeFile(m_bin + QStringLiteral("/template.ini"), original);
        writeFile(m_dir->filePath(QStringLiteral("before.ini")), original);
        writeFakeInit(m_bin, "cp \"$dir/template.ini\" \"$datadir/my.ini\"");

        const Run r = run(toolProgram(), expand({"--dbbindir=%bin", "--dbdatadir=%data", "--rootpasswd=x"}));
        QCOMPARE(r.exitCode, 0);
        // Both files are read by serverOptions(), so what is compared is the options found, not
        // the text. The added one has to come last.
        const QByteArray before = serverOptions(m_dir->filePath(QStringLiteral("before.ini")));
        // Shows that the listing really holds the group's options; with an empty one the next
        // comparison would prove little.
        QVERIFY(before.contains("--skip-networking\n"));
        QCOMPARE(serverOptions(m_data + QStringLiteral("/my.ini")), before + "--character-set-server=utf8mb4\n");
        QByteArray after = readFile(m_data + QStringLiteral("/my.ini"));
        // Counted first because replace() changes the array in place. Taking the single added line
        // out again must give the original text, byte for byte.
        QCOMPARE(after.count("character-set-server=utf8mb4\n"), 1);
        QCOMPARE(after.replace("character-set-server=utf8mb4\n", ""), original);
    }

    // The expected texts fix where the line goes: in place of the key's own line if there is one,
    // otherwise after the group's last non-blank line, and in a new group at the end if the text
    // has no such group.
    void withOption_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray cs = "character-set-server=utf8mb4";
        QTest::newRow("empty file") << QByteArray() << "[mysqld]\n" + cs + "\n";
        QTest::newRow("no such group") << QByteArray("[client]\nport=1\n")
                                       << "[client]\nport=1\n[mysqld]\n" + cs + "\n";
        // The missing line end has to be supplied first, or the file would read
        // "port=1character-set-server=utf8mb4".
        QTest::newRow("no final line end") << QByteArray("[mysqld]\nport=1") << "[mysqld]\nport=1\n" + cs + "\n";
        // Option files treat "_" and "-" in an option name alike, so this line is the same key and
        // is replaced, not joined by a second one.
        QTest::newRow("key replaced, written with underscores")
            << QByteArray("[mysqld]\ncharacter_set_server = latin1\nport=1\n") << "[mysqld]\n" + cs + "\nport=1\n";
        QTest::newRow("added at the group's end, before the next group")
            << QByteArray("[mysqld]\nport=1\n\n[client]\nport=1\n")
            << "[mysqld]\nport=1\n" + cs + "\n\n[client]\nport=1\n";
        // Case and spaces are ignored only when the name is compared; the header itself stays as
        // written.
        QTest::newRow("group name in another case with spaces")
            << QByteArray("[ MySQLd ]\nport=1\n") << "[ MySQLd ]\nport=1\n" + cs + "\n";
        QTest::newRow("the key of another group stays")
            << QByteArray("[client]\ncharacter-set-server=latin1\n[mysqld]\n")
            << "[client]\ncharacter-set-server=latin1\n[mysqld]\n" + cs + "\n";
        // A later value wins over an earlier one, so changing only the first group would leave b
        // in force. The remark after the old value goes with its line.
        QTest::newRow("every mysqld group")
            << QByteArray("[mysqld]\ncharacter-set-server=a\n[client]\n[mysqld]\ncharacter-set-server=b # old\n")
            << "[mysqld]\n" + cs + "\n[client]\n[mysqld]\n" + cs + "\n";
        QTest::newRow("CRLF line ends") << QByteArray("[mysqld]\r\nport=1\r\n")
                                        << "[mysqld]\r\nport=1\r\n" + cs + "\r\n";
        // The three bytes stand before the "[", so a reader that did not step over them would miss
        // the header and add a second group.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[mysqld]\nport=1\n")
                                         << "\xEF\xBB\xBF[mysqld]\nport=1\n" + cs + "\n";
        // A commented-out key does not count as the key: it stays, and the real line is added
        // before the trailing blank line.
        QTest::newRow("comments, directives and value-less options")
            << QByteArray("[mysqld]\n# character-set-server=x\n;note\nskip-grant-tables\n!includedir /etc/x\n\n")
            << "[mysqld]\n# character-set-server=x\n;note\nskip-grant-tables\n!includedir /etc/x\n" + cs + "\n\n";
    }

    void withOption()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(LocalDbSetup::withOption(text, "mysqld", "character-set-server", "utf8mb4"), expected);
    }

    // The messages follow the system's language: the tool's own and the option parser's.
    void messagesFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("reason");
        const QStringList underFile{"--dbbindir=%bin", "--dbdatadir=%root/file/data"};
        const QStringList unknown{"--dbbindir=%bin", "--dbdatadir=%data", "--verbose"};
        QTest::newRow("English, own") << "C" << underFile << 255 << "cannot create the data directory";
        QTest::newRow("Russian, own") << "ru_RU.UTF-8" << underFile << 255 << "не удаётся создать каталог данных";
        QTest::newRow("English, parser") << "C" << unknown << 1 << "Unknown option 'verbose'";
        // Only the option's name is expected from the parser's translated text; the test checks
        // separately that "Unknown" is gone.
        QTest::newRow("Russian, parser") << "ru_RU.UTF-8" << unknown << 1 << "verbose";
    }
    void messagesFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, reason);
        writeFakeInit(m_bin, writeIni);
        writeFile(m_dir->filePath(QStringLiteral("file")), "a regular file");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL overrides LC_MESSAGES, which overrides LANG. Setting all three keeps an inherited
        // value from deciding the language.
        for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            env.insert(QString::fromLatin1(name), language);
        // LANGUAGE is a list of preferred languages that can outrank the locale variables.
        env.remove(QStringLiteral("LANGUAGE"));
        const Run r = run(toolProgram(), expand(args), false, env);
        QCOMPARE(r.exitCode, exitCode);
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.contains(reason), qPrintable(err));
        // Russian: no English word of the message is left.
        if (language.startsWith(QLatin1String("ru")))
            QVERIFY2(!err.contains(QLatin1String("cannot")) && !err.contains(QLatin1String("Unknown")), qPrintable(err));
    }

    // In-process: a parser error returns instead of ending the process; an unusable option file gives -3.
    void inProcess()
    {
        QCOMPARE(LocalDbSetup::run({QStringLiteral("localdb_setup"), QStringLiteral("--bogus")}), 1);
        QCOMPARE(LocalDbSetup::run({QStringLiteral("localdb_setup"), QStringLiteral("--dbbindir=") + m_bin}), 0);
        // An empty --dbdatadir= counts as not given, so the result is 0 as in the call above.
        QCOMPARE(LocalDbSetup::run({QStringLiteral("localdb_setup"), QStringLiteral("--dbbindir=") + m_bin,
                                    QStringLiteral("--dbdatadir=")}),
                 0);
        // A directory named my.ini cannot be opened as a file by any user, root included, so this
        // failure does not depend on permissions.
        QVERIFY(QDir().mkpath(m_data + QStringLiteral("/my.ini")));
        QCOMPARE(LocalDbSetup::setServerCharacterSet(m_data + QStringLiteral("/my.ini")), -3);
        // A missing file is no failure: the result is the same two lines that withOption() gives
        // for empty text.
        QCOMPARE(LocalDbSetup::setServerCharacterSet(m_dir->filePath(QStringLiteral("new.ini"))), 0);
        QCOMPARE(readFile(m_dir->filePath(QStringLiteral("new.ini"))),
                 QByteArray("[mysqld]\ncharacter-set-server=utf8mb4\n"));
    }
};
// The class with Q_OBJECT is defined in a .cpp file, so moc's output is included below, where the
// class is complete.
AXW_TEST_CLASS(TestLocalDbSetupProgram)

#include "tst_localdbsetup.moc"

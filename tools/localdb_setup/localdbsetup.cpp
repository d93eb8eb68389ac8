/*
 * Prepares a database directory by running an init program on it and then editing the my.ini
 * inside. run() drives the sequence: it records the state of the disk in a CreatedByRun object,
 * makes the directory, feeds the password to the child process and calls setServerCharacterSet().
 * Failures after that record return through CreatedByRun::failed(), which cleans up and hands the
 * exit code back. withOption() works on text alone, so reading and writing the file stay in
 * setServerCharacterSet().
 */
#include "tools/localdb_setup/localdbsetup.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSaveFile>
#include <QTranslator>

#include <cstdio>

namespace {

// The group name of a "[group]" line, else a null array.
QByteArray groupOf(const QByteArray &trimmed)
{
    if (!trimmed.startsWith('['))
        return QByteArray();
    const int end = trimmed.indexOf(']');
    // An unclosed bracket is not a group header, so the group before it stays in force.
    if (end < 0)
        return QByteArray();
    // For "[MySQLd]" end is 7, so the 6 characters from index 1 give "mysqld".
    return trimmed.mid(1, end - 1).trimmed().toLower();
}

// The option name of an option line ('_' as '-'), else an empty array.
QByteArray keyOf(const QByteArray &trimmed)
{
    if (trimmed.isEmpty() || trimmed.startsWith('#') || trimmed.startsWith(';') || trimmed.startsWith('!'))
        return QByteArray();
    // An option may stand without a value; then the whole line is the key. "character_set_server =
    // latin1" gives "character-set-server".
    const int eq = trimmed.indexOf('=');
    QByteArray key = (eq < 0 ? trimmed : trimmed.left(eq)).trimmed();
    key.replace('_', '-');
    return key;
}

// One line on stderr: why the run failed, or what it took away again.
void report(const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(text));
}

// The outermost directory on the way to path that does not exist (path itself when only it is missing); empty
// when path exists.
QString firstMissing(const QString &path)
{
    QString missing;
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    // Climbs towards the root: if only C:/a exists, C:/a/b/c leads to C:/a/b. A dangling link does
    // not "exist" but still occupies its name, so it ends the climb too.
    while (!info.exists() && !info.isSymLink()) {
        missing = info.absoluteFilePath();
        const QString parent = info.absolutePath();
        // The root is its own parent; without this check a missing drive would loop forever.
        if (parent == missing)
            break;
        info = QFileInfo(parent);
    }
    return missing;
}

// Takes away what a failed run made: the outermost directory it created with all it holds, or, in a data
// directory that existed before, the entries that were not there. Nothing that existed before the run goes.
class CreatedByRun
{
public:
    // Must be constructed before the data directory is made, or a new directory would pass for an
    // old one.
    explicit CreatedByRun(const QString &dataDir)
        : m_dataDir(dataDir)
        , m_created(firstMissing(dataDir))
    {
        if (m_created.isEmpty())
            m_before = entries();
    }

    // Returns exitCode unchanged, so that a caller can clean up and return in one statement.
    int failed(int exitCode) const
    {
        if (!m_created.isEmpty()) {
            // Nothing is reported when the path is still absent, as when mkpath failed at the
            // first step. A link found here is not followed, which keeps its target's contents.
            const QFileInfo top(m_created);
            if (top.isDir() && !top.isSymLink() && QDir(m_created).removeRecursively())
                report(LocalDbSetup::tr("removed %1, made by this run").arg(m_created));
            else if (top.exists() || top.isSymLink())
                report(LocalDbSetup::tr("cannot remove %1, made by this run").arg(m_created));
            return exitCode;
        }
        // Compares names at the top level only; what lies inside a directory that was there before
        // is left alone.
        for (const QString &name : entries()) {
            if (m_before.contains(name))
                continue;
            const QFileInfo entry(QDir(m_dataDir).filePath(name));
            // A link to a directory is removed as a file, so the link goes and its target stays.
            const bool removed = entry.isDir() && !entry.isSymLink()
                                     ? QDir(entry.absoluteFilePath()).removeRecursively()
                                     : QFile::remove(entry.absoluteFilePath());
            report((removed ? LocalDbSetup::tr("removed %1, made by this run")
                            : LocalDbSetup::tr("cannot remove %1, made by this run"))
                       .arg(entry.absoluteFilePath()));
        }
        return exitCode;
    }

private:
    QStringList entries() const
    {
        // Hidden and system entries are listed too, otherwise those the init program adds would be
        // left behind.
        return QDir(m_dataDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QString m_dataDir;
    // Empty when the data directory already existed; only then is m_before filled.
    QString m_created;
    QStringList m_before;
};

} // namespace

void LocalDbSetup::installTranslations()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    // Qt searches the translator installed last first, so "axw" texts take precedence over "qt"
    // ones. On a German system load() tries names such as axw_de.qm.
    for (const char *module : {"qt", "axw"}) {
        // The application owns the translator, which must outlive this function to stay in use.
        auto *translator = new QTranslator(QCoreApplication::instance());
        // A missing file is no error: the texts stay English.
        if (translator->load(QLocale(), QString::fromLatin1(module), QStringLiteral("_"), dir))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

int LocalDbSetup::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption binDirOption(
        QStringLiteral("dbbindir"), tr("local database executable directory"), tr("directory"));
    const QCommandLineOption dataDirOption(QStringLiteral("dbdatadir"), tr("local database data directory"),
                                           tr("directory"));
    const QCommandLineOption serviceOption(QStringLiteral("dbservice"), tr("local database service name"),
                                           tr("service"), QStringLiteral("ZIZiDOD"));
    const QCommandLineOption passwordOption(QStringLiteral("rootpasswd"),
                                            tr("local database root password"), tr("password"),
                                            QString());
    const QCommandLineOption portOption(QStringLiteral("port"), tr("local database TCP port"),
                                        tr("port"), QStringLiteral("3306"));
    const QCommandLineOption nameOption(QStringLiteral("dbname"), tr("database name"),
                                        tr("name"), QStringLiteral("wkdb"));
    const QCommandLineOption outFileOption(QStringLiteral("outcfgfile"),
                                           tr("output configuration file name"), tr("file"),
                                           QStringLiteral("localdbcfg.xml"));
    for (const QCommandLineOption &option :
         {binDirOption, dataDirOption, serviceOption, passwordOption, portOption, nameOption, outFileOption})
        parser.addOption(option);
    if (!parser.parse(arguments)) {
        // As QCommandLineParser::process reports it, without ending the process.
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                     qUtf8Printable(parser.errorText()));
        return UsageError;
    }

    // Without both directories there is nothing to set up, and the installer gets 0.
    if (!parser.isSet(binDirOption) || !parser.isSet(dataDirOption))
        return Success;
    const QString binDir = parser.value(binDirOption);
    const QString dataDir = parser.value(dataDirOption);
    const QString service = parser.value(serviceOption);
    const QString password = parser.value(passwordOption);
    const QString port = parser.value(portOption);
    // Accepted for the installer; nothing is created or written under these names.
    (void)parser.value(nameOption);
    (void)parser.value(outFileOption);
    // An empty directory is no directory: it would put the option file at the file system's root.
    if (binDir.isEmpty() || dataDir.isEmpty())
        return Success;

    const CreatedByRun created(dataDir);
    if (!QDir().mkpath(dataDir)) {
        report(tr("cannot create the data directory %1").arg(dataDir));
        return created.failed(DataDirFailed);
    }

    const QString program = binDir + QStringLiteral("/mysql_install_db.exe");
    QProcess init;
    // The child's output goes straight to this program's own streams, so no pipe has to be drained
    // during the wait.
    init.setProcessChannelMode(QProcess::ForwardedChannels);
    // Passing the arguments as a list keeps a directory with spaces in one argument.
    init.start(program, {QStringLiteral("--datadir=") + dataDir, QStringLiteral("--service=") + service,
                         QStringLiteral("--password="), QStringLiteral("--port=") + port,
                         QStringLiteral("--allow-remote-root-access")});
    if (!init.waitForStarted(-1)) {
        report(tr("cannot start %1: %2").arg(program, init.errorString()));
        return created.failed(StartFailed);
    }
    // The password goes on the program's input, one line, so that no process list shows it.
    init.write(password.toUtf8() + '\n');
    // Takes effect once the password is written; the child then sees the end of its input instead
    // of waiting for more.
    init.closeWriteChannel();
    init.waitForFinished(-1);
    // Checked before the exit code, which means nothing after a crash.
    if (init.exitStatus() == QProcess::CrashExit) {
        report(tr("%1 crashed").arg(program));
        return created.failed(DataDirFailed);
    }
    if (init.exitCode() != 0) {
        report(tr("%1 ended with exit code %2").arg(program).arg(init.exitCode()));
        // The program's own code is passed on, so the result is not limited to the values of
        // ExitCode.
        return created.failed(init.exitCode());
    }

    const QString iniPath = dataDir + QStringLiteral("/my.ini");
    if (setServerCharacterSet(iniPath) != Success) {
        report(tr("cannot read or write the option file %1").arg(iniPath));
        return created.failed(OptionFileFailed);
    }
    return Success;
}

int LocalDbSetup::setServerCharacterSet(const QString &iniPath)
{
    QByteArray text;
    QFile file(iniPath);
    // A missing file counts as empty text and is created with just the group and the option.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return OptionFileFailed;
        text = file.readAll();
        // readAll() returns what it got even after an error; writing that back would lose the rest
        // of the file.
        if (file.error() != QFileDevice::NoError)
            return OptionFileFailed;
        // Windows does not let an open file be replaced, so it is closed before the commit below.
        file.close();
    }
    const QByteArray result = withOption(text, "mysqld", "character-set-server", "utf8mb4");
    // Writes to a temporary file that replaces my.ini only in commit(); on an early return the old
    // file is untouched.
    QSaveFile out(iniPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(result) != result.size() || !out.commit())
        return OptionFileFailed;
    return Success;
}

QByteArray LocalDbSetup::withOption(const QByteArray &text, const QByteArray &group, const QByteArray &key,
                                    const QByteArray &value)
{
    // With the mark left on, a "[mysqld]" in the first line would not be recognised and a second
    // group would be appended. Only the trimmed copy loses it.
    const QByteArray bom = "\xEF\xBB\xBF";
    // "a\n" splits into "a" and an empty piece; the piece is dropped here and the line end put
    // back after the join.
    const bool endsWithLineEnd = text.isEmpty() || text.endsWith('\n');
    // Lines keep their '\r' through the split, so added lines need one as well in a CRLF file.
    const QByteArray eolCr = text.contains("\r\n") ? "\r" : "";
    QList<QByteArray> lines = text.split('\n');
    if (endsWithLineEnd)
        lines.removeLast();

    const QByteArray wantGroup = group.toLower();
    QByteArray wantKey = key;
    wantKey.replace('_', '-');
    const QByteArray optionLine = key + '=' + value;

    bool inGroup = false;
    bool inFirstGroup = false;
    bool replaced = false;
    int insertAt = -1; // after the last non-blank line of the first such group
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray trimmed = lines.at(i).trimmed();
        if (i == 0 && trimmed.startsWith(bom))
            trimmed = trimmed.mid(bom.size()).trimmed();
        const QByteArray name = groupOf(trimmed);
        if (!name.isNull()) {
            inGroup = name == wantGroup;
            // insertAt is negative until the first matching header, so a later group of the same
            // name does not move it.
            inFirstGroup = inGroup && insertAt < 0;
            if (inFirstGroup)
                insertAt = i + 1;
            continue;
        }
        if (!inGroup)
            continue;
        if (keyOf(trimmed) == wantKey) {
            // Goes on through repeated lines and groups, because the server uses the last value it
            // reads.
            lines[i] = optionLine + (lines.at(i).endsWith('\r') ? "\r" : "");
            replaced = true;
        } else if (inFirstGroup && !trimmed.isEmpty()) {
            insertAt = i + 1;
        }
    }

    bool atEnd = false;
    if (!replaced) {
        if (insertAt >= 0) {
            // Compared before the insert changes the size. An option added as the last line gets a
            // line end even if the text had none.
            atEnd = insertAt == lines.size();
            lines.insert(insertAt, optionLine + eolCr);
        } else {
            lines.append('[' + group + ']' + eolCr);
            lines.append(optionLine + eolCr);
            atEnd = true;
        }
    }
    QByteArray result = lines.join('\n');
    if (endsWithLineEnd || atEnd)
        result += '\n';
    return result;
}

/*
 * Prepares a new MariaDB data directory from a command line and a root password read from standard
 * input. Arguments are parsed into a Request, then run() checks everything that can be checked
 * before touching the disk, calls mariadb-install-db, and writes my.ini into the new directory.
 * With an empty password the work ends there; otherwise a private server without networking is
 * started, the mariadb client is fed the account SQL, and the server is shut down. Each step
 * yields 0 or a code that becomes the program's result, and the first non-zero one ends the run.
 */
#include "platform/mysqlinit/mysqlinit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <utility>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const char programName[] = "mysql_install_db.exe";
// These are milliseconds: 10 * 60 * 1000 is 600000, ten minutes. serverTimeoutMs is applied
// separately to the start of the private server and to its shutdown.
const int installTimeoutMs = 10 * 60 * 1000;
const int clientTimeoutMs = 2 * 60 * 1000;
const int serverTimeoutMs = 2 * 60 * 1000;

// The text is passed as an argument to "%s", so percent signs in a path are printed as they are.
// Flushing after each message keeps stdout and stderr in order when both go to one log.
void say(FILE *stream, const QString &text)
{
    std::fprintf(stream, "%s: %s\n", programName, text.toLocal8Bit().constData());
    std::fflush(stream);
}

// Covers the codes 0x00 to 0x1f and 0x7f. A line break matters most: in a data directory or
// service name it would end its line in my.ini and start another option there.
bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// PATH is searched first, then the fixed directories, because the PATH of an ordinary user often
// lacks the sbin directories where mariadbd is installed. The result is empty when neither search
// finds the program.
QString findProgram(const QString &name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) {
        path =
            QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                  QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin")});
    }
    return path;
}

// Takes the effective user, the one whose rights the started programs run with, and falls back to
// USER when the account has no passwd entry. The result can be empty, which run() checks for.
QString currentUser()
{
    if (const passwd *pw = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

// A double-quoted option-file value.
QByteArray optionValue(const QString &text)
{
    QByteArray value = text.toUtf8();
    // Backslashes go first; the other way round, the backslash added before a quote would be
    // doubled as well. For example a"b\c becomes "a\"b\\c".
    value.replace('\\', "\\\\");
    value.replace('"', "\\\"");
    return '"' + value + '"';
}

// What a program printed, with the password masked.
QByteArray masked(QByteArray output, const QByteArray &secret)
{
    if (!secret.isEmpty()) {
        output.replace(secret, "***");
        // A server error can quote the statement, where the password appears in its escaped form.
        // For a'b the literal is 'a\'b', and without its outer quotes a\'b is what gets masked.
        const QByteArray literal = MysqlInit::sqlLiteral(secret);
        output.replace(literal.mid(1, literal.size() - 2), "***");
    }
    return output;
}

// Runs a program to its end with the input on its stdin (none when null). Its output is shown only when it
// fails. Returns 0, the program's exit code, or `failed`.
int runStep(const QString &what, const QString &program, const QStringList &arguments, const QByteArray &input,
            int timeoutMs, const QByteArray &secret = QByteArray())
{
    // The whole command line is printed, so a secret must never be among the arguments; it belongs
    // in the input.
    say(stdout, QStringLiteral("%1: %2").arg(what, (QStringList{program} + arguments).join(QLatin1Char(' '))));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Null and empty differ here: a default QByteArray() gives the program the null device, while
    // an empty but non-null input gives it a pipe that is closed at once.
    if (input.isNull())
        process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        say(stderr, QStringLiteral("%1: cannot start %2: %3").arg(what, program, process.errorString()));
        return MysqlInit::failed;
    }
    if (!input.isNull()) {
        process.write(input);
        // The client reads statements until end of file, so without closing the channel it would
        // wait until the timeout.
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // After the kill this collects the process and the rest of its output, so that readAll()
        // below shows what it printed before it hung.
        process.waitForFinished(-1);
        std::fputs(masked(process.readAll(), secret).constData(), stderr);
        say(stderr, QStringLiteral("%1: %2 did not finish in %3 s").arg(what, program).arg(timeoutMs / 1000));
        return MysqlInit::failed;
    }
    // The exit code means nothing after a crash, so the exit status is tested separately and a
    // crash is reported as `failed`.
    if (process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0) {
        std::fputs(masked(process.readAll(), secret).constData(), stderr);
        if (process.exitStatus() == QProcess::CrashExit) {
            say(stderr, QStringLiteral("%1: %2 crashed").arg(what, program));
            return MysqlInit::failed;
        }
        say(stderr, QStringLiteral("%1: %2 failed with exit code %3").arg(what, program).arg(process.exitCode()));
        return process.exitCode();
    }
    return 0;
}

// Tells whether a server is listening, by connecting and closing again at once. The socket file
// alone would not prove it, since a file can exist with nothing accepting on it.
bool socketAnswers(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // The name must leave room for the terminating zero, which the zero-initialised address
    // supplies. With 108 bytes in sun_path, 107 is the longest name accepted.
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return ok;
}

// The instance's server, started without networking for the account set-up; stopped when it goes.
class PrivateServer
{
public:
    ~PrivateServer() { stop(); }

    // Returns 0 once the server accepts connections on its socket. The socket, log and pid file go
    // into runDir, which must therefore outlive this object.
    int start(const QString &program, const QString &dataDir, const QString &user, const QString &runDir)
    {
        m_socket = runDir + QStringLiteral("/mysqld.sock");
        m_log = runDir + QStringLiteral("/server.log");
        // --no-defaults keeps the machine's option files out, so that another instance's port,
        // socket or data directory cannot be picked up. It has to be the first argument for the
        // server to accept it.
        const QStringList arguments{QStringLiteral("--no-defaults"),
                                    QStringLiteral("--user=") + user,
                                    QStringLiteral("--datadir=") + dataDir,
                                    QStringLiteral("--skip-networking"),
                                    QStringLiteral("--socket=") + m_socket,
                                    QStringLiteral("--pid-file=") + runDir + QStringLiteral("/mysqld.pid"),
                                    QStringLiteral("--log-error=") + m_log};
        say(stdout, QStringLiteral("starting a private server: %1 %2").arg(program, arguments.join(QLatin1Char(' '))));
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(program, arguments);
        if (!m_process.waitForStarted(-1)) {
            say(stderr, QStringLiteral("cannot start %1: %2").arg(program, m_process.errorString()));
            return MysqlInit::failed;
        }
        QElapsedTimer timer;
        timer.start();
        while (!socketAnswers(m_socket)) {
            // This wait is also the pause between connection attempts: it lasts up to 50 ms and
            // returns true early if the server exits.
            if (m_process.waitForFinished(50)) {
                showLog();
                say(stderr, QStringLiteral("the private server ended before it was ready"));
                // Ending before it was ready is a failure even with exit code 0, so that case is
                // turned into `failed` and the caller cannot take it for success.
                return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() != 0
                           ? m_process.exitCode()
                           : MysqlInit::failed;
            }
            if (timer.elapsed() > serverTimeoutMs) {
                stop();
                showLog();
                say(stderr, QStringLiteral("the private server was not ready in %1 s").arg(serverTimeoutMs / 1000));
                return MysqlInit::failed;
            }
        }
        return 0;
    }

    // Shuts the server down (SIGTERM, the server's normal shutdown); 0 when it ended cleanly.
    int stop()
    {
        // Makes a second call harmless: the destructor calls stop() again after run() has already
        // done so, and also when the server never started.
        if (m_process.state() == QProcess::NotRunning)
            return 0;
        // A normal shutdown lets the server flush its tables and logs, so the new instance starts
        // later without crash recovery. Killing is the last resort after the timeout.
        m_process.terminate();
        if (!m_process.waitForFinished(serverTimeoutMs)) {
            m_process.kill();
            m_process.waitForFinished(-1);
            say(stderr, QStringLiteral("the private server did not shut down; it was killed"));
            return MysqlInit::failed;
        }
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0) {
            showLog();
            say(stderr, QStringLiteral("the private server did not shut down cleanly"));
            return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : MysqlInit::failed;
        }
        return 0;
    }

    QString socket() const { return m_socket; }

private:
    // The server's output streams go to the null device, so this log is the one place its messages
    // can be found. It must be read before runDir is removed.
    void showLog() const
    {
        QFile log(m_log);
        if (log.open(QIODevice::ReadOnly))
            std::fputs(log.readAll().constData(), stderr);
    }

    QProcess m_process;
    QString m_socket;
    QString m_log;
};

} // namespace

// Fills *request only on success; on failure it sets *error and leaves *request untouched. When an
// option is repeated, the last one wins.
bool MysqlInit::parseArguments(const QStringList &arguments, Request *request, QString *error)
{
    Request r;
    QString port = QStringLiteral("3306");
    const QString dataDirOption = QStringLiteral("--datadir=");
    const QString serviceOption = QStringLiteral("--service=");
    const QString passwordOption = QStringLiteral("--password=");
    const QString portOption = QStringLiteral("--port=");
    for (const QString &argument : arguments) {
        if (argument.startsWith(dataDirOption)) {
            r.dataDir = argument.mid(dataDirOption.size());
        } else if (argument.startsWith(serviceOption)) {
            r.service = argument.mid(serviceOption.size());
        } else if (argument.startsWith(passwordOption)) {
            // A bare --password= is accepted and ignored. A value is refused because command lines
            // can be seen by other users in the process list, and the message does not repeat it.
            if (argument.size() > passwordOption.size()) {
                *error = QStringLiteral("the root password is read from standard input, never from the command line");
                return false;
            }
        } else if (argument.startsWith(portOption)) {
            port = argument.mid(portOption.size());
        } else if (argument == QLatin1String("--allow-remote-root-access")) {
            r.remoteRoot = true;
        } else {
            *error = QStringLiteral("unknown argument \"%1\"").arg(argument.section(QLatin1Char('='), 0, 0));
            return false;
        }
    }
    if (r.dataDir.isEmpty()) {
        *error = QStringLiteral("no data directory (--datadir=)");
        return false;
    }
    if (hasControlCharacter(r.dataDir) || hasControlCharacter(r.service)) {
        *error = QStringLiteral("the data directory and the service name must not hold control characters");
        return false;
    }
    bool ok = false;
    r.port = port.toInt(&ok);
    // toInt() accepts a leading '+', hence the separate test: "+3306" is refused though it
    // converts to 3306. An empty or overflowing number leaves ok false.
    if (!ok || r.port < 1 || r.port > 65535 || port.startsWith(QLatin1Char('+'))) {
        *error = QStringLiteral("the port \"%1\" is not a TCP port").arg(port.left(16));
        return false;
    }
    // The path is made absolute against the current directory, because it is stored in my.ini and
    // the server may be started from elsewhere. Cleaning also drops a trailing slash, so appending
    // "/mysql" gives a single one.
    r.dataDir = QDir::cleanPath(QDir(r.dataDir).absolutePath());
    *request = r;
    return true;
}

// Removes one line ending at most: "abc\r\n" and "abc\n" both give "abc", while "abc\n\n" keeps
// one newline as part of the password. The two-byte ending is tested first, or its '\r' would stay
// behind.
QByteArray MysqlInit::passwordFromInput(const QByteArray &input)
{
    if (input.endsWith("\r\n"))
        return input.left(input.size() - 2);
    if (input.endsWith('\n'))
        return input.left(input.size() - 1);
    return input;
}

// Builds a quoted SQL string with backslash escapes, for example it's becomes 'it\'s'. The server
// must not run with NO_BACKSLASH_ESCAPES, which rootSql() ensures by clearing sql_mode first.
// Bytes of multi-byte UTF-8 characters pass unchanged; none of them can equal a quote or a
// backslash.
QByteArray MysqlInit::sqlLiteral(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (const char c : text) {
        switch (c) {
        case '\0':
            out += "\\0";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\x1a':
            out += "\\Z";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\'':
            out += "\\'";
            break;
        default:
            out += c;
            break;
        }
    }
    out += '\'';
    return out;
}

QByteArray MysqlInit::rootSql(const QByteArray &password, bool remoteRoot)
{
    // The accounts mariadb-install-db made for root (localhost, the host name, 127.0.0.1, ::1) all get it.
    QByteArray sql = "SET SESSION sql_mode = '';\n"
                     "SET @pw = " +
                     sqlLiteral(password) +
                     ";\n"
                     "SELECT GROUP_CONCAT(CONCAT(QUOTE(user), '@', QUOTE(host), ' IDENTIFIED BY ', QUOTE(@pw)))"
                     " INTO @accounts FROM mysql.global_priv WHERE user = 'root';\n"
                     "EXECUTE IMMEDIATE CONCAT('ALTER USER ', @accounts);\n";
    if (remoteRoot) {
        // The doubled quotes stand for single ones inside the SQL string, so the statement run is
        // CREATE USER 'root'@'%' IDENTIFIED BY followed by the quoted password.
        sql += "EXECUTE IMMEDIATE CONCAT('CREATE USER ''root''@''%'' IDENTIFIED BY ', QUOTE(@pw));\n"
               "GRANT ALL PRIVILEGES ON *.* TO 'root'@'%' WITH GRANT OPTION;\n";
    }
    sql += "SET @pw = NULL, @accounts = NULL;\n";
    return sql;
}

// "/mysql.sock" adds 11 bytes, so a data directory of up to 88 encoded bytes keeps its socket
// inside. A longer one gets a name under /tmp from 16 hex digits of its path's hash, which is the
// same on every call for that path.
QString MysqlInit::socketPath(const QString &dataDir)
{
    const QString inside = dataDir + QStringLiteral("/mysql.sock");
    // sockaddr_un holds 108 bytes.
    if (QFile::encodeName(inside).size() < 100)
        return inside;
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(dataDir), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("/tmp/mysql-%1.sock").arg(QString::fromLatin1(hash.left(16)));
}

// The [client] group repeats the port and socket so that client programs given this file reach the
// same instance. The service name stands in a comment line, which relies on parseArguments()
// having refused line breaks.
QByteArray MysqlInit::optionFile(const Request &request, const QString &socketPath)
{
    QByteArray text;
    if (request.service.isEmpty()) {
        text += "# MariaDB instance prepared by mysql_install_db.exe.\n";
    } else {
        text += "# MariaDB instance prepared by mysql_install_db.exe for the service \"" + request.service.toUtf8() +
                "\".\n";
    }
    text += "# No system service is registered: start the server with --defaults-file naming this file.\n";
    const QByteArray port = QByteArray::number(request.port);
    const QByteArray socket = optionValue(socketPath);
    text += "[mysqld]\n"
            "datadir=" +
            optionValue(request.dataDir) +
            "\n"
            "port=" +
            port +
            "\n"
            "socket=" +
            socket +
            "\n"
            "\n"
            "[client]\n"
            "port=" +
            port +
            "\n"
            "socket=" +
            socket + "\n";
    return text;
}

int MysqlInit::run(const Request &request, const QByteArray &password)
{
    // mariadb-install-db ends with 0 on an instance it finds; the option file and root's password are that
    // instance's own, so it is left as it is.
    const QString systemDb = request.dataDir + QStringLiteral("/mysql");
    if (QFileInfo(systemDb).isDir()) {
        say(stderr, QStringLiteral("%1 already holds a database server instance (%2 exists); nothing was changed: "
                                   "give a new or empty data directory")
                        .arg(request.dataDir, systemDb));
        return failed;
    }
    // This check comes before anything is created, so a refused request leaves no half-prepared
    // directory behind.
    if (request.remoteRoot && password.isEmpty()) {
        say(stderr, QStringLiteral("refusing root access from other hosts with an empty root password; "
                                   "give a root password"));
        return failed;
    }
    const QString installDb = findProgram(QStringLiteral("mariadb-install-db"));
    const QString server = findProgram(QStringLiteral("mariadbd"));
    const QString client = findProgram(QStringLiteral("mariadb"));
    // The three programs are looked up before the first change to the disk, even though the server
    // and client are needed only when there is a password to set.
    for (const auto &[name, path] :
         {std::pair{"mariadb-install-db", installDb}, std::pair{"mariadbd", server}, std::pair{"mariadb", client}}) {
        if (path.isEmpty()) {
            say(stderr, QStringLiteral("%1 not found; install the MariaDB server and client packages")
                            .arg(QLatin1String(name)));
            return failed;
        }
    }
    const QString user = currentUser();
    if (user.isEmpty()) {
        say(stderr, QStringLiteral("cannot tell the name of the current user"));
        return failed;
    }

    // Private temporary files: bootstrap servers started side by side must not meet in /tmp.
    QTemporaryDir runDir(QStringLiteral("/tmp/mysqlinit-XXXXXX"));
    if (!runDir.isValid()) {
        say(stderr, QStringLiteral("cannot create a private directory under /tmp: %1").arg(runDir.errorString()));
        return failed;
    }
    // mariadb-install-db hands the data directory to chown unquoted, so a space or a pattern character in it
    // would reach other paths. It gets a plain link in the private directory instead; the directory is made
    // here as it would make it (with its parents, itself private), as it cannot make it through a link.
    if (!QFileInfo(request.dataDir).isDir() &&
        (!QDir().mkpath(request.dataDir) ||
         !QFile::setPermissions(request.dataDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))) {
        say(stderr, QStringLiteral("cannot create the data directory %1").arg(request.dataDir));
        return failed;
    }
    const QString dataLink = runDir.filePath(QStringLiteral("data"));
    if (!QFile::link(request.dataDir, dataLink)) {
        say(stderr, QStringLiteral("cannot create the link %1 to the data directory").arg(dataLink));
        return failed;
    }
    say(stdout, QStringLiteral("%1 links to the data directory %2").arg(dataLink, request.dataDir));
    // The "normal" method creates root with an empty password instead of socket authentication,
    // which lets the client below log in as root without one.
    int rc = runStep(QStringLiteral("creating the data directory"), installDb,
                     {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dataLink,
                      QStringLiteral("--tmpdir=") + runDir.path(),
                      QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db"),
                      QStringLiteral("--user=") + user},
                     QByteArray(), installTimeoutMs);
    // Removes the link itself, not the directory behind it. The later steps use the real path.
    QFile::remove(dataLink);
    if (rc != 0)
        return rc;

    const QString iniPath = request.dataDir + QStringLiteral("/my.ini");
    // QSaveFile writes to a temporary file and renames it on commit(), so a failed write does not
    // leave a partial my.ini.
    QSaveFile ini(iniPath);
    if (!ini.open(QIODevice::WriteOnly) || ini.write(optionFile(request, socketPath(request.dataDir))) < 0 ||
        !ini.commit()) {
        say(stderr, QStringLiteral("cannot write %1: %2").arg(iniPath, ini.errorString()));
        return failed;
    }
    say(stdout, QStringLiteral("wrote %1").arg(iniPath));

    // Root already has an empty password from the installation, so there is nothing to set and no
    // server is needed.
    if (password.isEmpty())
        return 0;

    // Declared after runDir, so it is destroyed first: on an early return the server is stopped
    // before the directory with its socket and log disappears.
    PrivateServer privateServer;
    rc = privateServer.start(server, request.dataDir, user, runDir.path());
    if (rc != 0)
        return rc;
    // The SQL goes through stdin, keeping the password off the command line, and is also passed as
    // the secret to mask. In batch mode the client stops at the first failing statement with a
    // non-zero code. The utf8mb4 setting makes the server read the password bytes as UTF-8.
    rc = runStep(QStringLiteral("setting the root password"), client,
                 {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"),
                  QStringLiteral("--socket=") + privateServer.socket(), QStringLiteral("--user=root"),
                  QStringLiteral("--batch"), QStringLiteral("--default-character-set=utf8mb4")},
                 rootSql(password, request.remoteRoot), clientTimeoutMs, password);
    if (rc != 0)
        return rc;
    // The shutdown result counts too: the run succeeds only if the server has closed the new
    // instance properly.
    return privateServer.stop();
}

int MysqlInit::main(const QStringList &arguments)
{
    Request request;
    QString error;
    // mid(1) drops the program name. Arguments are checked before standard input is read, so a
    // wrong command line fails at once instead of waiting for a password.
    if (!parseArguments(arguments.mid(1), &request, &error)) {
        say(stderr, error);
        say(stderr, QStringLiteral("usage: %1 --datadir=DIR [--service=NAME] [--password=] [--port=PORT] "
                                   "[--allow-remote-root-access] (the root password on standard input)")
                        .arg(QLatin1String(programName)));
        return failed;
    }
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        say(stderr, QStringLiteral("cannot read standard input"));
        return failed;
    }
    // readAll() returns at end of file, so the caller must close standard input even when it gives
    // no password. Empty input means an empty password.
    return run(request, passwordFromInput(input.readAll()));
}

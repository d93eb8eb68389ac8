#ifndef MYSQLINIT_H
#define MYSQLINIT_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// The server's init program as the setup tool runs it (`mysql_install_db.exe`), on MariaDB: creates the
// data directory with mariadb-install-db, writes the instance's option file `my.ini`, and gives root the
// password through a private server that listens on a socket only. The password comes on standard input,
// never on a command line. A Windows service is only recorded in the option file; nothing is registered.
class MysqlInit
{
public:
    // Exit code of the adapter's own failures; a program it ran that fails gives its own exit code.
    static constexpr int failed = 1;

    struct Request
    {
        QString dataDir; // absolute
        QString service;
        int port = 0;
        bool remoteRoot = false;
    };

    // Reads the arguments (program name excluded); false with the reason when they are not usable.
    static bool parseArguments(const QStringList &arguments, Request *request, QString *error);
    // The password as it arrives on standard input: everything up to the end, less one trailing line end.
    static QByteArray passwordFromInput(const QByteArray &input);
    // A single-quoted SQL string literal that holds the bytes as they are.
    static QByteArray sqlLiteral(const QByteArray &text);
    // The statements that give every root account the password and, when asked, add root@'%'.
    static QByteArray rootSql(const QByteArray &password, bool remoteRoot);
    // The option file of the instance.
    static QByteArray optionFile(const Request &request, const QString &socketPath);
    // The socket of the instance: in the data directory, or under /tmp when that path is too long.
    static QString socketPath(const QString &dataDir);

    // Runs every step; returns 0 or the failing step's exit code. Messages go to stderr. A data directory that
    // already holds an instance is refused (`failed`) before anything runs or is written.
    static int run(const Request &request, const QByteArray &password);
    // The whole program: arguments (program name first) and standard input.
    static int main(const QStringList &arguments);
};

#endif // MYSQLINIT_H

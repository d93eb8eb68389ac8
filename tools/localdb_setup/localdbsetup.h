#ifndef LOCALDBSETUP_H
#define LOCALDBSETUP_H

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The setup tool that prepares a local database server instance: creates the data directory, runs the
// server's init program `mysql_install_db.exe` from the bin directory on it (the root password goes on the
// program's standard input, never on its command line), then sets the server's default character set in
// the instance's option file. The installer reads the exit code; a failed run prints its reason on stderr and
// takes away what it made (the directories it created, or what the init program added to an existing data
// directory), never what existed before.
class LocalDbSetup
{
    Q_DECLARE_TR_FUNCTIONS(LocalDbSetup)
public:
    enum ExitCode {
        Success = 0,
        UsageError = 1,        // the parser's message is printed
        DataDirFailed = -1,    // also: the init program crashed
        StartFailed = -2,      // the init program cannot be started
        OptionFileFailed = -3, // my.ini cannot be read or written
    };

    // The language of the system, as AXW's while the user has chosen none: the tool's texts and Qt's (the option
    // parser's messages) from "translations" beside the program. Once, after the QCoreApplication is made.
    static void installTranslations();
    // The whole program over its arguments (program name first); returns the exit code. Needs a
    // QCoreApplication; waits for the init program without a time-out.
    static int run(const QStringList &arguments);

    // Sets character-set-server=utf8mb4 in group [mysqld] of the option file (every character, as the program's
    // databases; the schema's keys fit the index limits with it); every other line stays as written.
    static int setServerCharacterSet(const QString &iniPath);
    // The option-file text with key=value in the group: the key's lines there are replaced, else the key is
    // added to the group's end, else the group is appended. Groups match without case, '_' in keys as '-'.
    static QByteArray withOption(const QByteArray &text, const QByteArray &group, const QByteArray &key,
                                 const QByteArray &value);
};

#endif // LOCALDBSETUP_H

#ifndef LOCALDBSETUPTEST_H
#define LOCALDBSETUPTEST_H

#include "tests/common/axwtestdb.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <unistd.h>

// Helpers of the setup tool's tests: the built programs are run as the installer runs them.
namespace LocalDbSetupTest {

inline QString toolProgram()
{
    return QStringLiteral(LOCALDB_SETUP_PROGRAM);
}
inline QString adapterProgram()
{
    return QStringLiteral(MYSQL_INSTALL_DB_PROGRAM);
}

struct Run
{
    int exitCode = -1000;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end. With honourPermissions a root process runs without its right to bypass file
// permissions, so that a read-only file stays read-only for it. An empty environment is the test's own.
inline Run run(const QString &program, const QStringList &arguments, bool honourPermissions = false,
               const QProcessEnvironment &env = QProcessEnvironment())
{
    QString prog = program;
    QStringList args = arguments;
    if (honourPermissions && ::geteuid() == 0) {
        args.prepend(prog);
        args.prepend(QStringLiteral("--"));
        args.prepend(QStringLiteral("--bounding-set=-dac_override,-dac_read_search"));
        prog = QStringLiteral("setpriv");
    }
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(prog, args);
    Run r;
    if (!p.waitForStarted(-1) || !p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(-1);
        r.err = "did not run: " + p.errorString().toUtf8();
        return r;
    }
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

using DbTest::mariadbProgram;

// `my_print_defaults --defaults-file=<file> mysqld`: the options the server reads from the file.
inline QByteArray serverOptions(const QString &iniPath)
{
    return run(mariadbProgram(QStringLiteral("my_print_defaults")),
               {QStringLiteral("--defaults-file=") + iniPath, QStringLiteral("mysqld")})
        .out;
}

} // namespace LocalDbSetupTest

#endif // LOCALDBSETUPTEST_H

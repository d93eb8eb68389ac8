// Start-up of the main window up to "Operation selection" with 500 scripts of 200 KB configuration each, against a
// bare QMYSQL SELECT of the same rows. Needs a MariaDB server: source scripts/testdb.sh && testdb_start <dir>.
#include "app/axwdbconparams.h"
#include "app/axwdbcontrol.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwregistration.h"
#include "app/mainwindow.h"
#include "app/opselectiondialog.h"
#include "bench/benchmain.h"
#include "db/dbconnectionparams.h"
#include "hl/core/hlbgtasklauncher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {
// Times the main window from its construction to the moment its selection dialog shows, and for
// comparison a plain read of the scripts table. The hooks at the end redirect the settings and
// call prepare, which drops the old database, stores the scripts and writes the connection file;
// both benchmarks build on that state. An event filter on the application notes the dialog's show
// event and closes the dialog, so that the run goes on without a user.
const QString benchDb = QStringLiteral("axwbench_startup");
constexpr int scriptCount = 500;
// With 500 scripts this makes 102400000 bytes of configuration in the table.
constexpr int configBytes = 200 * 1024;

DbConnectionParams serverParams()
{
    DbConnectionParams p;
    p.setType(QStringLiteral("MySQL"));
    p.setServer(qEnvironmentVariable("AXW_TEST_MYSQL_HOST"));
    // An unset or non-numeric port variable yields 0; the start hook refuses to run when the
    // variable is empty.
    p.setPort(qEnvironmentVariableIntValue("AXW_TEST_MYSQL_PORT"));
    p.setUser(qEnvironmentVariable("AXW_TEST_MYSQL_USER"));
    p.setPassword(qEnvironmentVariable("AXW_TEST_MYSQL_PASSWORD"));
    p.setDbName(benchDb);
    return p;
}

// A fresh database holding the scripts, and "dbcon.info" naming it.
bool prepare()
{
    {
        // The handle lives in a block of its own because Qt wants no QSqlDatabase object left on a
        // connection when removeDatabase is called.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench.admin"));
        const DbConnectionParams p = serverParams();
        admin.setHostName(p.server());
        admin.setPort(p.port());
        admin.setUserName(p.user());
        admin.setPassword(p.password());
        // Opened without a database name, as the benchmark's database may not exist yet.
        if (!admin.open()) {
            std::fprintf(stderr, "cannot reach the server: %s\n", qPrintable(admin.lastError().text()));
            return false;
        }
        // Scripts left by an earlier run would add to the 500 and distort both timings.
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(benchDb));
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench.admin"));

    // Declared before control, so it is destroyed after the object that holds its address.
    HLBgTaskLauncher launcher;
    AXWDbControl control;
    control.setTaskLauncher(&launcher);
    AcqError err;
    control.open(serverParams(), err);
    const QByteArray head = "{\"AXWExperimentConfig\":{\"Version\":1,\"Pad\":\"";
    const QByteArray tail = "\"}}";
    for (int i = 0; i < scriptCount && err.isSuccess(); ++i) {
        AXWDbExperimentScript *s = control.addScript(QStringLiteral("Script %1").arg(i));
        s->generateGuid();
        // The padding fills each script to exactly configBytes: 204800 less 43 for head and 3 for
        // tail leaves 204754. The letter changes with i, so script 27 is filled with 'b', and
        // letters need no escaping in JSON.
        QByteArray pad(configBytes - head.size() - tail.size(), 'a' + char(i % 26));
        s->setConfig(head + pad + tail);
        control.saveScript(s, err);
    }
    control.close(err);
    launcher.stopAll();
    launcher.waitAll();
    if (!err.isSuccess()) {
        std::fprintf(stderr, "cannot prepare the scripts: %s\n", qPrintable(err.text()));
        return false;
    }
    // Written last, so the connection file appears only once the scripts are stored.
    writeDbConParams(serverParams(), err);
    return err.isSuccess();
}

// Notes when "Operation selection" shows and closes it at once.
class SelectionCatcher : public QObject
{
public:
    // -1 means not shown yet; later show events leave the first time untouched.
    qint64 shownNs = -1;
    // Not owned. It must be set and started before the dialog can show.
    QElapsedTimer *timer = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (event->type() == QEvent::Show && shownNs < 0) {
            if (auto *dialog = qobject_cast<OpSelectionDialog *>(obj)) {
                shownNs = timer->nsecsElapsed();
                // Rejecting is put off to the event loop, because the filter runs before the
                // dialog has handled its own show event. With dialog as context, the call is
                // dropped if the dialog is gone by then.
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        }
        // False passes the event on, so the filter watches without changing what the application
        // does.
        return false;
    }
};

void BM_StartupToOperationSelection(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        SelectionCatcher catcher;
        catcher.timer = &timer;
        qApp->installEventFilter(&catcher);
        timer.start();
        {
            MainWindow window;
            window.show();
            // Lets the shown window handle pending events, such as its first paint, for about 20
            // ms at most. This counts in the measured time.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            window.init();
        }
        qApp->removeEventFilter(&catcher);
        if (catcher.shownNs < 0) {
            state.SkipWithError("Operation selection did not show");
            break;
        }
        // Reports the time up to the show event, so closing the dialog and destroying the window
        // are left out: 1250000000 ns become 1.25 s.
        state.SetIterationTime(double(catcher.shownNs) / 1e9);
    }
}

void BM_BareSelectOfTheScripts(benchmark::State &state)
{
    const DbConnectionParams p = serverParams();
    for (auto _ : state) {
        qint64 bytes = 0;
        {
            // Connecting and closing belong to the timed work here, as the connection is made anew
            // in each iteration.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench.bare"));
            db.setHostName(p.server());
            db.setPort(p.port());
            db.setUserName(p.user());
            db.setPassword(p.password());
            db.setDatabaseName(benchDb);
            if (!db.open()) {
                state.SkipWithError("cannot connect");
                break;
            }
            QSqlQuery q(db);
            // Has to be set before exec to take effect; the rows are read once, in order.
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT * FROM AXW_Scripts"));
            while (q.next()) {
                // Converting every column makes the loop touch the contents and not just step over
                // rows.
                for (int c = 0; c < q.record().count(); ++c)
                    bytes += q.value(c).toByteArray().size();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench.bare"));
        benchmark::DoNotOptimize(bytes);
    }
}
} // namespace

BENCHMARK(BM_StartupToOperationSelection)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5);
BENCHMARK(BM_BareSelectOfTheScripts)->Unit(benchmark::kMillisecond)->MinTime(5);

namespace {
// Settings and "dbcon.info" of a throw-away user.
std::unique_ptr<QTemporaryDir> settingsDir;

const AxwBenchHooks hooks(
    [] {
        if (qEnvironmentVariableIsEmpty("AXW_TEST_MYSQL_PORT")) {
            std::fprintf(stderr, "no server: source scripts/testdb.sh && testdb_start <dir> first\n");
            return false;
        }
        settingsDir = std::make_unique<QTemporaryDir>();
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // QSettings applies a new path only to objects created afterwards, so this precedes
        // registration and prepare.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir->path());
        QCoreApplication::setOrganizationName(QStringLiteral("AxworksBench"));
        QCoreApplication::setApplicationName(QStringLiteral("AxworksBench"));
        axwRegisterAll();
        return prepare();
    },
    [] {
        QFile::remove(dbConParamsFilePath());
        // Deletes the directory here, while the application is still being wound down in order,
        // and not during static destruction.
        settingsDir.reset();
    });
} // namespace

#ifndef APPDBFIXTURE_H
#define APPDBFIXTURE_H

#include "app/axwdbcontrol.h"
#include "app/axwdbexperimentscript.h"
#include "app/mainwindow.h"
#include "hl/core/hlbgtasklauncher.h"
#include "tests/common/axwtestdb.h"

#include <QSqlError>
#include <QtTest>

#include <memory>

namespace AppTest {

// A facade on database dbName of the test server, its scripts loaded; null with err set on failure.
inline std::unique_ptr<AXWDbControl> openControl(HLBgTaskLauncher *launcher, const QString &dbName, AcqError &err)
{
    auto control = std::make_unique<AXWDbControl>();
    control->setTaskLauncher(launcher);
    control->open(DbTest::mysqlParams(dbName), err);
    if (err.isSuccess())
        control->loadScripts(err);
    if (!err.isSuccess())
        control.reset();
    return control;
}

inline void closeControl(std::unique_ptr<AXWDbControl> &control)
{
    if (control) {
        AcqError err;
        control->close(err);
    }
    control.reset();
}

// A stored script with a fresh GUID.
inline AXWDbExperimentScript *newScript(AXWDbControl *control, const QString &name, AcqError &err)
{
    AXWDbExperimentScript *s = control->addScript(name);
    if (s) {
        s->generateGuid();
        control->saveScript(s, err);
    }
    return s;
}

// One test database on the test server with an administrator connection and an open facade per test function.
// The test class calls the four steps from its initTestCase, init, cleanup and cleanupTestCase.
struct DbFixture
{
    QString dbName;
    QSqlDatabase admin;
    std::unique_ptr<HLBgTaskLauncher> launcher;
    std::unique_ptr<AXWDbControl> control;

    explicit DbFixture(const QString &name)
        : dbName(name)
    {}

    void initCase()
    {
        DBTEST_REQUIRE_SERVER();
        admin = DbTest::adminDb(QStringLiteral("admin.") + dbName);
        QVERIFY2(admin.isOpen(), qPrintable(admin.lastError().text()));
    }
    void cleanupCase()
    {
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(dbName));
        DbTest::dropAdminDb(admin);
    }
    // A fresh database and facade.
    void init()
    {
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(dbName));
        launcher.reset(new HLBgTaskLauncher);
        AcqError err;
        control = openControl(launcher.get(), dbName, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }
    void cleanup()
    {
        closeControl(control);
        if (launcher) {
            launcher->stopAll();
            launcher->waitAll();
        }
        launcher.reset();
    }
    QVariant adminValue(const QString &sql) { return DbTest::adminValue(admin, sql); }
};

// The application's main window, shown without a mode title, on the fixture's database made afresh: its facade runs
// tasks on launcher and has the database open with its scripts loaded; err says what failed.
inline std::unique_ptr<MainWindow> openMainWindow(DbFixture &db, HLBgTaskLauncher *launcher, AcqError &err)
{
    db.admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db.dbName));
    auto window = std::make_unique<MainWindow>();
    window->setModeTitle(QString());
    window->show();
    AXWDbControl *control = window->dbControl();
    control->setTaskLauncher(launcher);
    control->open(DbTest::mysqlParams(db.dbName), err);
    if (err.isSuccess())
        control->loadScripts(err);
    return window;
}

} // namespace AppTest

#endif // APPDBFIXTURE_H

#ifndef APPDBFIXTURE_H
#define APPDBFIXTURE_H

#include "app/axwdbcontrol.h"
#include "app/axwdbexperimentscript.h"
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

} // namespace AppTest

#endif // APPDBFIXTURE_H

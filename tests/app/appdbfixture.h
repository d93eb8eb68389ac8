#ifndef APPDBFIXTURE_H
#define APPDBFIXTURE_H

#include "app/axwdbcontrol.h"
#include "app/axwdbexperimentscript.h"
#include "hl/core/hlbgtasklauncher.h"
#include "tests/common/axwtestdb.h"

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

} // namespace AppTest

#endif // APPDBFIXTURE_H

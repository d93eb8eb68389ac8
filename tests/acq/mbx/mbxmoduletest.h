#ifndef MBXMODULETEST_H
#define MBXMODULETEST_H

// Helpers of the module model tests: a rig of their own and the module objects of its local server.

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevsyncmarks.h"
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxmodule.h"
#include "acq/mbx/acqmbxresolver.h"
#include "acq/mbx/acqmbxservice.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"
#include "platform/hwsim/hwsimrig.h"

#include <QStringList>
#include <QtTest>

namespace MbxModuleTest {

// Loads the rig in fast clock; false with a test failure when the rig is refused.
inline bool loadRig(const char *json)
{
    QString error;
    const bool ok = HwSim::loadRigJson(QByteArray(json), &error);
    if (!ok)
        qWarning("rig refused: %s", qPrintable(error));
    HwSim::setClock(HwSim::Clock::Fast);
    return ok;
}

// The crate of the local server after a refresh.
inline QSharedPointer<Acq::MBXCrate> crate(const QString &serial)
{
    AcqError err;
    const QSharedPointer<Acq::MBXService> server = Acq::MBXResolver::instance()->servers().first();
    server->refreshCrates(err);
    return server->crateBySerial(serial, Acq::DeviceInterfaces::unknown());
}

// The module object of a crate slot, cast to its model; null when the slot holds another one.
template <class Model> QSharedPointer<Model> module(const QSharedPointer<Acq::MBXCrate> &c, int slot)
{
    return c ? qSharedPointerObjectCast<Model>(c->module(slot)) : QSharedPointer<Model>();
}

// A rig's crate and one of its modules for a test class: set up in init(), torn down in cleanup().
template <class Model> struct ModuleFixture
{
    QSharedPointer<Acq::MBXCrate> crate;
    QSharedPointer<Model> mod;

    // Loads the rig and opens the crate; takes the module of slot (when above 0) and opens it when open is set.
    bool setUp(const char *json, const QString &crateSerial, int slot, bool open)
    {
        if (!loadRig(json))
            return false;
        crate = MbxModuleTest::crate(crateSerial);
        if (!crate)
            return false;
        AcqError err;
        crate->open(err);
        if (slot > 0)
            mod = module<Model>(crate, slot);
        if (mod && open)
            mod->open(err);
        return err.isSuccess() && (slot <= 0 || mod);
    }
    // Stops a running acquisition and closes the module and the crate.
    void tearDown()
    {
        if (mod && mod->adcIsRunning()) {
            AcqError err;
            mod->adcStop(err);
        }
        if (mod)
            mod->close();
        if (crate)
            crate->close();
        mod.reset();
        crate.reset();
    }
};

// Seconds that the START marks gathered by the module's receiver stand for at its configured receive rate.
inline double startMarkSeconds(Acq::MBXModule *mod)
{
    const int marks = mod->devSyncMarksRecv()->takeMarks(&Acq::MBXSyncMarkTypes::start()).size();
    return marks / mod->config()->syncMarksRecvConfig()->recvFreq();
}

inline QString lastLogLine(const QString &call)
{
    const QStringList lines = HwSim::callLogLines(call);
    return lines.isEmpty() ? QString() : lines.last();
}

} // namespace MbxModuleTest

#endif // MBXMODULETEST_H

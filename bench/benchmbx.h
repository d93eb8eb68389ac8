#ifndef BENCHMBX_H
#define BENCHMBX_H

// The simulated crate of the MBX benchmarks: a rig loaded with the clock running as fast as asked, and the
// model object of one of its slots, opened.

#include "acq/devices/acqdeviceinterface.h"
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxresolver.h"
#include "acq/mbx/acqmbxservice.h"
#include "platform/hwsim/hwsimrig.h"

#include <benchmark/benchmark.h>

#include <ctime>

inline double cpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Loads rig with clock and finds its crate "BENCH"; null after SkipWithError.
inline QSharedPointer<Acq::MBXCrate> loadBenchCrate(benchmark::State &state, const char *rig,
                                                    HwSim::Clock clock = HwSim::Clock::Fast)
{
    QString error;
    if (!HwSim::loadRigJson(QByteArray(rig), &error)) {
        state.SkipWithError(qPrintable(error));
        return nullptr;
    }
    HwSim::setClock(clock);
    HwSim::setCallLogLimit(0);
    AcqError err;
    QSharedPointer<Acq::MBXService> svc = Acq::MBXResolver::instance()->servers().first();
    svc->refreshCrates(err);
    QSharedPointer<Acq::MBXCrate> crate = svc->crateBySerial(QStringLiteral("BENCH"), Acq::DeviceInterfaces::unknown());
    if (!crate)
        state.SkipWithError("no crate");
    return crate;
}

// Loads rig (a crate "BENCH") and opens the module of model M in slot; null after SkipWithError.
template <class M> QSharedPointer<M> openBenchModule(benchmark::State &state, const char *rig, int slot)
{
    QSharedPointer<Acq::MBXCrate> crate = loadBenchCrate(state, rig);
    if (!crate)
        return nullptr;
    AcqError err;
    QSharedPointer<M> mod = qSharedPointerObjectCast<M>(crate->module(slot));
    if (!mod) {
        state.SkipWithError("no module");
        return nullptr;
    }
    mod->open(err);
    if (!err.isSuccess()) {
        state.SkipWithError(qPrintable(err.text()));
        return nullptr;
    }
    return mod;
}

#endif // BENCHMBX_H

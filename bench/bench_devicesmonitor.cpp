// Twenty simulated U780 devices whose every open takes 200 ms, opened by one request through the devices monitor
// (wall time per request; the devices are closed again outside the timing). The monitor opens at most ten devices
// at once, so the request takes two waves: a little over 400 ms.
#include "acq/devices/acqdevice.h"
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "platform/hwsim/hwsimrig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSemaphore>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kDevices = 20;
constexpr int kOpenDelayMs = 200;

QByteArray rig()
{
    QJsonArray devices;
    for (int i = 0; i < kDevices; ++i)
        devices.append(QJsonObject{{QStringLiteral("model"), QStringLiteral("U780")},
                                   {QStringLiteral("serial"), QStringLiteral("BM%1").arg(i, 4, 10, QLatin1Char('0'))},
                                   {QStringLiteral("openDelayMs"), kOpenDelayMs}});
    return QJsonDocument(QJsonObject{{QStringLiteral("z780"), devices}}).toJson();
}

// The states of the present devices, none opened.
HLDeviceStateList presentStates()
{
    HLDevicesMonitor *monitor = HLDevicesMonitor::instance();
    HLDeviceStateList states;
    QSemaphore done;
    const QMetaObject::Connection c = QObject::connect(
        monitor, &HLDevicesMonitor::devStateListUpdate, monitor,
        [&](const HLDeviceStateList &list) {
            states = list;
            done.release();
        },
        Qt::DirectConnection);
    monitor->requestDevStateList(HLDevicesMonitor::NoOpen);
    done.acquire();
    QObject::disconnect(c);
    return states;
}

HLDeviceStateList open(const QList<const Acq::DeviceRef *> &refs)
{
    auto ctx = QSharedPointer<HLDevicesOpenContext>::create(refs);
    HLDevicesMonitor::instance()->requestOpenDevs(ctx, true);
    return ctx->waitResult();
}

void BM_OpenTwentyDelayedDevices(benchmark::State &state)
{
    QString error;
    if (!HwSim::loadRigJson(rig(), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const HLDeviceStateList present = presentStates();
    QList<const Acq::DeviceRef *> refs;
    for (const QSharedPointer<HLDeviceState> &st : present)
        if (st->device()->serial().startsWith(QLatin1String("BM"))) // not the crate server's service device
            refs << st->reference();
    if (refs.size() != kDevices) {
        state.SkipWithError(qPrintable(QStringLiteral("%1 devices found").arg(refs.size())));
        return;
    }
    for (auto _ : state) {
        const HLDeviceStateList states = open(refs);
        state.PauseTiming();
        for (const QSharedPointer<HLDeviceState> &st : states)
            if (!st->error().isSuccess() || !st->device() || !st->device()->isOpened())
                state.SkipWithError("a device did not open");
        open({}); // closes them all
        state.ResumeTiming();
    }
    state.counters["devices"] = kDevices;
}

} // namespace

BENCHMARK(BM_OpenTwentyDelayedDevices)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

namespace {
const AxwBenchHooks hooks(
    [] {
        QLoggingCategory::setFilterRules(QStringLiteral("axw.*.debug=false"));
        axwRegisterAll();
        return true;
    },
    [] { HLDevicesMonitor::instance()->stop(); });
} // namespace

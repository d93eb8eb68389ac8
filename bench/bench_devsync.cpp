// The device list synchronisation's rebuild: one server with 16 crates of 16 MBX310 modules each, every device both
// configured and found by the devices monitor (273 entries with their device objects); one iteration rebuilds the
// detected and the configured tree from the list (wall time; target below 100 ms, measured about 50 ms).
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/devui/devsync/hldeviceconbasemodel.h"
#include "hl/devui/devsync/hldeviceconfigstatemodel.h"
#include "hl/devui/devsync/hldevicelistsyncdialog.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "platform/hwsim/hwsimrig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSemaphore>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kCrates = 16;
constexpr int kSlots = 16;

QByteArray rig()
{
    QJsonArray crates;
    for (int c = 0; c < kCrates; ++c) {
        QJsonArray modules;
        for (int slot = 1; slot <= kSlots; ++slot)
            modules.append(QJsonObject{{"slot", slot},
                                       {"type", "MBX310"},
                                       {"serial", QStringLiteral("310-%1-%2").arg(c).arg(slot)}});
        crates.append(QJsonObject{{"serial", QStringLiteral("BENCH-%1").arg(c, 2, 10, QLatin1Char('0'))},
                                  {"type", 30},
                                  {"interface", "usb"},
                                  {"modules", modules}});
    }
    const QJsonObject server{{"address", "127.0.0.1"}, {"port", 11111}, {"version", "2.1.0.4"}, {"crates", crates}};
    return QJsonDocument(QJsonObject{{"servers", QJsonArray{server}}}).toJson();
}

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

// The script with every present device configured, as the synchronisation adds them (the server by hand).
void configureAll(HLConfigDevicesCtl *devices, const HLConfigDeviceStateRefList &entries)
{
    for (const QSharedPointer<HLConfigDeviceStateRef> &entry : entries) {
        const HLDevicePlugin *plugin = HLDevicePlugin::findByRef(&entry->ref());
        Acq::DeviceRef *ref = plugin ? plugin->makeConfigRef(&entry->ref(), devices) : nullptr;
        if (!ref && plugin && plugin->typeId() == QLatin1String("mbxd"))
            ref = entry->ref().clone();
        if (!ref)
            continue;
        AcqError err;
        devices->addDevice(plugin, ref, err);
    }
}

void BM_RebuildBothTrees(benchmark::State &state)
{
    QString error;
    if (!HwSim::loadRigJson(rig(), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const HLConfigDeviceStateRefList entries = HLDeviceListSyncDialog::stateRefs(presentStates());
    HLConfig config;
    HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&config);
    // Parents first: the monitor lists the modules of a crate after every crate.
    configureAll(devices, entries);
    if (devices->allDevices().size() != 1 + kCrates * (1 + kSlots)) {
        state.SkipWithError("not every device was configured");
        return;
    }
    HLDeviceConAppendModel appendModel(devices);
    HLDeviceConfigStateModel stateModel(devices);
    for (auto _ : state) {
        appendModel.setDevStateList(entries);
        stateModel.setDevStateList(entries);
    }
    // Every configured device found exactly once.
    if (!stateModel.notDetectedDevices().isEmpty())
        state.SkipWithError("the trees do not match the configuration");
    state.counters["entries"] = double(entries.size());
}
BENCHMARK(BM_RebuildBothTrees)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {
const AxwBenchHooks hooks(
    [] {
        QLoggingCategory::setFilterRules(QStringLiteral("axw.*.debug=false"));
        axwRegisterAll();
        return true;
    },
    [] { HLDevicesMonitor::instance()->stop(); });
} // namespace

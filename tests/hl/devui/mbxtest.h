#ifndef MBXTEST_H
#define MBXTEST_H

// The crate system in the device tests: references of crates (of any model, below a server or on the implied local
// one) and of modules, configured devices made from them, the view state of the crate system's forms and pages,
// and opening a configured device through the real devices monitor.

#include "acq/devices/acqdeviceinterface.h"
#include "acq/mbx/acqmbxcrateinfo.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrortracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/exec/devices/hldevicesmonitor.h"
#include "hl/exec/devices/hldevopentask.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

namespace MbxTest {

inline const HLDevicePlugin *kind(const QString &typeId)
{
    return HLDevicePlugin::Family::instance().find(typeId);
}

inline Acq::MBXServiceRef *serverRef(const QString &addr, int customPort = 0)
{
    quint32 ip = 0;
    Acq::MBXServiceRef::parseAddr(addr, &ip);
    auto *ref = new Acq::MBXServiceRef(ip);
    if (customPort > 0) {
        ref->setCustomPortEnabled(true);
        ref->setPort(quint16(customPort));
    }
    return ref;
}

// A crate of the model; below the server when one is given, else on the implied local server.
inline Acq::MBXCrateRef *crateRef(const QString &serial, const Acq::MBXCrateTypeInfo &model,
                                  const Acq::MBXServiceRef *server = nullptr)
{
    return new Acq::MBXCrateRef(Acq::MBXCrateInfo(model, serial), Acq::DeviceInterfaces::unknown(), server);
}

// A configured module of the model's information (Acq::MBX310Info() by default) in a slot of the crate.
inline Acq::DeviceRef *moduleRef(const HLConfigDevice *crate, int slot, const Acq::DeviceInfo &info = Acq::MBX310Info())
{
    return new Acq::MBXModuleRef(info, *crate->ref(), slot);
}

// Configures the reference (taken) with the kind of that type id; warns and gives null when refused.
inline HLConfigDevice *add(HLConfigDevicesCtl *devices, const QString &typeId, Acq::DeviceRef *ref)
{
    AcqError err;
    HLConfigDevice *device = devices->addDevice(kind(typeId), ref, err);
    if (!err.isSuccess())
        qWarning("cannot configure the device: %s", qPrintable(err.text()));
    return device;
}

inline HLConfigDevice *addCrate(HLConfigDevicesCtl *devices, const QString &serial,
                                const Acq::MBXCrateTypeInfo &model = Acq::MBXCrateTypeInfo::cn16())
{
    return add(devices, QStringLiteral("MBXCrate"), crateRef(serial, model));
}

inline HLConfigDevice *addModule(HLConfigDevicesCtl *devices, const HLConfigDevice *crate, int slot,
                                 const QString &typeId = QStringLiteral("MBX310"))
{
    return add(devices, typeId,
               new Acq::MBXModuleRef(Acq::DeviceInfo(kind(typeId)->typeInfo(), QString()), *crate->ref(), slot));
}

// Loads into root, as a file is, a script stored with a crate "CN16-0001" on the implied local server and a module of
// the kind and information in the slot, its configuration set by tweak first; the loaded module, or null.
inline HLConfigDevice *loadModuleScript(HLConfig &root, const QString &typeId, int slot, const Acq::DeviceInfo &info,
                                        const std::function<void(Acq::DeviceConfig &)> &tweak = {})
{
    QJsonObject stored;
    {
        HLConfig source;
        HLConfigDevicesCtl *devices = HLConfigDevicesCtl::fromRoot(&source);
        HLConfigDevice *crate = addCrate(devices, QStringLiteral("CN16-0001"));
        HLConfigDevice *mbx = add(devices, typeId, moduleRef(crate, slot, info));
        if (tweak && mbx)
            tweak(*mbx->devConfig());
        source.save(stored);
    }
    AcqError err;
    root.load(stored, err);
    if (!err.isSuccess())
        qWarning("cannot load the script: %s", qPrintable(err.text()));
    HLConfigDevice *module = nullptr;
    for (HLConfigDevice *device : HLConfigDevicesCtl::fromRoot(&root)->allDevices()) {
        if (device->devConfig() && device->devConfig()->adcConfig())
            module = device;
    }
    return module;
}

inline void clearUiState()
{
    for (const char *group : {"HLDeviceManualAddDialog", "HLDeviceManualAddStdWidget", "HLDeviceConfigTabsWidget",
                              "MBXServiceManualAddWidget", "MBXModuleManualAddWidget", "MBXModuleSyncMarksConfigPage",
                              "MBX310ConfigAdcPage", "MBX320ConfigAdcPage", "MBX370ConfigAdcPage",
                              "MBX330ConfigAdcPage", "MBX340ConfigAdcPage", "MBX350ConfigAdcPage"}) {
        HLUiStateWidgetSettings settings(QString::fromLatin1(group));
        settings.settings()->remove(QString());
    }
}

inline QVariant uiState(const QString &group, const QString &key)
{
    const HLUiStateWidgetSettings settings(group);
    return settings.value(key);
}

// Opens (and configures, when asked) the configured device through the devices monitor, as the execution does;
// the task's error, and the device in *device on success.
inline AcqError openDevice(HLConfigDevice *config, bool configure, QSharedPointer<Acq::Device> *device = nullptr)
{
    HLErrorStdTracker errors;
    QSharedPointer<Acq::Device> result;
    auto *task = new HLDevOpenTask(config, configure, &errors, &result);
    HLBgMultiTaskWait wait;
    wait.addTask(task, QStringLiteral("open"));
    HLBgTaskLauncher::instance()->startTask(task, false);
    wait.wait();
    if (device)
        *device = result;
    return wait.taskError(QStringLiteral("open")).value_or(HLBgTaskStatus()).error;
}

// Lets the launcher delete the finished tasks and end its threads (in cleanupTestCase of a class that ran any).
inline void endTasks()
{
    HLBgTaskLauncher::instance()->stopAll();
    HLBgTaskLauncher::instance()->waitAll();
}

// Lets the monitor close every device, so that the next rig starts with none open.
inline void closeDevices()
{
    HLDevicesMonitor *monitor = HLDevicesMonitor::instance();
    QSignalSpy closed(monitor, &HLDevicesMonitor::closeUnusedFinish);
    monitor->requestCloseUnused({});
    QTRY_VERIFY_WITH_TIMEOUT(!closed.isEmpty(), 30000);
}

} // namespace MbxTest

#endif // MBXTEST_H

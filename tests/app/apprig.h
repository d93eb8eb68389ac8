#ifndef APPRIG_H
#define APPRIG_H

// Script documents over the simulated rig's crate server: crates, MBX310 and MBX610 modules.

#include "acq/devices/acqdeviceinterface.h"
#include "acq/mbx/acqmbxcrateconfig.h"
#include "acq/mbx/acqmbxcrateinfo.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "acq/mbx/mbx610/acqmbx610config.h"
#include "acq/mbx/mbx610/acqmbx610typeinfo.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "platform/hwsim/hwsimrig.h"

#include <memory>

namespace AppTest {

inline const HLDevicePlugin *devicePlugin(const QString &typeId)
{
    return HLDevicePlugin::Family::instance().find(typeId);
}

inline Acq::DeviceRef *crateRef(const QString &serial)
{
    const Acq::MBXServiceRef server;
    return new Acq::MBXCrateRef(Acq::MBXCrateInfo(Acq::MBXCrateTypeInfo::cn16(), serial),
                                Acq::DeviceInterfaces::unknown(), server);
}

inline HLConfigDevice *addServer(HLConfig *root, AcqError &err)
{
    return HLConfigDevicesCtl::fromRoot(root)->addDevice(devicePlugin(QStringLiteral("mbxd")),
                                                         new Acq::MBXServiceRef, err);
}

// A crate; with a start-mark mode it takes part in the synchronisation (OnStart: master, a DIGIN edge: slave).
inline HLConfigDevice *addCrate(HLConfig *root, const QString &serial, AcqError &err,
                                Acq::MBXCrateSyncConfig::StartMarkMode start = Acq::MBXCrateSyncConfig::StartMarkOff)
{
    HLConfigDevice *crate =
        HLConfigDevicesCtl::fromRoot(root)->addDevice(devicePlugin(QStringLiteral("MBXCrate")), crateRef(serial), err);
    if (crate) {
        auto *cfg = qobject_cast<Acq::MBXCrateConfig *>(crate->devConfig().data());
        cfg->syncConfig()->setStartMarkMode(start);
        cfg->update();
    }
    return crate;
}

// An MBX310 with channels 0 .. count-1 at chFreq Hz each; startMode other than SyncInt waits for an external start.
inline HLConfigDevice *addMbx310(HLConfig *root, const QString &crate, int slot, const QString &serial, int count,
                                 double chFreq, AcqError &err, int startMode = Acq::MBX310AdcConfig::SyncInt)
{
    const std::unique_ptr<Acq::DeviceRef> parent(crateRef(crate));
    HLConfigDevice *device = HLConfigDevicesCtl::fromRoot(root)->addDevice(
        devicePlugin(QStringLiteral("MBX310")), new Acq::MBXModuleRef(Acq::MBX310Info(serial), *parent, slot), err);
    if (device) {
        auto *cfg = static_cast<Acq::MBX310Config *>(device->devConfig().data());
        Acq::MBX310AdcConfig *adc = cfg->mbx310AdcConfig();
        for (int ch = 0; ch < count; ++ch) {
            adc->adcSetChEnabled(ch, true);
            adc->adcSetChRangeNum(ch, 0);
        }
        adc->adcSetFreq(chFreq * count);
        adc->setStartMode(startMode);
        cfg->update();
    }
    return device;
}

// An MBX610 with its first mezzanine, frequency channels 0 .. count-1 and their counters.
inline HLConfigDevice *addMbx610Counters(HLConfig *root, const QString &crate, int slot, const QString &serial,
                                         int count, AcqError &err)
{
    const std::unique_ptr<Acq::DeviceRef> parent(crateRef(crate));
    Acq::MBX610TypeInfo::Positions positions;
    positions.fill(nullptr);
    positions[0] = &Acq::MBX610MezzanineTypeInfo::FLFH();
    HLConfigDevice *device = HLConfigDevicesCtl::fromRoot(root)->addDevice(
        devicePlugin(QStringLiteral("MBX610")), new Acq::MBXModuleRef(Acq::MBX610Info(positions, serial), *parent, slot),
        err);
    if (device) {
        auto *cfg = static_cast<Acq::MBX610Config *>(device->devConfig().data());
        for (int ch = 0; ch < count; ++ch)
            cfg->mbx610AdcConfig()->adcSetChEnabled(ch, true);
        cfg->mbx610CntrConfig()->setCntrRecvEnabled(true);
        cfg->update();
    }
    return device;
}

// The simulated rig of the counter runs: crate "CRC" with an MBX610 in slot 3 whose counter 0 counts 1000 pulses a
// second.
inline bool loadMbx610CounterRig(QString *error)
{
    return HwSim::loadRigJson(QByteArray(R"({
      "servers": [ { "address": "127.0.0.1", "port": 11111, "version": "2.1.0.4",
        "crates": [ { "serial": "CRC", "type": 30, "interface": "usb",
          "modules": [ { "slot": 3, "type": "MBX610", "serial": "610-C", "mezzanineMask": 1,
                         "channels": [ { "channel": 0, "pulseHz": 1000 } ] } ] } ] } ] })"),
                              error);
}

// The demo rig's crate "CN16-0001" with its MBX310 in slot 1, channels 0 and 1 at 1 kHz.
inline void addDemoDevices(HLConfig *root, AcqError &err)
{
    addServer(root, err);
    addCrate(root, QStringLiteral("CN16-0001"), err);
    addMbx310(root, QStringLiteral("CN16-0001"), 1, QStringLiteral("310-0001"), 2, 1000, err);
}

} // namespace AppTest

#endif // APPRIG_H

#ifndef APPRIGDETECT_H
#define APPRIGDETECT_H

// The demo rig's devices as the devices monitor lists them for the configurator's detected list, and configured
// from that list.

#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/exec/devices/hldevicesmonitor.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QtTest>

#include <algorithm>

namespace AppTest {

// "<device> on <interface>", as the rig tests name an entry.
inline QString entryText(const HLDeviceState &state)
{
    return QStringLiteral("%1 on %2").arg(state.reference()->displayText(), state.reference()->iface().id());
}

inline QStringList entryTexts(const HLDeviceStateList &states)
{
    QStringList texts;
    for (const QSharedPointer<HLDeviceState> &state : states)
        texts << entryText(*state);
    return texts;
}

// The starts of the entries the demo rig gives once the network devices were announced.
inline const QStringList &demoRigEntries()
{
    static const QStringList entries{"MBX-CN16 (CN16-0001) on usb",
                                     "MBX-CN2 (КН2-0002) on eth",
                                     "Slot  1: MBX310 on mbxmod",
                                     "Slot  4: MBX340-1 on mbxmod",
                                     "Slot  5: MBX410-8 on mbxmod",
                                     "U-780-P-EU-D (4T123456) on usb",
                                     "U-780-P-EU-D, Net Name 'U780-lab' on eth",
                                     "P-780-P-G-D (1P000777) on pcie",
                                     "U240, Net Name 'U240-bench' on eth"};
    return entries;
}

// The first demo-rig entry missing from texts; empty when all are there.
inline QString missingDemoRigEntry(const QStringList &texts)
{
    for (const QString &wanted : demoRigEntries()) {
        if (std::none_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.startsWith(wanted); }))
            return wanted;
    }
    return QString();
}

// The monitor's present devices, unopened; empty when no list came within 60 s.
inline HLDeviceStateList presentDevices()
{
    HLDeviceStateList states;
    bool done = false;
    QObject context;
    QObject::connect(HLDevicesMonitor::instance(), &HLDevicesMonitor::devStateListUpdate, &context,
                     [&](const HLDeviceStateList &list) {
                         states = list;
                         done = true;
                     });
    HLDevicesMonitor::instance()->requestDevStateList(HLDevicesMonitor::NoOpen);
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 60000)
        QTest::qWait(10);
    return states;
}

// The present devices once every demo-rig entry is listed, or after 60 s (the network browser runs meanwhile).
inline HLDeviceStateList detectDemoRig()
{
    QElapsedTimer waited;
    waited.start();
    HLDeviceStateList states = presentDevices();
    while (!missingDemoRigEntry(entryTexts(states)).isEmpty() && waited.elapsed() < 60000) {
        QTest::qWait(100);
        states = presentDevices();
    }
    return states;
}

// The detected device with the devices above it, each added as the detected list adds it (a server its crates
// imply is not configured). The configured device of detected itself; null when it is such a server, when a
// device of the chain has no kind or when an add failed (err).
inline HLConfigDevice *addDetectedChain(HLConfigDevicesCtl *devices, const Acq::DeviceRef *detected, AcqError &err)
{
    QList<const Acq::DeviceRef *> chain;
    for (const Acq::DeviceRef *ref = detected; ref; ref = ref->parentRef())
        chain.prepend(ref);
    HLConfigDevice *added = nullptr;
    for (const Acq::DeviceRef *ref : chain) {
        const HLDevicePlugin *kind = HLDevicePlugin::findByRef(ref);
        if (!kind)
            return nullptr;
        Acq::DeviceRef *configRef = kind->makeConfigRef(ref, devices);
        added = configRef ? devices->addDevice(kind, configRef, err) : nullptr;
        if (!err.isSuccess())
            return nullptr;
    }
    return added;
}

} // namespace AppTest

#endif // APPRIGDETECT_H

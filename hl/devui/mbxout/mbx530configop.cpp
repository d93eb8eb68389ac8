/*
 * Writes one port's direction into the device's configuration as an undoable edit, or reports an
 * error when the configuration has another type.
 */
#include "hl/devui/mbxout/mbx530configop.h"

#include <QCoreApplication>

MBX530ConfigOpSetPortDir::MBX530ConfigOpSetPortDir(const HLConfigDevice &device, int port, int dir)
    : HLDeviceSnapshotOp(device, Describe(), HLEditFocusKey())
    , m_port(port)
    , m_dir(dir)
{
    // The base starts with an empty Describe because the lambda needs this object and its members;
    // port 0 is shown as 1.
    setDescribe([this] {
        return QCoreApplication::translate("MBX530ConfigWidget", "Change device '%1' port %2 direction")
            .arg(target().name())
            .arg(m_port + 1);
    });
}

Acq::MBX530Config *MBX530ConfigOpSetPortDir::configOf(const HLConfigDevice &device)
{
    return qobject_cast<Acq::MBX530Config *>(device.devConfig().data());
}

void MBX530ConfigOpSetPortDir::applyDev(HLConfigDevice *device, AcqError &err)
{
    Acq::MBX530Config *config = configOf(*device);
    if (!config) {
        err.keepFirst(Acq::StdErrors::invalidConfigType());
        return;
    }
    config->setPortDir(m_port, m_dir);
    refreshDevConfig(device);
}

/*
 * Hands the parent of both mark configuration items to their base and fixes the reception item's
 * key.
 */
#include "acq/devices/acqdevsyncmarks.h"

namespace Acq {

DevSyncMarksGenConfig::DevSyncMarksGenConfig(QObject *parent)
    : DeviceConfigIface(parent)
{}

DevSyncMarksRecvConfig::DevSyncMarksRecvConfig(QObject *parent)
    : DeviceConfigIface(parent)
{}

QString DevSyncMarksRecvConfig::syncMarksRecvKey()
{
    return QStringLiteral("SyncMarksRecv");
}

} // namespace Acq

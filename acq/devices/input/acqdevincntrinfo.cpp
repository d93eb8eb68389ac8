/*
 * Builds the default translated counter name, numbered from one: channel 0 is "Counter 1".
 */
#include "acq/devices/input/acqdevincntrinfo.h"

#include <QCoreApplication>

namespace Acq {

QString DevInCntrInfo::inCntrChName(int ch) const
{
    return QCoreApplication::translate("Acq::DevInCntrConfig", "Counter %1").arg(ch + 1);
}

} // namespace Acq

/*
 * Gives the module type its name and one shared, constant instance, which is also its only listed
 * modification.
 */
#include "acq/mbx/mbx510/acqmbx510typeinfo.h"

namespace Acq {

const MBX510TypeInfo &MBX510TypeInfo::defaultTypeInfo()
{
    static const MBX510TypeInfo info;
    return info;
}

QString MBX510TypeInfo::typeName() const
{
    return QStringLiteral("MBX510");
}

QList<const DeviceTypeInfo *> MBX510TypeInfo::modificationList() const
{
    return {&defaultTypeInfo()};
}

} // namespace Acq

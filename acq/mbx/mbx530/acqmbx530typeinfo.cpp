/*
 * Gives the mixed input and output module type its name and one shared, constant instance, its
 * only listed modification.
 */
#include "acq/mbx/mbx530/acqmbx530typeinfo.h"

namespace Acq {

const MBX530TypeInfo &MBX530TypeInfo::defaultTypeInfo()
{
    static const MBX530TypeInfo info;
    return info;
}

QString MBX530TypeInfo::typeName() const
{
    return QStringLiteral("MBX530");
}

QList<const DeviceTypeInfo *> MBX530TypeInfo::modificationList() const
{
    return {&defaultTypeInfo()};
}

} // namespace Acq

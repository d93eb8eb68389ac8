/*
 * Gives the output module type its name and one shared, constant instance, which is also its only
 * listed modification.
 */
#include "acq/mbx/mbx520/acqmbx520typeinfo.h"

namespace Acq {

const MBX520TypeInfo &MBX520TypeInfo::defaultTypeInfo()
{
    static const MBX520TypeInfo info;
    return info;
}

QString MBX520TypeInfo::typeName() const
{
    return QStringLiteral("MBX520");
}

QList<const DeviceTypeInfo *> MBX520TypeInfo::modificationList() const
{
    return {&defaultTypeInfo()};
}

} // namespace Acq

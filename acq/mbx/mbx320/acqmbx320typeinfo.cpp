/*
 * Describes the MBX320 to the rest of the library: one shared type object answers questions about
 * ranges and units, and the info object of a module refers to that same type object.
 */
#include "acq/mbx/mbx320/acqmbx320typeinfo.h"

#include "acq/core/acqunits.h"

namespace Acq {

const MBX320TypeInfo &MBX320TypeInfo::defaultTypeInfo()
{
    static const MBX320TypeInfo info;
    return info;
}

QString MBX320TypeInfo::typeName() const
{
    return QStringLiteral("MBX320");
}

QList<const DeviceTypeInfo *> MBX320TypeInfo::modificationList() const
{
    return {&defaultTypeInfo()};
}

double MBX320TypeInfo::adcRangeMaxVal(int, int rangeNum, int) const
{
    // Range 0 spans -20 to +20 mA. Another range number gives 0, so both limits become zero.
    return rangeNum == 0 ? 20.0 : 0.0;
}

double MBX320TypeInfo::adcRangeMinVal(int ch, int rangeNum, int measMode) const
{
    return -adcRangeMaxVal(ch, rangeNum, measMode);
}

const Unit &MBX320TypeInfo::adcChRangeUnit(int, int) const
{
    return Units::Current::mA();
}

MBX320Info::MBX320Info(const QString &serial, quint16 mcuVer)
    : MBXMcuCodeInfo(&MBX320TypeInfo::defaultTypeInfo(), serial, mcuVer)
{}

DeviceInfo *MBX320Info::clone() const
{
    return new MBX320Info(*this);
}

} // namespace Acq

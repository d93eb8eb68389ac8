/*
 * Holds the fixed properties of the MBX310 as one shared object, used by the configuration and the
 * device info alike.
 */
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"


namespace Acq {

namespace {
// The index is the range number, which the module also hands to MBX310_CreateLChannel, so the
// order must not change.
const double rangeMax[] = {10.0, 2.5, 0.625, 0.156};
constexpr int rangeCnt = int(sizeof rangeMax / sizeof rangeMax[0]);
} // namespace

const MBX310TypeInfo &MBX310TypeInfo::defaultTypeInfo()
{
    static const MBX310TypeInfo info;
    return info;
}

QString MBX310TypeInfo::typeName() const
{
    return QStringLiteral("MBX310");
}

QList<const DeviceTypeInfo *> MBX310TypeInfo::modificationList() const
{
    return {&defaultTypeInfo()};
}

int MBX310TypeInfo::adcChannelsCnt() const
{
    return 32;
}

double MBX310TypeInfo::adcFreqMax() const
{
    return 400000;
}

double MBX310TypeInfo::adcFreqDefault() const
{
    return 10000;
}

int MBX310TypeInfo::adcRangesCnt(int, int) const
{
    return rangeCnt;
}

double MBX310TypeInfo::adcRangeMaxVal(int, int rangeNum, int) const
{
    // Range 1 gives 2.5, and adcRangeMinVal mirrors it to -2.5. A number outside 0 to 3, such as
    // 4, gives zero for both limits.
    return rangeNum >= 0 && rangeNum < rangeCnt ? rangeMax[rangeNum] : 0.0;
}

double MBX310TypeInfo::adcRangeMinVal(int ch, int rangeNum, int measMode) const
{
    return -adcRangeMaxVal(ch, rangeNum, measMode);
}

MBX310Info::MBX310Info(const QString &serial, quint16 mcuVer)
    : MBXMcuCodeInfo(&MBX310TypeInfo::defaultTypeInfo(), serial, mcuVer)
{}

DeviceInfo *MBX310Info::clone() const
{
    return new MBX310Info(*this);
}

} // namespace Acq

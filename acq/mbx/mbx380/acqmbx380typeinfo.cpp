/*
 * Supplies the range table, name and stored version behind the MBX380 descriptions. Range queries
 * ignore the channel and the measuring mode, since one table serves both channels.
 */
#include "acq/mbx/mbx380/acqmbx380typeinfo.h"

#include "acq/core/acqstdconfigkeys.h"

namespace Acq {

namespace {
// The index is the range number that configurations save and the library receives, so reordering
// the table would change the meaning of stored settings.
const double rangeMax[] = {10.0, 5.0, 2.0, 1.0, 0.5};
constexpr int rangeCnt = int(sizeof rangeMax / sizeof rangeMax[0]);
} // namespace

const MBX380TypeInfo &MBX380TypeInfo::defaultTypeInfo()
{
    // Built on first use, which keeps it independent of the order in which other static objects
    // are initialised.
    static const MBX380TypeInfo info;
    return info;
}

QString MBX380TypeInfo::typeName() const
{
    return QStringLiteral("MBX380");
}

QList<const DeviceTypeInfo *> MBX380TypeInfo::modificationList() const
{
    return {&defaultTypeInfo()};
}

int MBX380TypeInfo::adcRangesCnt(int, int) const
{
    return rangeCnt;
}

double MBX380TypeInfo::adcRangeMaxVal(int, int rangeNum, int) const
{
    // An unknown range gives 0.0, and through the negation the lower limit is zero as well.
    return rangeNum >= 0 && rangeNum < rangeCnt ? rangeMax[rangeNum] : 0.0;
}

double MBX380TypeInfo::adcRangeMinVal(int ch, int rangeNum, int measMode) const
{
    return -adcRangeMaxVal(ch, rangeNum, measMode);
}

MBX380Info::MBX380Info(const QString &serial, int pldVer)
    : DeviceInfo(&MBX380TypeInfo::defaultTypeInfo(), serial)
    , m_pldVer(pldVer)
{}

DeviceInfo *MBX380Info::clone() const
{
    return new MBX380Info(*this);
}

void MBX380Info::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::pldVer()] = m_pldVer;
}

void MBX380Info::protLoad(const QJsonObject &obj)
{
    m_pldVer = obj.value(StdConfigKeys::pldVer()).toInt(0);
}

} // namespace Acq

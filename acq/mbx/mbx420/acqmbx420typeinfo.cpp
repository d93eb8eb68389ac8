/*
 * Answers questions about module variants from one constant set of seven objects, built once and
 * shared by all lookups, so the references and pointers handed out stay valid while the program
 * runs. Names and DAC ranges are worked out from the modification number and DAC count. The device
 * info part stores the firmware versions in JSON.
 */
#include "acq/mbx/mbx420/acqmbx420typeinfo.h"

#include "acq/core/acqstdconfigkeys.h"

#include <QJsonObject>

namespace Acq {

namespace {
struct Variants
{
    const MBX420TypeInfoM1 m1x8{8};
    const MBX420TypeInfoM1 m1x4{4};
    const MBX420TypeInfoM1 m1x0{0};
    const MBX420TypeInfoM2 m2x8{8};
    const MBX420TypeInfoM2 m2x4{4};
    const MBX420TypeInfoM2 m2x0{0};
    const MBX420TypeInfoM3 m3;
};

const Variants &variants()
{
    // Built on first use, so static initialisers in other source files can call this without
    // depending on initialisation order.
    static const Variants v;
    return v;
}
} // namespace

const MBX420TypeInfo &MBX420TypeInfo::defaultTypeInfo()
{
    return variants().m1x8;
}

const MBX420TypeInfo &MBX420TypeInfo::variant(int modification, int dacCnt)
{
    const Variants &v = variants();
    if (modification == 3)
        return v.m3;
    if (modification == 1 || modification == 2) {
        const bool m1 = modification == 1;
        // The casts below give both branches of the conditional the common base type, since M1 and
        // M2 do not convert to each other.
        if (dacCnt == 8)
            return m1 ? static_cast<const MBX420TypeInfo &>(v.m1x8) : v.m2x8;
        if (dacCnt == 4)
            return m1 ? static_cast<const MBX420TypeInfo &>(v.m1x4) : v.m2x4;
        // Any count other than 8 or 4 ends here, so variant(2, 6) gives the variant without DACs.
        return m1 ? static_cast<const MBX420TypeInfo &>(v.m1x0) : v.m2x0;
    }
    return defaultTypeInfo();
}

QString MBX420TypeInfo::typeName() const
{
    return QStringLiteral("MBX420");
}

QString MBX420TypeInfo::modificationName() const
{
    if (m_dacCnt > 0)
        return QStringLiteral("%1-%2-%3").arg(typeName()).arg(m_modification).arg(m_dacCnt);
    return QStringLiteral("%1-%2").arg(typeName()).arg(m_modification);
}

QList<const DeviceTypeInfo *> MBX420TypeInfo::modificationList() const
{
    const Variants &v = variants();
    return {&v.m1x8, &v.m1x4, &v.m1x0, &v.m2x8, &v.m2x4, &v.m2x0, &v.m3};
}

QList<const DeviceTypeInfo *> MBX420TypeInfo::visibleModificationList() const
{
    const Variants &v = variants();
    // Leaves out both variants without DACs and the 4-DAC form of modification 2; modificationList
    // still has them.
    return {&v.m1x8, &v.m1x4, &v.m2x8, &v.m3};
}

int MBX420TypeInfo::outDacRangesCnt() const
{
    return m_modification == 1 ? 2 : m_modification == 2 ? 1 : 0;
}

double MBX420TypeInfo::outDacRangeMaxVal(int, int range) const
{
    // Also catches modification 3, which has no ranges, so the lines below deal with modifications
    // 1 and 2 only.
    if (range < 0 || range >= outDacRangesCnt())
        return 0;
    if (m_modification == 2)
        return 20.0;
    return range == 0 ? 10.0 : 1.0;
}

double MBX420TypeInfo::outDacRangeMinVal(int, int range) const
{
    if (range < 0 || range >= outDacRangesCnt())
        return 0;
    // This range runs from -2 to 20, so the minimum cannot be taken as the negated maximum.
    if (m_modification == 2)
        return -2.0;
    return range == 0 ? -10.0 : -1.0;
}

MBX420Info::MBX420Info(const MBX420TypeInfo *type, const QString &serial, int fpgaVer, int pldVer)
    : DeviceInfo(type, serial)
    , m_fpgaVer(fpgaVer)
    , m_pldVer(pldVer)
{}

DeviceInfo *MBX420Info::clone() const
{
    return new MBX420Info(*this);
}

void MBX420Info::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::fpgaVer()] = m_fpgaVer;
    obj[StdConfigKeys::pldVer()] = m_pldVer;
}

void MBX420Info::protLoad(const QJsonObject &obj)
{
    // Missing versions load as 0.
    m_fpgaVer = obj.value(StdConfigKeys::fpgaVer()).toInt(0);
    m_pldVer = obj.value(StdConfigKeys::pldVer()).toInt(0);
}

} // namespace Acq

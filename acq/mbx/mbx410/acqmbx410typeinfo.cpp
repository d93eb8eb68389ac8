/*
 * Supplies the properties of the two MBX410 types and stores a module's FPGA version in JSON. Each
 * type is one static object, so the pointers in modificationList stay valid while the program
 * runs.
 */
#include "acq/mbx/mbx410/acqmbx410typeinfo.h"

#include "acq/core/acqstdconfigkeys.h"

#include <QJsonObject>

namespace Acq {

const MBX410TypeInfo &MBX410TypeInfo::defaultTypeInfo()
{
    static const MBX410TypeInfo info(8);
    return info;
}

const MBX410TypeInfo &MBX410TypeInfo::typeInfo4()
{
    static const MBX410TypeInfo info(4);
    return info;
}

QString MBX410TypeInfo::typeName() const
{
    return QStringLiteral("MBX410");
}

QString MBX410TypeInfo::modificationName() const
{
    return QStringLiteral("%1-%2").arg(typeName()).arg(m_dacCnt);
}

QList<const DeviceTypeInfo *> MBX410TypeInfo::modificationList() const
{
    return {&defaultTypeInfo(), &typeInfo4()};
}

double MBX410TypeInfo::outDacRangeMaxVal(int, int range) const
{
    // Range 0 spans -10 to 10 and range 1 spans -1 to 1. Other numbers give 0 for both limits, as
    // the minimum is the negated maximum.
    return range == 0 ? 10.0 : range == 1 ? 1.0 : 0.0;
}

double MBX410TypeInfo::outDacRangeMinVal(int ch, int range) const
{
    return -outDacRangeMaxVal(ch, range);
}

MBX410Info::MBX410Info(const MBX410TypeInfo *type, const QString &serial, const QString &fpgaVer)
    : DeviceInfo(type, serial)
    , m_fpgaVer(fpgaVer)
{}

DeviceInfo *MBX410Info::clone() const
{
    return new MBX410Info(*this);
}

void MBX410Info::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::fpgaVer()] = m_fpgaVer;
}

void MBX410Info::protLoad(const QJsonObject &obj)
{
    m_fpgaVer = obj.value(StdConfigKeys::fpgaVer()).toString();
}

} // namespace Acq

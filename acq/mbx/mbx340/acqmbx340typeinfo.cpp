/*
 * Describes what an MBX340 can measure, from constants and one ICP flag, and stores the values
 * that differ between single modules. Each modification is one shared static instance, handed out
 * by reference or address, so a type pointer stays usable until program exit. Module information
 * takes such a pointer and adds its own versions and flags, which pass through JSON.
 */
#include "acq/mbx/mbx340/acqmbx340typeinfo.h"

#include "acq/core/acqstdconfigkeys.h"

#include <cmath>

namespace Acq {

namespace {
const double rangeMax[] = {10.0, 2.0};
} // namespace

const MBX340TypeInfo &MBX340TypeInfo::typeInfo1()
{
    static const MBX340TypeInfo info(false);
    return info;
}

const MBX340TypeInfo &MBX340TypeInfo::typeInfo2()
{
    static const MBX340TypeInfo info(true);
    return info;
}

double MBX340TypeInfo::freqByCode(int code)
{
    // Even codes halve the top rate, odd codes also divide by 1.5: code 3 gives 117187.5 / 2 / 1.5
    // = 39062.5 Hz.
    if (code < 0 || code >= freqCodeCnt)
        return 0;
    // 117187.5 Hz, then alternately divided by 1.5 and by 4/3.
    return 117187.5 / std::ldexp(1.0, code / 2) / (code % 2 ? 1.5 : 1.0);
}

QString MBX340TypeInfo::typeName() const
{
    return QStringLiteral("MBX340");
}

QString MBX340TypeInfo::modificationName() const
{
    return QStringLiteral("%1-%2").arg(typeName(), m_icp ? QStringLiteral("2") : QStringLiteral("1"));
}

QList<const DeviceTypeInfo *> MBX340TypeInfo::modificationList() const
{
    return {&typeInfo1(), &typeInfo2()};
}

int MBX340TypeInfo::adcRangesCnt(int, int) const
{
    return 2;
}

double MBX340TypeInfo::adcRangeMaxVal(int, int rangeNum, int) const
{
    // An unknown range number yields 0, so the minimum derived from it is zero too.
    return rangeNum >= 0 && rangeNum < 2 ? rangeMax[rangeNum] : 0.0;
}

double MBX340TypeInfo::adcRangeMinVal(int ch, int rangeNum, int measMode) const
{
    return -adcRangeMaxVal(ch, rangeNum, measMode);
}

MBX340Info::MBX340Info(const MBX340TypeInfo *type, const QString &serial, int pldVer, bool icpExtBwLF)
    : DeviceInfo(type, serial)
    , m_pldVer(pldVer)
    , m_icpExtBwLF(icpExtBwLF)
{}

DeviceInfo *MBX340Info::clone() const
{
    return new MBX340Info(*this);
}

void MBX340Info::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::pldVer()] = m_pldVer;
    obj[StdConfigKeys::icpExtBwLF()] = m_icpExtBwLF;
}

void MBX340Info::protLoad(const QJsonObject &obj)
{
    // Missing or wrongly typed keys fall back to version 0 and a set band flag, the same values as
    // the constructor defaults.
    m_pldVer = obj.value(StdConfigKeys::pldVer()).toInt(0);
    m_icpExtBwLF = obj.value(StdConfigKeys::icpExtBwLF()).toBool(true);
}

} // namespace Acq

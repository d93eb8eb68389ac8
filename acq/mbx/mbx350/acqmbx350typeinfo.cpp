/*
 * Describes the MBX350 forms and stores the data of single modules. Four static type objects cover
 * the combinations of two flags, and lookups return references to them. Rates are computed from a
 * code, and module information passes its versions through JSON.
 */
#include "acq/mbx/mbx350/acqmbx350typeinfo.h"

#include "acq/core/acqstdconfigkeys.h"

#include <cmath>

namespace Acq {

const MBX350TypeInfo &MBX350TypeInfo::typeInfo(bool industrial, bool rev2)
{
    static const MBX350TypeInfo infos[4] = {{false, true}, {false, false}, {true, true}, {true, false}};
    // The table order must match this index: industrial adds 2 and the older board adds 1, so an
    // industrial older board is entry 3.
    return infos[(industrial ? 2 : 0) + (rev2 ? 0 : 1)];
}

double MBX350TypeInfo::freqByCode(int code)
{
    // Each code halves the rate, from 78125 Hz at code 0 to about 610.35 Hz at code 7; other codes
    // give 0.
    return code >= 0 && code < freqCodeCnt ? 78125.0 / std::ldexp(1.0, code) : 0.0;
}

QString MBX350TypeInfo::typeName() const
{
    return QStringLiteral("MBX350");
}

QString MBX350TypeInfo::modificationName() const
{
    // Yields MBX350, MBX350v1, MBX350-I or MBX350-Iv1; the newer revision has no suffix.
    return QStringLiteral("%1%2%3").arg(typeName(), m_industrial ? QStringLiteral("-I") : QString(),
                                        m_rev2 ? QString() : QStringLiteral("v1"));
}

QList<const DeviceTypeInfo *> MBX350TypeInfo::modificationList() const
{
    return {&typeInfo(false, true), &typeInfo(false, false), &typeInfo(true, true), &typeInfo(true, false)};
}

QList<const DeviceTypeInfo *> MBX350TypeInfo::visibleModificationList() const
{
    // Leaves out the industrial forms, which modificationList() still contains.
    return {&typeInfo(false, true), &typeInfo(false, false)};
}

double MBX350TypeInfo::adcRangeMaxVal(int, int rangeNum, int) const
{
    return rangeNum == 0 ? 10.0 : 0.0;
}

double MBX350TypeInfo::adcRangeMinVal(int ch, int rangeNum, int measMode) const
{
    return -adcRangeMaxVal(ch, rangeNum, measMode);
}

MBX350Info::MBX350Info(const MBX350TypeInfo *type, const QString &serial, int pldVer, int fpgaVer, int boardRev,
                       bool icpExtBwLF)
    : DeviceInfo(type, serial)
    , m_pldVer(pldVer)
    , m_fpgaVer(fpgaVer)
    , m_boardRev(boardRev)
    , m_icpExtBwLF(icpExtBwLF)
{}

DeviceInfo *MBX350Info::clone() const
{
    return new MBX350Info(*this);
}

void MBX350Info::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::pldVer()] = m_pldVer;
    obj[StdConfigKeys::fpgaVer()] = m_fpgaVer;
    obj[StdConfigKeys::boardRev()] = m_boardRev;
    obj[StdConfigKeys::icpExtBwLF()] = m_icpExtBwLF;
}

void MBX350Info::protLoad(const QJsonObject &obj)
{
    m_pldVer = obj.value(StdConfigKeys::pldVer()).toInt(0);
    m_fpgaVer = obj.value(StdConfigKeys::fpgaVer()).toInt(0);
    // A missing key loads as revision 0, unlike the constructor default of 2, so extended features
    // are then reported as unsupported.
    m_boardRev = obj.value(StdConfigKeys::boardRev()).toInt(0);
    m_icpExtBwLF = obj.value(StdConfigKeys::icpExtBwLF()).toBool(true);
}

} // namespace Acq

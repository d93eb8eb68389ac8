/*
 * Describes the ranges and units of the MBX370 and stores the versions of one module. One channel
 * measures temperature and has a single fixed range; the others offer three ranges, whose bounds
 * and unit depend on whether voltage or resistance is measured. The type information is one static
 * object shared by the configuration and the device information.
 */
#include "acq/mbx/mbx370/acqmbx370typeinfo.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/core/acqunits.h"

namespace Acq {

namespace {
// Indexed by range number, widest first. MBX370::libRangeCode depends on this order when it picks
// library codes.
const double voltMax[] = {10.0, 2.0, 0.4};
const double ohmMax[] = {4000.0, 1200.0, 400.0};
constexpr int rangeCnt = 3;

bool isTemperature(int ch)
{
    return ch == MBX370TypeInfo::temperatureCh;
}
} // namespace

const MBX370TypeInfo &MBX370TypeInfo::defaultTypeInfo()
{
    static const MBX370TypeInfo info;
    return info;
}

QString MBX370TypeInfo::typeName() const
{
    return QStringLiteral("MBX370");
}

QList<const DeviceTypeInfo *> MBX370TypeInfo::modificationList() const
{
    return {&defaultTypeInfo()};
}

int MBX370TypeInfo::adcRangesCnt(int ch, int) const
{
    return isTemperature(ch) ? 1 : rangeCnt;
}

// Range 1 ends at 2 V for voltage and at 1200 ohm for resistance. The temperature channel ignores
// the measurement mode.
double MBX370TypeInfo::adcRangeMaxVal(int ch, int rangeNum, int measMode) const
{
    if (isTemperature(ch))
        return rangeNum == 0 ? 75.0 : 0.0;
    if (rangeNum < 0 || rangeNum >= rangeCnt)
        return 0.0;
    return measMode == MeasResistance ? ohmMax[rangeNum] : voltMax[rangeNum];
}

double MBX370TypeInfo::adcRangeMinVal(int ch, int rangeNum, int measMode) const
{
    if (isTemperature(ch))
        return rangeNum == 0 ? -25.0 : 0.0;
    if (measMode == MeasResistance)
        return 0.0;
    // Voltage ranges are symmetric: range 2 runs from -0.4 to 0.4 V, while resistance starts at 0.
    return -adcRangeMaxVal(ch, rangeNum, measMode);
}

const Unit &MBX370TypeInfo::adcChRangeUnit(int ch, int measMode) const
{
    if (isTemperature(ch))
        return Units::Temperature::degreeC();
    return measMode == MeasResistance ? Units::Resistance::ohm() : Units::Voltage::V();
}

int MBX370TypeInfo::adcChMeasModesCnt(int ch) const
{
    return isTemperature(ch) ? 1 : 2;
}

MBX370Info::MBX370Info(const QString &serial, int mcuVer, int pldVer)
    : DeviceInfo(&MBX370TypeInfo::defaultTypeInfo(), serial)
    , m_mcuVer(mcuVer)
    , m_pldVer(pldVer)
{}

DeviceInfo *MBX370Info::clone() const
{
    return new MBX370Info(*this);
}

void MBX370Info::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::mcuVer()] = m_mcuVer;
    obj[StdConfigKeys::pldVer()] = m_pldVer;
}

// A missing version reads as 0.
void MBX370Info::protLoad(const QJsonObject &obj)
{
    m_mcuVer = obj.value(StdConfigKeys::mcuVer()).toInt(0);
    m_pldVer = obj.value(StdConfigKeys::pldVer()).toInt(0);
}

} // namespace Acq

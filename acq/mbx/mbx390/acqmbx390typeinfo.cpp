/*
 * Supplies the fixed facts about the MBX390: names, modifications, ranges, units and tare
 * operations. The descriptors are function-local statics, built on first use and handed out by
 * reference or address, so callers can keep pointers to them without owning anything.
 * Modifications share the range table and differ in name and in the abilities declared in the
 * header. The module's BIOS version is stored separately, in a device info that can be cloned and
 * saved.
 */
#include "acq/mbx/mbx390/acqmbx390typeinfo.h"

#include "acq/core/acqunits.h"
#include "acq/mbx/acqmbxadctareop.h"

namespace Acq {

namespace {
// Upper limits in millivolts, indexed by the range number of MBX390AdcConfig::AdcChRange. The
// second four repeat the first because they are the unipolar versions.
const double rangeMv[] = {80, 40, 20, 10, 80, 40, 20, 10};
// Must equal the number of entries in rangeMv, as the bounds checks rely on it.
constexpr int rangeCnt = 8;
// Must stay the same text as the context inside the QT_TRANSLATE_NOOP calls. They repeat it as a
// literal because Qt's string extraction reads the source and does not resolve constants.
constexpr const char *tareContext = "Acq::MBX390AdcTareOps";
const QLatin1String biosVerKey("BiosVerStr");
} // namespace

const DevAdcTareOp &MBX390AdcTareOps::externalTare()
{
    static const MBXAdcTareOp op("external", tareContext, QT_TRANSLATE_NOOP("Acq::MBX390AdcTareOps", "External Tare"),
                                 true);
    return op;
}

const DevAdcTareOp &MBX390AdcTareOps::fabricCoefs()
{
    static const MBXAdcTareOp op("fabric", tareContext,
                                 QT_TRANSLATE_NOOP("Acq::MBX390AdcTareOps", "Fabric Coefficients"), false);
    return op;
}

const DevAdcTareOp &MBX390AdcTareOps::reset()
{
    static const MBXAdcTareOp op("reset", tareContext, QT_TRANSLATE_NOOP("Acq::MBX390AdcTareOps", "Reset"), false);
    return op;
}

const DevAdcTareCoefType &MBX390AdcTareCoefs::dacValue()
{
    static const MBXAdcTareCoefType c("dacValue", tareContext, QT_TRANSLATE_NOOP("Acq::MBX390AdcTareOps", "DAC Value"),
                                      Units::Voltage::mV());
    return c;
}

const DevAdcTareCoefType &MBX390AdcTareCoefs::offsetCoef()
{
    static const MBXAdcTareCoefType c(
        "offsetCoef", tareContext, QT_TRANSLATE_NOOP("Acq::MBX390AdcTareOps", "Offset Code"), Units::Digital::codes(),
        false);
    return c;
}

const DevAdcTareCoefType &MBX390AdcTareCoefs::scaleCoef()
{
    static const MBXAdcTareCoefType c(
        "scaleCoef", tareContext, QT_TRANSLATE_NOOP("Acq::MBX390AdcTareOps", "Scale Ceof"), Units::Relative::ratio());
    return c;
}

const MBX390TypeInfo &MBX390TypeInfo::modification(Modification mod)
{
    // One object for each modification, so the same value always gives the same address.
    static const MBX390TypeInfo base(Base);
    static const MBX390TypeInfo m1(M1);
    static const MBX390TypeInfo m2(M2);
    switch (mod) {
    case Base:
        return base;
    case M2:
        return m2;
    // M1 and any value outside the enum land here, in line with the default type.
    default:
        return m1;
    }
}

const MBX390TypeInfo &MBX390TypeInfo::defaultTypeInfo()
{
    return modification(M1);
}

QString MBX390TypeInfo::typeName() const
{
    return QStringLiteral("MBX390");
}

QString MBX390TypeInfo::modificationName() const
{
    switch (m_mod) {
    case Base:
        return QStringLiteral("MBX390");
    case M2:
        return QStringLiteral("MBX390M-2");
    default:
        return QStringLiteral("MBX390M-1");
    }
}

QList<const DeviceTypeInfo *> MBX390TypeInfo::modificationList() const
{
    return {&modification(Base), &modification(M1), &modification(M2)};
}

int MBX390TypeInfo::adcRangesCnt(int, int) const
{
    return rangeCnt;
}

double MBX390TypeInfo::adcRangeMaxVal(int, int rangeNum, int) const
{
    // An unknown range number gives 0 for both limits, an empty range, instead of a read past the
    // table.
    return rangeNum >= 0 && rangeNum < rangeCnt ? rangeMv[rangeNum] : 0.0;
}

double MBX390TypeInfo::adcRangeMinVal(int, int rangeNum, int) const
{
    // The first half of the table is bipolar: range 2 spans -20 to 20 mV, while range 6 has the
    // same upper limit but starts at 0.
    return rangeNum >= 0 && rangeNum < rangeCnt / 2 ? -rangeMv[rangeNum] : 0.0;
}

const Unit &MBX390TypeInfo::adcChRangeUnit(int, int) const
{
    return Units::Voltage::mV();
}

const Unit &MBX390TypeInfo::adcChDataUnit(int, int) const
{
    // Samples are in volts though the range limits are in millivolts, so one side has to be scaled
    // by 1000 before comparing: the 20 mV limit is a reading of 0.02.
    return Units::Voltage::V();
}

QList<const DevAdcTarePoint *> MBX390TypeInfo::tarePoints() const
{
    return DevAdcTarePoints::list();
}

QList<const DevAdcTareOp *> MBX390TypeInfo::tareOps(const DevAdcTarePoint *) const
{
    // The same three operations are offered for every tare point; the argument is not used.
    return {&MBX390AdcTareOps::externalTare(), &MBX390AdcTareOps::fabricCoefs(), &MBX390AdcTareOps::reset()};
}

QList<const DevAdcTareCoefType *> MBX390TypeInfo::tareCoefTypes() const
{
    return {&MBX390AdcTareCoefs::dacValue(), &MBX390AdcTareCoefs::offsetCoef(), &MBX390AdcTareCoefs::scaleCoef()};
}

MBX390Info::MBX390Info(const DeviceTypeInfo *type, const QString &serial, const QString &biosVer)
    : DeviceInfo(type, serial)
    , m_biosVer(biosVer)
{}

DeviceInfo *MBX390Info::clone() const
{
    return new MBX390Info(*this);
}

void MBX390Info::protSave(QJsonObject &obj) const
{
    obj[biosVerKey] = m_biosVer;
}

void MBX390Info::protLoad(const QJsonObject &obj)
{
    // A missing key leaves an empty version string.
    m_biosVer = obj.value(biosVerKey).toString();
}

} // namespace Acq

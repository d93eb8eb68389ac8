/*
 * Supplies the fixed description of the MBX395: its ranges, units, and tare operations and
 * coefficients, plus the device record with the FPGA version. Descriptors are function-local
 * statics, created on first use and handed out by reference, so the lists built here hold pointers
 * that stay valid until program exit. Callers must not delete them.
 */
#include "acq/mbx/mbx395/acqmbx395typeinfo.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/core/acqunits.h"
#include "acq/mbx/acqmbxadctareop.h"

namespace Acq {

namespace {
// Upper limits in millivolts, indexed by the range number kept in saved configurations. Keep the
// order, and keep rangeCnt equal to the number of entries.
const double rangeMv[] = {35, 70};
constexpr int rangeCnt = 2;
constexpr const char *tareContext = "Acq::MBX395AdcTareOps";
} // namespace

// The id text identifies the operation apart from its translated name, and the same object is
// returned on each call, so its address can be compared.
const DevAdcTareOp &MBX395AdcTareOps::externalTare()
{
    static const MBXAdcTareOp op("external", tareContext, QT_TRANSLATE_NOOP("Acq::MBX395AdcTareOps", "External Tare"),
                                 true);
    return op;
}

const DevAdcTareOp &MBX395AdcTareOps::reset()
{
    static const MBXAdcTareOp op("reset", tareContext, QT_TRANSLATE_NOOP("Acq::MBX395AdcTareOps", "Reset"), false);
    return op;
}

const DevAdcTareCoefType &MBX395AdcTareCoefs::dacValue()
{
    static const MBXAdcTareCoefType c("dacValue", tareContext, QT_TRANSLATE_NOOP("Acq::MBX395AdcTareOps", "DAC Value"),
                                      Units::Voltage::mV());
    return c;
}

const DevAdcTareCoefType &MBX395AdcTareCoefs::offsetCoef()
{
    static const MBXAdcTareCoefType c("offsetCoef", tareContext,
                                      QT_TRANSLATE_NOOP("Acq::MBX395AdcTareOps", "Offset Ceof"), Units::Voltage::mV());
    return c;
}

const DevAdcTareCoefType &MBX395AdcTareCoefs::scaleCoef()
{
    static const MBXAdcTareCoefType c(
        "scaleCoef", tareContext, QT_TRANSLATE_NOOP("Acq::MBX395AdcTareOps", "Scale Ceof"), Units::Relative::ratio());
    return c;
}

const MBX395TypeInfo &MBX395TypeInfo::defaultTypeInfo()
{
    static const MBX395TypeInfo info;
    return info;
}

QString MBX395TypeInfo::typeName() const
{
    return QStringLiteral("MBX395");
}

QList<const DeviceTypeInfo *> MBX395TypeInfo::modificationList() const
{
    return {&defaultTypeInfo()};
}

int MBX395TypeInfo::adcRangesCnt(int, int) const
{
    return rangeCnt;
}

double MBX395TypeInfo::adcRangeMaxVal(int, int rangeNum, int) const
{
    // An unknown range number gives 0, so its minimum and maximum are both zero.
    return rangeNum >= 0 && rangeNum < rangeCnt ? rangeMv[rangeNum] : 0.0;
}

double MBX395TypeInfo::adcRangeMinVal(int ch, int rangeNum, int measMode) const
{
    // Ranges are symmetric: range 1 runs from -70 to 70.
    return -adcRangeMaxVal(ch, rangeNum, measMode);
}

const Unit &MBX395TypeInfo::adcChRangeUnit(int, int) const
{
    return Units::Voltage::mV();
}

const Unit &MBX395TypeInfo::adcChDataUnit(int, int) const
{
    // Data is in volts although the range limits are in millivolts, so comparing a sample with a
    // limit needs a factor of 1000.
    return Units::Voltage::V();
}

QList<const DevAdcTarePoint *> MBX395TypeInfo::tarePoints() const
{
    return DevAdcTarePoints::list();
}

QList<const DevAdcTareOp *> MBX395TypeInfo::tareOps(const DevAdcTarePoint *) const
{
    // The point is ignored: both operations are offered for each tare point.
    return {&MBX395AdcTareOps::externalTare(), &MBX395AdcTareOps::reset()};
}

QList<const DevAdcTareCoefType *> MBX395TypeInfo::tareCoefTypes() const
{
    return {&MBX395AdcTareCoefs::dacValue(), &MBX395AdcTareCoefs::offsetCoef(), &MBX395AdcTareCoefs::scaleCoef()};
}

MBX395Info::MBX395Info(const QString &serial, int fpgaVer)
    : DeviceInfo(&MBX395TypeInfo::defaultTypeInfo(), serial)
    , m_fpgaVer(fpgaVer)
{}

DeviceInfo *MBX395Info::clone() const
{
    return new MBX395Info(*this);
}

void MBX395Info::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::fpgaVer()] = m_fpgaVer;
}

void MBX395Info::protLoad(const QJsonObject &obj)
{
    // A record without the key loads as version 0, the same as the constructor's default.
    m_fpgaVer = obj.value(StdConfigKeys::fpgaVer()).toInt(0);
}

} // namespace Acq

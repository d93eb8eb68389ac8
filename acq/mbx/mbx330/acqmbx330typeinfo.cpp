/*
 * Supplies the fixed tables of the MBX330 and the info object with its firmware version. Frequency
 * codes and range numbers are plain indexes into two arrays, and an index outside them gives 0.
 * The version is kept as one 32-bit number, shown as four parts and stored in JSON as a number.
 */
#include "acq/mbx/mbx330/acqmbx330typeinfo.h"

#include "acq/core/acqstdconfigkeys.h"

namespace Acq {

namespace {
// In Hz, falling from code 0. The position is the code that configurations store, so entries must
// not be reordered.
const double freqs[MBX330TypeInfo::adcFreqCnt] = {
    78125,         52083.3333333, 39062.5,       26041.6666667, 19531.25,      17361.1111111, 15625,
    13020.8333333, 11160.7142857, 10416.6666667, 9765.625,      8680.5555556,  7812.5,        7440.47619048,
    7102.27272727, 6510.41666667, 6009.61538462, 5787.03703704, 5580.35714286, 5208.33333333, 4734.84848485,
    4340.27777778, 4006.41025641, 3720.23809524, 3472.22222222};
const double rangeMax[] = {10.0, 3.0, 1.0, 0.3, 0.1, 0.03};
} // namespace

const MBX330TypeInfo &MBX330TypeInfo::defaultTypeInfo()
{
    static const MBX330TypeInfo info;
    return info;
}

double MBX330TypeInfo::adcFreqByCode(int code)
{
    return code >= 0 && code < adcFreqCnt ? freqs[code] : 0.0;
}

QString MBX330TypeInfo::typeName() const
{
    return QStringLiteral("MBX330");
}

QList<const DeviceTypeInfo *> MBX330TypeInfo::modificationList() const
{
    return {&defaultTypeInfo()};
}

double MBX330TypeInfo::adcRangeMaxVal(int, int rangeNum, int) const
{
    return rangeNum >= 0 && rangeNum < 6 ? rangeMax[rangeNum] : 0.0;
}

double MBX330TypeInfo::adcRangeMinVal(int ch, int rangeNum, int measMode) const
{
    // Ranges are symmetric: range 3 goes from -0.3 to 0.3.
    return -adcRangeMaxVal(ch, rangeNum, measMode);
}

MBX330Info::MBX330Info(const QString &serial, quint32 mcuVer)
    : DeviceInfo(&MBX330TypeInfo::defaultTypeInfo(), serial)
    , m_mcuVer(mcuVer)
{}

DeviceInfo *MBX330Info::clone() const
{
    return new MBX330Info(*this);
}

QString MBX330Info::mcuVerStr() const
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(m_mcuVer >> 24)
        .arg((m_mcuVer >> 16) & 0xFF)
        .arg((m_mcuVer >> 8) & 0xFF)
        .arg(m_mcuVer & 0xFF);
}

void MBX330Info::protSave(QJsonObject &obj) const
{
    // Versions above 0x7FFFFFFF do not fit a signed int, whereas a double holds every 32-bit value
    // exactly.
    obj[StdConfigKeys::mcuVer()] = double(m_mcuVer);
}

void MBX330Info::protLoad(const QJsonObject &obj)
{
    // Clamped before the cast, because converting an out-of-range double to an integer is
    // undefined. A stored -1 becomes 0.
    m_mcuVer = quint32(qBound(0.0, obj.value(StdConfigKeys::mcuVer()).toDouble(0), 4294967295.0));
}

} // namespace Acq

/*
 * Describes the settings of an MBX320: synchronisation, zero measurement, background channels and
 * data processing. Background channels take a share of the ADC time, so they lower the channel
 * frequency and enter the mark reception frequency too. procFlags() turns the options into library
 * flags, which the module takes over when it is configured. Setters report real changes through
 * configChanged, while loading writes the fields directly. The module configuration owns the ADC
 * and mark items and keeps the mark frequency current.
 */
#include "acq/mbx/mbx320/acqmbx320config.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx320/acqmbx320typeinfo.h"
#include "platform/hwsim/mbx/mbx320api.h"

namespace Acq {

namespace {
// Position equals the SyncMode value, and in the next table the ZeroMeasMode value; saving and
// loading both rely on this order.
const QLatin1String syncModeIds[] = {QLatin1String("int"), QLatin1String("extrise"), QLatin1String("extfall")};
const QLatin1String zeroModeIds[] = {QLatin1String("off"), QLatin1String("onstart"), QLatin1String("onoperation")};
const QLatin1String zeroMeasModeKey("ZeroMeasMode");
const QLatin1String bgChCntKey("BgChCnt");
const QLatin1String cbrDisKey("AdcCbrDis");
const QLatin1String rawCodeKey("AdcRawCodeMode");

// The array size is deduced, so the check follows the table if entries are added. A value outside
// it gives a null string.
template <size_t N> QString idOf(const QLatin1String (&ids)[N], int value)
{
    return value >= 0 && value < int(N) ? QString(ids[value]) : QString();
}
} // namespace

MBX320AdcConfig::MBX320AdcConfig()
    : DevAdcStdSeq32Config(&MBX320TypeInfo::defaultTypeInfo())
{}

MBX320AdcConfig::MBX320AdcConfig(const MBX320AdcConfig &other)
    : DevAdcStdSeq32Config(other)
    , m_startMode(other.m_startMode)
    , m_convMode(other.m_convMode)
    , m_zeroMode(other.m_zeroMode)
    , m_bgChCnt(other.m_bgChCnt)
    , m_cbrDis(other.m_cbrDis)
    , m_rawCode(other.m_rawCode)
{}

void MBX320AdcConfig::adcAdjustFreq(double *adcFreq, double *chFreq) const
{
    double result = *adcFreq;
    if (MBX320_FindAdcFreqParams(*adcFreq, nullptr, &result) == 0)
        *adcFreq = result;
    const int enabled = adcEnabledChCnt();
    // At 10000 Hz with 4 enabled and 1 background channel each gets 2000 Hz, not 2500. With no
    // enabled channel chFreq is left unchanged.
    if (enabled > 0)
        *chFreq = *adcFreq / (enabled + m_bgChCnt);
}

bool MBX320AdcConfig::bgZeroMeasActive() const
{
    // If zero channels are already among the enabled ones, no background measurement is needed for
    // them.
    return m_zeroMode == ZeroMeasOnOperation && !adcHasZeroChannels();
}

quint32 MBX320AdcConfig::procFlags() const
{
    // The two options are stored as "disabled" and "raw", hence the inverted tests. With the
    // default fields the result is calibration, conversion to mA and zero correction, without the
    // background flag.
    quint32 flags = 0;
    if (!m_cbrDis)
        flags |= MBX320_PROC_CALIBRATE;
    if (!m_rawCode)
        flags |= MBX320_PROC_TO_MA;
    if (m_zeroMode != ZeroMeasOff)
        flags |= MBX320_PROC_ZERO;
    if (m_zeroMode == ZeroMeasOnOperation)
        flags |= MBX320_PROC_ZERO_BG;
    return flags;
}

void MBX320AdcConfig::setStartMode(int mode)
{
    if (mode == m_startMode)
        return;
    m_startMode = mode;
    emit configChanged();
}

void MBX320AdcConfig::setConvMode(int mode)
{
    if (mode == m_convMode)
        return;
    m_convMode = mode;
    emit configChanged();
}

void MBX320AdcConfig::setBgChCnt(int count)
{
    // Limited before the comparison: 200 becomes 128 and -3 becomes 0, so a repeated out-of-range
    // request causes no signal.
    count = qBound(0, count, maxBgChCnt);
    if (count == m_bgChCnt)
        return;
    m_bgChCnt = count;
    emit bgChCountChanged();
    emit configChanged();
}

void MBX320AdcConfig::setZeroMeasMode(MBX320AdcConfig::ZeroMeasMode mode)
{
    if (mode == m_zeroMode)
        return;
    m_zeroMode = mode;
    // Measuring during operation needs a background channel unless a zero channel is enabled. The
    // mode is stored first, so receivers of the signals from setBgChCnt already see it.
    if (mode == ZeroMeasOnOperation && !adcHasZeroChannels() && m_bgChCnt < 1)
        setBgChCnt(1);
    emit configChanged();
}

void MBX320AdcConfig::adcSetCbrDisabled(bool dis)
{
    if (dis == m_cbrDis)
        return;
    m_cbrDis = dis;
    emit configChanged();
}

void MBX320AdcConfig::adcSetRawCodeMode(bool raw)
{
    if (raw == m_rawCode)
        return;
    m_rawCode = raw;
    emit configChanged();
}

void MBX320AdcConfig::protSave(QJsonObject &obj) const
{
    DevAdcStdSeq32Config::protSave(obj);
    obj[StdConfigKeys::syncStartMode()] = idOf(syncModeIds, m_startMode);
    obj[StdConfigKeys::syncConvMode()] = idOf(syncModeIds, m_convMode);
    obj[zeroMeasModeKey] = idOf(zeroModeIds, m_zeroMode);
    obj[bgChCntKey] = m_bgChCnt;
    obj[cbrDisKey] = m_cbrDis;
    obj[rawCodeKey] = m_rawCode;
}

void MBX320AdcConfig::protLoad(const QJsonObject &obj)
{
    DevAdcStdSeq32Config::protLoad(obj);
    m_startMode = MBXApi::idIndex(syncModeIds, obj.value(StdConfigKeys::syncStartMode()).toString());
    m_convMode = MBXApi::idIndex(syncModeIds, obj.value(StdConfigKeys::syncConvMode()).toString());
    m_zeroMode = ZeroMeasMode(MBXApi::idIndex(zeroModeIds, obj.value(zeroMeasModeKey).toString()));
    // Loading bypasses setBgChCnt, so the limits are applied here again.
    m_bgChCnt = qBound(0, obj.value(bgChCntKey).toInt(0), maxBgChCnt);
    m_cbrDis = obj.value(cbrDisKey).toBool(false);
    m_rawCode = obj.value(rawCodeKey).toBool(false);
}

MBX320Config::MBX320Config(QObject *parent)
    : DeviceConfig(parent)
    , m_adc(new MBX320AdcConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    m_adc->setParent(this);
    init();
}

MBX320Config::MBX320Config(const MBX320Config &other)
    : DeviceConfig(nullptr)
    , m_adc(new MBX320AdcConfig(*other.m_adc))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    // Parenting makes the Qt object tree delete both copies along with this configuration.
    m_adc->setParent(this);
    m_syncRecv->setParent(this);
    init();
}

DevAdcConfig *MBX320Config::adcConfig() const
{
    return m_adc;
}

DevSyncMarksRecvConfig *MBX320Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX320Config::typeName() const
{
    return MBX320TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX320Config::clone() const
{
    // Deep copy: the ADC and mark items are duplicated, and the caller owns the result.
    return new MBX320Config(*this);
}

void MBX320Config::protUpdate()
{
    // The background channels' words are not sent: a mark comes with each enabled channel.
    const int n = m_adc->adcEnabledChCnt();
    // With 10000 Hz, 4 enabled and 1 background channel, the channel frequency of 2000 Hz gives
    // 8000 marks per second. Without enabled channels there is no channel frequency to build on,
    // so the ADC frequency is used.
    m_syncRecv->setRecvFreq(n > 0 ? m_adc->adcChFreq() * n : m_adc->adcFreq());
}

} // namespace Acq

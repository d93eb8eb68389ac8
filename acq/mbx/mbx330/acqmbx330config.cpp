/*
 * Holds the settings of an MBX330 and stores them as JSON. Setters ignore invalid or unchanged
 * values and otherwise store the value first and then emit signals, so a listener reads the new
 * state. Loading replaces bad or absent values by defaults instead of failing. The device
 * configuration owns the ADC item and the sync marks item and passes the ADC frequency on to the
 * latter.
 */
#include "acq/mbx/mbx330/acqmbx330config.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx330/acqmbx330typeinfo.h"

#include <QJsonArray>

namespace Acq {

namespace {
// Indexed by AcMode, so the order must match the enum values. The strings end up in stored
// configurations, and changing one would make older files load differently.
const QLatin1String acModeIds[] = {QLatin1String("acdc"), QLatin1String("ac")};
const QLatin1String zeroModeKey("ZeroMode");
} // namespace

MBX330AdcConfig::MBX330AdcConfig()
    : DevAdcConfig(&MBX330TypeInfo::defaultTypeInfo())
{}

MBX330AdcConfig::MBX330AdcConfig(const MBX330AdcConfig &other)
    : DevAdcConfig(other)
    , m_freqCode(other.m_freqCode)
    , m_acMode(other.m_acMode)
    , m_zeroMode(other.m_zeroMode)
{
    for (int ch = 0; ch < chCnt; ++ch)
        m_chs[ch] = other.m_chs[ch];
}

double MBX330AdcConfig::adcFreq() const
{
    return MBX330TypeInfo::adcFreqByCode(m_freqCode);
}

bool MBX330AdcConfig::adcChDcValid(int) const
{
    // Coupling is one setting for the whole module, so the channel number makes no difference.
    return m_acMode == AcModeAcdc;
}

int MBX330AdcConfig::libRangeCode(int rangeNum)
{
    // The index is the range number: range 5 gives code 3, and range 6 falls back to 4, the code
    // of range 0.
    static const int codes[] = {4, 5, 0, 1, 2, 3};
    return rangeNum >= 0 && rangeNum < 6 ? codes[rangeNum] : 4;
}

void MBX330AdcConfig::adcSetFreqCode(int code)
{
    if (code < 0 || code >= MBX330TypeInfo::adcFreqCnt || code == m_freqCode)
        return;
    m_freqCode = code;
    // The four channels share one frequency code, so a change is announced for each of them before
    // the general signals.
    for (int ch = 0; ch < chCnt; ++ch)
        notifyChFreqChanged(ch);
    emit adcConfiguredFreqChanged();
    emit configChanged();
}

void MBX330AdcConfig::adcSetAcMode(MBX330AdcConfig::AcMode mode)
{
    if ((mode != AcModeAcdc && mode != AcModeAc) || mode == m_acMode)
        return;
    m_acMode = mode;
    for (int ch = 0; ch < chCnt; ++ch)
        notifyChModeChanged(ch);
    emit configChanged();
}

void MBX330AdcConfig::adcSetChEnabled(int ch, bool en)
{
    // The channel check has to come first, because the second test indexes m_chs.
    if (!validCh(ch) || m_chs[ch].enabled == en)
        return;
    m_chs[ch].enabled = en;
    notifyChEnableStateChanged(ch);
    emit configChanged();
}

void MBX330AdcConfig::adcSetChRange(int ch, int rangeNum)
{
    if (!validCh(ch) || rangeNum < 0 || rangeNum > 5 || m_chs[ch].range == rangeNum)
        return;
    m_chs[ch].range = rangeNum;
    notifyChRangeChanged(ch);
    emit configChanged();
}

void MBX330AdcConfig::adcSetZeroModeEnabled(bool en)
{
    if (en == m_zeroMode)
        return;
    m_zeroMode = en;
    emit configChanged();
}

void MBX330AdcConfig::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::adcFreqCode()] = m_freqCode;
    obj[StdConfigKeys::acMode()] = acModeIds[m_acMode];
    obj[zeroModeKey] = m_zeroMode;
    QJsonArray chs;
    for (const ChEntry &e : m_chs) {
        QJsonObject o;
        o[StdConfigKeys::enabled()] = e.enabled;
        o[StdConfigKeys::rangeNum()] = e.range;
        chs.append(o);
    }
    obj[StdConfigKeys::channels()] = chs;
}

void MBX330AdcConfig::protLoad(const QJsonObject &obj)
{
    // An absent code gives 9, and so does a stored 25, as the table ends at 24. This differs from
    // a newly built item, which starts at code 0.
    const int code = obj.value(StdConfigKeys::adcFreqCode()).toInt(loadDefaultFreqCode);
    m_freqCode = code >= 0 && code < MBX330TypeInfo::adcFreqCnt ? code : loadDefaultFreqCode;
    // Only the exact string "ac" selects AC; an absent or unknown one loads as AC+DC.
    m_acMode = obj.value(StdConfigKeys::acMode()).toString() == acModeIds[AcModeAc] ? AcModeAc : AcModeAcdc;
    m_zeroMode = obj.value(zeroModeKey).toBool(false);
    const QJsonArray chs = obj.value(StdConfigKeys::channels()).toArray();
    for (int ch = 0; ch < chCnt; ++ch) {
        // A stored list shorter than four channels is filled up with empty objects, which leave
        // the remaining channels disabled in range 0. Extra entries are ignored.
        const QJsonObject o = ch < chs.size() ? chs.at(ch).toObject() : QJsonObject();
        m_chs[ch].enabled = o.value(StdConfigKeys::enabled()).toBool(false);
        const int range = o.value(StdConfigKeys::rangeNum()).toInt(0);
        m_chs[ch].range = range >= 0 && range <= 5 ? range : 0;
    }
}

MBX330Config::MBX330Config(QObject *parent)
    : DeviceConfig(parent)
    , m_adc(new MBX330AdcConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    m_adc->setParent(this);
    init();
}

// The copy gets its own items and no parent, so whoever calls clone() owns the result.
MBX330Config::MBX330Config(const MBX330Config &other)
    : DeviceConfig(nullptr)
    , m_adc(new MBX330AdcConfig(*other.m_adc))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    // The copied items are given this configuration as parent, so that they are deleted with it.
    m_adc->setParent(this);
    m_syncRecv->setParent(this);
    init();
}

DevAdcConfig *MBX330Config::adcConfig() const
{
    return m_adc;
}

DevSyncMarksRecvConfig *MBX330Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX330Config::typeName() const
{
    return MBX330TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX330Config::clone() const
{
    return new MBX330Config(*this);
}

void MBX330Config::protUpdate()
{
    // Keeps the sync marks receive frequency equal to the ADC channel frequency.
    m_syncRecv->setRecvFreq(m_adc->adcChFreq());
}

} // namespace Acq

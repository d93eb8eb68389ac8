/*
 * Keeps the settings of an MBX360: sixteen channel enable flags, a requested frequency and the
 * frequency the library can really run. Setters store the request and emit signals, while
 * protUpdate turns the request into the effective value that adcFreq returns. MBX360Config owns
 * this ADC item together with the sync marks item, copies both when cloned, and hands the channel
 * frequency on to the marks item in its own protUpdate.
 */
#include "acq/mbx/mbx360/acqmbx360config.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstdconfigkeys.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx360/acqmbx360typeinfo.h"
#include "platform/hwsim/mbx/mbx360api.h"

#include <QJsonArray>

namespace Acq {

MBX360AdcConfig::MBX360AdcConfig()
    : DevAdcConfig(&MBX360TypeInfo::defaultTypeInfo())
    , m_reqFreq(adcFreqDefault())
    , m_effFreq(adcFreqDefault())
{}

MBX360AdcConfig::MBX360AdcConfig(const MBX360AdcConfig &other) = default;

bool MBX360AdcConfig::adcChEnabled(int ch) const
{
    return ch >= 0 && ch < channels && m_enabled[ch];
}

// With channels 0 and 3 enabled the result is 1 | 8 = 9.
quint32 MBX360AdcConfig::adcChMask() const
{
    quint32 mask = 0;
    for (int ch = 0; ch < channels; ++ch) {
        if (m_enabled[ch])
            mask |= 1u << ch;
    }
    return mask;
}

void MBX360AdcConfig::adcSetChEnabled(int ch, bool en)
{
    if (ch < 0 || ch >= channels || m_enabled[ch] == en)
        return;
    m_enabled[ch] = en;
    notifyChEnableStateChanged(ch);
    emit configChanged();
}

void MBX360AdcConfig::adcSetFreq(double freq)
{
    // The comparison is with the requested value, since the effective one may differ from what was
    // asked for.
    if (fuzzyEqual(freq, m_reqFreq))
        return;
    m_reqFreq = freq;
    emit adcConfiguredFreqChanged();
    // One frequency serves all channels, so -1 is passed in place of a channel number.
    notifyChFreqChanged(-1);
    emit configChanged();
}

void MBX360AdcConfig::protUpdate()
{
    DevAdcConfig::protUpdate();
    // If the library finds no parameters for the request, the previous effective frequency stays.
    double f = m_reqFreq;
    if (MBX360_FindAdcFreqParams(m_reqFreq, nullptr, &f) == 0)
        m_effFreq = f;
}

void MBX360AdcConfig::protSave(QJsonObject &obj) const
{
    QJsonArray chs;
    for (bool en : m_enabled)
        chs.append(QJsonObject{{StdConfigKeys::enabled(), en}});
    obj[StdConfigKeys::channels()] = chs;
    obj[StdConfigKeys::adcFreq()] = m_reqFreq;
}

// Only the request is read back; m_effFreq is left for protUpdate to derive.
void MBX360AdcConfig::protLoad(const QJsonObject &obj)
{
    const QJsonArray chs = obj.value(StdConfigKeys::channels()).toArray();
    for (int ch = 0; ch < channels && ch < chs.size(); ++ch)
        m_enabled[ch] = chs.at(ch).toObject().value(StdConfigKeys::enabled()).toBool(false);
    m_reqFreq = obj.value(StdConfigKeys::adcFreq()).toDouble(adcFreqDefault());
}

MBX360Config::MBX360Config(QObject *parent)
    : DeviceConfig(parent)
    , m_adc(new MBX360AdcConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    m_adc->setParent(this);
    init();
}

MBX360Config::MBX360Config(const MBX360Config &other)
    : DeviceConfig(nullptr)
    , m_adc(new MBX360AdcConfig(*other.m_adc))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    // The copied items start without this object as parent; setting it here ties their lifetime to
    // the new configuration.
    m_adc->setParent(this);
    m_syncRecv->setParent(this);
    init();
}

DevAdcConfig *MBX360Config::adcConfig() const
{
    return m_adc;
}

DevSyncMarksRecvConfig *MBX360Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX360Config::typeName() const
{
    return MBX360TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX360Config::clone() const
{
    return new MBX360Config(*this);
}

double MBX360Config::inputDataRate() const
{
    if (m_adc->adcEnabledChCnt() == 0)
        return 0;
    // With one channel enabled at a channel frequency of 10 this is 4 * 10 * 16 = 640, the same as
    // with sixteen enabled.
    return m_adc->adcSampleSize() * m_adc->adcChFreq() * MBX360AdcConfig::channels;
}

void MBX360Config::protUpdate()
{
    m_syncRecv->setRecvFreq(m_adc->adcChFreq());
}

} // namespace Acq

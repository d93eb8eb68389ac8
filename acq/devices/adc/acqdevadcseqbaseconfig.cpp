/*
 * Keeps requested ADC and channel frequencies apart from the resulting ones. Setters and protLoad
 * change the requests and the enable mask; protUpdate then derives the results, lets the model
 * adjust them through adcAdjustFreq and signals a change. JSON holds the requests, not the
 * results, so an update must follow a load before adcFreq and adcChFreq reflect it. Per-channel
 * settings of derived classes pass through the protCh hooks.
 */
#include "acq/devices/adc/acqdevadcseqbaseconfig.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstdconfigkeys.h"

#include <QJsonArray>

namespace Acq {

namespace {

// The mask has 32 bits, and shifting by 32 or more, or by a negative count, is undefined, so every
// shift by a channel number is guarded by this check.
bool validMaskBit(int ch)
{
    return ch >= 0 && ch < 32;
}

} // namespace

DevAdcSeqBaseConfig::DevAdcSeqBaseConfig(const DevAdcInfo *info)
    : DevAdcConfig(info)
    , m_reqAdcFreq(adcFreqDefault())
    , m_resAdcFreq(adcFreqDefault())
    , m_resChFreq(adcFreqDefault())
{}

DevAdcSeqBaseConfig::DevAdcSeqBaseConfig(const DevAdcSeqBaseConfig &other)
    : DevAdcConfig(other)
    , m_reqAdcFreq(other.m_reqAdcFreq)
    , m_reqChFreq(other.m_reqChFreq)
    , m_useMaxChFreq(other.m_useMaxChFreq)
    , m_chMask(other.m_chMask)
    , m_resAdcFreq(other.m_resAdcFreq)
    , m_resChFreq(other.m_resChFreq)
{}

const QLatin1String &DevAdcSeqBaseConfig::freqAdcKey()
{
    static const QLatin1String key("FreqAdc");
    return key;
}

const QLatin1String &DevAdcSeqBaseConfig::freqChKey()
{
    static const QLatin1String key("FreqCh");
    return key;
}

const QLatin1String &DevAdcSeqBaseConfig::useMaxFreqChKey()
{
    static const QLatin1String key("UseMaxFreqCh");
    return key;
}

bool DevAdcSeqBaseConfig::adcChEnabled(int ch) const
{
    return validMaskBit(ch) && (m_chMask & (1u << ch));
}

void DevAdcSeqBaseConfig::adcSetChEnabled(int ch_num, bool en)
{
    if (!validMaskBit(ch_num) || adcChEnabled(ch_num) == en)
        return;
    if (en)
        m_chMask |= (1u << ch_num);
    else
        m_chMask &= ~(1u << ch_num);
    notifyChEnableStateChanged(ch_num);
    emit configChanged();
}

void DevAdcSeqBaseConfig::adcSetFreq(double freq)
{
    if (freq == m_reqAdcFreq)
        return;
    m_reqAdcFreq = freq;
    emit adcConfiguredFreqChanged();
    emit configChanged();
}

void DevAdcSeqBaseConfig::adcSetChFreq(double ch_freq)
{
    if (ch_freq == m_reqChFreq)
        return;
    m_reqChFreq = ch_freq;
    notifyChFreqChanged(-1);
    emit configChanged();
}

void DevAdcSeqBaseConfig::adcSetUseMaxChFreq(bool en)
{
    if (en == m_useMaxChFreq)
        return;
    m_useMaxChFreq = en;
    notifyChFreqChanged(-1);
    emit configChanged();
}

void DevAdcSeqBaseConfig::protUpdate()
{
    DevAdcConfig::protUpdate();

    // A request of zero or below means none and takes the default; one above the maximum is
    // capped, so 5000 with a maximum of 2000 gives 2000.
    double f = m_reqAdcFreq > 0 ? qMin(m_reqAdcFreq, adcFreqMax()) : adcFreqDefault();

    double c = f;
    if (!m_useMaxChFreq && m_reqChFreq > 0) {
        const int cnt = adcEnabledChCnt();
        if (cnt <= 0)
            c = m_reqChFreq;
        else if (m_reqChFreq > m_resAdcFreq / cnt)
            c = f;
        else
            c = m_reqChFreq;
    }

    adcAdjustFreq(&f, &c);

    // The fuzzy comparison keeps rounding differences in the model's calculation from being
    // signalled as changes.
    const bool adcChanged = !fuzzyEqual(f, m_resAdcFreq);
    const bool chChanged = !fuzzyEqual(c, m_resChFreq);
    if (!adcChanged && !chChanged)
        return;
    // Both results are stored before any signal, so a slot reading adcFreq or adcChFreq sees the
    // new pair.
    m_resAdcFreq = f;
    m_resChFreq = c;
    if (adcChanged)
        emit adcConfiguredFreqChanged();
    if (chChanged)
        notifyChFreqChanged(-1);
    emit configChanged();
}

void DevAdcSeqBaseConfig::protSave(QJsonObject &obj) const
{
    QJsonArray chArray;
    const int cnt = adcChannelsCnt();
    for (int ch = 0; ch < cnt; ++ch) {
        QJsonObject chObj;
        chObj[StdConfigKeys::enabled()] = adcChEnabled(ch);
        protChSave(ch, chObj);
        chArray.append(chObj);
    }
    obj[StdConfigKeys::channels()] = chArray;
    obj[freqAdcKey()] = m_reqAdcFreq;
    obj[freqChKey()] = m_reqChFreq;
    obj[useMaxFreqChKey()] = m_useMaxChFreq;
}

void DevAdcSeqBaseConfig::protLoad(const QJsonObject &obj)
{
    m_chMask = 0;
    const QJsonArray chArray = obj.value(StdConfigKeys::channels()).toArray();
    const int cnt = adcChannelsCnt();
    const int loaded = qMin(chArray.size(), cnt);
    for (int ch = 0; ch < loaded; ++ch) {
        const QJsonObject chObj = chArray.at(ch).toObject();
        if (validMaskBit(ch) && chObj.value(StdConfigKeys::enabled()).toBool(false))
            m_chMask |= (1u << ch);
        protChLoad(ch, chObj);
    }
    // Channels absent from the array get defaults: with 3 entries saved and 8 channels, 3 to 7 are
    // reset, and they stay disabled because the mask was cleared above.
    for (int ch = loaded; ch < cnt; ++ch)
        protChSetDefault(ch);

    const double def = adcFreqDefault();
    const double freqAdc = obj.value(freqAdcKey()).toDouble(def);
    m_reqAdcFreq = (freqAdc > 0 && freqAdc <= adcFreqMax()) ? freqAdc : def;

    const double freqCh = obj.value(freqChKey()).toDouble(0);
    // The limit is the ADC request just loaded, so this must come after it. With 1000 for the ADC,
    // a channel value of 2000 becomes 0, which means no request.
    m_reqChFreq = (freqCh >= 0 && freqCh <= m_reqAdcFreq) ? freqCh : 0;

    m_useMaxChFreq = obj.value(useMaxFreqChKey()).toBool(true);
}

} // namespace Acq

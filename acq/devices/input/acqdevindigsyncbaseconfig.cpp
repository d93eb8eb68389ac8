/*
 * Implements synchronous digital input settings with a 32-bit enable mask and one frequency shared
 * by the channels. Setters and protLoad store the request; protUpdate limits it, lets
 * inDigAdjustFreq change it and signals if the result moved. Only the request is saved, so the
 * result must be derived again after a load.
 */
#include "acq/devices/input/acqdevindigsyncbaseconfig.h"

#include "acq/devices/input/acqdevindiginfo.h"
#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstdconfigkeys.h"

#include <QJsonArray>

namespace Acq {

// m_resFreq is initialised from m_reqFreq, so m_reqFreq must be declared before it in the class.
DevInDigSyncBaseConfig::DevInDigSyncBaseConfig(const DevInDigInfo *info)
    : DevInDigConfig(info)
    , m_reqFreq(info ? info->inDigFreqDefault() : 0)
    , m_resFreq(m_reqFreq)
{}

DevInDigSyncBaseConfig::DevInDigSyncBaseConfig(const DevInDigSyncBaseConfig &other)
    : DevInDigConfig(other)
    , m_reqFreq(other.m_reqFreq)
    , m_chMask(other.m_chMask)
    , m_resFreq(other.m_resFreq)
{}

double DevInDigSyncBaseConfig::freqDefault() const
{
    return inDigInfo() ? inDigInfo()->inDigFreqDefault() : 0;
}

double DevInDigSyncBaseConfig::freqMax() const
{
    return inDigInfo() ? inDigInfo()->inDigFreqMax() : 0;
}

bool DevInDigSyncBaseConfig::inDigChEnabled(int ch) const
{
    return ch >= 0 && ch < 32 && (m_chMask & (1u << ch));
}

void DevInDigSyncBaseConfig::inDigSetChEnabled(int ch, bool en)
{
    // Checks both the model's channel count and the mask width, as shifting by 32 or more is
    // undefined; an unchanged state emits nothing.
    if (ch < 0 || ch >= inDigChannelsCnt() || ch >= 32 || inDigChEnabled(ch) == en)
        return;
    if (en)
        m_chMask |= (1u << ch);
    else
        m_chMask &= ~(1u << ch);
    emit inDigChConfigChanged(ch);
    emit configChanged();
}

void DevInDigSyncBaseConfig::inDigSetFreq(double val)
{
    if (fuzzyEqual(val, m_reqFreq))
        return;
    m_reqFreq = val;
    // The frequency is common to the channels, so -1 is sent instead of a channel number.
    emit inDigChConfiguredFreqChanged(-1);
    emit inDigChConfigChanged(-1);
    emit configChanged();
}

void DevInDigSyncBaseConfig::protUpdate()
{
    DevInDigConfig::protUpdate();
    double f = m_reqFreq > 0 ? qMin(m_reqFreq, freqMax()) : freqDefault();
    inDigAdjustFreq(&f);
    if (fuzzyEqual(f, m_resFreq))
        return;
    m_resFreq = f;
    emit inDigChConfiguredFreqChanged(-1);
    emit inDigChConfigChanged(-1);
    emit configChanged();
}

void DevInDigSyncBaseConfig::protSave(QJsonObject &obj) const
{
    QJsonArray chArray;
    const int cnt = inDigChannelsCnt();
    for (int ch = 0; ch < cnt; ++ch) {
        QJsonObject chObj;
        chObj[StdConfigKeys::syncModeEn()] = inDigChEnabled(ch);
        protChSave(ch, chObj);
        chArray.append(chObj);
    }
    obj[StdConfigKeys::channels()] = chArray;
    obj[StdConfigKeys::freq()] = m_reqFreq;
}

void DevInDigSyncBaseConfig::protLoad(const QJsonObject &obj)
{
    // Cleared first, so channels missing from the array end up disabled.
    m_chMask = 0;
    const QJsonArray chArray = obj.value(StdConfigKeys::channels()).toArray();
    const int loaded = qMin(chArray.size(), inDigChannelsCnt());
    for (int ch = 0; ch < loaded; ++ch) {
        const QJsonObject chObj = chArray.at(ch).toObject();
        if (ch < 32 && chObj.value(StdConfigKeys::syncModeEn()).toBool(false))
            m_chMask |= (1u << ch);
        protChLoad(ch, chObj);
    }
    const double def = freqDefault();
    const double f = obj.value(StdConfigKeys::freq()).toDouble(def);
    // An out-of-range saved value takes the default, whereas protUpdate caps a high request: with
    // a maximum of 1000 and a default of 500, a saved 2000 loads as 500.
    m_reqFreq = (f > 0 && f <= freqMax()) ? f : def;
}

// Empty defaults for classes with no further per-channel settings.
void DevInDigSyncBaseConfig::protChSave(int, QJsonObject &) const {}

void DevInDigSyncBaseConfig::protChLoad(int, const QJsonObject &) {}

} // namespace Acq

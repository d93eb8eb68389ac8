/*
 * Keeps an ROut value for each ADC channel, either set directly or supplied by an updater attached
 * to the channel. An updater's rOutChanged signal leads through onRSensorChanged to refreshCh,
 * which asks it for the ROut at the channel's ISrc value. Changes of ISrc go the other way, from
 * notifyISrcValChanged to the updater. Once protUpdateConfig has run with an ADC item, both kinds
 * of change also raise that item's adcChConfigChanged. The JSON form holds the ROut values but not
 * the updaters.
 */
#include "acq/devices/adc/acqdevadcicpconfig.h"

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/adc/acqdevadcicpsensorroutupdater.h"
#include "acq/devices/adc/acqdevadcinfo.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstdconfigkeys.h"

#include <QJsonArray>

namespace Acq {

DevAdcICPConfig::DevAdcICPConfig(const DevAdcInfo *info)
    : m_info(info)
{
    resizeChannels(info ? info->adcChannelsCnt() : 0);
}

DevAdcICPConfig::DevAdcICPConfig(const DevAdcICPConfig &other)
    : DeviceConfigIface(nullptr)
    , m_info(other.m_info)
    , m_chs(other.m_chs)
{
    // Copied entries refer to the same updaters, but connections are not copied, so the new object
    // subscribes itself. The unique connection avoids double calls when channels share an updater.
    for (const ChEntry &e : qAsConst(m_chs)) {
        if (e.updater)
            connect(e.updater.data(), &DevAdcICPSensorRoutUpdater::rOutChanged, this,
                    &DevAdcICPConfig::onRSensorChanged, Qt::UniqueConnection);
    }
}

QString DevAdcICPConfig::icpKey()
{
    return QStringLiteral("ICP");
}

QString DevAdcICPConfig::key() const
{
    return icpKey();
}

const QLatin1String &DevAdcICPConfig::rOutKey()
{
    static const QLatin1String key("ROut");
    return key;
}

double DevAdcICPConfig::adcICPChSensorROut(int ch) const
{
    return validCh(ch) ? m_chs.at(ch).rOut : 0;
}

DevAdcICPSensorRoutUpdater *DevAdcICPConfig::adcICPChSensorROutUpdater(int ch) const
{
    return validCh(ch) ? m_chs.at(ch).updater.data() : nullptr;
}

void DevAdcICPConfig::adcICPChSetSensorROut(int ch, double rout)
{
    if (!validCh(ch) || fuzzyEqual(rout, m_chs.at(ch).rOut))
        return;
    m_chs[ch].rOut = rout;
    emit adcICPChSensorROutChanged(ch);
}

void DevAdcICPConfig::adcICPChSetSensorROutUpdater(int ch, DevAdcICPSensorRoutUpdater *updater)
{
    if (!validCh(ch) || m_chs.at(ch).updater == updater)
        return;
    DevAdcICPSensorRoutUpdater *old = m_chs.at(ch).updater.data();
    // Replaced before the search below, which would otherwise find this very channel still using
    // the old updater.
    m_chs[ch].updater = updater;
    // One connection serves every channel of an updater; drop it only when no channel uses the old one.
    if (old && adcICPChannelIndexOf(old) < 0)
        disconnect(old, &DevAdcICPSensorRoutUpdater::rOutChanged, this, &DevAdcICPConfig::onRSensorChanged);
    if (updater)
        connect(updater, &DevAdcICPSensorRoutUpdater::rOutChanged, this, &DevAdcICPConfig::onRSensorChanged,
                Qt::UniqueConnection);
    // Takes over the new updater's value at once; after a null updater the last ROut stays.
    refreshCh(ch);
}

// Answers the lowest matching channel. Callers rule out null first, because null would match a
// channel without an updater.
int DevAdcICPConfig::adcICPChannelIndexOf(const DevAdcICPSensorRoutUpdater *updater) const
{
    for (int ch = 0; ch < m_chs.size(); ++ch) {
        if (m_chs.at(ch).updater == updater)
            return ch;
    }
    return -1;
}

void DevAdcICPConfig::onRSensorChanged()
{
    // sender() is null outside signal delivery, so a plain direct call has no effect.
    auto *updater = qobject_cast<DevAdcICPSensorRoutUpdater *>(sender());
    if (!updater)
        return;
    const int ch = adcICPChannelIndexOf(updater);
    if (ch >= 0)
        refreshCh(ch);
}

void DevAdcICPConfig::refreshCh(int ch)
{
    DevAdcICPSensorRoutUpdater *updater = m_chs.at(ch).updater.data();
    if (!updater)
        return;
    const double rout = updater->sensorROut(adcICPChISrcValue(ch));
    if (fuzzyEqual(rout, m_chs.at(ch).rOut))
        return;
    m_chs[ch].rOut = rout;
    emit adcICPChSensorROutChanged(ch);
}

void DevAdcICPConfig::notifyISrcValChanged(int ch)
{
    // A negative number stands for all channels: with 4 channels, -1 becomes separate calls for 0
    // to 3, and no signal carries -1.
    if (ch < 0) {
        for (int i = 0; i < m_chs.size(); ++i)
            notifyISrcValChanged(i);
        return;
    }
    if (!validCh(ch))
        return;
    // The updater is told before the signal goes out, so an ROut it reports during this call can
    // be stored before listeners read the channel.
    if (DevAdcICPSensorRoutUpdater *updater = m_chs.at(ch).updater.data())
        updater->iSrcUpdate(adcICPChISrcValue(ch));
    emit adcICPChISrcValChanged(ch);
}

void DevAdcICPConfig::resizeChannels(int cnt)
{
    cnt = qMax(cnt, 0);
    // Entries go one at a time from the end, so an updater is disconnected once its last channel
    // is gone. Shrinking from 4 to 2 removes channel 3, then channel 2.
    while (m_chs.size() > cnt) {
        DevAdcICPSensorRoutUpdater *updater = m_chs.last().updater.data();
        m_chs.removeLast();
        if (updater && adcICPChannelIndexOf(updater) < 0)
            disconnect(updater, &DevAdcICPSensorRoutUpdater::rOutChanged, this, &DevAdcICPConfig::onRSensorChanged);
    }
    m_chs.resize(cnt);
}

void DevAdcICPConfig::protUpdateInfo(const DeviceTypeInfo *info)
{
    DeviceConfigIface::protUpdateInfo(info);
    m_info = info ? info->adcInfo() : nullptr;
    resizeChannels(m_info ? m_info->adcChannelsCnt() : 0);
}

void DevAdcICPConfig::protUpdateConfig(const DeviceConfig *cfg)
{
    DeviceConfigIface::protUpdateConfig(cfg);
    DevAdcConfig *adc = cfg ? cfg->adcConfig() : nullptr;
    if (!adc)
        return;
    // The signals are chained directly and pass the channel number on. Unique connections let this
    // run again for the same ADC item without doubling its signals.
    connect(this, &DevAdcICPConfig::adcICPChISrcValChanged, adc, &DevAdcConfig::adcChConfigChanged,
            Qt::UniqueConnection);
    connect(this, &DevAdcICPConfig::adcICPChSensorROutChanged, adc, &DevAdcConfig::adcChConfigChanged,
            Qt::UniqueConnection);
}

void DevAdcICPConfig::protSave(QJsonObject &obj) const
{
    // The position in the array is the channel number, so channels without a value are written
    // too.
    QJsonArray chArray;
    for (const ChEntry &e : m_chs) {
        QJsonObject chObj;
        chObj[rOutKey()] = e.rOut;
        chArray.append(chObj);
    }
    obj[StdConfigKeys::channels()] = chArray;
}

void DevAdcICPConfig::protLoad(const QJsonObject &obj)
{
    const QJsonArray chArray = obj.value(StdConfigKeys::channels()).toArray();
    // Two stored entries loaded into 4 channels leave channels 2 and 3 at 0, and surplus entries
    // are ignored. No change signal is emitted here.
    for (int ch = 0; ch < m_chs.size(); ++ch)
        m_chs[ch].rOut = ch < chArray.size() ? chArray.at(ch).toObject().value(rOutKey()).toDouble(0) : 0;
}

} // namespace Acq

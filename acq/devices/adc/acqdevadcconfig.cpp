/*
 * Derives channel figures of an ADC from the settings a derived class stores and from the static
 * description in m_info. protUpdate caches the enabled channel numbers in ascending order, and the
 * default count, index, rate and time offset rest on that list. Without a description the values
 * taken from it become 0, false or the unknown unit.
 */
#include "acq/devices/adc/acqdevadcconfig.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/core/acqunits.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/adc/acqdevadcinfo.h"

namespace Acq {

DevAdcConfig::DevAdcConfig(const DevAdcInfo *info)
    : m_info(info)
{}

// A QObject cannot be copied, so the base starts anew without a parent, and signal connections of
// the source are not carried over.
DevAdcConfig::DevAdcConfig(const DevAdcConfig &other)
    : DeviceConfigIface(nullptr)
    , m_info(other.m_info)
    , m_enabledChs(other.m_enabledChs)
{}

QString DevAdcConfig::adcKey()
{
    return StdConfigKeys::adc();
}

QString DevAdcConfig::key() const
{
    return adcKey();
}

int DevAdcConfig::adcChannelsCnt() const
{
    return m_info ? m_info->adcChannelsCnt() : 0;
}

double DevAdcConfig::adcFreqDefault() const
{
    return m_info ? m_info->adcFreqDefault() : 0;
}

double DevAdcConfig::adcFreqMax() const
{
    return m_info ? m_info->adcFreqMax() : 0;
}

bool DevAdcConfig::adcMultiplexed() const
{
    return m_info && m_info->isMultiplexed();
}

double DevAdcConfig::adcChFreq() const
{
    // With 4 enabled channels at 100000 Hz each gets 25000 Hz. The count check prevents a division
    // by zero.
    const int cnt = adcEnabledChCnt();
    if (adcMultiplexed() && cnt > 0)
        return adcFreq() / cnt;
    return adcFreq();
}

double DevAdcConfig::adcChTimeOffset(int ch) const
{
    if (!adcMultiplexed())
        return 0;
    const int idx = adcChIdx(ch);
    const double f = adcFreq();
    if (idx < 0 || f <= 0)
        return 0;
    // With channels 1, 4 and 6 enabled, channel 6 has index 2, so at 100000 Hz its offset is 20
    // microseconds.
    return idx / f;
}

double DevAdcConfig::adcChRangeMaxVal(int ch) const
{
    return m_info ? m_info->adcRangeMaxVal(ch, adcChRangeNum(ch), adcChMeasMode(ch)) : 0;
}

double DevAdcConfig::adcChRangeMinVal(int ch) const
{
    return m_info ? m_info->adcRangeMinVal(ch, adcChRangeNum(ch), adcChMeasMode(ch)) : 0;
}

bool DevAdcConfig::adcChAvailable(int ch) const
{
    return m_info && m_info->adcChAvailable(ch);
}

// An override also changes the range limits and units, since their lookups pass this mode on.
int DevAdcConfig::adcChMeasMode(int) const
{
    return 0;
}

const Unit &DevAdcConfig::adcChUnit(int ch) const
{
    return m_info ? m_info->adcChRangeUnit(ch, adcChMeasMode(ch)) : Units::Special::unknown();
}

const Unit &DevAdcConfig::adcChDataUnit(int ch) const
{
    return m_info ? m_info->adcChDataUnit(ch, adcChMeasMode(ch)) : Units::Special::unknown();
}

double DevAdcConfig::adcChAvgFreq(int) const
{
    return adcChFreq();
}

bool DevAdcConfig::adcChDcValid(int) const
{
    return true;
}

int DevAdcConfig::adcChNum(int i) const
{
    return (i >= 0 && i < m_enabledChs.size()) ? m_enabledChs.at(i) : -1;
}

int DevAdcConfig::adcChIdx(int ch) const
{
    return m_enabledChs.indexOf(ch);
}

void DevAdcConfig::notifyChEnableStateChanged(int ch)
{
    emit adcChEnableStateChanged(ch, adcChEnabled(ch));
    emit adcChConfigChanged(ch);
}

void DevAdcConfig::notifyChFreqChanged(int ch)
{
    emit adcChConfiguredFreqChanged(ch);
    emit adcChConfigChanged(ch);
}

void DevAdcConfig::notifyChModeChanged(int ch)
{
    emit adcChModeChanged(ch);
    emit adcChConfigChanged(ch);
}

void DevAdcConfig::notifyChRangeChanged(int ch)
{
    // The limits are worked out here, so the new range must be stored before the call.
    emit adcChRangeChanged(ch, adcChRangeMinVal(ch), adcChRangeMaxVal(ch));
    emit adcChConfigChanged(ch);
}

void DevAdcConfig::protUpdate()
{
    DeviceConfigIface::protUpdate();
    // Enabled channels 0, 2 and 3 give the list {0, 2, 3}; adcChNum(1) is then 2 and adcChIdx(3)
    // is 2.
    m_enabledChs.clear();
    const int cnt = adcChannelsCnt();
    for (int ch = 0; ch < cnt; ++ch) {
        if (adcChEnabled(ch))
            m_enabledChs.append(ch);
    }
}

void DevAdcConfig::protUpdateInfo(const DeviceTypeInfo *info)
{
    DeviceConfigIface::protUpdateInfo(info);
    m_info = info ? info->adcInfo() : nullptr;
    // Must follow the assignment of m_info, because the rebuild takes its channel count from
    // there.
    update();
}

} // namespace Acq

/*
 * Keeps the MBX370 settings: mode and range for each channel, sync role and calibration mode,
 * saved as text ids. Timing rests on logical channels, of which a "ravg" channel takes two: their
 * count enters the frequency adjustment, the time offset of a channel and the rate of sync marks.
 * MBX370Config owns the ADC item and the marks item, copies both when cloned, and updates the
 * marks rate from the ADC item.
 */
#include "acq/mbx/mbx370/acqmbx370config.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/mbx/acqmbxidtable.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx370/acqmbx370typeinfo.h"
#include "platform/hwsim/mbx/mbx370api.h"

namespace Acq {

namespace {

// The position in each table is the enum value, so "extslave" stands for SyncExtSlave = 2. The ids
// are also the saved form: reordering an enum needs the same change here, and renaming an id
// affects stored configurations.
const char *const syncModeIds[] = {"int", "master", "extslave"};
const char *const cbrModeIds[] = {"start", "op"};
const char *const chModeIds[] = {"diff", "r", "ravg"};

const QLatin1String autoCbrModeKey("AutoCbrMode");

} // namespace

MBX370AdcConfig::MBX370AdcConfig()
    : DevAdcSeqBaseConfig(&MBX370TypeInfo::defaultTypeInfo())
{}

MBX370AdcConfig::MBX370AdcConfig(const MBX370AdcConfig &other) = default;

MBX370AdcConfig::AdcChMode MBX370AdcConfig::adcChMode(int ch) const
{
    return validCh(ch) ? m_chs[ch].mode : ChDiff;
}

int MBX370AdcConfig::adcChRangeNum(int ch) const
{
    return validCh(ch) ? m_chs[ch].rangeNum : 0;
}

// "r" and "ravg" both count as resistance, which picks the resistance bounds and unit in the type
// information.
int MBX370AdcConfig::adcChMeasMode(int ch) const
{
    return adcChMode(ch) == ChDiff ? MBX370TypeInfo::MeasVoltage : MBX370TypeInfo::MeasResistance;
}

// With channel 0 as "diff", channel 1 as "ravg" and channel 3 as "r", the count before channel 3
// is 1 + 2 = 3, as the disabled channel 2 adds nothing. Passing the channel count itself gives the
// total, here 4.
int MBX370AdcConfig::logicalChsBefore(int ch) const
{
    int n = 0;
    for (int c = 0; c < ch && c < channels; ++c) {
        if (adcChEnabled(c))
            n += m_chs[c].mode == ChRAvg ? 2 : 1;
    }
    return n;
}

int MBX370AdcConfig::logicalChCnt() const
{
    return logicalChsBefore(channels);
}

double MBX370AdcConfig::adcChTimeOffset(int ch) const
{
    // A channel converts at its first entry in the logical table.
    const double f = adcFreq();
    // Also keeps a zero frequency out of the division below.
    if (!adcMultiplexed() || !validCh(ch) || !adcChEnabled(ch) || f <= 0)
        return 0;
    // Three logical channels ahead at an ADC frequency of 100 give 3 / 100 = 0.03.
    return logicalChsBefore(ch) / f;
}

// The ADC frequency is settled first, because the interval search for the channel frequency works
// from the adjusted value. When a search fails, the value passed in stays as it was.
void MBX370AdcConfig::adcAdjustFreq(double *adcFreq, double *chFreq) const
{
    double f = *adcFreq;
    if (MBX370_FindFreqDivider(*adcFreq, nullptr, &f) == 0)
        *adcFreq = f;
    double c = *chFreq;
    if (MBX370_FindInterval(*chFreq, *adcFreq, logicalChCnt(), cbrMultiplier(), nullptr, &c) == 0)
        *chFreq = c;
}

QString MBX370AdcConfig::syncModeId(SyncMode mode)
{
    return MBXIdTable::idOf(syncModeIds, mode);
}

QString MBX370AdcConfig::autoCbrModeId(AutoCbrMode mode)
{
    return MBXIdTable::idOf(cbrModeIds, mode);
}

QString MBX370AdcConfig::chModeId(AdcChMode mode)
{
    return MBXIdTable::idOf(chModeIds, mode);
}

void MBX370AdcConfig::setSyncMode(SyncMode mode)
{
    // Setting the present value again emits nothing, so listeners see real changes only.
    if (m_syncMode == mode)
        return;
    m_syncMode = mode;
    emit syncModeChanged();
    emit configChanged();
}

void MBX370AdcConfig::setAutoCbrMode(AutoCbrMode cbrMode)
{
    if (m_cbrMode == cbrMode)
        return;
    m_cbrMode = cbrMode;
    emit adcAutoCbrModeChanged();
    emit configChanged();
}

void MBX370AdcConfig::adcSetChMode(int ch_num, AdcChMode mode)
{
    if (!validCh(ch_num) || m_chs[ch_num].mode == mode)
        return;
    // The range number is kept while its meaning changes: range 1 goes from 2 V to 1200 ohm when a
    // voltage channel turns to resistance.
    m_chs[ch_num].mode = mode;
    // The bounds change with the measurement mode.
    notifyChRangeChanged(ch_num);
    notifyChModeChanged(ch_num);
    emit configChanged();
}

void MBX370AdcConfig::adcSetChRangeNum(int ch_num, int range_num)
{
    if (!validCh(ch_num) || m_chs[ch_num].rangeNum == range_num)
        return;
    m_chs[ch_num].rangeNum = range_num;
    notifyChRangeChanged(ch_num);
    emit configChanged();
}

void MBX370AdcConfig::protSave(QJsonObject &obj) const
{
    DevAdcSeqBaseConfig::protSave(obj);
    obj[StdConfigKeys::syncMode()] = syncModeId(m_syncMode);
    obj[autoCbrModeKey] = autoCbrModeId(m_cbrMode);
}

void MBX370AdcConfig::protLoad(const QJsonObject &obj)
{
    DevAdcSeqBaseConfig::protLoad(obj);
    m_syncMode = SyncMode(MBXIdTable::valueOf(syncModeIds, obj.value(StdConfigKeys::syncMode()).toString()));
    m_cbrMode = AutoCbrMode(MBXIdTable::valueOf(cbrModeIds, obj.value(autoCbrModeKey).toString()));
}

void MBX370AdcConfig::protChSave(int ch, QJsonObject &obj) const
{
    obj[StdConfigKeys::mode()] = chModeId(adcChMode(ch));
    obj[StdConfigKeys::rangeNum()] = adcChRangeNum(ch);
}

void MBX370AdcConfig::protChLoad(int ch, const QJsonObject &obj)
{
    if (!validCh(ch))
        return;
    Channel &c = m_chs[ch];
    // The mode goes in before the range check, since adcChMeasMode reads it from the same channel
    // entry.
    c.mode = AdcChMode(MBXIdTable::valueOf(chModeIds, obj.value(StdConfigKeys::mode()).toString()));
    const int range = obj.value(StdConfigKeys::rangeNum()).toInt(0);
    const DevAdcInfo *info = adcInfo();
    // A range the channel does not have falls back to 0: a saved 3 becomes 0, as the widest choice
    // is 0 to 2.
    c.rangeNum = info && range >= 0 && range < info->adcRangesCnt(ch, adcChMeasMode(ch)) ? range : 0;
}

// Back to voltage mode and range 0, the initial values of Channel.
void MBX370AdcConfig::protChSetDefault(int ch)
{
    if (validCh(ch))
        m_chs[ch] = Channel();
}

MBX370Config::MBX370Config(QObject *parent)
    : DeviceConfig(parent)
    , m_adc(new MBX370AdcConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    m_adc->setParent(this);
    init();
}

MBX370Config::MBX370Config(const MBX370Config &other)
    : DeviceConfig(nullptr)
    , m_adc(new MBX370AdcConfig(*other.m_adc))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    // The copies are made without this object as parent, so ownership is set here, before init()
    // runs.
    m_adc->setParent(this);
    m_syncRecv->setParent(this);
    init();
}

DevAdcConfig *MBX370Config::adcConfig() const
{
    return m_adc;
}

DevSyncMarksRecvConfig *MBX370Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX370Config::typeName() const
{
    return MBX370TypeInfo::defaultTypeInfo().typeName();
}

// The copy has no parent, so the caller owns it.
DeviceConfig *MBX370Config::clone() const
{
    return new MBX370Config(*this);
}

double MBX370Config::inputDataRate() const
{
    // The channels share one converter, so the rate follows the conversions and not the number of
    // enabled channels: 8 * 1000 = 8000 at an ADC frequency of 1000.
    return m_adc->adcEnabledChCnt() > 0 ? m_adc->adcSampleSize() * m_adc->adcFreq() : 0.0;
}

void MBX370Config::protUpdate()
{
    // A mark comes with each logical channel sent, not with each conversion.
    const int n = m_adc->logicalChCnt();
    // Three logical channels at a channel frequency of 10 give 30 marks per second. With none
    // enabled the ADC frequency stands in, so the rate does not drop to zero.
    m_syncRecv->setRecvFreq(n > 0 ? m_adc->adcChFreq() * n : m_adc->adcFreq());
}

} // namespace Acq

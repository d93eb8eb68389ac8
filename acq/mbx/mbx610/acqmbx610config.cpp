/*
 * Keeps the user's requests for the MBX610 and derives from them what the hardware can do. Setters
 * and protLoad store requests; the ADC item's protUpdate turns them into the effective sampling
 * rate, base interval and acquisition time that the rate getters read. The counter item holds just
 * an on/off flag and finds its ADC sibling through the owning device config, so both share
 * channels and timing. The device config owns the items and passes the base interval rate to the
 * sync mark receiver.
 */
#include "acq/mbx/mbx610/acqmbx610config.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstdconfigkeys.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx610/acqmbx610typeinfo.h"
#include "platform/hwsim/mbx/mbx610api.h"

#include <QJsonArray>

#include <cmath>

namespace Acq {

namespace {
// Indexed by EdgeMode in protSave and mapped back by position in protLoad, so the order must
// follow the enum.
const QLatin1String edgeIds[] = {QLatin1String("rise"), QLatin1String("fall")};
const QLatin1String rangeIds[] = {QLatin1String("U10"), QLatin1String("U1.2")};
const QLatin1String customFsKey("CustomFsEn");
const QLatin1String fsKey("Fs");
const QLatin1String tbaseKey("Tbase");
const QLatin1String tacqKey("Tacq");

constexpr double maxFs = 500000;
constexpr double minFs = 305.17578125;
// Fs is this clock divided by a whole number: 20000000 / 500000 = 40 at the top, 20000000 /
// 305.17578125 = 65536 at the bottom.
constexpr double fsClock = 20000000;
constexpr double maxBaseIntervals = 1000;
} // namespace

MBX610AdcConfig::MBX610AdcConfig()
    : DevAdcConfig(&MBX610TypeInfo::defaultTypeInfo())
{
    for (int ch = 0; ch < chCnt; ++ch)
        updateThresholds(ch);
}

MBX610AdcConfig::MBX610AdcConfig(const MBX610AdcConfig &other)
    : DevAdcConfig(other)
    , m_customFs(other.m_customFs)
    , m_fs(other.m_fs)
    , m_tbase(other.m_tbase)
    , m_tacq(other.m_tacq)
    , m_effFs(other.m_effFs)
    , m_effTbase(other.m_effTbase)
    , m_effTacq(other.m_effTacq)
{
    for (int ch = 0; ch < chCnt; ++ch)
        m_chs[ch] = other.m_chs[ch];
}

// Half the effective sampling rate, as a period needs at least two samples: 500000 Hz gives 250000
// Hz. Unavailable channels give 0.
double MBX610AdcConfig::adcChRangeMaxVal(int ch) const
{
    return adcChAvailable(ch) ? m_effFs / 2 : 0;
}

// The library takes the thresholds by pointer and may adjust them, so copies go in and the
// requested high and low stay as the user set them.
void MBX610AdcConfig::updateThresholds(int ch)
{
    ChEntry &e = m_chs[ch];
    e.effHigh = e.high;
    e.effLow = e.low;
    MBX610_CreateLChannel(0, &e.effHigh, &e.effLow, e.range, 0);
}

void MBX610AdcConfig::chChanged(int ch)
{
    emit adcChConfigChanged(ch);
    emit configChanged();
}

void MBX610AdcConfig::adcSetChEnabled(int ch, bool en)
{
    if (!validCh(ch) || m_chs[ch].enabled == en)
        return;
    m_chs[ch].enabled = en;
    notifyChEnableStateChanged(ch);
    emit configChanged();
}

void MBX610AdcConfig::adcSetChEdgeMode(int ch, MBX610AdcConfig::EdgeMode mode)
{
    if (!validCh(ch) || (mode != EdgeRise && mode != EdgeFall) || m_chs[ch].edge == mode)
        return;
    m_chs[ch].edge = mode;
    chChanged(ch);
}

void MBX610AdcConfig::adcSetChThresholdRange(int ch, MBX610AdcConfig::ThresholdRange range)
{
    if (!validCh(ch) || (range != RangeU10 && range != RangeU1_2) || m_chs[ch].range == range)
        return;
    m_chs[ch].range = range;
    chChanged(ch);
}

void MBX610AdcConfig::adcSetChThresholdHigh(int ch, double value)
{
    if (!validCh(ch) || fuzzyEqual(value, m_chs[ch].high))
        return;
    m_chs[ch].high = value;
    updateThresholds(ch);
    chChanged(ch);
}

void MBX610AdcConfig::adcSetChThresholdLow(int ch, double value)
{
    if (!validCh(ch) || fuzzyEqual(value, m_chs[ch].low))
        return;
    m_chs[ch].low = value;
    updateThresholds(ch);
    chChanged(ch);
}

void MBX610AdcConfig::adcSetCustomFsParEnabled(bool en)
{
    if (en == m_customFs)
        return;
    m_customFs = en;
    emit configChanged();
}

void MBX610AdcConfig::adcSetFs(double hz)
{
    if (fuzzyEqual(hz, m_fs))
        return;
    m_fs = hz;
    emit configChanged();
}

void MBX610AdcConfig::adcSetBaseTime(double ms)
{
    if (fuzzyEqual(ms, m_tbase))
        return;
    m_tbase = ms;
    emit configChanged();
}

void MBX610AdcConfig::adcSetAcqTime(double ms)
{
    if (fuzzyEqual(ms, m_tacq))
        return;
    m_tacq = ms;
    emit configChanged();
}

// With custom Fs on, requests of 300000 Hz and 10 ms give divider 67, Fs 298507.46 Hz, 2985 sample
// periods and a Tbase of 9.99975 ms. With it off, m_fs and m_tbase are ignored.
void MBX610AdcConfig::protUpdate()
{
    DevAdcConfig::protUpdate();
    for (int ch = 0; ch < chCnt; ++ch)
        updateThresholds(ch);
    double fs = maxFs;
    double tbase = 10;
    if (m_customFs) {
        double req = qMax(m_fs, minFs);
        // The negated comparisons also catch NaN. Zero and negative requests become maxFs, while
        // small positive ones were already raised to minFs.
        if (!(m_fs > 0) || !(req <= maxFs))
            req = maxFs;
        fs = fsClock / std::floor(fsClock / req + 0.5);
        double periods = std::floor(m_tbase * fs / 1000 + 0.5);
        // At 500000 Hz, 70 sample periods make the shortest base interval, 0.14 ms. NaN ends up
        // here too.
        if (!(periods >= 70))
            periods = 70;
        periods = qMin(periods, 65535.0);
        tbase = periods * 1000 / fs;
    }
    // Tacq is a whole number of base intervals, two or more: 25 ms over a 10 ms base gives
    // floor(3.0) = 3, so 30 ms.
    double n = std::floor(m_tacq / tbase + 0.5);
    if (!(n >= 2))
        n = 2;
    // The library counts at most 1000 base intervals per result.
    n = qMin(n, maxBaseIntervals);
    const double tacq = n * tbase;
    if (!fuzzyEqual(fs, m_effFs) || !fuzzyEqual(tbase, m_effTbase) || !fuzzyEqual(tacq, m_effTacq)) {
        m_effFs = fs;
        m_effTbase = tbase;
        m_effTacq = tacq;
        emit configChanged();
    }
}

// Saves the requests, not the effective values, which protUpdate can derive again. A channel's
// place in the array is its number.
void MBX610AdcConfig::protSave(QJsonObject &obj) const
{
    QJsonArray chs;
    for (const ChEntry &e : m_chs) {
        QJsonObject o;
        o[StdConfigKeys::enabled()] = e.enabled;
        o[StdConfigKeys::edge()] = edgeIds[e.edge];
        QJsonObject th;
        th[StdConfigKeys::range()] = rangeIds[e.range];
        th[StdConfigKeys::high()] = e.high;
        th[StdConfigKeys::low()] = e.low;
        o[StdConfigKeys::threshold()] = th;
        chs.append(o);
    }
    obj[StdConfigKeys::channels()] = chs;
    obj[customFsKey] = m_customFs;
    obj[fsKey] = m_fs;
    obj[tbaseKey] = m_tbase;
    obj[tacqKey] = m_tacq;
}

void MBX610AdcConfig::protLoad(const QJsonObject &obj)
{
    const QJsonArray chs = obj.value(StdConfigKeys::channels()).toArray();
    // A shorter array leaves the remaining channels as they were; surplus entries are ignored.
    for (int ch = 0; ch < chCnt && ch < chs.size(); ++ch) {
        const QJsonObject o = chs.at(ch).toObject();
        ChEntry &e = m_chs[ch];
        e.enabled = o.value(StdConfigKeys::enabled()).toBool(false);
        e.edge = EdgeMode(MBXApi::idIndex(edgeIds, o.value(StdConfigKeys::edge()).toString()));
        const QJsonObject th = o.value(StdConfigKeys::threshold()).toObject();
        e.range = ThresholdRange(MBXApi::idIndex(rangeIds, th.value(StdConfigKeys::range()).toString()));
        e.high = th.value(StdConfigKeys::high()).toDouble(0.1);
        e.low = th.value(StdConfigKeys::low()).toDouble(-0.1);
    }
    m_customFs = obj.value(customFsKey).toBool(false);
    m_fs = obj.value(fsKey).toDouble(maxFs);
    m_tbase = obj.value(tbaseKey).toDouble(10);
    // Needs m_tbase loaded first: without a stored Tacq the default is two base intervals, 20 ms
    // for a Tbase of 10 ms.
    m_tacq = obj.value(tacqKey).toDouble(2 * m_tbase);
}

MBX610CntrConfig::MBX610CntrConfig()
    : DevInCntrConfig(&MBX610TypeInfo::defaultTypeInfo())
{}

MBX610CntrConfig::MBX610CntrConfig(const MBX610CntrConfig &other)
    : DevInCntrConfig(other)
    , m_enabled(other.m_enabled)
{}

// Null while the item has no device config or the ADC item there is of another type, so callers
// must check.
const MBX610AdcConfig *MBX610CntrConfig::adc() const
{
    return config() ? qobject_cast<const MBX610AdcConfig *>(config()->adcConfig()) : nullptr;
}

bool MBX610CntrConfig::inCntrChEnabled(int ch) const
{
    const MBX610AdcConfig *a = adc();
    return m_enabled && a && a->adcChEnabled(ch);
}

bool MBX610CntrConfig::inCntrExtSyncUsed() const
{
    const MBX610AdcConfig *a = adc();
    return a && a->adcExtSyncUsed();
}

// One count per base interval: 10 ms gives 100 Hz. Without an ADC item the result is 0.
double MBX610CntrConfig::inCntrFreq() const
{
    const MBX610AdcConfig *a = adc();
    return a ? 1000.0 / a->effBaseTime() : 0;
}

void MBX610CntrConfig::setCntrRecvEnabled(bool en)
{
    if (en == m_enabled)
        return;
    m_enabled = en;
    // inCntrChEnabled depends on this flag for all channels, so each is announced, after the flag
    // has its new value.
    for (int ch = 0; ch < MBX610AdcConfig::chCnt; ++ch)
        emit inCntrChConfigChanged(ch);
    emit configChanged();
}

void MBX610CntrConfig::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::enabled()] = m_enabled;
}

void MBX610CntrConfig::protLoad(const QJsonObject &obj)
{
    m_enabled = obj.value(StdConfigKeys::enabled()).toBool(false);
}

MBX610Config::MBX610Config(QObject *parent)
    : DeviceConfig(parent)
    , m_adc(new MBX610AdcConfig())
    , m_cntr(new MBX610CntrConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    m_adc->setParent(this);
    m_cntr->setParent(this);
    init();
}

// Copies the items themselves, so later changes to one config don't reach the other. The copy has
// no parent; whoever calls clone() has to own it.
MBX610Config::MBX610Config(const MBX610Config &other)
    : DeviceConfig(nullptr)
    , m_adc(new MBX610AdcConfig(*other.m_adc))
    , m_cntr(new MBX610CntrConfig(*other.m_cntr))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    m_adc->setParent(this);
    m_cntr->setParent(this);
    m_syncRecv->setParent(this);
    init();
}

DevAdcConfig *MBX610Config::adcConfig() const
{
    return m_adc;
}

DevInCntrConfig *MBX610Config::inCntrConfig() const
{
    return m_cntr;
}

DevSyncMarksRecvConfig *MBX610Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX610Config::typeName() const
{
    return MBX610TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX610Config::clone() const
{
    return new MBX610Config(*this);
}

// All 16 channels are counted as soon as one is enabled: a 10 ms base gives 100 * 8 * 16 = 12800,
// with one channel on or sixteen.
double MBX610Config::inputDataRate() const
{
    if (m_adc->adcEnabledChCnt() == 0)
        return 0;
    return 1000.0 / m_adc->effBaseTime() * 8 * MBX610AdcConfig::chCnt;
}

void MBX610Config::protUpdate()
{
    m_syncRecv->setRecvFreq(1000.0 / m_adc->effBaseTime());
}

} // namespace Acq

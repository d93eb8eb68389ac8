/*
 * Holds the editable settings of an MBX390, derives the effective sample rate from them and
 * converts them to and from JSON. Setters ignore a value that is already set and otherwise emit
 * configChanged(); loading writes the members directly. The rate is worked out in the ADC item's
 * protUpdate(), and the module configuration passes the ADC's channel rate on to the sync marks
 * receiver. Filters are shared static objects, so the settings hold plain pointers to them and
 * compare by address.
 */
#include "acq/mbx/mbx390/acqmbx390config.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/mbx/acqmbxidtable.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx390/acqmbx390typeinfo.h"

#include <QJsonArray>

#include <cmath>

namespace Acq {

namespace {

// Input rate in Hz for which the filters are designed; cutoffs are divided by it to get a fraction
// of the sample rate.
constexpr double designRate = 7680.0;

// Each id table is indexed by the numeric value of its enum in MBX390AdcConfig. The order must
// match the enum, and the strings are what saved configurations contain, so changing one breaks
// loading of older files.
const char *const acqModeIds[] = {"med4ch", "high4ch", "high8ch"};
const char *const refIds[] = {"5", "2.5"};
const char *const cbrIds[] = {"none", "fabric", "tare"};
const char *const qbIds[] = {"200", "350", "custom"};
const char *const bridgeIds[] = {"fh", "q", "qu"};
// Four bipolar ranges first, then the four unipolar ones, in the order of AdcChRange.
const char *const rangeIds[] = {"b80", "b40", "b20", "b10", "u80", "u40", "u20", "u10"};

const QLatin1String acqModeKey("AcqMode");
const QLatin1String refKey("RefVal");
const QLatin1String cbrKey("CbrVal");
const QLatin1String qbKey("QbResistor");
const QLatin1String altRefKey("AltRef");
const QLatin1String firKey("FIR");
const QLatin1String iirKey("IIR");
const QLatin1String bridgeKey("BridgeType");

// Symmetric low-pass of n taps (Hamming-windowed sinc) in Q15, its sum made exactly 32768 at the middle tap.
QVector<qint16> designLowPass(int n, double cutoffHz)
{
    const double fc = cutoffHz / designRate;
    // The taps are symmetric around this index only for an odd n: 229 taps give 114, with 114 taps
    // on either side. n must also exceed 1, as the window divides by n - 1.
    const int mid = (n - 1) / 2;
    QVector<double> h(n);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double k = i - mid;
        // At the centre the sinc is 0/0, so its limit 2 * fc is used instead.
        const double sinc = k == 0 ? 2 * fc : std::sin(2 * M_PI * fc * k) / (M_PI * k);
        // The window runs from 0.08 at both ends to 1.0 at the middle tap.
        const double w = 0.54 - 0.46 * std::cos(2 * M_PI * i / (n - 1));
        h[i] = sinc * w;
        sum += h[i];
    }
    QVector<qint16> q(n);
    int total = 0;
    for (int i = 0; i < n; ++i) {
        // Dividing by the sum gives unity gain at 0 Hz, and 32768 stands for 1.0 in Q15.
        q[i] = qint16(std::lround(h[i] / sum * 32768));
        total += q[i];
    }
    // Rounding each tap on its own can leave the total slightly off. If it came to 32765, the
    // middle tap would gain 3; correcting that tap keeps the filter symmetric.
    q[mid] = qint16(q[mid] + (32768 - total));
    return q;
}

MBX390Filter makeFir(const char *id, int decimation, int taps, double cutoff)
{
    return MBX390Filter{QString::fromLatin1(id), decimation, designLowPass(taps, cutoff), cutoff, false, designRate};
}

} // namespace

QList<const MBX390Filter *> MBX390Filter::firList()
{
    // Built once, on the first call, and kept until the program ends, which is what lets
    // configurations store the addresses. Each cutoff lies below half of the decimated rate:
    // decimation 5 gives 1536 Hz, and 675 is under 768.
    static const MBX390Filter filters[] = {
        makeFir("fir_d40_f25", 40, 229, 25.0),   makeFir("fir_d24_f70", 24, 225, 70.0),
        makeFir("fir_d11_f258", 11, 217, 258.0), makeFir("fir_d7_f456", 7, 221, 456.0),
        makeFir("fir_d5_f675", 5, 229, 675.0),
    };
    // The addresses are listed by hand, so a filter added to the array must be added here too.
    return {&filters[0], &filters[1], &filters[2], &filters[3], &filters[4]};
}

const MBX390Filter &MBX390Filter::iirDefault()
{
    // Decimation 1 leaves the sample rate as it is, which is why protUpdate() does not look at the
    // IIR filter.
    static const MBX390Filter f{
        QStringLiteral("iir_default"), 1, {21634, 23447, 5756, -11884, -6169}, -1.0, true, designRate};
    return f;
}

const MBX390Filter *MBX390Filter::fir(const QString &id)
{
    for (const MBX390Filter *f : firList()) {
        if (f->id == id)
            return f;
    }
    return nullptr;
}

MBX390AdcConfig::MBX390AdcConfig()
    : DevAdcConfig(&MBX390TypeInfo::defaultTypeInfo())
{}

MBX390AdcConfig::MBX390AdcConfig(const MBX390AdcConfig &other) = default;

const MBX390TypeInfo *MBX390AdcConfig::modelInfo() const
{
    // Gives null when the ADC info is not that of an MBX390, so callers must check the result.
    return dynamic_cast<const MBX390TypeInfo *>(adcInfo());
}

bool MBX390AdcConfig::adcChEnabled(int ch) const
{
    return validCh(ch) && m_chs[ch].enabled;
}

int MBX390AdcConfig::adcChRangeNum(int ch) const
{
    // An invalid channel number yields the default setting instead of an out-of-bounds read.
    return validCh(ch) ? int(m_chs[ch].range) : 0;
}

MBX390AdcConfig::AdcChRange MBX390AdcConfig::adcChRange(int ch) const
{
    return validCh(ch) ? m_chs[ch].range : B80;
}

MBX390AdcConfig::BridgeType MBX390AdcConfig::adcChBridgeType(int ch) const
{
    return validCh(ch) ? m_chs[ch].bridge : BridgeFull;
}

bool MBX390AdcConfig::adcChAvailable(int ch) const
{
    // Channels 4 to 7 exist for High8Ch alone. Their settings are kept when the mode changes, so
    // availability and the enabled flag have to be checked separately.
    return ch >= 0 && ch < (m_acqMode == High8Ch ? 8 : 4);
}

bool MBX390AdcConfig::adcUserCbrAvailable() const
{
    return m_acqMode != Med4Ch && adcFabricScaleCbrAvailable();
}

bool MBX390AdcConfig::adcFabricScaleCbrAvailable() const
{
    const MBX390TypeInfo *info = modelInfo();
    // The Base modification needs the 5 V reference, while the others accept both; without model
    // info the stricter rule applies.
    return (info && info->fabricCbrAnyRef()) || m_ref == Ref5;
}

bool MBX390AdcConfig::adcHasQuarterBridgeCh() const
{
    for (const Channel &c : m_chs) {
        // Disabled channels do not count, whatever bridge type they hold.
        if (c.enabled && c.bridge != BridgeFull)
            return true;
    }
    return false;
}

QString MBX390AdcConfig::rangeId(AdcChRange range)
{
    return MBXIdTable::idOf(rangeIds, range);
}

QString MBX390AdcConfig::bridgeTypeId(BridgeType type)
{
    return MBXIdTable::idOf(bridgeIds, type);
}

void MBX390AdcConfig::adcSetChEnabled(int ch, bool en)
{
    if (!validCh(ch) || m_chs[ch].enabled == en)
        return;
    m_chs[ch].enabled = en;
    notifyChEnableStateChanged(ch);
    emit configChanged();
}

void MBX390AdcConfig::adcSetChRangeNum(int ch, int range_num)
{
    // The number is checked before the cast, so that no value outside AdcChRange reaches the id
    // and range tables.
    if (range_num < B80 || range_num > U10)
        return;
    adcSetChRange(ch, AdcChRange(range_num));
}

void MBX390AdcConfig::adcSetChRange(int ch, AdcChRange range)
{
    if (!validCh(ch) || m_chs[ch].range == range)
        return;
    // The new value is stored before the notifications, so a slot that reads it back gets the new
    // range.
    m_chs[ch].range = range;
    notifyChRangeChanged(ch);
    emit configChanged();
}

void MBX390AdcConfig::adcSetChBridgeType(int ch, BridgeType type)
{
    if (!validCh(ch) || m_chs[ch].bridge == type)
        return;
    m_chs[ch].bridge = type;
    emit configChanged();
}

void MBX390AdcConfig::adcSetAcqMode(AcqMode mode)
{
    if (m_acqMode == mode)
        return;
    m_acqMode = mode;
    emit configChanged();
}

void MBX390AdcConfig::adcSetRefValue(RefValue ref_val)
{
    if (m_ref == ref_val)
        return;
    m_ref = ref_val;
    emit configChanged();
}

void MBX390AdcConfig::adcSetCbrMode(CbrMode cbr_mode)
{
    if (m_cbr == cbr_mode)
        return;
    m_cbr = cbr_mode;
    emit configChanged();
}

void MBX390AdcConfig::adcSetQuarterBridgeResistor(QuarterBridgeResistor res_val)
{
    if (m_qbRes == res_val)
        return;
    m_qbRes = res_val;
    emit configChanged();
}

void MBX390AdcConfig::adcSetAlternatingRef(bool en)
{
    if (m_altRef == en)
        return;
    m_altRef = en;
    emit configChanged();
}

void MBX390AdcConfig::adcSetDspFIR(const QString &id)
{
    const MBX390Filter *f = MBX390Filter::fir(id);
    // Comparing addresses is enough, as each filter exists once. Two unknown ids in a row both
    // give null, and the second emits nothing.
    if (m_fir == f)
        return;
    m_fir = f;
    emit configChanged();
}

void MBX390AdcConfig::adcSetDspIIR(const QString &id)
{
    const MBX390Filter *f = id == MBX390Filter::iirDefault().id ? &MBX390Filter::iirDefault() : nullptr;
    if (m_iir == f)
        return;
    m_iir = f;
    emit configChanged();
}

void MBX390AdcConfig::protUpdate()
{
    // Med4Ch without a FIR filter delivers the full input rate; with one, the rate is divided by
    // its decimation, so 7680 / 24 gives 320 Hz. The high modes have fixed rates and ignore a
    // selected FIR filter.
    double f = 7680.0;
    if (m_acqMode == High4Ch)
        f = 150.15;
    else if (m_acqMode == High8Ch)
        f = 3.4;
    else if (m_fir)
        f /= m_fir->decimation;
    // Stored before the base class update runs, so that adcFreq() already returns the new rate
    // there.
    m_effFreq = f;
    DevAdcConfig::protUpdate();
}

void MBX390AdcConfig::protSave(QJsonObject &obj) const
{
    obj[acqModeKey] = MBXIdTable::idOf(acqModeIds, m_acqMode);
    obj[refKey] = MBXIdTable::idOf(refIds, m_ref);
    obj[cbrKey] = MBXIdTable::idOf(cbrIds, m_cbr);
    obj[qbKey] = MBXIdTable::idOf(qbIds, m_qbRes);
    obj[altRefKey] = m_altRef;
    // Both filters are written alike: an enabled flag, plus the id when one is selected.
    // Coefficients are not saved, since the id is enough to find the filter again.
    for (const auto &entry : {qMakePair(&firKey, m_fir), qMakePair(&iirKey, m_iir)}) {
        QJsonObject f;
        f[StdConfigKeys::enabled()] = entry.second != nullptr;
        if (entry.second)
            f[StdConfigKeys::id()] = entry.second->id;
        obj[*entry.first] = f;
    }
    QJsonArray chs;
    for (const Channel &c : m_chs) {
        QJsonObject chObj;
        chObj[StdConfigKeys::enabled()] = c.enabled;
        chObj[StdConfigKeys::range()] = rangeId(c.range);
        chObj[bridgeKey] = bridgeTypeId(c.bridge);
        chs.append(chObj);
    }
    obj[StdConfigKeys::channels()] = chs;
}

void MBX390AdcConfig::protLoad(const QJsonObject &obj)
{
    m_acqMode = AcqMode(MBXIdTable::valueOf(acqModeIds, obj.value(acqModeKey).toString()));
    m_ref = RefValue(MBXIdTable::valueOf(refIds, obj.value(refKey).toString()));
    m_cbr = CbrMode(MBXIdTable::valueOf(cbrIds, obj.value(cbrKey).toString()));
    m_qbRes = QuarterBridgeResistor(MBXIdTable::valueOf(qbIds, obj.value(qbKey).toString()));
    m_altRef = obj.value(altRefKey).toBool(false);
    const QJsonObject fir = obj.value(firKey).toObject();
    // An enabled entry with an unknown id ends up as null, the same as a filter switched off.
    m_fir = fir.value(StdConfigKeys::enabled()).toBool(false)
                ? MBX390Filter::fir(fir.value(StdConfigKeys::id()).toString())
                : nullptr;
    const QJsonObject iir = obj.value(iirKey).toObject();
    m_iir = iir.value(StdConfigKeys::enabled()).toBool(false) &&
                    iir.value(StdConfigKeys::id()).toString() == MBX390Filter::iirDefault().id
                ? &MBX390Filter::iirDefault()
                : nullptr;
    const QJsonArray chs = obj.value(StdConfigKeys::channels()).toArray();
    for (int ch = 0; ch < channels; ++ch) {
        Channel &c = m_chs[ch];
        // Reset first, so that channels beyond the end of a short array get defaults and not their
        // previous settings. An array of 4 leaves channels 4 to 7 disabled, in range B80 with a
        // full bridge.
        c = Channel();
        if (ch >= chs.size())
            continue;
        const QJsonObject chObj = chs.at(ch).toObject();
        // Kept as it stands: without "Enabled" only the first channel is on.
        c.enabled = chObj.value(StdConfigKeys::enabled()).toBool(ch == 0);
        c.range = AdcChRange(MBXIdTable::valueOf(rangeIds, chObj.value(StdConfigKeys::range()).toString()));
        c.bridge = BridgeType(MBXIdTable::valueOf(bridgeIds, chObj.value(bridgeKey).toString()));
    }
}

MBX390Config::MBX390Config(QObject *parent)
    : DeviceConfig(parent)
    , m_adc(new MBX390AdcConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    // The ADC item is created without a parent, so it is attached here to be deleted together with
    // this object.
    m_adc->setParent(this);
    init();
}

// Makes deep copies of both items, so that changes to the copy do not reach the original. The copy
// itself has no parent, and its items must be attached to it.
MBX390Config::MBX390Config(const MBX390Config &other)
    : DeviceConfig(nullptr)
    , m_adc(new MBX390AdcConfig(*other.m_adc))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    m_adc->setParent(this);
    m_syncRecv->setParent(this);
    init();
}

DevAdcConfig *MBX390Config::adcConfig() const
{
    return m_adc;
}

DevSyncMarksRecvConfig *MBX390Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX390Config::typeName() const
{
    return MBX390TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX390Config::clone() const
{
    // The result has no parent, so the caller has to take ownership.
    return new MBX390Config(*this);
}

void MBX390Config::protUpdate()
{
    // The receiver's rate follows the ADC's, so a new mode or FIR decimation has to pass through
    // here to reach it.
    m_syncRecv->setRecvFreq(m_adc->adcChFreq());
}

} // namespace Acq

/*
 * Keeps the settings of a z780 device, turns requested frequencies into ones its divider can give,
 * and stores the settings as JSON. z780Config owns three items, for ADC, outputs and digital
 * inputs, and holds the reference clock and sync settings they depend on. The items reach it
 * through config() for the type's limits and the current reference, and pass both to dividerFreq.
 * Setters of z780Config store and signal only on a change. Loading replaces missing or unusable
 * values with defaults, so the limits taken from the type information have to be in place before
 * it.
 */
#include "acq/z780/acqz780config.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstdconfigkeys.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace Acq {

namespace {

// The index is the SyncMode value for saving and loading, so the order must follow that enum; a
// moved entry would tie its id to another mode.
const char *const syncModeIds[] = {"int",      "extmstr",   "syn1rise",   "syn1fall",   "syn2rise",
                                   "syn2fall", "trig_rise", "trig_fall",  "int_rise",   "int_fall",
                                   "adcch_rise", "adcch_fall", "adcch_high", "adcch_low"};
constexpr int syncModeCnt = int(sizeof syncModeIds / sizeof syncModeIds[0]);
// Indexed by SyncIoMode. The two lookup functions use the literal count 3, so a new id here needs
// both of them changed.
const char *const syncIoIds[] = {"in", "outfreq", "outstart"};
// A frequency outside this table is saved as an empty id, which loads as the default.
const struct
{
    const char *id;
    int freq;
} refFreqs[] = {{"2000K", 2000000}, {"1500K", 1500000}, {"48M", 48000000}};

QLatin1String key(const char *text)
{
    return QLatin1String(text);
}

// The divider the device applies: R / n with n a whole number up to maxDiv, and never a rate above max (the
// device takes the next slower divider then).
double dividerFreq(double ref, double req, double max, double def, double maxDiv)
{
    if (ref <= 0)
        return 0;
    // A request of 0 or less means the default, which only the last step holds to max.
    const double t = req <= 0 ? def : std::min(max, req);
    // Rounds to the nearest divider, an exact half going to the smaller one: with ref 2000000 and
    // 300000 requested, 6.67 + 0.49 is cut to 7, about 285714. min(ref, t) keeps the quotient at 1
    // or more.
    unsigned div = t > 0 ? unsigned(ref / std::min(ref, t) + 0.49) : 1;
    if (div == 0)
        div = 1;
    if (double(div) > maxDiv)
        div = unsigned(maxDiv);
    // Comes after the rounding and the maxDiv cap, so the rate limit has the last word. With ref
    // 1500000 and 450000 as both max and request, rounding gives 3, which would be 500000; the
    // ceiling of 3.33 makes it 4, or 375000. The 1e-9 keeps a quotient a hair above a whole number
    // from costing an extra step.
    if (max > 0)
        div = std::max(div, unsigned(std::ceil(ref / max - 1e-9)));
    return ref / div;
}

// Falls back to the base type while there is no z780Config or it has no type yet, so callers need
// no null check.
const z780TypeInfo &typeOf(const DeviceConfig *cfg)
{
    const auto *z = qobject_cast<const z780Config *>(cfg);
    return z && z->typeInfo() ? *z->typeInfo() : z780TypeInfo::baseTypeInfo();
}

double refOf(const DeviceConfig *cfg)
{
    const auto *z = qobject_cast<const z780Config *>(cfg);
    return z ? z->refFreq() : 2000000.0;
}

} // namespace

// z780AdcConfig --------------------------------------------------------------------------------------------

z780AdcConfig::z780AdcConfig(const DevAdcInfo *info)
    : DevAdcStdSeq32Config(info)
{
    // 1 is the neutral count: it leaves the ref / avg limit in adcAdjustFreq at the reference
    // itself.
    m_avg.fill(1);
}

z780AdcConfig::z780AdcConfig(const z780AdcConfig &other)
    : DevAdcStdSeq32Config(other)
    , m_avg(other.m_avg)
{}

const QLatin1String &z780AdcConfig::devAvgKey()
{
    static const QLatin1String k("DevAvg");
    return k;
}

// Null when the item does not belong to a z780Config, so callers must check.
const z780Config *z780AdcConfig::owner() const
{
    return qobject_cast<const z780Config *>(config());
}

int z780AdcConfig::adcChAvg(int ch) const
{
    return ch >= 0 && ch < maxChannels ? m_avg[size_t(ch)] : 1;
}

// One external mode, for frequency or for start, is enough. The digital inputs ask here too, so
// both items give the same answer.
bool z780AdcConfig::adcExtSyncUsed() const
{
    const z780Config *cfg = owner();
    return cfg && (cfg->syncFreqMode() != z780Enums::SyncInt || cfg->syncStartMode() != z780Enums::SyncInt);
}

// Changes both values in place; adcFreq must not be null, chFreq may be. The ADC rate is settled
// first because the frame timing is computed from it.
void z780AdcConfig::adcAdjustFreq(double *adcFreq, double *chFreq) const
{
    const z780TypeInfo &type = typeOf(config());
    const double ref = refOf(config());
    int avg = 1;
    // The largest count among the enabled channels limits the common ADC rate. With a reference of
    // 2000000 and counts of 1 and 8, a request of 400000 is cut to 250000.
    if (type.adcHwAvgSupport()) {
        for (int ch = 0; ch < maxChannels; ++ch)
            if (adcChEnabled(ch))
                avg = std::max(avg, m_avg[size_t(ch)]);
    }
    if (*adcFreq > ref / avg)
        *adcFreq = ref / avg;
    *adcFreq = dividerFreq(ref, *adcFreq, type.adcFreqMax(), type.adcFreqDefault(), type.adcFreqDivMax());
    if (!chFreq || *adcFreq <= 0)
        return;
    // A frame holds one conversion per enabled channel. With none enabled it counts as one, which
    // keeps the frame period above zero.
    const int n = std::max(1, adcEnabledChCnt());
    // The delay is what the requested frame period leaves after the conversions, in reference
    // periods. With ref 2000000, an ADC rate of 400000 and 4 channels, the conversions take 20
    // periods; a request of 30000 asks for 66.67, so the delay is 47 and the result 2000000 / 67,
    // about 29851. A request of 0 or less gives no delay, hence the fastest frames.
    const double p = *chFreq;
    // In double until limited: a slow request gives a delay far beyond int.
    double delay = p > 0 ? std::floor(ref / p - n * ref / *adcFreq + 0.49) : 0.0;
    // A request faster than the conversions allow comes out negative and is raised to 0; a very
    // slow one stops at the type's longest delay, so the result can be faster than asked.
    delay = std::max(0.0, std::min(double(type.adcFrameDelayMax()), delay));
    *chFreq = 1.0 / (n / *adcFreq + delay / ref);
}

void z780AdcConfig::adcSetChRange(int ch_num, int range)
{
    adcSetChRangeNum(ch_num, range);
}

void z780AdcConfig::adcSetChAvg(int ch_num, int avg_cnt)
{
    if (ch_num < 0 || ch_num >= maxChannels)
        return;
    // 0 limits the rate no more than 1 does, since adcAdjustFreq starts its maximum at 1.
    avg_cnt = std::max(0, std::min(128, avg_cnt));
    if (m_avg[size_t(ch_num)] == avg_cnt)
        return;
    m_avg[size_t(ch_num)] = avg_cnt;
    // The count takes part in the ADC rate limit, so the configured frequency may change with it.
    emit adcConfiguredFreqChanged();
    emit configChanged();
}

void z780AdcConfig::protChSave(int ch, QJsonObject &obj) const
{
    DevAdcStdSeq32Config::protChSave(ch, obj);
    if (typeOf(config()).adcHwAvgSupport())
        obj[devAvgKey()] = adcChAvg(ch);
}

void z780AdcConfig::protChLoad(int ch, const QJsonObject &obj)
{
    DevAdcStdSeq32Config::protChLoad(ch, obj);
    if (ch < 0 || ch >= maxChannels)
        return;
    // Goes back to 1 when the type has no averaging or the key is missing, so a count from an
    // earlier configuration does not linger. A stored 500 becomes 128.
    int avg = 1;
    if (typeOf(config()).adcHwAvgSupport())
        avg = std::max(1, std::min(128, obj.value(devAvgKey()).toInt(1)));
    m_avg[size_t(ch)] = avg;
}

// z780OutConfig --------------------------------------------------------------------------------------------

z780OutConfig::z780OutConfig(const DevOutInfo *info)
    : DevOutSyncConfig(info)
    , m_reqFreq(info ? info->outSyncGenFreqDefault() : baseFreqMax)
    , m_resFreq(m_reqFreq)
{}

z780OutConfig::z780OutConfig(const z780OutConfig &other) = default;

bool z780OutConfig::outDacChSyncModeEnabled(int ch) const
{
    return ch >= 0 && ch < 2 && m_dacSync[size_t(ch)];
}

void z780OutConfig::outDacSetChSyncEnabled(int ch, bool en)
{
    if (ch < 0 || ch >= 2 || m_dacSync[size_t(ch)] == en)
        return;
    m_dacSync[size_t(ch)] = en;
    notifyDacChSyncEnableStateChanged(ch);
    emit configChanged();
}

void z780OutConfig::outDigSetSyncMode(bool en)
{
    if (m_digSync == en)
        return;
    m_digSync = en;
    // One flag serves all digital outputs, so -1 is passed in place of a channel number.
    emit outDigChConfigChanged(-1);
    emit configChanged();
}

// Only the request is stored here; outSyncGenFreq returns the former result until protUpdate
// computes a new one.
void z780OutConfig::outSetFreq(double freq)
{
    if (fuzzyEqual(freq, m_reqFreq))
        return;
    m_reqFreq = freq;
    notifyDacChFreqChanged(-1);
    notifyDigChFreqChanged(-1);
    emit configChanged();
}

// Derives the output rate from the request, the reference and the number of synchronous streams.
// It has to run again after one of these changes, because after construction m_resFreq is assigned
// only here.
void z780OutConfig::protUpdate()
{
    DevOutSyncConfig::protUpdate();
    const z780TypeInfo &type = typeOf(config());
    double max = type.outSyncGenFreqMax();
    // Each synchronous DAC channel is one stream and the digital outputs together are one more.
    // They share the word rate: with a limit of 1000000, two DAC channels and digital outputs give
    // k = 3 and at most 333333 each. With no stream the division is skipped.
    const int k = outDacSyncChCnt() + (outDigSyncChCnt() > 0 ? 1 : 0);
    if (k > 0)
        max = std::min(max, type.outWordRateMax() / k);
    // The request itself stays untouched, so the rate can rise towards it again when a stream is
    // switched off.
    const double res = dividerFreq(refOf(config()), m_reqFreq, max, type.outSyncGenFreqDefault(), type.outFreqDivMax());
    if (!fuzzyEqual(res, m_resFreq)) {
        m_resFreq = res;
        notifyDacChFreqChanged(-1);
        notifyDigChFreqChanged(-1);
    }
    if (!type.outCycleSupport() && outSyncRamMode() == RamModeCycle)
        outSyncSetRamMode(RamModeStream);
}

void z780OutConfig::protSave(QJsonObject &obj) const
{
    DevOutSyncConfig::protSave(obj);
    QJsonArray dacChs;
    for (bool en : m_dacSync)
        dacChs.append(QJsonObject{{StdConfigKeys::syncMode(), en}});
    QJsonObject dev;
    dev[StdConfigKeys::dac()] = QJsonObject{{StdConfigKeys::channels(), dacChs}};
    dev[StdConfigKeys::dout()] = QJsonObject{{StdConfigKeys::syncMode(), m_digSync}};
    // The request is stored, not the divided rate, so loading under another reference or type
    // starts from the value asked for.
    dev[StdConfigKeys::outFreq()] = m_reqFreq;
    obj[StdConfigKeys::dev()] = dev;
}

void z780OutConfig::protLoad(const QJsonObject &obj)
{
    DevOutSyncConfig::protLoad(obj);
    const QJsonObject dev = obj.value(StdConfigKeys::dev()).toObject();
    const QJsonArray dacChs = dev.value(StdConfigKeys::dac()).toObject().value(StdConfigKeys::channels()).toArray();
    // QJsonArray::at gives an undefined value past the end, so a short or missing list reads as
    // false.
    for (int ch = 0; ch < 2; ++ch)
        m_dacSync[size_t(ch)] = dacChs.at(ch).toObject().value(StdConfigKeys::syncMode()).toBool(false);
    m_digSync = dev.value(StdConfigKeys::dout()).toObject().value(StdConfigKeys::syncMode()).toBool(false);
    // A missing, non-positive or too large value becomes 1000000. The type's own limit is applied
    // later, in protUpdate.
    double f = dev.value(StdConfigKeys::outFreq()).toDouble(baseFreqMax);
    if (f <= 0 || f > baseFreqMax)
        f = baseFreqMax;
    m_reqFreq = f;
}

// z780InDigConfig ------------------------------------------------------------------------------------------

z780InDigConfig::z780InDigConfig(const DevInDigInfo *info)
    : DevInDigSyncBaseConfig(info)
{}

// A request of 0 or less starts from the type's default rate; the result is again the reference
// over a whole number.
void z780InDigConfig::inDigAdjustFreq(double *freq) const
{
    const z780TypeInfo &type = typeOf(config());
    *freq = dividerFreq(refOf(config()), *freq, type.inDigFreqMax(), type.inDigFreqDefault(), type.dinFreqDivMax());
}

bool z780InDigConfig::inDigExtSyncUsed() const
{
    const auto *cfg = qobject_cast<const z780Config *>(config());
    return cfg && cfg->z780Adc()->adcExtSyncUsed();
}

// z780Config -----------------------------------------------------------------------------------------------

z780Config::z780Config(const z780TypeInfo *type, QObject *parent)
    : DeviceConfig(parent)
    , m_adc(new z780AdcConfig(type ? type : &z780TypeInfo::baseTypeInfo()))
    , m_out(new z780OutConfig(type ? type : &z780TypeInfo::baseTypeInfo()))
    , m_inDig(new z780InDigConfig(type ? type : &z780TypeInfo::baseTypeInfo()))
{
    m_adc->setParent(this);
    m_out->setParent(this);
    m_inDig->setParent(this);
    init();
    // A null type means the base information here as it does for the items above, so all of them
    // start from the same type.
    setDevTypeInfo(type ? type : &z780TypeInfo::baseTypeInfo());
    update();
}

// Copies the items deeply but shares the type pointer, which this class does not delete. Limits
// are copied as they stand, not derived from the type again. A new member has to be added to this
// list by hand, or the copy gets only its default value.
z780Config::z780Config(const z780Config &other)
    : DeviceConfig(nullptr)
    , m_adc(new z780AdcConfig(*other.m_adc))
    , m_out(new z780OutConfig(*other.m_out))
    , m_inDig(new z780InDigConfig(*other.m_inDig))
    , m_type(other.m_type)
    , m_extRefFreqMax(other.m_extRefFreqMax)
    , m_intRefConfigurable(other.m_intRefConfigurable)
    , m_syncFreqMode(other.m_syncFreqMode)
    , m_syncStartMode(other.m_syncStartMode)
    , m_intRefFreq(other.m_intRefFreq)
    , m_extRefFreq(other.m_extRefFreq)
    , m_syncAdcCh(other.m_syncAdcCh)
    , m_syncAdcRange(other.m_syncAdcRange)
    , m_syncAdcMode(other.m_syncAdcMode)
    , m_syncAdcThreshold(other.m_syncAdcThreshold)
    , m_syncIoInt(other.m_syncIoInt)
    , m_syncIoTrig(other.m_syncIoTrig)
    , m_extUSrcRange(other.m_extUSrcRange)
    , m_pullups(other.m_pullups)
    , m_bfEnabled(other.m_bfEnabled)
    , m_bfFile(other.m_bfFile)
{
    m_adc->setParent(this);
    m_out->setParent(this);
    m_inDig->setParent(this);
    init();
}

QString z780Config::typeName() const
{
    return z780TypeInfo::baseTypeInfo().typeName();
}

// The result has no parent, so the caller must delete it or give it one.
DeviceConfig *z780Config::clone() const
{
    return new z780Config(*this);
}

// Only the frequency mode decides; an external start alone leaves the internal reference in use.
double z780Config::refFreq() const
{
    return m_syncFreqMode == z780Enums::SyncInt ? double(m_intRefFreq) : m_extRefFreq;
}

QString z780Config::syncModeId(int mode)
{
    return mode >= 0 && mode < syncModeCnt ? QString::fromLatin1(syncModeIds[mode]) : QString();
}

z780Config::SyncMode z780Config::syncModeFromId(const QString &id)
{
    for (int i = 0; i < syncModeCnt; ++i)
        if (id == QLatin1String(syncModeIds[i]))
            return SyncMode(i);
    return z780Enums::SyncInt;
}

QString z780Config::refFreqId(int freq)
{
    for (const auto &r : refFreqs)
        if (r.freq == freq)
            return QString::fromLatin1(r.id);
    return QString();
}

int z780Config::refFreqFromId(const QString &id, int def)
{
    for (const auto &r : refFreqs)
        if (id == QLatin1String(r.id))
            return r.freq;
    return def;
}

QString z780Config::syncIoModeId(int mode)
{
    return mode >= 0 && mode < 3 ? QString::fromLatin1(syncIoIds[mode]) : QString();
}

z780Config::SyncIoMode z780Config::syncIoModeFromId(const QString &id)
{
    for (int i = 0; i < 3; ++i)
        if (id == QLatin1String(syncIoIds[i]))
            return SyncIoMode(i);
    return z780Enums::SyncIoIn;
}

// Like the setters below, returns without a signal when nothing changes, so a listener that writes
// the same value back causes no loop.
void z780Config::setSyncFreqMode(z780Enums::SyncMode mode)
{
    if (mode != m_syncFreqMode) {
        m_syncFreqMode = mode;
        changed();
    }
}

void z780Config::setSyncStartMode(z780Enums::SyncMode mode)
{
    if (mode != m_syncStartMode) {
        m_syncStartMode = mode;
        changed();
    }
}

// Has no effect for a type with a fixed internal reference, and no signal tells the caller so.
void z780Config::setRefFreqInternal(int freq)
{
    if (m_intRefConfigurable && freq != m_intRefFreq) {
        m_intRefFreq = freq;
        changed();
    }
}

void z780Config::setRefFreqExternal(double freq)
{
    // Limited before the comparison: with a limit of 1500000, a request of 2000000 is stored as
    // 1500000, and repeating it sends no signal.
    freq = std::min(freq, m_extRefFreqMax);
    if (!fuzzyEqual(freq, m_extRefFreq)) {
        m_extRefFreq = freq;
        changed();
    }
}

void z780Config::setSyncAdcChNum(int ch)
{
    if (ch != m_syncAdcCh) {
        m_syncAdcCh = ch;
        changed();
    }
}

void z780Config::setSyncAdcChRangeNum(int range)
{
    if (range != m_syncAdcRange) {
        m_syncAdcRange = range;
        changed();
    }
}

void z780Config::setSyncAdcChMode(DevAdcStdSeq32Config::AdcChMode mode)
{
    if (mode != m_syncAdcMode) {
        m_syncAdcMode = mode;
        changed();
    }
}

void z780Config::setSyncAdcThreshold(double threshold)
{
    if (!fuzzyEqual(threshold, m_syncAdcThreshold)) {
        m_syncAdcThreshold = threshold;
        changed();
    }
}

void z780Config::setSyncIoIntMode(z780Enums::SyncIoMode mode)
{
    if (mode != m_syncIoInt) {
        m_syncIoInt = mode;
        changed();
    }
}

void z780Config::setSyncIoTrigMode(z780Enums::SyncIoMode mode)
{
    if (mode != m_syncIoTrig) {
        m_syncIoTrig = mode;
        changed();
    }
}

void z780Config::setExtUSrcRange(int range)
{
    if (range != m_extUSrcRange) {
        m_extUSrcRange = range;
        changed();
    }
}

// Replaces the whole set of flags, so the caller has to include those that should stay on.
void z780Config::setPullResistors(int flags)
{
    if (flags != m_pullups) {
        m_pullups = flags;
        changed();
    }
}

void z780Config::setBfEnalbed(bool en)
{
    if (en != m_bfEnabled) {
        m_bfEnabled = en;
        changed();
    }
}

void z780Config::setBfFirmwareFilename(const QString &file)
{
    if (file != m_bfFile) {
        m_bfFile = file;
        changed();
    }
}

void z780Config::protUpdateInfo(const DeviceTypeInfo *info)
{
    const auto *type = dynamic_cast<const z780TypeInfo *>(info);
    if (!type)
        return;
    // Kept as a pointer, so the type object must live as long as this configuration uses it.
    m_type = type;
    // A frequency that the new type also offers survives the change of type.
    if (!type->intRefFreqs().contains(m_intRefFreq))
        m_intRefFreq = type->intRefFreqDefault();
    // Both values are kept for the setters and protLoad; the external limit must be assigned
    // before the clamp below uses it.
    m_intRefConfigurable = type->intRefFreqConfigurable();
    m_extRefFreqMax = type->extRefFreqMax();
    // As a stored value loads: none yet (0) or one above the type's limit is the limit, so a new
    // configuration is saved with the value it is read back with.
    if (m_extRefFreq <= 0 || m_extRefFreq > m_extRefFreqMax)
        m_extRefFreq = m_extRefFreqMax;
}

// Optional sections are written only when the type has the feature; protLoad reads a missing
// section as defaults.
void z780Config::protSave(QJsonObject &obj) const
{
    const z780TypeInfo &type = m_type ? *m_type : z780TypeInfo::baseTypeInfo();
    obj[key("SyncFreqMode")] = syncModeId(m_syncFreqMode);
    obj[StdConfigKeys::syncStartMode()] = syncModeId(m_syncStartMode);
    if (type.intRefFreqConfigurable())
        obj[key("IntRefFreq")] = refFreqId(m_intRefFreq);
    obj[key("ExtRefFreq")] = m_extRefFreq;
    obj[StdConfigKeys::pullups()] = m_pullups;
    if (type.syncAnaSupport()) {
        QJsonObject ch{{StdConfigKeys::number(), m_syncAdcCh},
                       {StdConfigKeys::rangeNum(), m_syncAdcRange},
                       {StdConfigKeys::mode(), DevAdcStdSeq32Config::modeId(m_syncAdcMode)}};
        obj[key("SyncAna")] = QJsonObject{{StdConfigKeys::channel(), ch}, {StdConfigKeys::threshold(), m_syncAdcThreshold}};
    }
    if (type.syncIoSupport())
        obj[key("SyncIo")] = QJsonObject{{key("IntMode"), syncIoModeId(m_syncIoInt)},
                                         {key("TrigMode"), syncIoModeId(m_syncIoTrig)}};
    if (type.extUSrcSupport())
        obj[key("ExtUSrc")] = QJsonObject{{StdConfigKeys::rangeNum(), m_extUSrcRange}};
    if (type.bfOption())
        obj[key("Blackfin")] = QJsonObject{{StdConfigKeys::enabled(), m_bfEnabled}, {key("FirmwareFile"), m_bfFile}};
}

// Assigns the fields directly, without changed(), and reads the analog sync, I/O and later
// sections whatever the type supports.
void z780Config::protLoad(const QJsonObject &obj)
{
    const z780TypeInfo &type = m_type ? *m_type : z780TypeInfo::baseTypeInfo();
    m_syncFreqMode = syncModeFromId(obj.value(key("SyncFreqMode")).toString());
    m_syncStartMode = syncModeFromId(obj.value(StdConfigKeys::syncStartMode()).toString());
    // An unknown id takes the type's default: a reference of 0 would leave no usable frequency.
    if (type.intRefFreqConfigurable()) {
        // The check that follows covers an id that is in the table but not offered by the type,
        // such as "48M" where the list lacks 48000000.
        m_intRefFreq = refFreqFromId(obj.value(key("IntRefFreq")).toString(), type.intRefFreqDefault());
        if (!type.intRefFreqs().contains(m_intRefFreq))
            m_intRefFreq = type.intRefFreqDefault();
    }
    // A missing value counts as the limit, and so does one outside the range: 2000000 against a
    // limit of 1500000 loads as 1500000.
    double ext = obj.value(key("ExtRefFreq")).toDouble(m_extRefFreqMax);
    if (ext <= 0 || ext > m_extRefFreqMax)
        ext = m_extRefFreqMax;
    m_extRefFreq = ext;
    m_pullups = obj.value(StdConfigKeys::pullups()).toInt(0);
    // toObject gives an empty object for a missing or wrongly typed value, so the nested reads
    // need no checks and end in their defaults.
    const QJsonObject ana = obj.value(key("SyncAna")).toObject();
    const QJsonObject anaCh = ana.value(StdConfigKeys::channel()).toObject();
    m_syncAdcCh = anaCh.value(StdConfigKeys::number()).toInt(0);
    m_syncAdcRange = anaCh.value(StdConfigKeys::rangeNum()).toInt(0);
    // Only the exact text "diff" selects AdcChModeDiff; other or missing text gives AdcChModeComm.
    m_syncAdcMode = anaCh.value(StdConfigKeys::mode()).toString() == QLatin1String("diff")
                        ? DevAdcStdSeq32Config::AdcChModeDiff
                        : DevAdcStdSeq32Config::AdcChModeComm;
    m_syncAdcThreshold = ana.value(StdConfigKeys::threshold()).toDouble(0);
    const QJsonObject io = obj.value(key("SyncIo")).toObject();
    m_syncIoInt = syncIoModeFromId(io.value(key("IntMode")).toString());
    m_syncIoTrig = syncIoModeFromId(io.value(key("TrigMode")).toString());
    m_extUSrcRange = obj.value(key("ExtUSrc")).toObject().value(StdConfigKeys::rangeNum()).toInt(0);
    // Without this section the option is off and the file name empty, so nothing remains from an
    // earlier configuration.
    const QJsonObject bf = obj.value(key("Blackfin")).toObject();
    m_bfEnabled = bf.value(StdConfigKeys::enabled()).toBool(false);
    m_bfFile = bf.value(key("FirmwareFile")).toString();
}

} // namespace Acq

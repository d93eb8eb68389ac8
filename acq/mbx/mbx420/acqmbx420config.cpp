/*
 * Keeps the settings of one module in separate items for output, digital input and start
 * synchronisation, and converts them to and from JSON. A setter returns early when nothing
 * changes, otherwise stores the value, sends its notices and ends with configChanged; loading
 * writes the fields directly. The items consult each other through the owning MBX420Config: the
 * input item reads the output's mode, echo and frequency, and the output item reads the start
 * mode. The update steps derive the resulting output frequency and the rate expected by the sync
 * marks receiver.
 */
#include "acq/mbx/mbx420/acqmbx420config.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx420/acqmbx420typeinfo.h"
#include "platform/hwsim/mbx/mbx420api.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace Acq {

namespace {

// Changing a text in these tables makes configurations saved with the old one load as entry 0.
const char *const stdFreqIds[] = {"192K", "96K", "48K"};
// Entry 0 is DataFmtNotSet, which is also what a missing or unknown text loads as.
const char *const dataFmtIds[] = {"", "20", "24"};
const char *const hardSrcOutIds[] = {"sin", "cos"};
const char *const startModeIds[] = {"int", "master", "slave"};
const char *const slaveSrcIds[] = {"di2_rise", "di2_fall"};

// Linear search that cannot fail: a text not in the table gives 0, so entry 0 of each table has to
// be the default.
template <int N> int idIndex(const char *const (&ids)[N], const QString &id)
{
    for (int i = 0; i < N; ++i) {
        if (id == QLatin1String(ids[i]))
            return i;
    }
    return 0;
}

// An index outside the table is written as entry 0. Some setters store codes unchecked, so a
// standard frequency code of 7 is saved as "192K", which agrees with the 192000 that stdFreqValue
// returns for it.
template <int N> QString idText(const char *const (&ids)[N], int index)
{
    return QString::fromLatin1(ids[index >= 0 && index < N ? index : 0]);
}

// Equal within 1e-12 relative, or both at most 1e-12.
bool fuzzyEqual(double a, double b)
{
    // The relative test below scales with the smaller magnitude, so without this line zero would
    // equal nothing but an exact zero.
    if (std::fabs(a) <= 1e-12 && std::fabs(b) <= 1e-12)
        return true;
    // For 192000 and 192000.0000001 the left side is about 1e5, below 192000, so they are equal;
    // with a difference of 0.000001 it is about 1e6 and they differ.
    return std::fabs(a - b) * 1e12 <= qMin(std::fabs(a), std::fabs(b));
}

QString jkey(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

// Output item ------------------------------------------------------------------------------------------------------

MBX420OutConfig::MBX420OutConfig()
    : DevOutSyncConfig(&MBX420TypeInfo::defaultTypeInfo())
{}

// The cast gives null when the item has no configuration or one of another type, so callers must
// test the result.
const MBX420Config *MBX420OutConfig::owner() const
{
    return qobject_cast<const MBX420Config *>(config());
}

int MBX420OutConfig::outDacChRangeNum(int ch) const
{
    return ch >= 0 && ch < maxDac ? m_ranges[ch] : 0;
}

bool MBX420OutConfig::outSyncExtStart() const
{
    const MBX420Config *cfg = owner();
    // The start mode matters only in synchronous mode. Master counts as an external start just as
    // slave does, since StartInt alone is excluded.
    return m_syncModeEn && cfg && cfg->mbx420SyncConfig()->startMode() != MBX420SyncConfig::StartInt;
}

void MBX420OutConfig::setHardSrc(int ch, int num, int out)
{
    // Only the channel is checked; num and out are stored as given, and idText maps an out code
    // outside the table to "sin" on saving.
    if (ch < 0 || ch >= maxDac || (m_hardSrcNum[ch] == num && m_hardSrcOut[ch] == out))
        return;
    m_hardSrcNum[ch] = num;
    m_hardSrcOut[ch] = out;
    emit configChanged();
}

double MBX420OutConfig::stdFreqValue(int code)
{
    return code == StdFreq96K ? 96000 : code == StdFreq48K ? 48000 : 192000;
}

double MBX420OutConfig::reqFreq() const
{
    return m_manualEn ? m_manualVal : stdFreqValue(m_stdVal);
}

void MBX420OutConfig::setDataFmt(int fmt)
{
    // A code outside the enum is ignored and the current format stays.
    if (fmt < DataFmtNotSet || fmt > DataFmt24 || fmt == m_dataFmt)
        return;
    m_dataFmt = fmt;
    emit configChanged();
}

void MBX420OutConfig::setEcho(bool en, int channel)
{
    // Both values are compared and stored together, so changing the pair causes a single
    // configChanged.
    if (m_echoEn == en && m_echoCh == channel)
        return;
    m_echoEn = en;
    m_echoCh = channel;
    emit configChanged();
}

void MBX420OutConfig::outDacSetChRangeNum(int ch, int range)
{
    if (ch < 0 || ch >= maxDac || m_ranges[ch] == range)
        return;
    // The range is stored before the notice, so a directly called receiver already reads the new
    // one.
    m_ranges[ch] = range;
    notifyDacChRangeChanged(ch);
    emit configChanged();
}

void MBX420OutConfig::outSetSyncModeEnabled(bool en)
{
    if (m_syncModeEn == en)
        return;
    m_syncModeEn = en;
    // The argument is -1 instead of a channel number because one flag serves all channels.
    notifyDacChSyncEnableStateChanged(-1);
    emit configChanged();
}

void MBX420OutConfig::outSetManualFreqVal(double freq)
{
    // A difference within the tolerance is dropped entirely: the old value stays and nobody is
    // notified.
    if (fuzzyEqual(m_manualVal, freq))
        return;
    m_manualVal = freq;
    // While the standard frequency is in use, a new manual value does not alter the requested
    // frequency, so only the configuration change is reported.
    if (m_manualEn)
        notifyDacChFreqChanged(-1);
    emit configChanged();
}

void MBX420OutConfig::outSetManualFreqEnabled(bool en)
{
    if (m_manualEn == en)
        return;
    m_manualEn = en;
    notifyDacChFreqChanged(-1);
    emit configChanged();
}

void MBX420OutConfig::outSetStdFreq(int code)
{
    if (m_stdVal == code)
        return;
    m_stdVal = code;
    // Mirrors outSetManualFreqVal: the standard code has no effect on the requested frequency
    // while the manual value is enabled.
    if (!m_manualEn)
        notifyDacChFreqChanged(-1);
    emit configChanged();
}

void MBX420OutConfig::protUpdate()
{
    DevOutSyncConfig::protUpdate();
    // The structure is only a work area for the call and is thrown away; the frequency is all that
    // is kept.
    MBX420_CONFIG scratch = {};
    double result = m_resFreq;
    // The result goes through a local variable, so a failed call (nonzero return) leaves the
    // previous resulting frequency in place.
    if (MBX420_FillOutFreq(&scratch, reqFreq(), &result) == 0)
        m_resFreq = result;
}

// The module's own fields are gathered in a nested object under the dev() key, beside what the
// base class writes. The resulting frequency is left out because protUpdate derives it from the
// saved request.
void MBX420OutConfig::protSave(QJsonObject &obj) const
{
    DevOutSyncConfig::protSave(obj);
    QJsonObject dev;
    dev[StdConfigKeys::outFreq()] = QJsonObject{{jkey("ManualEn"), m_manualEn},
                                                {jkey("ManualVal"), m_manualVal},
                                                {jkey("StdVal"), idText(stdFreqIds, m_stdVal)}};
    dev[StdConfigKeys::syncModeEn()] = m_syncModeEn;
    QJsonArray chs;
    for (int ch = 0; ch < maxDac; ++ch) {
        chs.append(QJsonObject{{StdConfigKeys::rangeNum(), m_ranges[ch]},
                               {jkey("HardSrcNum"), m_hardSrcNum[ch]},
                               {jkey("HardSrcOut"), idText(hardSrcOutIds, m_hardSrcOut[ch])}});
    }
    dev[StdConfigKeys::dacChannels()] = chs;
    dev[jkey("DacDataFmt")] = idText(dataFmtIds, m_dataFmt);
    dev[jkey("DacRawCodeMode")] = m_rawCodeMode;
    dev[jkey("AfcCorEn")] = m_afcCorEn;
    dev[jkey("PeriodicStatusEn")] = m_periodicStatusEn;
    dev[jkey("Echo")] = QJsonObject{{StdConfigKeys::enabled(), m_echoEn}, {StdConfigKeys::channel(), m_echoCh}};
    obj[StdConfigKeys::dev()] = dev;
}

// The fallback for each missing key equals the field's initial value in the class, so loading an
// empty object puts these fields back to their defaults. No channel or frequency notices are sent
// from here.
void MBX420OutConfig::protLoad(const QJsonObject &obj)
{
    DevOutSyncConfig::protLoad(obj);
    const QJsonObject dev = obj.value(StdConfigKeys::dev()).toObject();
    const QJsonObject freq = dev.value(StdConfigKeys::outFreq()).toObject();
    m_manualEn = freq.value(jkey("ManualEn")).toBool(false);
    m_manualVal = freq.value(jkey("ManualVal")).toDouble(192000);
    m_stdVal = idIndex(stdFreqIds, freq.value(jkey("StdVal")).toString());
    m_syncModeEn = dev.value(StdConfigKeys::syncModeEn()).toBool(false);
    const QJsonArray chs = dev.value(StdConfigKeys::dacChannels()).toArray();
    for (int ch = 0; ch < maxDac; ++ch) {
        // A short array is filled up with empty objects: with four saved entries, channels 4 to 7
        // get range 0, source 0 and "sin". Entries past the eighth are ignored.
        const QJsonObject c = ch < chs.size() ? chs.at(ch).toObject() : QJsonObject();
        m_ranges[ch] = c.value(StdConfigKeys::rangeNum()).toInt(0);
        m_hardSrcNum[ch] = c.value(jkey("HardSrcNum")).toInt(0);
        m_hardSrcOut[ch] = idIndex(hardSrcOutIds, c.value(jkey("HardSrcOut")).toString());
    }
    m_dataFmt = idIndex(dataFmtIds, dev.value(jkey("DacDataFmt")).toString());
    m_rawCodeMode = dev.value(jkey("DacRawCodeMode")).toBool(false);
    m_afcCorEn = dev.value(jkey("AfcCorEn")).toBool(true);
    m_periodicStatusEn = dev.value(jkey("PeriodicStatusEn")).toBool(true);
    const QJsonObject echo = dev.value(jkey("Echo")).toObject();
    m_echoEn = echo.value(StdConfigKeys::enabled()).toBool(false);
    m_echoCh = echo.value(StdConfigKeys::channel()).toInt(0);
}

// Input item -------------------------------------------------------------------------------------------------------

MBX420InConfig::MBX420InConfig()
    : DevInDigSyncBaseConfig(&MBX420TypeInfo::defaultTypeInfo())
{}

const MBX420Config *MBX420InConfig::owner() const
{
    return qobject_cast<const MBX420Config *>(config());
}

bool MBX420InConfig::inDigSyncAllowed() const
{
    const MBX420Config *cfg = owner();
    // A detached item has no output to conflict with.
    if (!cfg)
        return true;
    const MBX420OutConfig *out = cfg->mbx420OutConfig();
    // The RAM mode counts only together with synchronous mode; with that switched off, a cyclic
    // RAM mode does not block the inputs.
    const bool cyclic = out->syncModeEnabled() && out->outSyncRamMode() != DevOutSyncConfig::RamModeStream;
    return !cyclic && !out->outSyncEchoEnabled();
}

bool MBX420InConfig::inDigChAvailable(int) const
{
    // The channel number plays no part: the state of the output rules out both inputs or neither.
    return inDigSyncAllowed();
}

bool MBX420InConfig::inDigChSyncAvailable(int) const
{
    return inDigSyncAllowed();
}

bool MBX420InConfig::inDigSyncEnabled() const
{
    // The mask alone is not enough, since channels can stay enabled in it while the output's
    // cyclic mode or echo rules the inputs out.
    return inDigSyncAllowed() && inDigChMask() != 0;
}

bool MBX420InConfig::inDigExtSyncUsed() const
{
    const MBX420Config *cfg = owner();
    return cfg && cfg->mbx420OutConfig()->outSyncExtStart();
}

// Number of bits each enabled input gets in one 24-bit word: 12 when two share it, otherwise 24,
// also when none is enabled.
int MBX420InConfig::inDigWordBits() const
{
    return inDigEnabledChCnt() == 2 ? 12 : 24;
}

// Gives the bit that holds sample i of a channel, counting down from the top of the channel's
// part, for i from 0 to inDigWordBits() - 1. With two inputs, channel 1 has bits 23 to 12 and
// channel 0 bits 11 to 0, so i = 0 gives 23 and 11. A single input, whichever it is, uses 23 to 0.
int MBX420InConfig::inDigChBitNum(int ch, int i) const
{
    if (inDigEnabledChCnt() != 2 || ch != 0)
        return 23 - i;
    return 11 - i;
}

void MBX420InConfig::inDigAdjustFreq(double *freq) const
{
    MBX420_CONFIG scratch = {};
    scratch.inMode = MBX420_IN_DI;
    // Input 0 sets bit 0 and input 1 sets bit 1, so both together give 3.
    scratch.diMode = quint8((inDigChEnabled(0) ? 1 : 0) | (inDigChEnabled(1) ? 2 : 0));
    const MBX420Config *cfg = owner();
    // The output frequency has to be in the structure before the input frequency is worked out
    // from it, because both run on one module stream. A detached item assumes 192000.
    MBX420_FillOutFreq(&scratch, cfg ? cfg->mbx420OutConfig()->outSyncGenFreq() : 192000, nullptr);
    double result = *freq;
    // On failure the caller's frequency stays as it was.
    if (MBX420_FillDIAcqFreq(&scratch, *freq, &result) == 0)
        *freq = result;
}

// Synchronisation item ---------------------------------------------------------------------------------------------

MBX420SyncConfig::MBX420SyncConfig(const MBX420SyncConfig &other)
    : DeviceConfigIface(nullptr)
    , m_startMode(other.m_startMode)
    , m_slaveSrc(other.m_slaveSrc)
{}

QString MBX420SyncConfig::key() const
{
    // Also the JSON key under which MBX420Config stores this item, so changing it would cut off
    // saved settings.
    return QStringLiteral("MBX420Sync");
}

void MBX420SyncConfig::setStartMode(int mode)
{
    if (mode == m_startMode)
        return;
    m_startMode = mode;
    emit configChanged();
}

void MBX420SyncConfig::setSlaveSrc(int src)
{
    if (src == m_slaveSrc)
        return;
    m_slaveSrc = src;
    emit configChanged();
}

void MBX420SyncConfig::protSave(QJsonObject &obj) const
{
    obj[QStringLiteral("StartMode")] = idText(startModeIds, m_startMode);
    obj[QStringLiteral("SlaveSrc")] = idText(slaveSrcIds, m_slaveSrc);
}

void MBX420SyncConfig::protLoad(const QJsonObject &obj)
{
    m_startMode = idIndex(startModeIds, obj.value(QStringLiteral("StartMode")).toString());
    m_slaveSrc = idIndex(slaveSrcIds, obj.value(QStringLiteral("SlaveSrc")).toString());
}

// Configuration ----------------------------------------------------------------------------------------------------

MBX420Config::MBX420Config(QObject *parent)
    : DeviceConfig(parent)
    , m_out(new MBX420OutConfig())
    , m_in(new MBX420InConfig())
    , m_sync(new MBX420SyncConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    m_out->setParent(this);
    m_in->setParent(this);
    m_sync->setParent(this);
    init();
    initSync();
}

MBX420Config::MBX420Config(const MBX420Config &other)
    : DeviceConfig(nullptr)
    , m_out(new MBX420OutConfig(*other.m_out))
    , m_in(new MBX420InConfig(*other.m_in))
    , m_sync(new MBX420SyncConfig(*other.m_sync))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    // The items were copied, not shared, so changing the clone leaves the source untouched; each
    // copy needs its new owner set here.
    m_out->setParent(this);
    m_in->setParent(this);
    m_sync->setParent(this);
    m_syncRecv->setParent(this);
    init();
    initSync();
}

// Links the synchronisation item by hand: it gets its owner and its changes are passed on. Both
// constructors call this because Qt connections are not copied with an object.
void MBX420Config::initSync()
{
    m_sync->setConfig(this);
    connect(m_sync, &DeviceConfigItem::configChanged, this, [this] {
        // Changes reported during a load are held back, so listeners do not react to a half-loaded
        // configuration.
        if (!isLoading())
            emit configChanged();
    });
}

void MBX420Config::protSave(QJsonObject &obj) const
{
    QJsonObject sync;
    m_sync->save(sync);
    obj[m_sync->key()] = sync;
}

void MBX420Config::protLoad(const QJsonObject &obj)
{
    // A missing key yields an empty object, for which the item's protLoad chooses internal start
    // and the rising edge.
    m_sync->load(obj.value(m_sync->key()).toObject());
}

DevOutConfig *MBX420Config::outConfig() const
{
    return m_out;
}

DevOutSyncConfig *MBX420Config::outSyncConfig() const
{
    return m_out;
}

DevInDigConfig *MBX420Config::inDigConfig() const
{
    return m_in;
}

DevSyncMarksRecvConfig *MBX420Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX420Config::typeName() const
{
    return MBX420TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX420Config::clone() const
{
    // The copy constructor sets no parent, so the caller owns the result.
    return new MBX420Config(*this);
}

// Tells the sync marks receiver how many words per second to expect. One input at 9216000 gives
// 9216000 / 24 = 384000, and two inputs at 4608000 give 4608000 / 12 = 384000. With echo the rate
// is the output frequency, and with neither it is 0. The two cases cannot overlap, because
// inDigSyncEnabled is false while the echo is on.
void MBX420Config::protUpdate()
{
    double freq = 0;
    if (m_in->inDigSyncEnabled())
        freq = m_in->inDigFreq() / m_in->inDigWordBits();
    else if (m_out->outSyncEchoEnabled())
        freq = m_out->outSyncGenFreq();
    m_syncRecv->setRecvFreq(freq);
}

} // namespace Acq

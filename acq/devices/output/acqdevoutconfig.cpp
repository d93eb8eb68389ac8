/*
 * Stores the output settings of a device and converts them to and from JSON. The device's output
 * information decides how many channel entries exist and which optional keys are written or read,
 * so a change of that information resizes the entries first and loading then fills them. Loading
 * goes through the same setters as other callers, which check the channel number, store the value
 * and emit the signals. DevOutConfig holds the shared queries and notifications, DevOutSyncConfig
 * the per-channel entries and streaming settings.
 */
#include "acq/devices/output/acqdevoutconfig.h"

#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/output/acqdevoutinfo.h"
#include "acq/core/acqstdconfigkeys.h"
#include "acq/core/acqunits.h"

#include <QJsonArray>

#include <type_traits>

namespace Acq {

namespace {

// String ids of the stored enumerations, in value order; an unknown id reads as the first value.
const QStringList &presetNames()
{
    static const QStringList names = {QStringLiteral("first"), QStringLiteral("specval"), QStringLiteral("notchange")};
    return names;
}

const QStringList &genModeNames()
{
    static const QStringList names = {QStringLiteral("ram"), QStringLiteral("hard")};
    return names;
}

const QStringList &ramModeNames()
{
    static const QStringList names = {QStringLiteral("cycle"), QStringLiteral("stream")};
    return names;
}

// An index outside the list falls back to the first name, so 7 with genModeNames() gives "ram".
QString enumName(const QStringList &names, int value)
{
    return (value >= 0 && value < names.size()) ? names.at(value) : names.first();
}

int enumValue(const QStringList &names, const QJsonValue &v)
{
    // indexOf() gives -1 for an unknown id, and also for a missing or non-string value, which
    // toString() turns into an empty string; qMax() lifts that to 0.
    return qMax(names.indexOf(v.toString()), 0);
}

// The "DacChannels" / "DoutChannels" array: one element per channel entry.
template <class Entry, class SyncOn>
QJsonArray saveEntries(const QVector<Entry> &entries, bool genModeConfigurable, SyncOn syncOn)
{
    QJsonArray arr;
    for (int ch = 0; ch < entries.size(); ++ch) {
        const Entry &e = entries.at(ch);
        QJsonObject el;
        // The stored flag combines both switches: a channel that is enabled while its sync mode is
        // off is written as false, and loading that object leaves it disabled.
        el[StdConfigKeys::enabled()] = syncOn(ch) && e.enabled;
        if (genModeConfigurable)
            el[StdConfigKeys::genMode()] = enumName(genModeNames(), e.genMode);
        QJsonObject preset;
        preset[StdConfigKeys::type()] = enumName(presetNames(), e.presetType);
        preset[StdConfigKeys::value()] = e.presetValue;
        el[StdConfigKeys::preset()] = preset;
        arr.append(el);
    }
    return arr;
}

// Reads the elements up to the entry count through the setters; a missing array changes nothing.
template <class Value, class SetEnabled, class SetGenMode, class SetPreset>
void loadEntries(const QJsonValue &v, int count, bool genModeConfigurable, SetEnabled setEnabled,
                 SetGenMode setGenMode, SetPreset setPreset)
{
    if (!v.isArray())
        return;
    const QJsonArray arr = v.toArray();
    // With 2 stored elements and 4 channels, only channels 0 and 1 are set and the others keep
    // their values; with 6 elements the last two are ignored.
    const int cnt = qMin(arr.size(), count);
    for (int ch = 0; ch < cnt; ++ch) {
        // An element that is not an object becomes an empty one, so its channel is disabled and
        // gets the "first" preset with value 0.
        const QJsonObject el = arr.at(ch).toObject();
        setEnabled(ch, el.value(StdConfigKeys::enabled()).toBool(false));
        if (genModeConfigurable)
            setGenMode(ch, enumValue(genModeNames(), el.value(StdConfigKeys::genMode())));
        const QJsonObject preset = el.value(StdConfigKeys::preset()).toObject();
        const QJsonValue value = preset.value(StdConfigKeys::value());
        // The preset type follows the entry type. For DOUT channels toInt() accepts whole numbers
        // only, so a stored 1.5 reads as 0, while a DAC channel keeps the fraction.
        Value stored;
        if constexpr (std::is_same<Value, int>::value)
            stored = value.toInt(0);
        else
            stored = value.toDouble(0);
        setPreset(ch, enumValue(presetNames(), preset.value(StdConfigKeys::type())), stored);
    }
}

} // namespace

DevOutConfig::DevOutConfig(const DevOutInfo *info)
    : m_info(info)
{}

// A QObject cannot be copied, so the base is constructed anew and signal connections stay with the
// source. Both objects point to the same output information.
DevOutConfig::DevOutConfig(const DevOutConfig &other)
    : DeviceConfigIface(nullptr)
    , m_info(other.m_info)
{}

QString DevOutConfig::outKey()
{
    return QStringLiteral("Out");
}

QString DevOutConfig::key() const
{
    return outKey();
}

double DevOutConfig::outDacChRangeMaxVal(int ch) const
{
    // The channel's current range number selects the limit; without output information both limits
    // are 0.
    return m_info ? m_info->outDacRangeMaxVal(ch, outDacChRangeNum(ch)) : 0;
}

double DevOutConfig::outDacChRangeMinVal(int ch) const
{
    return m_info ? m_info->outDacRangeMinVal(ch, outDacChRangeNum(ch)) : 0;
}

const Unit &DevOutConfig::outDacChUnit(int) const
{
    return m_info ? m_info->outDacUnit() : Units::Voltage::V();
}

bool DevOutConfig::outDacChAvailable(int ch) const
{
    return m_info && m_info->outDacChAvailable(ch);
}

bool DevOutConfig::outDigChAvailable(int ch) const
{
    return m_info && m_info->outDigChAvailable(ch);
}

void DevOutConfig::protUpdateInfo(const DeviceTypeInfo *info)
{
    DeviceConfigIface::protUpdateInfo(info);
    // The pointer must be replaced before outInfoChanged() runs, because overrides size their data
    // from outInfo(). Null information is allowed and leaves the queries on their fallback values.
    m_info = info ? info->outInfo() : nullptr;
    outInfoChanged();
}

// Callers must store the new range first, since the limits sent with the signal are read here.
void DevOutConfig::notifyDacChRangeChanged(int ch)
{
    emit outDacChRangeChanged(ch, outDacChRangeMinVal(ch), outDacChRangeMaxVal(ch));
    emit outDacChConfigChanged(ch);
}

// The state is read back through the virtual query, so the model's switch must already hold its
// new value.
void DevOutConfig::notifyDacChSyncEnableStateChanged(int ch)
{
    emit outDacChSyncEnableStateChanged(ch, outDacChSyncModeEnabled(ch));
    emit outDacChConfigChanged(ch);
}

void DevOutConfig::notifyDigChSyncEnableStateChanged(int ch)
{
    emit outDigChSyncEnableStateChanged(ch, outDigChSyncModeEnabled(ch));
    emit outDigChConfigChanged(ch);
}

DevOutSyncConfig::DevOutSyncConfig(const DevOutInfo *info)
    : DevOutConfig(info)
{
    // During construction this call reaches this class's version even if a derived class overrides
    // it; such an override has to do its own first setup.
    outInfoChanged();
}

// Entries are copied at their present size, so no outInfoChanged() call is needed here.
DevOutSyncConfig::DevOutSyncConfig(const DevOutSyncConfig &other)
    : DevOutConfig(other)
    , m_ramMode(other.m_ramMode)
    , m_ramModeConfigurable(other.m_ramModeConfigurable)
    , m_dacChs(other.m_dacChs)
    , m_digChs(other.m_digChs)
    , m_preloadSigTime(other.m_preloadSigTime)
    , m_sendSigBlockTime(other.m_sendSigBlockTime)
    , m_streamLastPtReq(other.m_streamLastPtReq)
    , m_streamLoadStopAtSigEnd(other.m_streamLoadStopAtSigEnd)
{}

void DevOutSyncConfig::resizeEntries()
{
    // Entries of remaining channels keep their settings, new ones start with the ChEntry defaults,
    // and entries above the new count are lost. Missing information or a negative count gives an
    // empty list.
    m_dacChs.resize(outInfo() ? qMax(outInfo()->outDacChannelsCnt(), 0) : 0);
    m_digChs.resize(outInfo() ? qMax(outInfo()->outDigChannelsCnt(), 0) : 0);
}

void DevOutSyncConfig::outInfoChanged()
{
    resizeEntries();
    m_ramModeConfigurable = outInfo() && outInfo()->outSyncRamModeConfigurable();
}

bool DevOutSyncConfig::outSyncDacChEnabled(int ch) const
{
    // A channel number outside the list, including -1, reads as disabled.
    return ch >= 0 && ch < m_dacChs.size() && m_dacChs.at(ch).enabled;
}

bool DevOutSyncConfig::outSyncDigChEnabled(int ch) const
{
    return ch >= 0 && ch < m_digChs.size() && m_digChs.at(ch).enabled;
}

int DevOutSyncConfig::outSyncDacChPresetType(int ch) const
{
    // The getters answer an unknown channel with the same defaults a new entry has.
    return (ch >= 0 && ch < m_dacChs.size()) ? m_dacChs.at(ch).presetType : PresetFirst;
}

double DevOutSyncConfig::outSyncDacChPresetValue(int ch) const
{
    return (ch >= 0 && ch < m_dacChs.size()) ? m_dacChs.at(ch).presetValue : 0;
}

int DevOutSyncConfig::outSyncDigChPresetType(int ch) const
{
    return (ch >= 0 && ch < m_digChs.size()) ? m_digChs.at(ch).presetType : PresetFirst;
}

int DevOutSyncConfig::outSyncDigChPresetValue(int ch) const
{
    return (ch >= 0 && ch < m_digChs.size()) ? m_digChs.at(ch).presetValue : 0;
}

void DevOutSyncConfig::outSyncDacChSetEnabled(int ch, bool en)
{
    // Setting the present state again returns before any signal, which also keeps a handler that
    // writes the same value back from looping.
    if (ch < 0 || ch >= m_dacChs.size() || m_dacChs.at(ch).enabled == en)
        return;
    m_dacChs[ch].enabled = en;
    // The channel signals go out before the general configChanged(), with the entry already
    // updated.
    notifyDacChSyncEnableStateChanged(ch);
    emit configChanged();
}

void DevOutSyncConfig::outSyncDigChSetEnabled(int ch, bool en)
{
    if (ch < 0 || ch >= m_digChs.size() || m_digChs.at(ch).enabled == en)
        return;
    m_digChs[ch].enabled = en;
    notifyDigChSyncEnableStateChanged(ch);
    emit configChanged();
}

void DevOutSyncConfig::outSyncDacChSetPreset(int ch, int type, double value)
{
    if (ch < 0 || ch >= m_dacChs.size())
        return;
    m_dacChs[ch].presetType = type;
    m_dacChs[ch].presetValue = value;
    // Emitted on every accepted call, even when type and value are the same as before.
    emit configChanged();
}

void DevOutSyncConfig::outSyncDigChSetPreset(int ch, int type, int value)
{
    if (ch < 0 || ch >= m_digChs.size())
        return;
    m_digChs[ch].presetType = type;
    m_digChs[ch].presetValue = value;
    emit configChanged();
}

int DevOutSyncConfig::outDacChGenMode(int ch) const
{
    return (ch >= 0 && ch < m_dacChs.size()) ? m_dacChs.at(ch).genMode : GenModeRam;
}

int DevOutSyncConfig::outDigChGenMode(int ch) const
{
    return (ch >= 0 && ch < m_digChs.size()) ? m_digChs.at(ch).genMode : GenModeRam;
}

void DevOutSyncConfig::outDacChSetGenMode(int ch, int mode)
{
    // Compares with the stored entry rather than outDacChGenMode(), which a model may override.
    if (ch < 0 || ch >= m_dacChs.size() || m_dacChs.at(ch).genMode == mode)
        return;
    m_dacChs[ch].genMode = mode;
    emit outDacChConfigChanged(ch);
    emit configChanged();
}

void DevOutSyncConfig::outDigChSetGenMode(int ch, int mode)
{
    if (ch < 0 || ch >= m_digChs.size() || m_digChs.at(ch).genMode == mode)
        return;
    m_digChs[ch].genMode = mode;
    emit outDigChConfigChanged(ch);
    emit configChanged();
}

void DevOutSyncConfig::outSyncSetRamMode(int mode)
{
    if (m_ramMode == mode)
        return;
    m_ramMode = mode;
    emit configChanged();
}

void DevOutSyncConfig::notifyDacChFreqChanged(int ch)
{
    emit outDacChConfiguredFreqChanged(ch);
    emit outDacChConfigChanged(ch);
}

void DevOutSyncConfig::notifyDigChFreqChanged(int ch)
{
    emit outDigChConfiguredFreqChanged(ch);
    emit outDigChConfigChanged(ch);
}

// Sync mode and generation mode are asked through virtual getters, so a model's override affects
// the count. With channels 0 to 2 enabled and in sync mode, and channel 1 set to GenModeHard, the
// result is 2.
int DevOutSyncConfig::outDacSyncChCnt() const
{
    int cnt = 0;
    for (int ch = 0; ch < m_dacChs.size(); ++ch) {
        if (outDacChSyncModeEnabled(ch) && m_dacChs.at(ch).enabled && outDacChGenMode(ch) == GenModeRam)
            ++cnt;
    }
    return cnt;
}

int DevOutSyncConfig::outDigSyncChCnt() const
{
    int cnt = 0;
    for (int ch = 0; ch < m_digChs.size(); ++ch) {
        if (outDigChSyncModeEnabled(ch) && m_digChs.at(ch).enabled && outDigChGenMode(ch) == GenModeRam)
            ++cnt;
    }
    return cnt;
}

void DevOutSyncConfig::protSave(QJsonObject &obj) const
{
    DevOutConfig::protSave(obj);
    QJsonObject sync;
    // A device without DAC channels gets no array at all, and loadEntries() treats a missing array
    // as no change.
    if (!m_dacChs.isEmpty()) {
        sync[StdConfigKeys::dacChannels()] =
            saveEntries(m_dacChs, outInfo() && outInfo()->outDacChGenModeConfigurable(),
                        [this](int ch) { return outDacChSyncModeEnabled(ch); });
    }
    if (!m_digChs.isEmpty()) {
        sync[StdConfigKeys::doutChannels()] =
            saveEntries(m_digChs, outInfo() && outInfo()->outDigChGenModeConfigurable(),
                        [this](int ch) { return outDigChSyncModeEnabled(ch); });
    }
    sync[StdConfigKeys::preloadSigTime()] = m_preloadSigTime;
    sync[StdConfigKeys::sendSigBlockTime()] = m_sendSigBlockTime;
    sync[StdConfigKeys::streamLastPtReq()] = m_streamLastPtReq;
    sync[StdConfigKeys::streamLoadStopAtSigEnd()] = m_streamLoadStopAtSigEnd;
    // Written only where the device lets the mode be chosen; protLoad() applies the same
    // condition.
    if (m_ramModeConfigurable)
        sync[StdConfigKeys::outSyncRamMode()] = enumName(ramModeNames(), m_ramMode);
    obj[StdConfigKeys::sync()] = sync;
}

void DevOutSyncConfig::protLoad(const QJsonObject &obj)
{
    DevOutConfig::protLoad(obj);
    // A missing "Sync" object reads as empty: channel entries then stay as they are, while the
    // times and stream flags below return to their defaults.
    const QJsonObject sync = obj.value(StdConfigKeys::sync()).toObject();
    // The lambdas call the virtual setters, so a model's override can adjust or refuse a loaded
    // value, and each real change is signalled. The channel count must already match the device,
    // because elements beyond it are dropped.
    loadEntries<double>(
        sync.value(StdConfigKeys::dacChannels()), m_dacChs.size(),
        outInfo() && outInfo()->outDacChGenModeConfigurable(),
        [this](int ch, bool en) { outSyncDacChSetEnabled(ch, en); },
        [this](int ch, int mode) { outDacChSetGenMode(ch, mode); },
        [this](int ch, int type, double value) { outSyncDacChSetPreset(ch, type, value); });
    loadEntries<int>(
        sync.value(StdConfigKeys::doutChannels()), m_digChs.size(),
        outInfo() && outInfo()->outDigChGenModeConfigurable(),
        [this](int ch, bool en) { outSyncDigChSetEnabled(ch, en); },
        [this](int ch, int mode) { outDigChSetGenMode(ch, mode); },
        [this](int ch, int type, int value) { outSyncDigChSetPreset(ch, type, value); });
    // These fallbacks repeat the member initialisers in the header and must be changed together
    // with them. The four values are assigned without a signal.
    m_preloadSigTime = sync.value(StdConfigKeys::preloadSigTime()).toInt(2000);
    m_sendSigBlockTime = sync.value(StdConfigKeys::sendSigBlockTime()).toInt(200);
    m_streamLastPtReq = sync.value(StdConfigKeys::streamLastPtReq()).toBool(false);
    m_streamLoadStopAtSigEnd = sync.value(StdConfigKeys::streamLoadStopAtSigEnd()).toBool(false);
    // A missing or unknown id selects RamModeCycle, replacing the current mode.
    if (m_ramModeConfigurable)
        outSyncSetRamMode(enumValue(ramModeNames(), sync.value(StdConfigKeys::outSyncRamMode())));
}

} // namespace Acq

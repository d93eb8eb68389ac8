/*
 * Keeps the settings requested for an MBX380 and derives from them the values the hardware will
 * run with. Setters store a request and emit signals; protUpdate then computes the effective
 * frequencies and sizes that adcFreq() and adcFrameSize() return, so these lag behind a setter
 * until an update has run. Saving and loading deal with requests only, which leaves the effective
 * values to the next update as well. MBX380Config joins this ADC item with the sync mark item and
 * passes the ADC frequency on to the latter.
 */
#include "acq/mbx/mbx380/acqmbx380config.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqstdconfigkeys.h"
#include "acq/mbx/acqmbxidtable.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx380/acqmbx380typeinfo.h"
#include "platform/hwsim/mbx/mbx380api.h"

#include <QJsonArray>

namespace Acq {

namespace {

// The position in each id table is the enum value, so the order must follow the enums in the
// header. The texts are written to saved configurations; changing one stops older files from
// matching it.
const char *const chModeIds[] = {"AcDc", "AcOnly", "Zero"};
const char *const syncModeIds[] = {"Internal", "Ch1Rise",  "Ch1Fall",  "Ch2Rise", "Ch2Fall",
                                   "SyncRise", "SyncFall", "Periodic", "Cont"};
const char *const groupModeIds[] = {"Indiv", "Master", "Slave"};
const char *const transfRateIds[] = {"500K", "200K", "100K", "50K", "25K", "10K"};
// Runs parallel to transfRateIds and IfaceTransfRate: a rate added to one must be added to all
// three at the same position.
const int transfRates[] = {500000, 200000, 100000, 50000, 25000, 10000};

const QLatin1String groupModeKey("GroupMode");
const QLatin1String histSizeKey("HistSize");
const QLatin1String transfRateKey("TransfRate");
const QLatin1String keepAliveKey("KeepAliveEn");
const QLatin1String wrAutoSuspKey("WrAutoSuspEn");

} // namespace

// Request and effective frequency start out equal, at the type's default of 10 MHz, so the getters
// give a usable value before the first update.
MBX380AdcConfig::MBX380AdcConfig()
    : DevAdcConfig(&MBX380TypeInfo::defaultTypeInfo())
    , m_reqAdcFreq(adcFreqDefault())
    , m_effAdcFreq(adcFreqDefault())
{}

// Copies the effective values along with the requests, so a copy answers like its source without
// an update.
MBX380AdcConfig::MBX380AdcConfig(const MBX380AdcConfig &other) = default;

// The channel getters accept any index: outside 0 and 1 they return a neutral value (false, 0 or
// AcDc) instead of reading past m_chs.
bool MBX380AdcConfig::adcChEnabled(int ch) const
{
    return validCh(ch) && m_chs[ch].enabled;
}

int MBX380AdcConfig::adcChRangeNum(int ch) const
{
    return validCh(ch) ? m_chs[ch].rangeNum : 0;
}

MBX380AdcConfig::ChMode MBX380AdcConfig::adcChMode(int ch) const
{
    return validCh(ch) ? m_chs[ch].mode : AcDc;
}

double MBX380AdcConfig::adcChSyncThresholdHigh(int ch) const
{
    return validCh(ch) ? m_chs[ch].thresholdHigh : 0;
}

double MBX380AdcConfig::adcChSyncThresholdLow(int ch) const
{
    return validCh(ch) ? m_chs[ch].thresholdLow : 0;
}

bool MBX380AdcConfig::adcFrameMode() const
{
    // A slave works in frames even when its own sync mode is Cont, so Cont alone does not mean
    // continuous acquisition.
    return m_syncMode != Cont || m_groupMode == Slave;
}

double MBX380AdcConfig::adcFrameFreq() const
{
    // Only Periodic has a rate known in advance; 0 says that frames come at no fixed rate.
    return m_syncMode == Periodic ? m_effFrameFreq : 0;
}

bool MBX380AdcConfig::adcFrameReqUsed() const
{
    // A software request starts a frame only with Internal sync. A slave is excluded although
    // MBX380::protConfigure sends Internal for it too.
    return m_syncMode == Internal && m_groupMode != Slave;
}

bool MBX380AdcConfig::adcChDcValid(int ch) const
{
    return adcChMode(ch) != AcOnly;
}

// In frame mode the average cannot exceed the interface rate shared by the enabled channels. At 10
// MHz with Rate500K and two channels it is min(10000000, 500000 / 2) = 250000. With no channel
// enabled the divisor is 1, which avoids a division by zero.
double MBX380AdcConfig::adcChAvgFreq(int) const
{
    const double f = adcChFreq();
    if (!adcFrameMode())
        return f;
    return qMin(f, double(transfRateValue(m_transfRate)) / qMax(1, enabledCount()));
}

int MBX380AdcConfig::transfRateValue(IfaceTransfRate rate)
{
    // The range check comes before the table access, because an enum variable can hold a number
    // outside its enumerators; such a value counts as 500000.
    return rate >= Rate500K && rate <= Rate10K ? transfRates[rate] : transfRates[0];
}

QString MBX380AdcConfig::chModeId(ChMode mode)
{
    return MBXIdTable::idOf(chModeIds, mode);
}

QString MBX380AdcConfig::syncModeId(SyncMode mode)
{
    return MBXIdTable::idOf(syncModeIds, mode);
}

QString MBX380AdcConfig::groupModeId(GroupMode mode)
{
    return MBXIdTable::idOf(groupModeIds, mode);
}

QString MBX380AdcConfig::transfRateId(IfaceTransfRate rate)
{
    return MBXIdTable::idOf(transfRateIds, rate);
}

int MBX380AdcConfig::enabledCount() const
{
    int n = 0;
    for (const Channel &c : m_chs)
        n += c.enabled ? 1 : 0;
    return n;
}

void MBX380AdcConfig::adcSetChEnabled(int ch, bool en)
{
    // The setters return early when nothing changes, so a repeated value emits no signals. A bad
    // channel index is ignored silently.
    if (!validCh(ch) || m_chs[ch].enabled == en)
        return;
    m_chs[ch].enabled = en;
    notifyChEnableStateChanged(ch);
    emit configChanged();
}

void MBX380AdcConfig::adcSetChRangeNum(int ch, int range_num)
{
    // Only the channel index is checked here; the caller must pass a range number from 0 to 4, the
    // five ranges that MBX380TypeInfo lists.
    if (!validCh(ch) || m_chs[ch].rangeNum == range_num)
        return;
    m_chs[ch].rangeNum = range_num;
    notifyChRangeChanged(ch);
    emit configChanged();
}

void MBX380AdcConfig::adcSetChMode(int ch, ChMode mode)
{
    if (!validCh(ch) || m_chs[ch].mode == mode)
        return;
    m_chs[ch].mode = mode;
    notifyChModeChanged(ch);
    emit configChanged();
}

void MBX380AdcConfig::adcSetChSyncThresholdHigh(int ch, double value)
{
    // Compared with a tolerance, so rounding noise in a floating-point value does not count as a
    // change.
    if (!validCh(ch) || fuzzyEqual(m_chs[ch].thresholdHigh, value))
        return;
    m_chs[ch].thresholdHigh = value;
    // A threshold change is announced through the channel mode notification, so listeners for that
    // one must expect thresholds too.
    notifyChModeChanged(ch);
    emit configChanged();
}

void MBX380AdcConfig::adcSetChSyncThresholdLow(int ch, double value)
{
    if (!validCh(ch) || fuzzyEqual(m_chs[ch].thresholdLow, value))
        return;
    m_chs[ch].thresholdLow = value;
    notifyChModeChanged(ch);
    emit configChanged();
}

void MBX380AdcConfig::adcSetFreq(double freq)
{
    if (fuzzyEqual(m_reqAdcFreq, freq))
        return;
    m_reqAdcFreq = freq;
    emit adcConfiguredFreqChanged();
    // One frequency serves both channels, hence -1 in place of a channel index. Listeners that
    // read adcFreq() at this point still get the old effective value, since protUpdate has not run
    // yet.
    notifyChFreqChanged(-1);
    emit configChanged();
}

void MBX380AdcConfig::adcSetFrameFreq(double freq)
{
    if (fuzzyEqual(m_reqFrameFreq, freq))
        return;
    m_reqFrameFreq = freq;
    emit adcConfiguredFreqChanged();
    notifyChFreqChanged(-1);
    emit configChanged();
}

void MBX380AdcConfig::adcSetSyncMode(SyncMode mode)
{
    if (m_syncMode == mode)
        return;
    m_syncMode = mode;
    emit adcChConfigChanged(-1);
    emit configChanged();
}

void MBX380AdcConfig::adcSetGroupMode(GroupMode mode)
{
    if (m_groupMode == mode)
        return;
    m_groupMode = mode;
    emit adcChConfigChanged(-1);
    emit configChanged();
}

void MBX380AdcConfig::adcSetFrameSize(int size)
{
    // Clamping comes before the comparison, so a request that ends at the current value emits
    // nothing: with size 1 stored, setting 0 changes nothing.
    size = qBound(1, size, maxFramePoints);
    if (m_frameSize == size)
        return;
    m_frameSize = size;
    emit configChanged();
}

void MBX380AdcConfig::adcSetHistorySize(int size)
{
    // Unlike the frame size, 0 is allowed. The history may exceed the frame here; protUpdate cuts
    // it and leaves the request as it was.
    size = qBound(0, size, maxFramePoints);
    if (m_histSize == size)
        return;
    m_histSize = size;
    emit configChanged();
}

void MBX380AdcConfig::setAdcIfaceTransfRate(IfaceTransfRate rate)
{
    if (m_transfRate == rate)
        return;
    m_transfRate = rate;
    emit configChanged();
}

void MBX380AdcConfig::setAdcKeepAliveEnabled(bool en)
{
    if (m_keepAlive == en)
        return;
    m_keepAlive = en;
    emit configChanged();
}

void MBX380AdcConfig::setAdcWriteAutoSuspendEnabled(bool en)
{
    if (m_wrAutoSusp == en)
        return;
    m_wrAutoSusp = en;
    emit configChanged();
}

void MBX380AdcConfig::protUpdate()
{
    const int n = qMax(1, enabledCount());
    // The point limit covers both channels together. With two enabled each may have 16776704 / 2 =
    // 8388352 points, so a request for 10000000 is cut to 8388352.
    const int frameSize = qMin(m_frameSize, maxFramePoints / n);
    // Uses the already reduced frame size, so the history does not become longer than the frame
    // really used.
    const int histSize = qMin(m_histSize, frameSize);
    // Frames may be sampled at the full 10 MHz, while continuous data shares 500000 words per
    // second: 250000 per channel with two channels enabled.
    const double limit = adcFrameMode() ? 10000000.0 : 500000.0 / n;
    double adcFreq = qMin(m_reqAdcFreq, limit);
    // With a null configuration the library only reports the frequency it can set.
    // MBX380::protConfigure uses the same function on the result, so the value shown here and the
    // one sent agree.
    MBX380_FillAdcFreq(nullptr, adcFreq, 0, &adcFreq);
    double frameFreq = m_reqFrameFreq;
    MBX380_FillFrameFreq(nullptr, m_reqFrameFreq, &frameFreq);

    // Signals go out only when a result differs. If a listener of configChanged starts another
    // update, that pass finds equal values and the chain ends.
    if (!fuzzyEqual(adcFreq, m_effAdcFreq) || !fuzzyEqual(frameFreq, m_effFrameFreq) || frameSize != m_effFrameSize ||
        histSize != m_effHistSize) {
        m_effAdcFreq = adcFreq;
        m_effFrameFreq = frameFreq;
        m_effFrameSize = frameSize;
        m_effHistSize = histSize;
        emit adcConfiguredFreqChanged();
        emit configChanged();
    }
    // Called after the effective values are stored, so the base works with the new ones.
    DevAdcConfig::protUpdate();
}

void MBX380AdcConfig::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::syncMode()] = syncModeId(m_syncMode);
    obj[groupModeKey] = groupModeId(m_groupMode);
    obj[StdConfigKeys::adcFreq()] = m_reqAdcFreq;
    obj[StdConfigKeys::frameFreq()] = m_reqFrameFreq;
    obj[StdConfigKeys::frameSize()] = m_frameSize;
    obj[histSizeKey] = m_histSize;
    obj[transfRateKey] = transfRateId(m_transfRate);
    obj[keepAliveKey] = m_keepAlive;
    obj[wrAutoSuspKey] = m_wrAutoSusp;
    // Channels are told apart by their position in the array alone, so both are written, enabled
    // or not.
    QJsonArray chArray;
    for (const Channel &c : m_chs) {
        QJsonObject chObj;
        chObj[StdConfigKeys::enabled()] = c.enabled;
        chObj[StdConfigKeys::rangeNum()] = c.rangeNum;
        chObj[StdConfigKeys::mode()] = chModeId(c.mode);
        QJsonObject threshold;
        threshold[StdConfigKeys::high()] = c.thresholdHigh;
        threshold[StdConfigKeys::low()] = c.thresholdLow;
        chObj[StdConfigKeys::threshold()] = threshold;
        chArray.append(chObj);
    }
    obj[StdConfigKeys::channels()] = chArray;
}

// Writes the fields directly and emits nothing. Missing numbers and flags take the same defaults
// as a new object, for example 1000000 points and keep-alive on.
void MBX380AdcConfig::protLoad(const QJsonObject &obj)
{
    m_syncMode = SyncMode(MBXIdTable::valueOf(syncModeIds, obj.value(StdConfigKeys::syncMode()).toString()));
    m_groupMode = GroupMode(MBXIdTable::valueOf(groupModeIds, obj.value(groupModeKey).toString()));
    m_reqAdcFreq = obj.value(StdConfigKeys::adcFreq()).toDouble(adcFreqDefault());
    m_reqFrameFreq = obj.value(StdConfigKeys::frameFreq()).toDouble(1.0);
    m_frameSize = qBound(1, obj.value(StdConfigKeys::frameSize()).toInt(1000000), maxFramePoints);
    m_histSize = qBound(0, obj.value(histSizeKey).toInt(0), maxFramePoints);
    m_transfRate = IfaceTransfRate(MBXIdTable::valueOf(transfRateIds, obj.value(transfRateKey).toString()));
    m_keepAlive = obj.value(keepAliveKey).toBool(true);
    m_wrAutoSusp = obj.value(wrAutoSuspKey).toBool(true);
    const QJsonArray chArray = obj.value(StdConfigKeys::channels()).toArray();
    // Runs over the hardware's channels and not over the array: surplus entries are ignored, and
    // missing ones switch their channel off.
    for (int ch = 0; ch < channels; ++ch) {
        Channel &c = m_chs[ch];
        if (ch >= chArray.size()) {
            // Thresholds keep their values.
            c.enabled = false;
            c.rangeNum = 0;
            c.mode = AcDc;
            continue;
        }
        const QJsonObject chObj = chArray.at(ch).toObject();
        c.enabled = chObj.value(StdConfigKeys::enabled()).toBool(false);
        const int range = chObj.value(StdConfigKeys::rangeNum()).toInt(0);
        const DevAdcInfo *info = adcInfo();
        // A range number that the module does not have, such as 7, becomes 0 and so does not reach
        // the library.
        c.rangeNum = info && range >= 0 && range < info->adcRangesCnt(ch, 0) ? range : 0;
        c.mode = ChMode(MBXIdTable::valueOf(chModeIds, chObj.value(StdConfigKeys::mode()).toString()));
        const QJsonObject threshold = chObj.value(StdConfigKeys::threshold()).toObject();
        // The current threshold is the fallback, so a file without thresholds leaves them as they
        // are.
        c.thresholdHigh = threshold.value(StdConfigKeys::high()).toDouble(c.thresholdHigh);
        c.thresholdLow = threshold.value(StdConfigKeys::low()).toDouble(c.thresholdLow);
    }
}

MBX380Config::MBX380Config(QObject *parent)
    : DeviceConfig(parent)
    , m_adc(new MBX380AdcConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    // The ADC item is created without a parent; from here on this object owns it and deletes it
    // through the QObject tree.
    m_adc->setParent(this);
    init();
}

// Both items are copied rather than shared, so edits to the copy leave the source alone. The copy
// has no parent, which makes the caller of clone() responsible for it.
MBX380Config::MBX380Config(const MBX380Config &other)
    : DeviceConfig(nullptr)
    , m_adc(new MBX380AdcConfig(*other.m_adc))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    m_adc->setParent(this);
    m_syncRecv->setParent(this);
    init();
}

DevAdcConfig *MBX380Config::adcConfig() const
{
    return m_adc;
}

DevSyncMarksRecvConfig *MBX380Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX380Config::typeName() const
{
    return MBX380TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX380Config::clone() const
{
    return new MBX380Config(*this);
}

void MBX380Config::protUpdate()
{
    // Takes the effective frequency and not the request, so the result is current only once the
    // ADC item has been updated.
    m_syncRecv->setRecvFreq(m_adc->adcChFreq());
}

} // namespace Acq

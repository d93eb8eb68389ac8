/*
 * Keeps the MBX395 settings, turns them into the library's MBX395_CONFIG and works out the
 * frequencies that really result. Setters store a value and emit signals. adcAdjustFreq() builds a
 * library record with fillLibConfig(), runs the library's searches on it and leaves the real
 * current, filter output and switch time in mutable fields for the getters. Both methods depend on
 * m_info, which protUpdateDevice() replaces with the record of the bound module. MBX395Config
 * joins this ADC item with the sync mark receiver and passes the resulting ADC frequency on to it.
 */
#include "acq/mbx/mbx395/acqmbx395config.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/mbx/acqmbxidtable.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx395/acqmbx395.h"
#include "acq/mbx/mbx395/acqmbx395typeinfo.h"

#include <QCoreApplication>

namespace Acq {

namespace {

// Listed in the order of FilterType (0, 1, 2). These strings are written to saved configurations,
// so renaming one breaks the loading of existing files.
const char *const filterIds[] = {"sinc5_1", "sinc3", "eh50hz"};

const QLatin1String iSrcKey("ISrc");
const QLatin1String singleChKey("SingleChMode");
const QLatin1String ch16Key("Ch16ForUref");
const QLatin1String tareEnKey("TareEn");
const QLatin1String swTimeKey("SwTimeUS");
const QLatin1String bgMeasKey("BgMeas");
const QLatin1String groupKey("Group");
const QLatin1String maskKey("Mask");
const QLatin1String shortKey("ShortThreshR");
const QLatin1String cableKey("Cable");
const QLatin1String lengthKey("Length");
const QLatin1String capacityKey("CapacityPerUnit");
const QLatin1String manualKey("ManualFilter");
const QLatin1String enKey("En");
const QLatin1String odrKey("Odr");

// 4095 is 0xFFF: all twelve BgMeas bits, 0 to 11, are set.
const MBX395AdcConfig::BgMeasGroup groupAll("all", QT_TRANSLATE_NOOP("Acq::MBX395AdcConfig", "All measurements"), 4095);
// 3391 is 4095 - 64 - 128 - 512, so BgOpenPlus, BgOpenMinus and BgOpenSupply are cleared and the
// other nine bits stay set.
const MBX395AdcConfig::BgMeasGroup
    groupNoOpen("noopen", QT_TRANSLATE_NOOP("Acq::MBX395AdcConfig", "Without open circuit check"), 3391);
// Mask 1 leaves BgZeroCorr alone.
const MBX395AdcConfig::BgMeasGroup
    groupNoBgTable("nobgtable", QT_TRANSLATE_NOOP("Acq::MBX395AdcConfig", "Without background table"), 1);
const MBX395AdcConfig::BgMeasGroup groupUnbalance("unbalance",
                                                  QT_TRANSLATE_NOOP("Acq::MBX395AdcConfig", "Unbalance only"), 0);

} // namespace

QString MBX395AdcConfig::BgMeasGroup::displayText() const
{
    // QT_TRANSLATE_NOOP only marks the text for extraction. The lookup happens here on each call,
    // so it follows the translator installed at that moment, and the context must match the one in
    // the marks.
    return QCoreApplication::translate("Acq::MBX395AdcConfig", m_text);
}

QList<const MBX395AdcConfig::BgMeasGroup *> MBX395AdcConfig::BgMeasGroup::groups()
{
    return {&groupAll, &groupNoOpen, &groupNoBgTable, &groupUnbalance};
}

const MBX395AdcConfig::BgMeasGroup *MBX395AdcConfig::BgMeasGroup::measGroupAll()
{
    return &groupAll;
}

const MBX395AdcConfig::BgMeasGroup *MBX395AdcConfig::BgMeasGroup::measGroupNoOpen()
{
    return &groupNoOpen;
}

const MBX395AdcConfig::BgMeasGroup *MBX395AdcConfig::BgMeasGroup::measGroupNoBgTable()
{
    return &groupNoBgTable;
}

const MBX395AdcConfig::BgMeasGroup *MBX395AdcConfig::BgMeasGroup::measGroupUnbalanceOnly()
{
    return &groupUnbalance;
}

// Returns the address of one of the static groups, which is why setBgMeasGroup() can compare
// pointers instead of ids.
const MBX395AdcConfig::BgMeasGroup *MBX395AdcConfig::BgMeasGroup::fromId(const QString &id)
{
    for (const BgMeasGroup *g : groups()) {
        if (g->id() == id)
            return g;
    }
    return nullptr;
}

MBX395AdcConfig::MBX395AdcConfig()
    : DevAdcSeqBaseConfig(&MBX395TypeInfo::defaultTypeInfo())
{
    // m_info has no initializer of its own, and fillLibConfig() reads it even when no module was
    // ever bound.
    MBX395_InitDefaultModuleInfo(&m_info);
    adcSetFreq(10000);
}

MBX395AdcConfig::MBX395AdcConfig(const MBX395AdcConfig &other) = default;

int MBX395AdcConfig::adcChRangeNum(int ch) const
{
    return validCh(ch) ? m_ranges[ch] : 0;
}

// Every search runs even after a failure, so the record is filled as far as possible, while the
// returned code stays that of the earliest failure.
int MBX395AdcConfig::fillLibConfig(MBX395_CONFIG *cfg, const MBX395_MODULE_INFO &info) const
{
    *cfg = MBX395_CONFIG();
    cfg->singleCh = m_singleCh ? 1 : 0;
    int code = MBX395_FindISrcCode(&info.isrc, m_iSrc, &cfg->iSrcCode, nullptr);
    double freq = adcReqFreq();
    if (!m_singleCh) {
        // freq is both input and output: the filter search below must work with the frequency the
        // divider really gives, not the requested one. Single channel mode has no divider and
        // keeps the requested value.
        const int c = MBX395_FindSyncFreqDiv(freq, &cfg->syncDiv, &freq);
        if (code == 0)
            code = c;
    }
    cfg->switchTimeUs = m_swTimeUs;
    // Zero is passed when the maximum channel frequency is wanted, otherwise the requested one.
    cfg->chFreq = adcUseMaxChFreq() ? 0 : adcReqChFreq();
    if (m_manualEn) {
        cfg->filter.type = quint8(m_manualType);
        cfg->filter.odr = quint8(m_manualOdr);
    } else {
        const int c = MBX395_FindFilterParams(cfg->singleCh, freq, m_swTimeUs, &cfg->filter, nullptr);
        if (code == 0)
            code = c;
    }
    cfg->useCh16Uref = m_useCh16 ? 1 : 0;
    cfg->tareEnabled = m_tareEn ? 1 : 0;
    cfg->bgMask = quint32(bgMeasMask());
    cfg->shortThresholdR = m_shortR;
    cfg->cableLength = m_cableLen;
    cfg->cableCapacityPerUnit = m_cableCap;
    // Enabled channels are packed without gaps in ascending order. With only channels 2 and 5
    // enabled, lch[0] is channel 2, lch[1] is channel 5 and lchCount is 2.
    for (int ch = 0; ch < channels; ++ch) {
        if (adcChEnabled(ch)) {
            cfg->lch[cfg->lchCount].channel = quint8(ch);
            cfg->lch[cfg->lchCount].range = quint8(m_ranges[ch]);
            ++cfg->lchCount;
        }
    }
    return code;
}

// Replaces the requested frequencies with the achievable ones and refreshes the mutable result
// fields. If a search fails, the caller gets the present adcFreq() and adcChFreq() back, and the
// result fields are not touched.
void MBX395AdcConfig::adcAdjustFreq(double *adcFreq, double *chFreq) const
{
    MBX395_CONFIG cfg;
    // fillLibConfig() does not hand out the divided frequency, so the divider search is repeated
    // in the condition below just to get it into f.
    double f = *adcFreq;
    // A failed search keeps the previous results.
    if (fillLibConfig(&cfg, m_info) != 0 || (!m_singleCh && MBX395_FindSyncFreqDiv(*adcFreq, nullptr, &f) != 0)) {
        *adcFreq = this->adcFreq();
        *chFreq = adcChFreq();
        return;
    }
    MBX395_CalcISrcValue(&m_info.isrc, cfg.iSrcCode, &m_realISrc);
    MBX395_GetFilterOutParams(cfg.singleCh, cfg.filter.type, cfg.filter.odr, &m_filterOut);
    m_resFilter = cfg.filter;
    // One channel is converted without switching, so the filter output rate is both the ADC and
    // the channel frequency, and no switch time remains.
    if (m_singleCh) {
        *adcFreq = m_filterOut.freq;
        *chFreq = m_filterOut.freq;
        m_resSwitchUs = 0;
        return;
    }
    MBX395_RAW_TABLES tables;
    const bool haveTables = MBX395_FillRawTables(&m_info, &cfg, &tables) == 0;
    *adcFreq = f;
    // The time left for switching is the ADC period minus the filter period, in microseconds. With
    // f = 10000 Hz (100 us) and a filter output of 12500 Hz (80 us) it is 20 us. A zero filter
    // frequency gives 0 instead of a division by zero.
    m_resSwitchUs = m_filterOut.freq > 0 ? (1 / f - 1 / m_filterOut.freq) * 1000000 : 0;
    *chFreq = haveTables && tables.cycleLength > 0 ? f / tables.cycleLength : f;
}

// Common exit of the setters whose value enters the frequency calculation. Setters without such an
// effect emit configChanged() alone.
void MBX395AdcConfig::freqChanged()
{
    emit adcConfiguredFreqChanged();
    notifyChFreqChanged(-1);
    emit configChanged();
}

void MBX395AdcConfig::adcSetChRangeNum(int ch, int range_num)
{
    // As in the other setters, an unchanged value returns before any signal, so listeners that
    // write the value back do not loop.
    if (!validCh(ch) || m_ranges[ch] == range_num)
        return;
    m_ranges[ch] = range_num;
    notifyChRangeChanged(ch);
    emit configChanged();
}

void MBX395AdcConfig::setISrc(double val)
{
    if (m_iSrc == val)
        return;
    m_iSrc = val;
    emit configChanged();
}

void MBX395AdcConfig::setSingleChannelMode(bool en)
{
    if (m_singleCh == en)
        return;
    m_singleCh = en;
    freqChanged();
}

void MBX395AdcConfig::setUseCh16ForUref(bool en)
{
    if (m_useCh16 == en)
        return;
    m_useCh16 = en;
    // The ADC frequency does not depend on this option, but the raw tables are built from it and
    // their cycle length sets the channel frequency.
    notifyChFreqChanged(-1);
    emit configChanged();
}

void MBX395AdcConfig::setTareEnabled(bool en)
{
    if (m_tareEn == en)
        return;
    m_tareEn = en;
    emit configChanged();
}

void MBX395AdcConfig::setRequredSwitchTimeUs(double us)
{
    if (m_swTimeUs == us)
        return;
    m_swTimeUs = us;
    freqChanged();
}

// A null group is valid and selects the own mask. The mask goes into the raw tables, hence the
// frequency notification.
void MBX395AdcConfig::setBgMeasGroup(const BgMeasGroup *group)
{
    if (m_group == group)
        return;
    m_group = group;
    freqChanged();
}

void MBX395AdcConfig::setBgMeasEnabled(BgMeas meas, bool en)
{
    if (bgMeasEnabled(meas) == en)
        return;
    if (en)
        m_ownMask |= meas;
    else
        m_ownMask &= ~int(meas);
    // With no group set, bgMeasMask() returns m_ownMask, so the bit just edited takes effect.
    m_group = nullptr;
    freqChanged();
}

void MBX395AdcConfig::setShortThresholdR(double r)
{
    if (m_shortR == r)
        return;
    m_shortR = r;
    emit configChanged();
}

void MBX395AdcConfig::setCableLength(double len)
{
    if (m_cableLen == len)
        return;
    m_cableLen = len;
    emit configChanged();
}

void MBX395AdcConfig::setCableCapacityPerUnit(double val)
{
    if (m_cableCap == val)
        return;
    m_cableCap = val;
    emit configChanged();
}

void MBX395AdcConfig::setManualFilterConfigEnabled(bool en)
{
    if (m_manualEn == en)
        return;
    m_manualEn = en;
    freqChanged();
}

void MBX395AdcConfig::setManualFilterType(FilterType type)
{
    if (m_manualType == type)
        return;
    m_manualType = type;
    freqChanged();
}

void MBX395AdcConfig::setManualFilterOdr(int odr)
{
    if (m_manualOdr == odr)
        return;
    m_manualOdr = odr;
    freqChanged();
}

void MBX395AdcConfig::protSave(QJsonObject &obj) const
{
    DevAdcSeqBaseConfig::protSave(obj);
    obj[iSrcKey] = m_iSrc;
    obj[singleChKey] = m_singleCh;
    obj[ch16Key] = m_useCh16;
    obj[tareEnKey] = m_tareEn;
    obj[swTimeKey] = m_swTimeUs;
    // Both values are stored, so the own mask survives while a group is selected. No group is
    // written as an empty id, which fromId() turns back into null.
    obj[bgMeasKey] = QJsonObject{{groupKey, m_group ? m_group->id() : QString()}, {maskKey, m_ownMask}};
    obj[shortKey] = m_shortR;
    obj[cableKey] = QJsonObject{{lengthKey, m_cableLen}, {capacityKey, m_cableCap}};
    obj[manualKey] = QJsonObject{
        {enKey, m_manualEn}, {StdConfigKeys::type(), MBXIdTable::idOf(filterIds, m_manualType)}, {odrKey, m_manualOdr}};
}

// The fallback values repeat the member initializers in the header, so a missing key loads as a
// new configuration would have it. Change both together. The fields are set directly, without the
// setters' signals.
void MBX395AdcConfig::protLoad(const QJsonObject &obj)
{
    DevAdcSeqBaseConfig::protLoad(obj);
    m_iSrc = obj.value(iSrcKey).toDouble(2.5);
    m_singleCh = obj.value(singleChKey).toBool(false);
    m_useCh16 = obj.value(ch16Key).toBool(true);
    m_tareEn = obj.value(tareEnKey).toBool(false);
    m_swTimeUs = obj.value(swTimeKey).toDouble(10.0);
    const QJsonObject bg = obj.value(bgMeasKey).toObject();
    m_group = BgMeasGroup::fromId(bg.value(groupKey).toString());
    m_ownMask = bg.value(maskKey).toInt(0);
    m_shortR = obj.value(shortKey).toDouble(0);
    const QJsonObject cable = obj.value(cableKey).toObject();
    m_cableLen = cable.value(lengthKey).toDouble(0);
    m_cableCap = cable.value(capacityKey).toDouble(0);
    const QJsonObject manual = obj.value(manualKey).toObject();
    m_manualEn = manual.value(enKey).toBool(false);
    m_manualType = FilterType(MBXIdTable::valueOf(filterIds, manual.value(StdConfigKeys::type()).toString()));
    m_manualOdr = manual.value(odrKey).toInt(0);
}

void MBX395AdcConfig::protChSave(int ch, QJsonObject &obj) const
{
    obj[StdConfigKeys::rangeNum()] = adcChRangeNum(ch);
}

void MBX395AdcConfig::protChLoad(int ch, const QJsonObject &obj)
{
    if (!validCh(ch))
        return;
    const int range = obj.value(StdConfigKeys::rangeNum()).toInt(0);
    const DevAdcInfo *info = adcInfo();
    // A stored range that the type does not offer, or one that cannot be checked because there is
    // no ADC info, becomes range 0. With two ranges only 0 and 1 pass.
    m_ranges[ch] = info && range >= 0 && range < info->adcRangesCnt(ch, 0) ? range : 0;
}

void MBX395AdcConfig::protChSetDefault(int ch)
{
    if (validCh(ch))
        m_ranges[ch] = 0;
}

void MBX395AdcConfig::protUpdateDevice(const Device *dev)
{
    // The record is taken before the base class handles the device, so whatever it calculates
    // already uses this module's data. A device of another class leaves m_info as it was.
    if (const MBX395 *mod = qobject_cast<const MBX395 *>(dev))
        m_info = mod->moduleInfo();
    DevAdcSeqBaseConfig::protUpdateDevice(dev);
}

MBX395Config::MBX395Config(QObject *parent)
    : DeviceConfig(parent)
    , m_adc(new MBX395AdcConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    // The ADC item's constructor takes no parent, so ownership is handed to this object here,
    // before init() runs.
    m_adc->setParent(this);
    init();
}

// Copies both items deeply, so the copy shares no settings with the source. It has no parent:
// whoever calls clone() owns the result.
MBX395Config::MBX395Config(const MBX395Config &other)
    : DeviceConfig(nullptr)
    , m_adc(new MBX395AdcConfig(*other.m_adc))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    m_adc->setParent(this);
    m_syncRecv->setParent(this);
    init();
}

DevAdcConfig *MBX395Config::adcConfig() const
{
    return m_adc;
}

DevSyncMarksRecvConfig *MBX395Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX395Config::typeName() const
{
    return MBX395TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX395Config::clone() const
{
    return new MBX395Config(*this);
}

double MBX395Config::inputDataRate() const
{
    // The number of channels is not a factor, because they take turns on one ADC: 8 * 10000 Hz
    // gives 80000 whether one channel or all 16 are enabled.
    return m_adc->adcEnabledChCnt() > 0 ? m_adc->adcSampleSize() * m_adc->adcFreq() : 0.0;
}

void MBX395Config::protUpdate()
{
    // The receiver's rate is derived from the ADC frequency, so it has to be set again whenever
    // the configuration is updated.
    m_syncRecv->setRecvFreq(m_adc->adcFreq());
}

} // namespace Acq

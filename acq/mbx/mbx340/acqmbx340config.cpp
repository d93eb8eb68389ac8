/*
 * Holds the settings of an MBX340 in three items, for the ADC, the ICP inputs and the sync marks,
 * all owned by the device configuration. A base class keeps what is common to the ADC channels,
 * namely enable states, frequency code and data format, and the MBX340 class adds range, input
 * mode and coupling. Saving and loading run in the base, which calls a virtual method per channel
 * so that the derived class can add its own fields. The ICP item stores no channel modes and asks
 * the ADC item of the same configuration for them.
 */
#include "acq/mbx/mbx340/acqmbx340config.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx340/acqmbx340typeinfo.h"

#include <QJsonArray>

namespace Acq {

namespace {
// These id lists are indexed by the matching enum when saving and searched for the position when
// loading. Their order must therefore follow the enum values, and the strings must stay as they
// are for stored configurations to load.
const QLatin1String fmtIds[] = {QLatin1String("20"), QLatin1String("24")};
const QLatin1String chModeIds[] = {QLatin1String("diff"), QLatin1String("icp")};
const QLatin1String acModeIds[] = {QLatin1String("acdc"), QLatin1String("ac")};
const QLatin1String iSrcIds[] = {QLatin1String("2.86"), QLatin1String("10")};
const QLatin1String testModeKey("TestMode");
} // namespace

// MBXIcpAdcConfig -----------------------------------------------------------------------------------

MBXIcpAdcConfig::MBXIcpAdcConfig(const DevAdcInfo *info, int chCnt, int codeCnt, int loadDefaultCode)
    : DevAdcConfig(info)
    , m_codeCnt(codeCnt)
    , m_loadDefaultCode(loadDefaultCode)
    , m_enabled(chCnt, false)
{}

MBXIcpAdcConfig::MBXIcpAdcConfig(const MBXIcpAdcConfig &other)
    : DevAdcConfig(other)
    , m_codeCnt(other.m_codeCnt)
    , m_loadDefaultCode(other.m_loadDefaultCode)
    , m_freqCode(other.m_freqCode)
    , m_format(other.m_format)
    , m_enabled(other.m_enabled)
{}

void MBXIcpAdcConfig::adcSetChEnabled(int ch, bool en)
{
    // The size of m_enabled, set in the constructor, is the channel count and so the bound for
    // channel numbers.
    if (ch < 0 || ch >= m_enabled.size() || m_enabled.at(ch) == en)
        return;
    m_enabled[ch] = en;
    notifyChEnableStateChanged(ch);
    emit configChanged();
}

void MBXIcpAdcConfig::adcSetFreqCode(int code)
{
    // An unchanged code returns early too, so setting the same frequency twice emits signals once.
    if (code < 0 || code >= m_codeCnt || code == m_freqCode)
        return;
    m_freqCode = code;
    emit adcConfiguredFreqChanged();
    // One frequency code serves all channels, hence a notification for each of them.
    for (int ch = 0; ch < m_enabled.size(); ++ch)
        notifyChFreqChanged(ch);
    emit configChanged();
}

void MBXIcpAdcConfig::adcSetDataFormat(MBXIcpAdcConfig::DataFormat format)
{
    if (format == m_format || (format != Fmt20 && format != Fmt24))
        return;
    m_format = format;
    emit configChanged();
}

void MBXIcpAdcConfig::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::adcFreqCode()] = m_freqCode;
    obj[StdConfigKeys::adcDataFmt()] = fmtIds[m_format];
    QJsonArray chs;
    for (int ch = 0; ch < m_enabled.size(); ++ch) {
        QJsonObject chObj;
        // Virtual call: for an MBX340 it reaches the override, which adds range, mode and coupling
        // to the enable state.
        protChSave(ch, chObj);
        chs.append(chObj);
    }
    obj[StdConfigKeys::channels()] = chs;
}

void MBXIcpAdcConfig::protLoad(const QJsonObject &obj)
{
    const int code = obj.value(StdConfigKeys::adcFreqCode()).toInt(m_loadDefaultCode);
    // A stored code outside the table is replaced by the same default as an absent one. For the
    // MBX340 that is code 7.
    m_freqCode = code >= 0 && code < m_codeCnt ? code : m_loadDefaultCode;
    m_format = DataFormat(MBXApi::idIndex(fmtIds, obj.value(StdConfigKeys::adcDataFmt()).toString()));
    const QJsonArray chs = obj.value(StdConfigKeys::channels()).toArray();
    // Every channel is loaded, even if the stored list is shorter. An empty object then resets the
    // channel to its defaults instead of leaving old settings in place.
    for (int ch = 0; ch < m_enabled.size(); ++ch)
        protChLoad(ch, ch < chs.size() ? chs.at(ch).toObject() : QJsonObject());
}

void MBXIcpAdcConfig::protChSave(int ch, QJsonObject &obj) const
{
    obj[StdConfigKeys::enabled()] = m_enabled.at(ch);
}

void MBXIcpAdcConfig::protChLoad(int ch, const QJsonObject &obj)
{
    m_enabled[ch] = obj.value(StdConfigKeys::enabled()).toBool(false);
}

// MBX340AdcConfig -----------------------------------------------------------------------------------

MBX340AdcConfig::MBX340AdcConfig()
    : MBXIcpAdcConfig(&MBX340TypeInfo::defaultTypeInfo(), 4, MBX340TypeInfo::freqCodeCnt, 7)
{}

MBX340AdcConfig::MBX340AdcConfig(const MBX340AdcConfig &other)
    : MBXIcpAdcConfig(other)
    , m_testModes(other.m_testModes)
{
    // The channel array is not covered by the initializer list, so without this loop a copy would
    // lose the range, mode and coupling of its channels.
    for (int ch = 0; ch < 4; ++ch)
        m_chs[ch] = other.m_chs[ch];
}

bool MBX340AdcConfig::adcChDcValid(int ch) const
{
    // The DC part is valid only for a differential input with AC+DC coupling; an ICP channel gives
    // false whatever its coupling.
    return chMode(ch) == ChModeDiff && chAcMode(ch) == AcModeAcdc;
}

int MBX340AdcConfig::adcAvailableChCnt() const
{
    if (dataFormat() != Fmt24)
        return 4;
    // The 24-bit format limits the channels at the two lowest codes: 2 at code 0, 3 at code 1 and
    // 4 from code 2 on. In the 20-bit format all 4 are available.
    return freqCode() == 0 ? 2 : freqCode() == 1 ? 3 : 4;
}

double MBX340AdcConfig::freqByCode(int code) const
{
    return MBX340TypeInfo::freqByCode(code);
}

void MBX340AdcConfig::adcSetChRangeNum(int ch, int n)
{
    // Just the range numbers 0 and 1 exist. The channel is checked before it is used as an index.
    if (!validCh(ch) || n < 0 || n > 1 || m_chs[ch].range == n)
        return;
    m_chs[ch].range = n;
    notifyChRangeChanged(ch);
    emit configChanged();
}

void MBX340AdcConfig::adcSetChMode(int ch, MBX340AdcConfig::ChMode mode)
{
    if (!validCh(ch) || (mode != ChModeDiff && mode != ChModeIcp) || m_chs[ch].mode == mode)
        return;
    m_chs[ch].mode = mode;
    notifyChModeChanged(ch);
    // Changing the input mode is announced as a range change as well, although the stored range
    // number stays the same.
    notifyChRangeChanged(ch);
    emit configChanged();
}

void MBX340AdcConfig::adcSetChAcMode(int ch, MBX340AdcConfig::AcMode mode)
{
    if (!validCh(ch) || (mode != AcModeAcdc && mode != AcModeAc) || m_chs[ch].ac == mode)
        return;
    m_chs[ch].ac = mode;
    notifyChModeChanged(ch);
    emit configChanged();
}

void MBX340AdcConfig::adcSetTestModesEnabled(bool en)
{
    if (en == m_testModes)
        return;
    m_testModes = en;
    emit configChanged();
}

void MBX340AdcConfig::protSave(QJsonObject &obj) const
{
    // The base writes the common fields and the channel list; only the test mode is left to add
    // here.
    MBXIcpAdcConfig::protSave(obj);
    obj[testModeKey] = m_testModes;
}

void MBX340AdcConfig::protLoad(const QJsonObject &obj)
{
    MBXIcpAdcConfig::protLoad(obj);
    m_testModes = obj.value(testModeKey).toBool(false);
}

void MBX340AdcConfig::protChSave(int ch, QJsonObject &obj) const
{
    MBXIcpAdcConfig::protChSave(ch, obj);
    obj[StdConfigKeys::rangeNum()] = m_chs[ch].range;
    obj[StdConfigKeys::mode()] = chModeIds[m_chs[ch].mode];
    obj[StdConfigKeys::acMode()] = acModeIds[m_chs[ch].ac];
}

void MBX340AdcConfig::protChLoad(int ch, const QJsonObject &obj)
{
    // Loads the enable state; skipping this call would leave it at its old value.
    MBXIcpAdcConfig::protChLoad(ch, obj);
    const int range = obj.value(StdConfigKeys::rangeNum()).toInt(0);
    // A stored number other than 1 loads as range 0.
    m_chs[ch].range = range == 1 ? 1 : 0;
    m_chs[ch].mode = ChMode(MBXApi::idIndex(chModeIds, obj.value(StdConfigKeys::mode()).toString()));
    m_chs[ch].ac = AcMode(MBXApi::idIndex(acModeIds, obj.value(StdConfigKeys::acMode()).toString()));
}

void MBX340AdcConfig::protUpdateInfo(const DeviceTypeInfo *info)
{
    const auto *type = dynamic_cast<const MBX340TypeInfo *>(info);
    // A module without ICP support cannot keep ICP channels, so these are switched to differential
    // and announced one by one. For a null pointer or another device type the cast gives null and
    // the modes stay unchanged.
    if (type && !type->icpSupported()) {
        for (int ch = 0; ch < 4; ++ch) {
            if (m_chs[ch].mode != ChModeDiff) {
                m_chs[ch].mode = ChModeDiff;
                notifyChModeChanged(ch);
            }
        }
    }
    // Called last, so the base sees channel modes that already fit the module.
    MBXIcpAdcConfig::protUpdateInfo(info);
}

// MBX340AdcICPConfig --------------------------------------------------------------------------------

MBX340AdcICPConfig::MBX340AdcICPConfig(const DevAdcInfo *info)
    : DevAdcICPConfig(info)
{}

MBX340AdcICPConfig::MBX340AdcICPConfig(const MBX340AdcICPConfig &other)
    : DevAdcICPConfig(other)
    , m_iSrc(other.m_iSrc)
    , m_phaseCor(other.m_phaseCor)
{}

bool MBX340AdcICPConfig::adcICPChICPSupport(int ch) const
{
    // Without an attached configuration, or with an ADC item of another class, the cast gives null
    // and the answer is false.
    const auto *adc = config() ? qobject_cast<const MBX340AdcConfig *>(config()->adcConfig()) : nullptr;
    return adc && adc->chMode(ch) == MBX340AdcConfig::ChModeIcp;
}

bool MBX340AdcICPConfig::adcICPChExtSupport(int) const
{
    return false;
}

double MBX340AdcICPConfig::adcICPChISrcValue(int) const
{
    // One current source setting serves all channels, so the channel number is ignored.
    return m_iSrc == ISrc10 ? 10.0 : 2.86;
}

void MBX340AdcICPConfig::adcSetISrcValue(MBX340AdcICPConfig::ISrc value)
{
    if (value == m_iSrc || (value != ISrc2_86 && value != ISrc10))
        return;
    m_iSrc = value;
    // Passes -1 in place of a channel number, as the value is not set per channel.
    notifyISrcValChanged(-1);
    emit configChanged();
}

void MBX340AdcICPConfig::adcSetPhaseCorEnabled(bool en)
{
    if (en == m_phaseCor)
        return;
    m_phaseCor = en;
    emit configChanged();
}

void MBX340AdcICPConfig::protSave(QJsonObject &obj) const
{
    DevAdcICPConfig::protSave(obj);
    obj[StdConfigKeys::iSrcValue()] = iSrcIds[m_iSrc];
    obj[StdConfigKeys::phaseCor()] = m_phaseCor;
}

void MBX340AdcICPConfig::protLoad(const QJsonObject &obj)
{
    DevAdcICPConfig::protLoad(obj);
    m_iSrc = ISrc(MBXApi::idIndex(iSrcIds, obj.value(StdConfigKeys::iSrcValue()).toString()));
    // Phase correction is on unless the stored configuration turns it off.
    m_phaseCor = obj.value(StdConfigKeys::phaseCor()).toBool(true);
}

void MBX340AdcICPConfig::protUpdateConfig(const DeviceConfig *cfg)
{
    DevAdcICPConfig::protUpdateConfig(cfg);
    // ICP support depends on the channel mode, so a mode change in the ADC item is forwarded as a
    // support change. UniqueConnection keeps repeated updates from connecting twice, which would
    // emit the signal twice.
    if (DevAdcConfig *adc = cfg ? cfg->adcConfig() : nullptr)
        connect(adc, &DevAdcConfig::adcChModeChanged, this, &DevAdcICPConfig::adcICPChICPSupportChanged,
                Qt::UniqueConnection);
}

// MBX340Config --------------------------------------------------------------------------------------

MBX340Config::MBX340Config(QObject *parent)
    : DeviceConfig(parent)
    , m_adc(new MBX340AdcConfig())
    , m_icp(new MBX340AdcICPConfig(&MBX340TypeInfo::defaultTypeInfo()))
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    // Parenting hands ownership to this configuration. The sync marks item already got its parent
    // in its constructor.
    m_adc->setParent(this);
    m_icp->setParent(this);
    init();
}

// Copies the three items one by one, so the new configuration shares no settings with the old one.
// It has no parent, and the caller of clone() has to delete it.
MBX340Config::MBX340Config(const MBX340Config &other)
    : DeviceConfig(nullptr)
    , m_adc(new MBX340AdcConfig(*other.m_adc))
    , m_icp(new MBX340AdcICPConfig(*other.m_icp))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    m_adc->setParent(this);
    m_icp->setParent(this);
    m_syncRecv->setParent(this);
    // Run after the items have been created and parented, as in the other constructor.
    init();
}

DevAdcConfig *MBX340Config::adcConfig() const
{
    return m_adc;
}

DevAdcICPConfig *MBX340Config::adcICPConfig() const
{
    return m_icp;
}

DevSyncMarksRecvConfig *MBX340Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX340Config::typeName() const
{
    return MBX340TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX340Config::clone() const
{
    return new MBX340Config(*this);
}

void MBX340Config::protUpdate()
{
    // The sync marks receive frequency is derived from the ADC item, so a frequency change has to
    // be carried over here.
    m_syncRecv->setRecvFreq(m_adc->adcChFreq());
}

} // namespace Acq

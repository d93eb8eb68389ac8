/*
 * Holds the output settings of an MBX410 and works out the rate the module can reach for them.
 * Each setter stores a changed value and emits configChanged; protUpdate turns the requested rate
 * and the number of enabled channels into the resulting rate. protSave and protLoad carry the
 * settings through JSON, but not the resulting rate. MBX410Config wraps this output item and hands
 * it out through the generic config interface.
 */
#include "acq/mbx/mbx410/acqmbx410config.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/mbx/mbx410/acqmbx410typeinfo.h"
#include "platform/hwsim/mbx/mbx410api.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Acq {

namespace {
// The library's channel mode for k channels.
int channelMode(int k)
{
    // Only 0, 1, 2, 4 and 8 come out, so other counts are rounded up: 3 channels give 4, and 5
    // give 8.
    if (k <= 2)
        return k;
    if (k <= 4)
        return 4;
    return 8;
}
} // namespace

MBX410OutConfig::MBX410OutConfig()
    : DevOutSyncConfig(&MBX410TypeInfo::defaultTypeInfo())
    , m_reqFreq(MBX410TypeInfo::defaultTypeInfo().outSyncGenFreqMax())
    , m_resFreq(m_reqFreq)
{}

QString MBX410OutConfig::extStartKey()
{
    return QStringLiteral("ExtStart");
}

QString MBX410OutConfig::echoEnKey()
{
    return QStringLiteral("EchoEn");
}

int MBX410OutConfig::outDacChRangeNum(int ch) const
{
    return ch >= 0 && ch < maxChannels ? m_ranges[ch] : 0;
}

int MBX410OutConfig::syncEnabledChCnt() const
{
    // Without type info no channel counts. On the 4-channel type, channels 4 to 7 are left out
    // whatever their settings say.
    const int cnt = outInfo() ? qMin(outInfo()->outDacChannelsCnt(), int(maxChannels)) : 0;
    int k = 0;
    for (int ch = 0; ch < cnt; ++ch) {
        if (outDacChSyncModeEnabled(ch) && outSyncDacChEnabled(ch))
            ++k;
    }
    return k;
}

void MBX410OutConfig::outDacSetChRangeNum(int ch, int range)
{
    if (ch < 0 || ch >= maxChannels || m_ranges[ch] == range)
        return;
    m_ranges[ch] = range;
    notifyDacChRangeChanged(ch);
    emit configChanged();
}

void MBX410OutConfig::outSetSyncModeEnabled(bool en)
{
    if (m_syncModeEn == en)
        return;
    m_syncModeEn = en;
    // The mode is one flag for the whole module, so -1 is passed instead of a channel number.
    notifyDacChSyncEnableStateChanged(-1);
    emit configChanged();
}

void MBX410OutConfig::outSetExtStartEnabled(bool en)
{
    if (m_extStart == en)
        return;
    m_extStart = en;
    emit configChanged();
}

void MBX410OutConfig::outSetEchoEnabled(bool en)
{
    if (m_echoEn == en)
        return;
    m_echoEn = en;
    emit configChanged();
}

void MBX410OutConfig::outSetFreq(double freq)
{
    if (m_reqFreq == freq)
        return;
    m_reqFreq = freq;
    notifyDacChFreqChanged(-1);
    emit configChanged();
}

void MBX410OutConfig::protUpdate()
{
    DevOutSyncConfig::protUpdate();
    // If no divisor is found, the previous resulting rate stays. The channel mode takes part in
    // the search, so enabling a channel can change the rate for the same request.
    double result = m_resFreq;
    if (MBX410_FindDacFreqDivisor(m_reqFreq, channelMode(syncEnabledChCnt()), nullptr, &result) == 0)
        m_resFreq = result;
}

void MBX410OutConfig::protSave(QJsonObject &obj) const
{
    DevOutSyncConfig::protSave(obj);
    QJsonObject dev;
    dev[StdConfigKeys::outFreq()] = m_reqFreq;
    dev[StdConfigKeys::syncModeEn()] = m_syncModeEn;
    dev[extStartKey()] = m_extStart;
    dev[echoEnKey()] = m_echoEn;
    QJsonArray chs;
    for (int ch = 0; ch < maxChannels; ++ch)
        chs.append(QJsonObject{{StdConfigKeys::rangeNum(), m_ranges[ch]}});
    dev[StdConfigKeys::dacChannels()] = chs;
    obj[StdConfigKeys::dev()] = dev;
}

void MBX410OutConfig::protLoad(const QJsonObject &obj)
{
    DevOutSyncConfig::protLoad(obj);
    const QJsonObject dev = obj.value(StdConfigKeys::dev()).toObject();
    // Used when the saved object has no output rate: the type's maximum, or 500000 without type
    // info.
    const double freqMax = outInfo() ? outInfo()->outSyncGenFreqMax() : 500000;
    m_reqFreq = dev.value(StdConfigKeys::outFreq()).toDouble(freqMax);
    m_syncModeEn = dev.value(StdConfigKeys::syncModeEn()).toBool(false);
    m_extStart = dev.value(extStartKey()).toBool(false);
    m_echoEn = dev.value(echoEnKey()).toBool(false);
    const QJsonArray chs = dev.value(StdConfigKeys::dacChannels()).toArray();
    // Entries missing from a shorter array fall back to range 0, so no range survives from before
    // the load.
    for (int ch = 0; ch < maxChannels; ++ch)
        m_ranges[ch] = ch < chs.size() ? chs.at(ch).toObject().value(StdConfigKeys::rangeNum()).toInt(0) : 0;
}

MBX410Config::MBX410Config(QObject *parent)
    : DeviceConfig(parent)
    , m_out(new MBX410OutConfig())
{
    m_out->setParent(this);
    init();
}

// Gives the copy an output item of its own, so changing a clone leaves the source alone. The
// source's parent is not taken over; the caller of clone owns the result.
MBX410Config::MBX410Config(const MBX410Config &other)
    : DeviceConfig(nullptr)
    , m_out(new MBX410OutConfig(*other.m_out))
{
    m_out->setParent(this);
    init();
}

DevOutConfig *MBX410Config::outConfig() const
{
    return m_out;
}

DevOutSyncConfig *MBX410Config::outSyncConfig() const
{
    return m_out;
}

QString MBX410Config::typeName() const
{
    return MBX410TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX410Config::clone() const
{
    return new MBX410Config(*this);
}

} // namespace Acq

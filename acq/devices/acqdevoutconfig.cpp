/*
 * Holds the output part of a device configuration and keeps its per-channel settings in step with
 * the output description of the device type. A new type arrives through protUpdateInfo, which
 * stores the description and then calls outInfoChanged, where the synchronous variant resizes its
 * channel lists. The setters report real changes by configChanged, and the counting methods tell
 * how many channels take part in synchronous output.
 */
#include "acq/devices/acqdevoutconfig.h"

#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/acqdevoutinfo.h"

namespace Acq {

DevOutConfig::DevOutConfig(const DevOutInfo *info)
    : m_info(info)
{}

// The base part is constructed afresh rather than copied; the description is shared by pointer,
// not owned.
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

void DevOutConfig::protUpdateInfo(const DeviceTypeInfo *info)
{
    DeviceConfigIface::protUpdateInfo(info);
    // Set before the hook runs, since outInfoChanged reads it through outInfo(). Without a type
    // the description becomes null.
    m_info = info ? info->outInfo() : nullptr;
    outInfoChanged();
}

DevOutSyncConfig::DevOutSyncConfig(const DevOutInfo *info)
    : DevOutConfig(info)
{
    // The base constructor does not call outInfoChanged, so the lists get their first size here.
    resizeEntries();
}

DevOutSyncConfig::DevOutSyncConfig(const DevOutSyncConfig &other)
    : DevOutConfig(other)
    , m_dacChs(other.m_dacChs)
    , m_digChs(other.m_digChs)
{}

// Channels that remain keep their settings and new ones start disabled in ram mode: going from 2
// to 4 keeps 0 and 1 and adds 2 and 3. No description, or a negative count, gives empty lists.
void DevOutSyncConfig::resizeEntries()
{
    m_dacChs.resize(outInfo() ? qMax(outInfo()->outDacChannelsCnt(), 0) : 0);
    m_digChs.resize(outInfo() ? qMax(outInfo()->outDigChannelsCnt(), 0) : 0);
}

void DevOutSyncConfig::outInfoChanged()
{
    resizeEntries();
}

bool DevOutSyncConfig::outSyncDacChEnabled(int ch) const
{
    // A channel outside the list reads as disabled.
    return ch >= 0 && ch < m_dacChs.size() && m_dacChs.at(ch).enabled;
}

bool DevOutSyncConfig::outSyncDigChEnabled(int ch) const
{
    return ch >= 0 && ch < m_digChs.size() && m_digChs.at(ch).enabled;
}

void DevOutSyncConfig::outSyncDacChSetEnabled(int ch, bool en)
{
    // An unknown channel or an unchanged value returns early, so configChanged is emitted only for
    // a real change.
    if (ch < 0 || ch >= m_dacChs.size() || m_dacChs.at(ch).enabled == en)
        return;
    m_dacChs[ch].enabled = en;
    emit configChanged();
}

void DevOutSyncConfig::outSyncDigChSetEnabled(int ch, bool en)
{
    if (ch < 0 || ch >= m_digChs.size() || m_digChs.at(ch).enabled == en)
        return;
    m_digChs[ch].enabled = en;
    emit configChanged();
}

int DevOutSyncConfig::outDacChGenMode(int ch) const
{
    // A channel outside the list reads as ram mode, the same value a new entry starts with.
    return (ch >= 0 && ch < m_dacChs.size()) ? m_dacChs.at(ch).genMode : GenModeRam;
}

int DevOutSyncConfig::outDigChGenMode(int ch) const
{
    return (ch >= 0 && ch < m_digChs.size()) ? m_digChs.at(ch).genMode : GenModeRam;
}

void DevOutSyncConfig::outDacChSetGenMode(int ch, int mode)
{
    if (ch < 0 || ch >= m_dacChs.size() || m_dacChs.at(ch).genMode == mode)
        return;
    m_dacChs[ch].genMode = mode;
    emit configChanged();
}

void DevOutSyncConfig::outDigChSetGenMode(int ch, int mode)
{
    if (ch < 0 || ch >= m_digChs.size() || m_digChs.at(ch).genMode == mode)
        return;
    m_digChs[ch].genMode = mode;
    emit configChanged();
}

// With sync mode on for three channels, one enabled in ram mode, one enabled in hard mode and one
// disabled, the result is 1.
int DevOutSyncConfig::outDacSyncChCnt() const
{
    int cnt = 0;
    for (int ch = 0; ch < m_dacChs.size(); ++ch) {
        // The sync mode test is virtual and false in the base class, so the count stays 0 until a
        // derived class overrides it. The generation mode also goes through its virtual getter, so
        // an override there is respected.
        if (outDacChSyncModeEnabled(ch) && m_dacChs.at(ch).enabled && outDacChGenMode(ch) == GenModeRam)
            ++cnt;
    }
    return cnt;
}

// Same three conditions as for the DAC channels, applied to the digital list and its own virtual
// methods.
int DevOutSyncConfig::outDigSyncChCnt() const
{
    int cnt = 0;
    for (int ch = 0; ch < m_digChs.size(); ++ch) {
        if (outDigChSyncModeEnabled(ch) && m_digChs.at(ch).enabled && outDigChGenMode(ch) == GenModeRam)
            ++cnt;
    }
    return cnt;
}

} // namespace Acq

/*
 * Answers digital input questions from the model's information, giving zero channels and nothing
 * available when that is null. Derived classes supply enable states; the base stores none.
 */
#include "acq/devices/input/acqdevindigconfig.h"

#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/input/acqdevindiginfo.h"

namespace Acq {

DevInDigConfig::DevInDigConfig(const DevInDigInfo *info)
    : m_info(info)
{}

DevInDigConfig::DevInDigConfig(const DevInDigConfig &other)
    : DeviceConfigIface(nullptr)
    , m_info(other.m_info)
{}

QString DevInDigConfig::inDigKey()
{
    return QStringLiteral("InDig");
}

QString DevInDigConfig::key() const
{
    return inDigKey();
}

int DevInDigConfig::inDigChannelsCnt() const
{
    return m_info ? m_info->inDigChannelsCnt() : 0;
}

bool DevInDigConfig::inDigChAvailable(int ch) const
{
    return m_info && m_info->inDigChAvailable(ch);
}

bool DevInDigConfig::inDigChSyncAvailable(int ch) const
{
    return m_info && m_info->inDigChAvailable(ch);
}

// Does nothing here because the base's inDigChEnabled follows inDigSyncEnabled whatever the
// channel; a class with per-channel state overrides both.
void DevInDigConfig::inDigSetChEnabled(int, bool) {}

int DevInDigConfig::inDigEnabledChCnt() const
{
    int cnt = 0;
    const int chCnt = inDigChannelsCnt();
    for (int ch = 0; ch < chCnt; ++ch) {
        if (inDigChEnabled(ch) && inDigChSyncAvailable(ch))
            ++cnt;
    }
    return cnt;
}

// Takes the new type's information so that later queries don't go through the previous type's
// pointer.
void DevInDigConfig::protUpdateInfo(const DeviceTypeInfo *info)
{
    DeviceConfigIface::protUpdateInfo(info);
    m_info = info ? info->inDigInfo() : nullptr;
}

} // namespace Acq

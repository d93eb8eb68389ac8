/*
 * Answers counter channel questions from the model's information and keeps a list of enabled
 * channels in ascending order. The list is rebuilt by protUpdate, so the index lookups describe
 * the state at the last update; without model information there are no channels.
 */
#include "acq/devices/input/acqdevincntrconfig.h"

#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/input/acqdevincntrinfo.h"

namespace Acq {

DevInCntrConfig::DevInCntrConfig(const DevInCntrInfo *info)
    : m_info(info)
{}

DevInCntrConfig::DevInCntrConfig(const DevInCntrConfig &other)
    : DeviceConfigIface(nullptr)
    , m_info(other.m_info)
    , m_enabledChs(other.m_enabledChs)
{}

QString DevInCntrConfig::inCntrKey()
{
    return QStringLiteral("InCntr");
}

QString DevInCntrConfig::key() const
{
    return inCntrKey();
}

int DevInCntrConfig::inCntrChannelsCnt() const
{
    return m_info ? m_info->inCntrChannelsCnt() : 0;
}

bool DevInCntrConfig::inCntrChAvailable(int ch) const
{
    return m_info && m_info->inCntrChAvailable(ch);
}

int DevInCntrConfig::inCntrEnabledChCnt() const
{
    int cnt = 0;
    const int chCnt = inCntrChannelsCnt();
    for (int ch = 0; ch < chCnt; ++ch) {
        if (inCntrChEnabled(ch) && inCntrChAvailable(ch))
            ++cnt;
    }
    return cnt;
}

// Turns a position in the enabled list into a channel, the reverse of inCntrChIdx: with channels 0
// and 2 enabled, position 1 gives 2 and position 2 gives -1.
int DevInCntrConfig::inCntrChNum(int i) const
{
    return (i >= 0 && i < m_enabledChs.size()) ? m_enabledChs.at(i) : -1;
}

int DevInCntrConfig::inCntrChIdx(int ch) const
{
    return m_enabledChs.indexOf(ch);
}

void DevInCntrConfig::protUpdate()
{
    DeviceConfigIface::protUpdate();
    m_enabledChs.clear();
    const int chCnt = inCntrChannelsCnt();
    for (int ch = 0; ch < chCnt; ++ch) {
        if (inCntrChEnabled(ch))
            m_enabledChs.append(ch);
    }
}

// The pointer must follow the device type, since channel count and availability are read through
// it.
void DevInCntrConfig::protUpdateInfo(const DeviceTypeInfo *info)
{
    DeviceConfigIface::protUpdateInfo(info);
    m_info = info ? info->inCntrInfo() : nullptr;
}

} // namespace Acq

/*
 * Builds the module's configuration from an input part and a sync mark part, both owned as Qt
 * children. protUpdate copies the input frequency to the marks.
 */
#include "acq/mbx/mbx510/acqmbx510config.h"

#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/mbx/mbx510/acqmbx510typeinfo.h"
#include "platform/hwsim/mbx/mbx510api.h"

namespace Acq {

MBX510InConfig::MBX510InConfig()
    : DevInDigSyncBaseConfig(&MBX510TypeInfo::defaultTypeInfo())
{}

// A failed calculation leaves the caller's frequency unchanged.
void MBX510InConfig::inDigAdjustFreq(double *freq) const
{
    double result = *freq;
    if (MBX510_CalcStreamReadFreq(*freq, &result) == 0)
        *freq = result;
}

MBX510Config::MBX510Config(QObject *parent)
    : DeviceConfig(parent)
    , m_in(new MBX510InConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    m_in->setParent(this);
    init();
}

// Both parts are copied, not shared, as each configuration deletes its own children; the copy
// starts without a parent, so clone's caller owns it.
MBX510Config::MBX510Config(const MBX510Config &other)
    : DeviceConfig(nullptr)
    , m_in(new MBX510InConfig(*other.m_in))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    m_in->setParent(this);
    m_syncRecv->setParent(this);
    init();
}

DevInDigConfig *MBX510Config::inDigConfig() const
{
    return m_in;
}

DevSyncMarksRecvConfig *MBX510Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX510Config::typeName() const
{
    return MBX510TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX510Config::clone() const
{
    return new MBX510Config(*this);
}

void MBX510Config::protUpdate()
{
    m_syncRecv->setRecvFreq(m_in->inDigFreq());
}

} // namespace Acq

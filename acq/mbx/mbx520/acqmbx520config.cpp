/*
 * Builds a configuration whose one part describes the outputs; nothing else is stored here.
 */
#include "acq/mbx/mbx520/acqmbx520config.h"

#include "acq/mbx/mbx520/acqmbx520typeinfo.h"

namespace Acq {

MBX520OutConfig::MBX520OutConfig()
    : DevOutConfig(&MBX520TypeInfo::defaultTypeInfo())
{}

MBX520Config::MBX520Config(QObject *parent)
    : DeviceConfig(parent)
    , m_out(new MBX520OutConfig())
{
    m_out->setParent(this);
    init();
}

// The output part is copied, not shared, as each configuration deletes its own; the copy has no
// parent, so clone's caller owns it.
MBX520Config::MBX520Config(const MBX520Config &other)
    : DeviceConfig(nullptr)
    , m_out(new MBX520OutConfig(*other.m_out))
{
    m_out->setParent(this);
    init();
}

DevOutConfig *MBX520Config::outConfig() const
{
    return m_out;
}

QString MBX520Config::typeName() const
{
    return MBX520TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX520Config::clone() const
{
    return new MBX520Config(*this);
}

} // namespace Acq

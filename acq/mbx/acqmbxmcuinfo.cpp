/*
 * Keeps a module's firmware version as text, copies it through clone and carries it unparsed to
 * and from JSON.
 */
#include "acq/mbx/acqmbxmcuinfo.h"

#include "acq/core/acqstdconfigkeys.h"

#include <QJsonObject>

namespace Acq {

MBXMcuInfo::MBXMcuInfo(const DeviceTypeInfo *type, const QString &serial, const QString &mcuVer)
    : DeviceInfo(type, serial)
    , m_mcuVer(mcuVer)
{}

DeviceInfo *MBXMcuInfo::clone() const
{
    return new MBXMcuInfo(*this);
}

void MBXMcuInfo::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::mcuVer()] = m_mcuVer;
}

void MBXMcuInfo::protLoad(const QJsonObject &obj)
{
    // A missing or non-string value loads as empty text.
    m_mcuVer = obj.value(StdConfigKeys::mcuVer()).toString();
}

} // namespace Acq

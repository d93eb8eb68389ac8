/*
 * Keeps a module's firmware version as one 16-bit number, formats it for display and stores it as
 * JSON.
 */
#include "acq/mbx/acqmbxmcucodeinfo.h"

#include "acq/core/acqstdconfigkeys.h"

#include <QJsonObject>

namespace Acq {

MBXMcuCodeInfo::MBXMcuCodeInfo(const DeviceTypeInfo *type, const QString &serial, quint16 mcuVer)
    : DeviceInfo(type, serial)
    , m_mcuVer(mcuVer)
{}

QString MBXMcuCodeInfo::mcuVerStr() const
{
    // 0x0205 gives "2.5": the minor part is not zero-padded.
    return QStringLiteral("%1.%2").arg(m_mcuVer >> 8).arg(m_mcuVer & 0xFF);
}

void MBXMcuCodeInfo::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::mcuVer()] = int(m_mcuVer);
}

void MBXMcuCodeInfo::protLoad(const QJsonObject &obj)
{
    // A missing or non-numeric value loads as 0.
    m_mcuVer = quint16(obj.value(StdConfigKeys::mcuVer()).toInt(0));
}

} // namespace Acq

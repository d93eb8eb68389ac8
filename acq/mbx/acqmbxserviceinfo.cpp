/*
 * Describes the crate server as a device type and holds its version as one 32-bit number. The type
 * information is a single shared object that the server informations point to. In JSON the version
 * is dotted text, so saving and loading convert between the two forms and must agree on the byte
 * order.
 */
#include "acq/mbx/acqmbxserviceinfo.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicetypeseries.h"
#include "acq/core/acqstdconfigkeys.h"

#include <climits>

namespace Acq {

const MBXServiceTypeInfo &MBXServiceTypeInfo::defaultTypeInfo()
{
    // Built on first use and kept until the program ends, so pointers to it stay valid in the
    // informations.
    static const MBXServiceTypeInfo info;
    return info;
}

QString MBXServiceTypeInfo::typeName() const
{
    return QStringLiteral("mbxd");
}

const DeviceTypeSeries *MBXServiceTypeInfo::series() const
{
    return &DeviceTypeStdSeries::mbx();
}

int MBXServiceTypeInfo::maxChildCount() const
{
    // No limit on the number of crates.
    return INT_MAX;
}

QList<const DeviceTypeInfo *> MBXServiceTypeInfo::modificationList() const
{
    // The type is its own sole modification.
    return {this};
}

QList<const DeviceInterface *> MBXServiceTypeInfo::supportedConInterfaces() const
{
    return {&DeviceInterfaces::local(), &DeviceInterfaces::ethernet()};
}

MBXServiceInfo::MBXServiceInfo(quint32 version)
    : DeviceInfo(&MBXServiceTypeInfo::defaultTypeInfo(), QString())
    , m_version(version)
{}

DeviceInfo *MBXServiceInfo::clone() const
{
    return new MBXServiceInfo(*this);
}

QString MBXServiceInfo::verStr() const
{
    return verStr(m_version);
}

QString MBXServiceInfo::verStr(quint32 version)
{
    if (version == 0)
        return QString();
    return QStringLiteral("%1.%2.%3.%4")
        .arg((version >> 24) & 0xFF)
        .arg((version >> 16) & 0xFF)
        .arg((version >> 8) & 0xFF)
        .arg(version & 0xFF);
}

void MBXServiceInfo::protSave(QJsonObject &obj) const
{
    obj[StdConfigKeys::version()] = verStr();
}

void MBXServiceInfo::protLoad(const QJsonObject &obj)
{
    const QStringList parts = obj.value(StdConfigKeys::version()).toString().split(QLatin1Char('.'));
    // Version 0 is saved as empty text, which splits into one part, so loading it leaves m_version
    // as it was.
    if (parts.size() != 4)
        return;
    quint32 v = 0;
    for (const QString &p : parts)
        v = (v << 8) | (p.toUInt() & 0xFF);
    m_version = v;
}

} // namespace Acq

/*
 * Identifies a crate server by IPv4 address and effective port, and decides whether two references
 * or a reference and a device mean the same server. Matching, comparison and the key all rest on
 * that same pair, so a stored custom port has no influence while its flag is off. Loading replaces
 * unusable values with the local address and the default port. The address should change through
 * setAddr(), which keeps the interface in step with it.
 */
#include "acq/mbx/acqmbxserviceref.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/mbx/acqmbxservice.h"
#include "acq/mbx/acqmbxserviceinfo.h"
#include "acq/core/acqstdconfigkeys.h"

namespace Acq {

namespace {
const QLatin1String customPortKey("CustomTcpPort");
const QLatin1String useCustomPortKey("UseCustomTcpPort");
} // namespace

MBXServiceRef::MBXServiceRef(quint32 addr)
    : DeviceRef(MBXServiceInfo(0), DeviceInterfaces::unknown(), DeviceRefMethods::ipAddr(), 0, nullptr)
{
    setAddr(addr);
}

DeviceRef *MBXServiceRef::clone() const
{
    return new MBXServiceRef(*this);
}

int MBXServiceRef::deviceMatch(const Device *dev) const
{
    // The base check goes first, and any result other than a full match is final; the address can
    // turn a match into NoMatch but never improve a weaker level.
    const int level = DeviceRef::deviceMatch(dev);
    if (level != Matches)
        return level;
    const MBXService *svc = qobject_cast<const MBXService *>(dev);
    return svc && svc->serviceRef().isSameAddress(*this) ? Matches : NoMatch;
}

bool MBXServiceRef::isSameDevice(const DeviceRef &other) const
{
    if (!DeviceRef::isSameDevice(other))
        return false;
    const MBXServiceRef *o = dynamic_cast<const MBXServiceRef *>(&other);
    return o && isSameAddress(*o);
}

QString MBXServiceRef::refType() const
{
    return refTypeName();
}

QString MBXServiceRef::refTypeName()
{
    return QStringLiteral("mbxd_ipaddr");
}

void MBXServiceRef::setAddr(quint32 addr)
{
    m_addr = addr;
    // The interface follows from the address alone; the port plays no part.
    setIface(addr == localAddr ? DeviceInterfaces::unknown() : DeviceInterfaces::ethernet());
}

bool MBXServiceRef::isLocalDefault() const
{
    // A custom port that equals the default still counts as the local default, since the effective
    // port is compared.
    return m_addr == localAddr && effectivePort() == defaultPort;
}

bool MBXServiceRef::isSameAddress(const MBXServiceRef &other) const
{
    return m_addr == other.m_addr && effectivePort() == other.effectivePort();
}

QString MBXServiceRef::addrText(quint32 addr)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((addr >> 24) & 0xFF)
        .arg((addr >> 16) & 0xFF)
        .arg((addr >> 8) & 0xFF)
        .arg(addr & 0xFF);
}

bool MBXServiceRef::parseAddr(const QString &text, quint32 *addr)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    quint32 v = 0;
    for (const QString &p : parts) {
        bool ok = false;
        // A part that is empty or not a number clears ok, and 256 fails the range test. On failure
        // *addr is left untouched, because the result is built in v.
        const uint b = p.toUInt(&ok);
        if (!ok || b > 255)
            return false;
        // Shifts in one byte per part, the first ending up highest: 1 and then 2 give 1 * 256 + 2
        // = 258.
        v = (v << 8) | b;
    }
    *addr = v;
    return true;
}

void MBXServiceRef::save(QJsonObject &obj) const
{
    DeviceRef::save(obj);
    obj[StdConfigKeys::ipv4Addr()] = addrText(m_addr);
    // Saved even when the flag is off, so the number is still there when the custom port is
    // switched on again.
    obj[customPortKey] = int(m_port);
    obj[useCustomPortKey] = m_customPort;
}

void MBXServiceRef::load(const QJsonObject &obj)
{
    DeviceRef::load(obj);
    quint32 addr = localAddr;
    if (!parseAddr(obj.value(StdConfigKeys::ipv4Addr()).toString(), &addr))
        addr = localAddr;
    // Runs after the base load, so the interface fits the loaded address whatever the base set.
    setAddr(addr);
    const int port = obj.value(customPortKey).toInt(defaultPort);
    // Checked as int before narrowing: 70000 would wrap to 4464 in 16 bits, but becomes the
    // default port instead.
    m_port = port >= 0 && port <= 0xFFFF ? quint16(port) : defaultPort;
    m_customPort = obj.value(useCustomPortKey).toBool(false);
}

QString MBXServiceRef::displayText() const
{
    QString where;
    if (isLocalDefault()) {
        where = tr("local");
    } else {
        where = addrText(m_addr);
        // The port is shown just when it is a custom one; without it the default is meant.
        if (m_customPort)
            where += QStringLiteral(":%1").arg(m_port);
    }
    return QStringLiteral("%1 (%2)").arg(tr("mbxd Service"), where);
}

QString MBXServiceRef::key() const
{
    // The address is padded to 8 hex digits, so keys have a uniform form, and servers that differ
    // in the port alone get different keys.
    return QStringLiteral("mbxd_ip_%1_%2").arg(m_addr, 8, 16, QLatin1Char('0')).arg(effectivePort());
}

} // namespace Acq

/*
 * Keeps a chosen network interface as a flag and two names, and looks the live interface up only
 * when asked. The system name decides matching, equality and lookup; the display name serves texts
 * alone. resolveAddress builds on resolveIface, which searches the provider's current list, so
 * results can differ between calls as interfaces come and go.
 */
#include "hl/config/hlconfignetworkiface.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/core/hlerrors.h"

namespace {
QString keyIfaceName()
{
    return QStringLiteral("IfaceName");
}
QString keyIfaceDisplayName()
{
    return QStringLiteral("IfaceDisplayName");
}
} // namespace

HLConfigNetworkIface::HLConfigNetworkIface(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{}

// The copy shares the root but gets the parent passed here, not other's; signal connections are
// not copied.
HLConfigNetworkIface::HLConfigNetworkIface(const HLConfigNetworkIface &other, QObject *parent)
    : HLConfigObject(other.root(), parent)
    , m_enabled(other.m_enabled)
    , m_ifaceName(other.m_ifaceName)
    , m_ifaceDisplayName(other.m_ifaceDisplayName)
{}

HLConfigNetworkIface::~HLConfigNetworkIface() = default;

// Root and parent stay as they are. The fields are written directly, so setModified is not called.
HLConfigNetworkIface &HLConfigNetworkIface::operator=(const HLConfigNetworkIface &other)
{
    m_enabled = other.m_enabled;
    m_ifaceName = other.m_ifaceName;
    m_ifaceDisplayName = other.m_ifaceDisplayName;
    return *this;
}

bool HLConfigNetworkIface::operator==(const HLConfigNetworkIface &other) const
{
    return m_enabled == other.m_enabled && m_ifaceName == other.m_ifaceName;
}

void HLConfigNetworkIface::setEnabled(bool enabled)
{
    // An equal value returns early, so setting it again does not count as a modification.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    setModified();
}

void HLConfigNetworkIface::setIfaceName(const QString &name)
{
    if (name == m_ifaceName)
        return;
    m_ifaceName = name;
    setModified();
}

void HLConfigNetworkIface::setIfaceDisplayName(const QString &name)
{
    if (name == m_ifaceDisplayName)
        return;
    m_ifaceDisplayName = name;
    setModified();
}

QString HLConfigNetworkIface::displayText() const
{
    if (!m_enabled)
        return tr("Not specified");
    if (m_ifaceDisplayName.isEmpty() || m_ifaceDisplayName == m_ifaceName)
        return m_ifaceName;
    // For example "Ethernet (eth0)". The two-argument arg replaces both markers in one pass, so a
    // "%2" inside the display name stays literal.
    return QStringLiteral("%1 (%2)").arg(m_ifaceDisplayName, m_ifaceName);
}

bool HLConfigNetworkIface::matches(const HLNetworkIfaceInfo &iface) const
{
    return m_enabled && iface.name == m_ifaceName;
}

bool HLConfigNetworkIface::matches(const QNetworkInterface &iface) const
{
    return m_enabled && iface.name() == m_ifaceName;
}

// Leaves m_enabled alone: a caller that wants the choice to take effect also calls
// setEnabled(true).
void HLConfigNetworkIface::setFromSelection(const HLNetworkIfaceInfo &iface)
{
    setIfaceName(iface.name);
    m_ifaceDisplayName = iface.humanReadableName;
}

void HLConfigNetworkIface::setFromSelection(const QNetworkInterface &iface)
{
    setIfaceName(iface.name());
    m_ifaceDisplayName = iface.humanReadableName();
}

HLNetworkIfaceInfo HLConfigNetworkIface::resolveIface(AcqError &err, const HLNetworkIfaceProvider *provider) const
{
    if (!m_enabled)
        return HLNetworkIfaceInfo();
    const HLNetworkIfaceProvider &p = provider ? *provider : HLNetworkIfaceProvider::current();
    const QList<HLNetworkIfaceInfo> ifaces = p.allInterfaces();
    for (const HLNetworkIfaceInfo &i : ifaces) {
        if (i.name == m_ifaceName)
            return i;
    }
    // err is written only on this path; success and the disabled case leave it as the caller
    // passed it.
    err = HLErrors::ifaceNotFound(displayText());
    return HLNetworkIfaceInfo();
}

QHostAddress HLConfigNetworkIface::resolveAddress(AcqError &err, const HLNetworkIfaceProvider *provider) const
{
    // Needed although resolveIface tests the flag too: its empty result without an error would
    // otherwise end below as a missing address error.
    if (!m_enabled)
        return QHostAddress();
    // A separate error keeps one already held in err on entry from being taken for a failed
    // lookup.
    AcqError ifaceErr;
    const HLNetworkIfaceInfo iface = resolveIface(ifaceErr, provider);
    if (!ifaceErr.isSuccess()) {
        err = ifaceErr;
        return QHostAddress();
    }
    for (const QHostAddress &a : iface.addresses) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a;
    }
    err = HLErrors::noIfaceIpAddress(displayText());
    return QHostAddress();
}

// Missing or mistyped members become false or empty, replacing earlier values.
void HLConfigNetworkIface::loadConfig(const QJsonObject &json, AcqError &)
{
    m_enabled = json.value(HLConfigKeys::enabled()).toBool(false);
    m_ifaceName = json.value(keyIfaceName()).toString();
    m_ifaceDisplayName = json.value(keyIfaceDisplayName()).toString();
}

void HLConfigNetworkIface::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::enabled(), m_enabled);
    // The names are saved even when not enabled, so the choice survives being switched off.
    json.insert(keyIfaceName(), m_ifaceName);
    json.insert(keyIfaceDisplayName(), m_ifaceDisplayName);
}

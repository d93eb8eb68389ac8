#include "hl/config/hlnetworkifaceprovider.h"

#include <atomic>

namespace {
// The interfaces QNetworkInterface reports.
class HLSystemNetworkIfaceProvider final : public HLNetworkIfaceProvider
{
public:
    QList<HLNetworkIfaceInfo> allInterfaces() const override;
};

std::atomic<const HLNetworkIfaceProvider *> currentProvider{nullptr};

const HLNetworkIfaceProvider &systemProvider()
{
    static const HLSystemNetworkIfaceProvider p;
    return p;
}
} // namespace

HLNetworkIfaceInfo HLNetworkIfaceInfo::fromInterface(const QNetworkInterface &iface)
{
    HLNetworkIfaceInfo info;
    if (!iface.isValid())
        return info;
    info.name = iface.name();
    info.humanReadableName = iface.humanReadableName();
    info.flags = iface.flags();
    const QList<QNetworkAddressEntry> entries = iface.addressEntries();
    for (const QNetworkAddressEntry &e : entries)
        info.addresses.append(e.ip());
    return info;
}

HLNetworkIfaceProvider::~HLNetworkIfaceProvider() = default;

const HLNetworkIfaceProvider &HLNetworkIfaceProvider::current()
{
    const HLNetworkIfaceProvider *p = currentProvider.load();
    return p ? *p : systemProvider();
}

void HLNetworkIfaceProvider::setCurrent(const HLNetworkIfaceProvider *provider)
{
    currentProvider.store(provider);
}

QList<HLNetworkIfaceInfo> HLSystemNetworkIfaceProvider::allInterfaces() const
{
    QList<HLNetworkIfaceInfo> list;
    const QList<QNetworkInterface> ifaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : ifaces)
        list.append(HLNetworkIfaceInfo::fromInterface(i));
    return list;
}

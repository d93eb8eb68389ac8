#ifndef ACQZ780RESOLVER_H
#define ACQZ780RESOLVER_H

#include "acq/devices/acqdevicesresolver.h"
#include "acq/z780/acqz780netref.h"

namespace Acq {

// Lists the present P780, U780 and U240 devices: USB and PCI Express records, browsed network services and
// the script's IP address references. Device objects are kept between calls, so a device found again is
// the same object. One per process; getDevList runs on one thread at a time (the devices monitor's).
class z780Resolver : public DevicesResolver
{
public:
    static z780Resolver &instance();

    DeviceNetworkBrowser *netBrowser() override { return &m_browser; }
    DeviceList getDevList(const DeviceRefList &refs, int flags) override;

private:
    z780Resolver() = default;

    DeviceList m_devices;
    z780NetworkBrowser m_browser;
};

} // namespace Acq

#endif // ACQZ780RESOLVER_H

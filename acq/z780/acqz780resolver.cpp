#include "acq/z780/acqz780resolver.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/z780/acqz780log.h"
#include "acq/z780/acqz780models.h"
#include "acq/z780/acqz780typeinfo.h"

#include <QTextCodec>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Acq {

namespace {

// The devices of the last listing and the new one: a device found again moves from previous to result, so it
// stays the same object.
struct Listing
{
    DeviceList previous;
    DeviceList result;

    // Moves the first previous device that matches to the result; false when none does.
    template <typename Match> bool takePrevious(Match match)
    {
        for (int i = 0; i < previous.size(); ++i) {
            if (match(previous.at(i))) {
                result.append(previous.takeAt(i));
                return true;
            }
        }
        return false;
    }
};

// The records of the present USB and PCI Express devices, the models' buses in table order.
std::vector<Z780_DEV_RECORD> busRecords()
{
    std::vector<Z780ListFn> lists;
    Z780Models::forEach([&lists](auto model) { lists.push_back(decltype(model)::list); });
    std::vector<int> counts(lists.size());
    int total = 0;
    for (size_t i = 0; i < lists.size(); ++i) {
        uint32_t present = 0;
        counts[i] = std::max(0, lists[i](nullptr, 0, 0, &present));
        total += counts[i];
    }
    std::vector<Z780_DEV_RECORD> records(size_t(std::max(total, 1)));
    int filled = 0;
    for (size_t i = 0; i < lists.size(); ++i) {
        if (counts[i] == 0)
            continue;
        uint32_t present = 0;
        const int n = lists[i](records.data() + filled, uint32_t(counts[i]), 0, &present);
        if (n > 0)
            filled += std::min(n, counts[i]);
    }
    records.resize(size_t(filled));
    return records;
}

// The device of a USB or PCI Express record: the one listed before (its record updated) or a new one.
void addBusDevice(Listing &listing, Z780_DEV_RECORD &rec)
{
    const QString serial = AcqError::codec1251()->toUnicode(rec.serial, int(strnlen(rec.serial, sizeof rec.serial)));
    const QString recordName = QString::fromUtf8(rec.name, int(strnlen(rec.name, sizeof rec.name)));
    QString name = recordName;
    Z780Models::forEach([&name, &recordName](auto model) {
        if (decltype(model)::isRecordName(recordName))
            name = decltype(model)::typeName();
    });
    const bool found = listing.takePrevious([&](const QSharedPointer<Device> &dev) {
        if (dev->serial() != serial || dev->typeName() != name || dev->iface() == DeviceInterfaces::ethernet())
            return false;
        if (auto *z = qobject_cast<z780 *>(dev.data()))
            z->setDevRecord(rec);
        return true;
    });
    if (found)
        return;
    bool made = false;
    Z780Models::forEach([&](auto model) {
        using Model = decltype(model);
        if (!made && Model::isRecordName(recordName)) {
            listing.result.append(QSharedPointer<Device>(new typename Model::Device(rec)));
            made = true;
        }
    });
    if (!made) {
        qCDebug(lcAcqZ780) << "record of an unknown device left out:" << name << serial;
        Z780_FreeDevRecordList(&rec, 1);
    }
}

// The device of a browsed service: the one listed before or a new one, with the settings of the script's
// reference to that service when there is one. A service announced anew (the device plugged in again, perhaps at
// another address) has a new record: a closed device of the old one is made again from it, since its record
// still leads to the old address; an opened one keeps its connection until it is closed.
void addServiceDevice(Listing &listing, const QSharedPointer<DeviceNetSvcRecord> &svc, const DeviceRefList &refs)
{
    const bool found = listing.takePrevious([&](const QSharedPointer<Device> &dev) {
        const auto *net = qobject_cast<const z780NetDevice *>(dev.data());
        if (!net || !net->svcRecord() || !net->svcRecord()->isSameInstance(*svc))
            return false;
        return net->svcRecord() == svc || dev->isOpened();
    });
    if (found)
        return;
    const z780DeviceRefNetSvc *match = nullptr;
    for (const DeviceRef *ref : refs) {
        if (ref && ref->refType() == z780DeviceRefNetSvc::refTypeName()) {
            const auto *svcRef = dynamic_cast<const z780DeviceRefNetSvc *>(ref);
            if (svcRef && svcRef->matchesRecord(*svc)) {
                match = svcRef;
                break;
            }
        }
    }
    const QString name = svc->deviceName();
    bool made = false;
    Z780Models::forEach([&](auto model) {
        using Model = decltype(model);
        if constexpr (!Model::board) {
            if (!made && Model::isRecordName(name)) {
                using Dev = typename Model::Device;
                listing.result.append(QSharedPointer<Device>(
                    match ? new Dev(svc, *match) : new Dev(svc, z780NetDevice::defaultConTimeoutMs)));
                made = true;
            }
        }
    });
}

// The device of a script's IP address reference, unless a listed device already matches it.
void addIpAddrDevice(Listing &listing, const z780DeviceRefIPAddr &ipRef)
{
    const auto matches = [&](const QSharedPointer<Device> &dev) {
        return ipRef.deviceMatch(dev.data()) == DeviceRef::Matches;
    };
    if (listing.takePrevious(matches) || std::any_of(listing.result.cbegin(), listing.result.cend(), matches))
        return;
    const DeviceTypeInfo *type = ipRef.devInfo().typeInfo();
    const QString name = type ? type->typeName() : QString();
    Z780Models::forEach([&](auto model) {
        using Model = decltype(model);
        if constexpr (!Model::board) {
            if (name == Model::typeName())
                listing.result.append(QSharedPointer<Device>(new typename Model::Device(ipRef)));
        }
    });
}

} // namespace

z780Resolver &z780Resolver::instance()
{
    static z780Resolver resolver;
    return resolver;
}

DeviceList z780Resolver::getDevList(const DeviceRefList &refs, int)
{
    Listing listing;
    listing.previous = m_devices;
    // 1. USB and PCI Express.
    for (Z780_DEV_RECORD &rec : busRecords())
        addBusDevice(listing, rec);
    // 2. Browsed services.
    for (const QSharedPointer<DeviceNetSvcRecord> &svc : m_browser.records())
        addServiceDevice(listing, svc, refs);
    // 3. IP address references.
    for (const DeviceRef *ref : refs) {
        if (!ref || ref->autoDetectable() || ref->refType() != z780DeviceRefIPAddr::refTypeName())
            continue;
        if (const auto *ipRef = dynamic_cast<const z780DeviceRefIPAddr *>(ref))
            addIpAddrDevice(listing, *ipRef);
    }
    // 4. Opened USB devices stay while they are in use.
    for (const auto &dev : qAsConst(listing.previous))
        if (dev->isOpened() && dev->iface() == DeviceInterfaces::usb())
            listing.result.append(dev);
    m_devices = listing.result;
    return listing.result;
}

} // namespace Acq

#include "acq/z780/acqz780resolver.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/z780/acqz780log.h"
#include "acq/z780/acqz780models.h"
#include "acq/z780/acqz780typeinfo.h"
#include "platform/hwsim/z780/p780api.h"
#include "platform/hwsim/z780/u780api.h"

#include <QTextCodec>

#include <cstring>
#include <vector>

namespace Acq {

z780Resolver &z780Resolver::instance()
{
    static z780Resolver resolver;
    return resolver;
}

DeviceList z780Resolver::getDevList(const DeviceRefList &refs, int)
{
    DeviceList result;
    DeviceList previous = m_devices;
    auto take = [&](int i) {
        result.append(previous.at(i));
        previous.removeAt(i);
    };

    // 1. USB and PCI Express.
    using ListFn = int (*)(Z780_DEV_RECORD *, uint32_t, uint32_t, uint32_t *);
    const ListFn lists[] = {U780_UsbGetDevRecordsList, U240_UsbGetDevRecordsList, P780_GetDevRecordsList};
    int counts[3];
    int total = 0;
    for (int i = 0; i < 3; ++i) {
        uint32_t present = 0;
        counts[i] = std::max(0, lists[i](nullptr, 0, 0, &present));
        total += counts[i];
    }
    std::vector<Z780_DEV_RECORD> records(size_t(std::max(total, 1)));
    int filled = 0;
    for (int i = 0; i < 3; ++i) {
        if (counts[i] == 0)
            continue;
        uint32_t present = 0;
        const int n = lists[i](records.data() + filled, uint32_t(counts[i]), 0, &present);
        if (n > 0)
            filled += std::min(n, counts[i]);
    }
    for (int r = 0; r < filled; ++r) {
        const Z780_DEV_RECORD &rec = records[size_t(r)];
        const QString serial =
            AcqError::codec1251()->toUnicode(rec.serial, int(strnlen(rec.serial, sizeof rec.serial)));
        QString name = QString::fromUtf8(rec.name, int(strnlen(rec.name, sizeof rec.name)));
        if (name == QLatin1String("U780"))
            name = QStringLiteral("U-780");
        else if (name == QLatin1String("P780"))
            name = QStringLiteral("P-780");
        bool found = false;
        for (int i = 0; i < previous.size(); ++i) {
            const auto &dev = previous.at(i);
            if (dev->serial() == serial && dev->typeName() == name && dev->iface() != DeviceInterfaces::ethernet()) {
                if (auto *z = qobject_cast<z780 *>(dev.data()))
                    z->setDevRecord(rec);
                take(i);
                found = true;
                break;
            }
        }
        if (found)
            continue;
        if (name == QLatin1String("U-780"))
            result.append(QSharedPointer<Device>(new U780(rec)));
        else if (name == QLatin1String("U240"))
            result.append(QSharedPointer<Device>(new U240(rec)));
        else if (name == QLatin1String("P-780"))
            result.append(QSharedPointer<Device>(new P780(rec)));
        else {
            qCDebug(lcAcqZ780) << "record of an unknown device left out:" << name << serial;
            Z780_FreeDevRecordList(&records[size_t(r)], 1);
        }
    }

    // 2. Browsed services.
    for (const QSharedPointer<DeviceNetSvcRecord> &svc : m_browser.records()) {
        bool found = false;
        for (int i = 0; i < previous.size(); ++i) {
            const auto *net = qobject_cast<const z780NetDevice *>(previous.at(i).data());
            if (net && net->svcRecord() && net->svcRecord()->isSameInstance(*svc)) {
                take(i);
                found = true;
                break;
            }
        }
        if (found)
            continue;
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
        if (name == QLatin1String("U-780") || name == QLatin1String("U780"))
            result.append(QSharedPointer<Device>(match ? new U780(svc, *match)
                                                       : new U780(svc, z780NetDevice::defaultConTimeoutMs)));
        else if (name == QLatin1String("U240"))
            result.append(QSharedPointer<Device>(match ? new U240(svc, *match)
                                                       : new U240(svc, z780NetDevice::defaultConTimeoutMs)));
    }

    // 3. IP address references.
    for (const DeviceRef *ref : refs) {
        if (!ref || ref->autoDetectable() || ref->refType() != z780DeviceRefIPAddr::refTypeName())
            continue;
        const auto *ipRef = dynamic_cast<const z780DeviceRefIPAddr *>(ref);
        if (!ipRef)
            continue;
        bool found = false;
        for (int i = 0; i < previous.size(); ++i)
            if (ipRef->deviceMatch(previous.at(i).data()) == DeviceRef::Matches) {
                take(i);
                found = true;
                break;
            }
        if (found)
            continue;
        for (const auto &dev : qAsConst(result))
            if (ipRef->deviceMatch(dev.data()) == DeviceRef::Matches) {
                found = true;
                break;
            }
        if (found)
            continue;
        const DeviceTypeInfo *type = ipRef->devInfo().typeInfo();
        const QString name = type ? type->typeName() : QString();
        if (name == QLatin1String("U-780"))
            result.append(QSharedPointer<Device>(new U780(*ipRef)));
        else if (name == QLatin1String("U240"))
            result.append(QSharedPointer<Device>(new U240(*ipRef)));
    }

    // 4. Opened USB devices stay while they are in use.
    for (const auto &dev : qAsConst(previous))
        if (dev->isOpened() && dev->iface() == DeviceInterfaces::usb())
            result.append(dev);

    m_devices = result;
    return result;
}

} // namespace Acq

#ifndef ACQZ780MODELS_H
#define ACQZ780MODELS_H

#include "acq/z780/acqz780.h"
#include "acq/z780/acqz780netref.h"

#include <memory>

namespace Acq {

// A Z780 device that can be reached over the network and holds Ethernet settings: U780 and U240.
class z780NetDevice : public z780
{
    Q_OBJECT
public:
    static constexpr int defaultConTimeoutMs = 3000;

    ~z780NetDevice() override;

    DeviceRef *createRef() const override;

    const z780DeviceRefIPAddr *ipRef() const { return m_ipRef.get(); }
    const z780DeviceRefNetSvc *netSvcRef() const { return m_netSvcRef.get(); }
    QSharedPointer<DeviceNetSvcRecord> svcRecord() const { return m_svc; }

    // On an opened device; background tasks run them.
    void ifaceSettingsRead(z780IfaceSettings &settings, AcqError &err);
    void ifaceSettingsWrite(const z780IfaceSettings &settings, const QString &password, AcqError &err);

protected:
    z780NetDevice(const Z780_DEV_RECORD &record, const DeviceInfo &info);
    z780NetDevice(const QSharedPointer<DeviceNetSvcRecord> &svc, const z780DeviceRefNetSvc &ref);
    z780NetDevice(const QSharedPointer<DeviceNetSvcRecord> &svc, int conTimeoutMs, const DeviceInfo &info);
    explicit z780NetDevice(const z780DeviceRefIPAddr &ref, const DeviceInfo &info);

private:
    std::unique_ptr<z780DeviceRefIPAddr> m_ipRef;
    std::unique_ptr<z780DeviceRefNetSvc> m_netSvcRef;
    QSharedPointer<DeviceNetSvcRecord> m_svc;
};

class P780 final : public z780
{
    Q_OBJECT
public:
    explicit P780(const Z780_DEV_RECORD &record);

protected:
    z780Info *createDevInfo(const Z780_DEV_INFO &info) const override;
    quint64 outCycleWordBudget() const override { return 157286400; }
};

class U780 final : public z780NetDevice
{
    Q_OBJECT
public:
    explicit U780(const Z780_DEV_RECORD &record);
    U780(const QSharedPointer<DeviceNetSvcRecord> &svc, const z780DeviceRefNetSvc &ref);
    U780(const QSharedPointer<DeviceNetSvcRecord> &svc, int conTimeoutMs);
    explicit U780(const z780DeviceRefIPAddr &ref);

protected:
    z780Info *createDevInfo(const Z780_DEV_INFO &info) const override;
    quint64 outCycleWordBudget() const override { return 3145728; }
};

class U240 final : public z780NetDevice
{
    Q_OBJECT
public:
    explicit U240(const Z780_DEV_RECORD &record);
    U240(const QSharedPointer<DeviceNetSvcRecord> &svc, const z780DeviceRefNetSvc &ref);
    U240(const QSharedPointer<DeviceNetSvcRecord> &svc, int conTimeoutMs);
    explicit U240(const z780DeviceRefIPAddr &ref);

protected:
    z780Info *createDevInfo(const Z780_DEV_INFO &info) const override;
    quint64 outCycleWordBudget() const override { return 11264; }
};

} // namespace Acq

#endif // ACQZ780MODELS_H

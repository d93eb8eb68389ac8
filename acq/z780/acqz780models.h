#ifndef ACQZ780MODELS_H
#define ACQZ780MODELS_H

#include "acq/devices/acqdeviceinterface.h"
#include "acq/z780/acqz780.h"
#include "acq/z780/acqz780netref.h"
#include "acq/z780/acqz780typeinfo.h"
#include "platform/hwsim/z780/p780api.h"
#include "platform/hwsim/z780/u780api.h"

#include <QString>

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

    void protOpen(int flags, AcqError &err) override;

private:
    // A service's device record and the library's code for it.
    struct SvcRecord
    {
        Z780_DEV_RECORD record;
        int code;
    };
    static SvcRecord recordFromSvc(const QSharedPointer<DeviceNetSvcRecord> &svc, int conTimeoutMs);
    z780NetDevice(const SvcRecord &made, const QSharedPointer<DeviceNetSvcRecord> &svc, const DeviceInfo &info);

    std::unique_ptr<z780DeviceRefIPAddr> m_ipRef;
    std::unique_ptr<z780DeviceRefNetSvc> m_netSvcRef;
    QSharedPointer<DeviceNetSvcRecord> m_svc;
    // Non-zero when the library refused the service's record: every open reports it.
    int m_recordCode = 0;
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

// The function that lists a bus's device records (the library's *_GetDevRecordsList).
using Z780ListFn = int (*)(Z780_DEV_RECORD *records, uint32_t max, uint32_t flags, uint32_t *present);

// One Z780 model: its device, type and information classes, the function listing its bus records, and whether it
// is a PCI Express board (found by serial on PCI Express only) or an external module (over USB, by network
// service or by IP address). Its records name it by its type name or by that name without the dash ("U780" for
// "U-780").
template <class DeviceT, class TypeInfoT, class InfoT, Z780ListFn List, bool Board> struct Z780Model
{
    using Device = DeviceT;
    using TypeInfo = TypeInfoT;
    using Info = InfoT;
    static constexpr Z780ListFn list = List;
    static constexpr bool board = Board;

    static const DeviceInterface &busIface() { return board ? DeviceInterfaces::pcie() : DeviceInterfaces::usb(); }
    static QString typeName() { return TypeInfo::defaultTypeInfo().typeName(); }
    // Whether a bus or service record's device name names this model.
    static bool isRecordName(const QString &name)
    {
        const QString type = typeName();
        return name == type || name == QString(type).remove(QLatin1Char('-'));
    }
};

// The models walked at compile time, in list order.
template <class... Models> struct Z780ModelList
{
    template <class F> static void forEach(F &&f) { (f(Models()), ...); }
};

// Every Z780 model, in the order of listing and of the device kinds: the resolver, the device kinds of hl/config
// and the device pages walk it, so a new model is one line here.
using Z780Models = Z780ModelList<Z780Model<U780, U780TypeInfo, U780Info, &U780_UsbGetDevRecordsList, false>,
                                 Z780Model<U240, U240TypeInfo, U240Info, &U240_UsbGetDevRecordsList, false>,
                                 Z780Model<P780, P780TypeInfo, P780Info, &P780_GetDevRecordsList, true>>;

} // namespace Acq

#endif // ACQZ780MODELS_H

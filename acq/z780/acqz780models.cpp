/*
 * Builds the P780, U780 and U240 device objects and handles what is special to their network
 * connection. Constructors turn a ready record, a network service or an IP reference into the
 * Z780_DEV_RECORD that the z780 base class needs, along with first device information.
 * z780NetDevice remembers that origin, so createRef can return a matching reference and protOpen
 * can report a service record that could not be made. createDevInfo builds the information object
 * from a Z780_DEV_INFO. Network settings pass through a library record that is created, filled and
 * freed within one call.
 */
#include "acq/z780/acqz780models.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/z780/acqz780log.h"
#include "acq/z780/acqz780typeinfo.h"

#include <QTextCodec>

#include <cstring>
#include <memory>

namespace Acq {

namespace {

// strnlen stops at the size of the field, so a serial that fills it without an end character is
// not read past its end.
QString recordSerial(const Z780_DEV_RECORD &record)
{
    return AcqError::codec1251()->toUnicode(record.serial, int(strnlen(record.serial, sizeof record.serial)));
}

QString infoSerial(const Z780_DEV_INFO &info)
{
    return AcqError::codec1251()->toUnicode(info.serial, int(strnlen(info.serial, sizeof info.serial)));
}

Z780_DEV_RECORD emptyRecord()
{
    Z780_DEV_RECORD record;
    std::memset(&record, 0, sizeof record);
    return record;
}

// A failed makeDevRecord may leave the record half filled, so it is cleared. The interface is set
// last because clearing would wipe it, and it marks the device as Ethernet in both cases.
Z780_DEV_RECORD recordFromIp(const z780DeviceRefIPAddr &ref)
{
    Z780_DEV_RECORD record = emptyRecord();
    if (ref.makeDevRecord(&record) != 0)
        record = emptyRecord();
    record.iface = Z780_IFACE_ETH;
    return record;
}

// Information objects clone the type they are given.
template <class Info, class Type>
Info *newInfo(quint32 flags, const QString &serial, quint16 fpga = 0, quint8 plda = 0, quint32 mcu = 0)
{
    // The local type ends with this call; the information object goes to the caller, who must
    // delete it.
    const Type type(flags, true);
    return new Info(&type, serial, fpga, plda, mcu);
}

// QHostAddress takes the number in host byte order, the same form toIPv4Address returns when
// settings are written.
QHostAddress hostAddr(uint32_t a)
{
    return QHostAddress(quint32(a));
}

} // namespace

// z780NetDevice --------------------------------------------------------------------------------------------

// A record for the service; when the library refuses, an empty Ethernet one and the library's code, so that the
// device stays a network device (never taken for its USB twin) and its open reports the failure.
z780NetDevice::SvcRecord z780NetDevice::recordFromSvc(const QSharedPointer<DeviceNetSvcRecord> &svc, int conTimeoutMs)
{
    SvcRecord made{emptyRecord(), 0};
    const auto *rec = dynamic_cast<const z780NetSvcRecord *>(svc.data());
    if (rec)
        made.code = U780_MakeDevRecordByEthSvc(&made.record, rec->record(), 0, uint32_t(std::max(0, conTimeoutMs)));
    // Clears whatever the library wrote before refusing. This has to come before the interface is
    // set, or that would be lost too.
    if (made.code != 0)
        made.record = emptyRecord();
    made.record.iface = Z780_IFACE_ETH;
    return made;
}

z780NetDevice::z780NetDevice(const Z780_DEV_RECORD &record, const DeviceInfo &info)
    : z780(record, info)
{}

// The service constructors delegate here because the base class needs the record before
// m_recordCode exists; SvcRecord carries both out of a single library call.
z780NetDevice::z780NetDevice(const SvcRecord &made, const QSharedPointer<DeviceNetSvcRecord> &svc,
                             const DeviceInfo &info)
    : z780(made.record, info)
    , m_svc(svc)
    , m_recordCode(made.code)
{}

z780NetDevice::z780NetDevice(const QSharedPointer<DeviceNetSvcRecord> &svc, const z780DeviceRefNetSvc &ref)
    : z780NetDevice(recordFromSvc(svc, ref.conTimeout()), svc, ref.devInfo())
{
    // A copy of the caller's reference, so createRef can return it with its own timeout.
    m_netSvcRef.reset(new z780DeviceRefNetSvc(ref));
}

z780NetDevice::z780NetDevice(const QSharedPointer<DeviceNetSvcRecord> &svc, int conTimeoutMs, const DeviceInfo &info)
    : z780NetDevice(recordFromSvc(svc, conTimeoutMs), svc, info)
{}

z780NetDevice::z780NetDevice(const z780DeviceRefIPAddr &ref, const DeviceInfo &info)
    : z780(recordFromIp(ref), info)
    , m_ipRef(new z780DeviceRefIPAddr(ref))
{}

z780NetDevice::~z780NetDevice() = default;

// Tries the IP reference first, then the network reference, the bare service and at last the base
// class. A stored reference gets the current devInfo, so details learned since it was made are not
// lost. The caller receives a new object.
DeviceRef *z780NetDevice::createRef() const
{
    const QSharedPointer<const DeviceInfo> info = devInfo();
    if (m_ipRef) {
        auto *ref = new z780DeviceRefIPAddr(*m_ipRef);
        ref->setDevInfo(*info);
        ref->setIface(DeviceInterfaces::ethernet());
        ref->setMethod(DeviceRefMethods::ipAddr());
        return ref;
    }
    if (m_netSvcRef) {
        auto *ref = new z780DeviceRefNetSvc(*m_netSvcRef);
        ref->setDevInfo(*info);
        ref->setIface(DeviceInterfaces::ethernet());
        ref->setMethod(DeviceRefMethods::netName());
        return ref;
    }
    // There is no stored reference to copy here, so one is made from the service's instance name
    // with the default timeout.
    if (m_svc)
        return new z780DeviceRefNetSvc(*info, m_svc->instanceName(), defaultConTimeoutMs);
    return z780::createRef();
}

void z780NetDevice::protOpen(int flags, AcqError &err)
{
    // With a refused record the base open is not tried, since only the interface in it is filled;
    // the code kept from construction becomes the error.
    if (m_recordCode != 0) {
        err.keepFirst(libError(m_recordCode));
        return;
    }
    z780::protOpen(flags, err);
}

// Fills settings field by field, so after a failure the fields not yet reached keep the caller's
// values. The two TCP ports are not read.
void z780NetDevice::ifaceSettingsRead(z780IfaceSettings &settings, AcqError &err)
{
    U780_ETH_CONFIG cfg = U780_EthConfigCreate();
    // Without a settings record nothing was read or written: never a success.
    if (!cfg) {
        err.keepFirst(libError(Z780_ERR_FAILED));
        return;
    }
    uint32_t addr = 0, mask = 0, gate = 0;
    int enabled = 0, autoIp = 0, userMacEn = 0;
    std::array<quint8, 6> userMac = {}, factoryMac = {};
    char name[65] = {}; // 64 bytes of UTF-8 and the end
    int code = U780_EthConfigRead(handle(), cfg);
    // This and the steps below run only while code is 0, so the first failure skips the rest and
    // its code is the one reported. A field is assigned only once its own call has succeeded.
    if (code == 0 && (code = U780_EthConfigGetIPv4Addr(cfg, &addr)) == 0)
        settings.addr = hostAddr(addr);
    if (code == 0 && (code = U780_EthConfigGetIPv4Mask(cfg, &mask)) == 0)
        settings.mask = hostAddr(mask);
    if (code == 0 && (code = U780_EthConfigGetIPv4Gate(cfg, &gate)) == 0)
        settings.gate = hostAddr(gate);
    if (code == 0 && (code = U780_EthConfigGetEnabled(cfg, &enabled)) == 0)
        settings.enabled = enabled != 0;
    if (code == 0 && (code = U780_EthConfigGetAutoIPEnabled(cfg, &autoIp)) == 0)
        settings.autoIp = autoIp != 0;
    if (code == 0 && (code = U780_EthConfigGetUserMACEnabled(cfg, &userMacEn)) == 0)
        settings.userMacEnabled = userMacEn != 0;
    if (code == 0 && (code = U780_EthConfigGetUserMac(cfg, userMac.data())) == 0)
        settings.userMac = userMac;
    if (code == 0 && (code = U780_EthConfigGetFactoryMac(cfg, factoryMac.data())) == 0)
        settings.factoryMac = factoryMac;
    if (code == 0 && (code = U780_EthConfigGetInstanceName(cfg, name, sizeof name)) == 0)
        settings.instanceName = QString::fromUtf8(name);
    // With the flag off, writing back settings that were just read leaves the password alone.
    if (code == 0) {
        settings.setNewPassword = false;
        settings.newPassword.clear();
    }
    // There is no return between the successful create and this line, so the record is freed after
    // a failure as well.
    U780_EthConfigFree(cfg);
    // Every failure is reported, -2 (no Ethernet on this device) included.
    if (code != 0)
        err.keepFirst(libError(code));
}

void z780NetDevice::ifaceSettingsWrite(const z780IfaceSettings &settings, const QString &password, AcqError &err)
{
    U780_ETH_CONFIG cfg = U780_EthConfigCreate();
    // Without a settings record nothing was read or written: never a success.
    if (!cfg) {
        err.keepFirst(libError(Z780_ERR_FAILED));
        return;
    }
    // Kept in a variable so that the pointer from constData is still valid when the name is set
    // further down.
    const QByteArray name = settings.instanceName.toUtf8();
    // The present configuration is read first, so ports without a value in settings stay in the
    // record as the device reported them.
    int code = U780_EthConfigRead(handle(), cfg);
    // toIPv4Address gives 0 for an address that is not IPv4, and that 0 is passed on here and in
    // the next two steps.
    if (code == 0)
        code = U780_EthConfigSetIPv4Addr(cfg, settings.addr.toIPv4Address());
    if (code == 0)
        code = U780_EthConfigSetIPv4Mask(cfg, settings.mask.toIPv4Address());
    if (code == 0)
        code = U780_EthConfigSetIPv4Gate(cfg, settings.gate.toIPv4Address());
    if (code == 0)
        code = U780_EthConfigSetEnabled(cfg, settings.enabled ? 1 : 0);
    if (code == 0)
        code = U780_EthConfigSetAutoIPEnabled(cfg, settings.autoIp ? 1 : 0);
    if (code == 0 && settings.cmdPort)
        code = U780_EthConfigSetTcpCmdPort(cfg, *settings.cmdPort);
    if (code == 0 && settings.dataPort)
        code = U780_EthConfigSetTcpDataPort(cfg, *settings.dataPort);
    if (code == 0)
        code = U780_EthConfigSetUserMACEnabled(cfg, settings.userMacEnabled ? 1 : 0);
    if (code == 0)
        code = U780_EthConfigSetUserMac(cfg, settings.userMac.data());
    if (code == 0)
        code = U780_EthConfigSetInstanceName(cfg, name.constData());
    if (code == 0 && settings.setNewPassword)
        code = U780_EthConfigSetNewPassword(cfg, settings.newPassword.toUtf8().constData());
    // The setters above get only the record, not the device handle, so if one fails this write is
    // skipped. The UTF-8 copy of the password is a temporary that lives until the call returns.
    if (code == 0)
        code = U780_EthConfigWrite(handle(), cfg, password.toUtf8().constData());
    U780_EthConfigFree(cfg);
    // The error carries the library's text only: never the password.
    if (code != 0)
        err.keepFirst(libError(code));
}

// P780 -----------------------------------------------------------------------------------------------------

P780::P780(const Z780_DEV_RECORD &record)
    : z780(record, *std::unique_ptr<P780Info>(newInfo<P780Info, P780TypeInfo>(record.devFlags, recordSerial(record))))
{}

// The result belongs to the caller. For this model the MCU version is passed as a plain 0.
z780Info *P780::createDevInfo(const Z780_DEV_INFO &info) const
{
    return newInfo<P780Info, P780TypeInfo>(info.devFlags, infoSerial(info), info.fpgaVersion, info.pldaVersion, 0);
}

// U780 -----------------------------------------------------------------------------------------------------

U780::U780(const Z780_DEV_RECORD &record)
    : z780NetDevice(record, record.iface == Z780_IFACE_USB
                                ? *std::unique_ptr<U780Info>(newInfo<U780Info, U780TypeInfo>(record.devFlags,
                                                                                              recordSerial(record)))
                                : U780Info(&U780TypeInfo::defaultTypeInfo(), recordSerial(record)))
{}

// Takes the device information stored in the reference, where the two overloads below start from
// the default type and no serial.
U780::U780(const QSharedPointer<DeviceNetSvcRecord> &svc, const z780DeviceRefNetSvc &ref)
    : z780NetDevice(svc, ref)
{}

// Only the service is known at this point; type features and serial come with createDevInfo.
U780::U780(const QSharedPointer<DeviceNetSvcRecord> &svc, int conTimeoutMs)
    : z780NetDevice(svc, conTimeoutMs, U780Info(&U780TypeInfo::defaultTypeInfo(), QString()))
{}

U780::U780(const z780DeviceRefIPAddr &ref)
    : z780NetDevice(ref, U780Info(&U780TypeInfo::defaultTypeInfo(), QString()))
{}

// The type is built from the device's own flags here, which the network constructors do not have.
z780Info *U780::createDevInfo(const Z780_DEV_INFO &info) const
{
    return newInfo<U780Info, U780TypeInfo>(info.devFlags, infoSerial(info), info.fpgaVersion, info.pldaVersion,
                                           info.mcuVersion);
}

// U240 -----------------------------------------------------------------------------------------------------

U240::U240(const Z780_DEV_RECORD &record)
    : z780NetDevice(record, U240Info(&U240TypeInfo::defaultTypeInfo(), recordSerial(record)))
{}

U240::U240(const QSharedPointer<DeviceNetSvcRecord> &svc, const z780DeviceRefNetSvc &ref)
    : z780NetDevice(svc, ref)
{}

U240::U240(const QSharedPointer<DeviceNetSvcRecord> &svc, int conTimeoutMs)
    : z780NetDevice(svc, conTimeoutMs, U240Info(&U240TypeInfo::defaultTypeInfo(), QString()))
{}

U240::U240(const z780DeviceRefIPAddr &ref)
    : z780NetDevice(ref, U240Info(&U240TypeInfo::defaultTypeInfo(), QString()))
{}

// Unlike U780, this ignores the device flags and uses the default type; the PLDA version is passed
// as 0.
z780Info *U240::createDevInfo(const Z780_DEV_INFO &info) const
{
    return new U240Info(&U240TypeInfo::defaultTypeInfo(), infoSerial(info), info.fpgaVersion, 0, info.mcuVersion);
}

} // namespace Acq

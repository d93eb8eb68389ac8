/*
 * Implements the two ways a script names a networked U780 or U240, by IP address or by service
 * name, and the discovery that feeds the second. The browse loop wraps the library's events in
 * records and passes them to the base browser; the resolver later compares those records with the
 * service references. An IP address reference needs no discovery and builds the library's device
 * record itself. Both kinds load from JSON by starting from a model's default information and
 * letting load() fill in the stored values.
 */
#include "acq/z780/acqz780netref.h"

#include "acq/core/acqstdconfigkeys.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/z780/acqz780.h"
#include "acq/z780/acqz780models.h"
#include "acq/z780/acqz780typeinfo.h"

#include <QCoreApplication>
#include <QTextCodec>

#include <memory>

namespace Acq {

namespace {

// These names are part of the saved format: if one changes, load() no longer finds the value in
// older settings and silently takes the default instead.
const QLatin1String customPortsKey("CustomPorts");
const QLatin1String cmdPortKey("CmdPort");
const QLatin1String dataPortKey("DataPort");

// The reference classes have no Q_OBJECT, so their texts use the Acq::z780 context. lupdate cannot
// see a literal behind the variable, hence QT_TRANSLATE_NOOP with the same context at each call.
QString trZ(const char *text)
{
    return QCoreApplication::translate("Acq::z780", text);
}

// The information a reference loaded from JSON starts from: the stored external module's (the table's first
// external module for any other type), whose modification and serial load() then reads.
std::unique_ptr<DeviceInfo> storedModelInfo(const QJsonObject &obj)
{
    const QString type = obj.value(DeviceRef::devInfoKey()).toObject().value(StdConfigKeys::type()).toString();
    std::unique_ptr<DeviceInfo> stored;
    std::unique_ptr<DeviceInfo> first;
    Z780Models::forEach([&](auto model) {
        using Model = decltype(model);
        // Boards are dropped at compile time, so a stored P780 type ends up with the fallback. The
        // constructors dereference the result, which holds as long as the model list has at least
        // one external module.
        if constexpr (!Model::board) {
            auto info = [] { return std::make_unique<typename Model::Info>(&Model::TypeInfo::defaultTypeInfo(), QString()); };
            if (!first)
                first = info();
            if (!stored && type == Model::typeName())
                stored = info();
        }
    });
    return stored ? std::move(stored) : std::move(first);
}

// Accepts 1 to 65535 and gives def for the rest: 0, 70000, a missing key or a value that is not a
// number. The check is made on the int, since a cast first would turn 70000 into 4464.
quint16 portValue(const QJsonValue &v, quint16 def)
{
    const int p = v.toInt(def);
    return p > 0 && p <= 0xFFFF ? quint16(p) : def;
}

} // namespace

// z780DeviceRefIPAddr --------------------------------------------------------------------------------------

z780DeviceRefIPAddr::z780DeviceRefIPAddr(const DeviceInfo &info, const QHostAddress &addr, int conTimeoutMs)
    : DeviceRef(info, DeviceInterfaces::ethernet(), DeviceRefMethods::ipAddr())
    , m_addr(addr)
    , m_conTimeout(conTimeoutMs)
{}

z780DeviceRefIPAddr::z780DeviceRefIPAddr(const z780DeviceRefIPAddr &other)
    : DeviceRef(other)
    , m_addr(other.m_addr)
    , m_conTimeout(other.m_conTimeout)
    , m_customPorts(other.m_customPorts)
    , m_cmdPort(other.m_cmdPort)
    , m_dataPort(other.m_customPorts ? other.m_dataPort : defaultDataPort)
{}

z780DeviceRefIPAddr::z780DeviceRefIPAddr(const QJsonObject &obj)
    : DeviceRef(*storedModelInfo(obj), DeviceInterfaces::ethernet(), DeviceRefMethods::ipAddr())
{
    // Inside a constructor this virtual call runs this class's load(), not an override in a
    // derived class.
    load(obj);
}

// Stores the ports unchecked, also when en is false; they then wait unused while the effective
// ports are the defaults. A port of 0 would be saved as 0 but come back from load() as the
// default.
void z780DeviceRefIPAddr::setCustomPorts(bool en, quint16 cmdPort, quint16 dataPort)
{
    m_customPorts = en;
    m_cmdPort = cmdPort;
    m_dataPort = dataPort;
}

// Matches just devices that carry an IP reference of their own. The same module listed over USB or
// through its service is NoMatch, as is a null dev, since qobject_cast then gives null.
int z780DeviceRefIPAddr::deviceMatch(const Device *dev) const
{
    const auto *net = qobject_cast<const z780NetDevice *>(dev);
    return net && net->ipRef() && net->ipRef()->isSameDevice(*this) ? Matches : NoMatch;
}

// Compares the effective ports, so custom ports switched on with the default numbers equal custom
// ports switched off. Model and connection timeout take no part.
bool z780DeviceRefIPAddr::isSameDevice(const DeviceRef &other) const
{
    const auto *o = dynamic_cast<const z780DeviceRefIPAddr *>(&other);
    return o && refType() == o->refType() && m_addr == o->m_addr && effectiveCmdPort() == o->effectiveCmdPort() &&
           effectiveDataPort() == o->effectiveDataPort();
}

QString z780DeviceRefIPAddr::displayText() const
{
    // The arg() overload with several strings replaces all markers in one pass, so a "%2" inside
    // the base text is left alone. Custom ports 5000 and 5001 append ":5000/5001".
    QString text = QStringLiteral("%1, %2 %3")
                       .arg(DeviceRef::displayText(), trZ(QT_TRANSLATE_NOOP("Acq::z780", "IP")), m_addr.toString());
    if (m_customPorts)
        text += QStringLiteral(":%1/%2").arg(m_cmdPort).arg(m_dataPort);
    return text;
}

QString z780DeviceRefIPAddr::key() const
{
    QString k = QStringLiteral("%1_ip%2").arg(DeviceRef::key(), m_addr.toString());
    if (m_customPorts)
        k += QStringLiteral("_p%1_%2").arg(m_cmdPort).arg(m_dataPort);
    return k;
}

// Ports are written even while disabled, so a user's numbers survive being switched off.
void z780DeviceRefIPAddr::save(QJsonObject &obj) const
{
    DeviceRef::save(obj);
    QJsonObject ip;
    ip[StdConfigKeys::ipv4Addr()] = m_addr.toString();
    ip[StdConfigKeys::conTout()] = m_conTimeout;
    ip[customPortsKey] =
        QJsonObject{{StdConfigKeys::enabled(), m_customPorts}, {cmdPortKey, m_cmdPort}, {dataPortKey, m_dataPort}};
    obj[StdConfigKeys::ip()] = ip;
}

void z780DeviceRefIPAddr::load(const QJsonObject &obj)
{
    DeviceRef::load(obj);
    const QJsonObject ip = obj.value(StdConfigKeys::ip()).toObject();
    // A missing or unreadable address gives a null QHostAddress, without an error being reported.
    m_addr = QHostAddress(ip.value(StdConfigKeys::ipv4Addr()).toString());
    m_conTimeout = ip.value(StdConfigKeys::conTout()).toInt(3000);
    const QJsonObject ports = ip.value(customPortsKey).toObject();
    m_customPorts = ports.value(StdConfigKeys::enabled()).toBool(false);
    m_cmdPort = portValue(ports.value(cmdPortKey), defaultCmdPort);
    m_dataPort = portValue(ports.value(dataPortKey), defaultDataPort);
    // Set after the base load, so the reference ends up on Ethernet with the IP address method
    // whatever the JSON held.
    setIface(DeviceInterfaces::ethernet());
    setMethod(DeviceRefMethods::ipAddr());
}

int z780DeviceRefIPAddr::makeDevRecord(Z780_DEV_RECORD *record) const
{
    const DeviceTypeInfo *type = devInfo().typeInfo();
    const QByteArray typeName = (type ? type->typeName() : U780TypeInfo::defaultTypeInfo().typeName()).toUtf8();
    // toIPv4Address() gives 0 for an address that is not IPv4. A negative timeout is raised to 0
    // before the cast, as -1 would otherwise become 4294967295. The typeName array must outlive
    // the call, because constData() points into it.
    int code = U780_MakeDevRecordByIpAddr2(record, m_addr.toIPv4Address(), 0, uint32_t(std::max(0, m_conTimeout)),
                                           typeName.constData());
    // Ports can be set only in a record that was made. Without custom ports the record keeps what
    // the library put there, and the first non-zero code is the one returned.
    if (code == 0 && m_customPorts) {
        code = U780_EthDevRecordSetCmdPort(record, m_cmdPort);
        if (code == 0)
            code = U780_EthDevRecordSetDataPort(record, m_dataPort);
    }
    return code;
}

// z780DeviceRefNetSvc --------------------------------------------------------------------------------------

z780DeviceRefNetSvc::z780DeviceRefNetSvc(const DeviceInfo &info, const QString &instanceName, int conTimeoutMs)
    : DeviceRef(info, DeviceInterfaces::ethernet(), DeviceRefMethods::netName())
    , m_instance(instanceName)
    , m_conTimeout(conTimeoutMs)
{}

z780DeviceRefNetSvc::z780DeviceRefNetSvc(const QJsonObject &obj)
    : DeviceRef(*storedModelInfo(obj), DeviceInterfaces::ethernet(), DeviceRefMethods::netName())
{
    load(obj);
}

int z780DeviceRefNetSvc::deviceMatch(const Device *dev) const
{
    const auto *net = qobject_cast<const z780NetDevice *>(dev);
    return net && net->svcRecord() && matchesRecord(*net->svcRecord()) ? Matches : NoMatch;
}

// The record's device name must equal the type name exactly, which works because
// z780NetSvcRecord::deviceName() already returns that form. A reference without a type matches
// nothing; one without a serial accepts any module with the right instance and model.
bool z780DeviceRefNetSvc::matchesRecord(const DeviceNetSvcRecord &record) const
{
    const DeviceTypeInfo *type = devInfo().typeInfo();
    if (record.instanceName() != m_instance || !type || record.deviceName() != type->typeName())
        return false;
    return serial().isEmpty() || record.serial() == serial();
}

// The instance name alone decides; model, serial and timeout are not compared here, unlike in
// matchesRecord().
bool z780DeviceRefNetSvc::isSameDevice(const DeviceRef &other) const
{
    const auto *o = dynamic_cast<const z780DeviceRefNetSvc *>(&other);
    return o && refType() == o->refType() && m_instance == o->m_instance;
}

QString z780DeviceRefNetSvc::displayText() const
{
    return QStringLiteral("%1, %2 '%3'")
        .arg(DeviceRef::displayText(), trZ(QT_TRANSLATE_NOOP("Acq::z780", "Net Name")), m_instance);
}

QString z780DeviceRefNetSvc::key() const
{
    return QStringLiteral("%1_netsvc%2").arg(DeviceRef::key(), m_instance);
}

void z780DeviceRefNetSvc::save(QJsonObject &obj) const
{
    DeviceRef::save(obj);
    obj[StdConfigKeys::netSvc()] =
        QJsonObject{{StdConfigKeys::instanceName(), m_instance}, {StdConfigKeys::conTout(), m_conTimeout}};
}

void z780DeviceRefNetSvc::load(const QJsonObject &obj)
{
    DeviceRef::load(obj);
    const QJsonObject svc = obj.value(StdConfigKeys::netSvc()).toObject();
    m_instance = svc.value(StdConfigKeys::instanceName()).toString();
    // A missing timeout becomes 0, the member's own initial value, and not the 3000 of an IP
    // address reference.
    m_conTimeout = svc.value(StdConfigKeys::conTout()).toInt(0);
    setIface(DeviceInterfaces::ethernet());
    setMethod(DeviceRefMethods::netName());
}

// z780NetSvcRecord -----------------------------------------------------------------------------------------

z780NetSvcRecord::z780NetSvcRecord(U780_ETH_SVC_RECORD record)
    : m_record(record)
{}

z780NetSvcRecord::~z780NetSvcRecord()
{
    U780_EthSvcRecordFree(m_record);
}

QString z780NetSvcRecord::instanceName() const
{
    char buf[128] = {};
    return U780_EthSvcRecordGetInstanceName(m_record, buf, sizeof buf) == 0 ? QString::fromUtf8(buf) : QString();
}

QString z780NetSvcRecord::deviceName() const
{
    char buf[64] = {};
    if (U780_EthSvcRecordGetDevName(m_record, buf, sizeof buf) != 0)
        return QString();
    QString name = QString::fromUtf8(buf);
    // Brings the announced name to the type name, such as "U780" to "U-780", so that it can be
    // compared directly with a reference's type. A name no model knows is returned as received.
    Z780Models::forEach([&name](auto model) {
        if (decltype(model)::isRecordName(name))
            name = decltype(model)::typeName();
    });
    return name;
}

// Decoded with the codec the resolver uses for bus record serials, while the names are UTF-8.
QString z780NetSvcRecord::serial() const
{
    char buf[64] = {};
    return U780_EthSvcRecordGetDevSerial(m_record, buf, sizeof buf) == 0 ? AcqError::codec1251()->toUnicode(buf)
                                                                         : QString();
}

// Resolves on first use, so that call may block. Success is cached for the life of the record; a
// failure returns a null address and the next call tries again.
QHostAddress z780NetSvcRecord::ipv4Addr() const
{
    if (m_addr.isNull()) {
        uint32_t addr = 0;
        if (U780_EthSvcRecordResolveIPv4Addr(m_record, &addr, 5000) == 0)
            m_addr = QHostAddress(quint32(addr));
    }
    return m_addr;
}

// The library answers 0 for the same instance. The resolver relies on this to recognise a listed
// device when its service is announced anew with another record.
bool z780NetSvcRecord::isSameInstance(const DeviceNetSvcRecord &other) const
{
    const auto *o = dynamic_cast<const z780NetSvcRecord *>(&other);
    return o && deviceName() == o->deviceName() && U780_EthSvcRecordIsSameInstance(m_record, o->m_record) == 0;
}

// z780NetworkBrowser ---------------------------------------------------------------------------------------

z780NetworkBrowser::~z780NetworkBrowser()
{
    // Must happen here: once the base destructor runs, this class's browseProcess() is no longer
    // reachable through the virtual call.
    stop();
}

void z780NetworkBrowser::browseProcess()
{
    U780_ETH_SVC_BROWSE context = nullptr;
    int code = U780_EthSvcBrowseStart(&context, 0);
    if (code != 0) {
        reportError(z780::libError(code), tr("Cannot start network browse for U780/U240 modules"));
        return;
    }
    while (!isStopRequested()) {
        U780_ETH_SVC_RECORD svc = nullptr;
        uint32_t event = U780_ETH_SVC_EVENT_NONE;
        code = U780_EthSvcBrowseGetEvent(context, &svc, &event, 0, 100);
        if (code != 0) {
            reportError(z780::libError(code),
                        tr("Error occured during wait for new browse event for U780/U240 modules"));
            break;
        }
        // No event is the normal idle result; going round again lets the loop notice a stop
        // request.
        if (event == U780_ETH_SVC_EVENT_NONE || !svc)
            continue;
        // Takes ownership before the event is examined, so a record with an unhandled event is
        // freed when rec goes out of scope. Each event gets a new object, so isSameInstance(), not
        // the pointer, ties a removal to an earlier addition.
        const QSharedPointer<DeviceNetSvcRecord> rec(new z780NetSvcRecord(svc));
        if (event == U780_ETH_SVC_EVENT_ADD)
            addRecord(rec);
        else if (event == U780_ETH_SVC_EVENT_REMOVE)
            removeRecord(rec);
        else if (event == U780_ETH_SVC_EVENT_CHANGED)
            updateRecord(rec);
    }
    // Reached after a stop request and, through break, after a failed wait; a failed start returns
    // earlier, with no browse to end.
    U780_EthSvcBrowseStop(context);
}

} // namespace Acq

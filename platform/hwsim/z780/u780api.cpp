/*
 * Answers the u780api C calls from the simulated devices: USB lists, connection records made from
 * an address or a discovered service, service browsing and Ethernet settings. Apart from the USB
 * lists, an entry point here builds a Call or DevCall and passes its result through ret().
 * Browses, service records and configurations are heap objects that the client must release; z()
 * keeps a set of the live ones, and a pointer is looked up there before use. Settings are copied
 * from a device into a configuration, edited there, and reach a device only through
 * U780_EthConfigWrite, which also wakes waiting browses.
 */
#include "platform/hwsim/z780/u780api.h"

#include "platform/hwsim/z780/hwsimz780device.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>

using namespace HwSim;
using namespace HwSim::Z780;

namespace {

// Copies the device's present values, so the record is a snapshot: a later change to the device
// shows only when a browse compares a fresh snapshot with the old one.
void fillSvc(const Dev *d, U780_ETH_SVC_RECORD_ST *s)
{
    s->instance = d->eth.instance;
    s->devName = d->model;
    s->serial = d->serial;
    s->ipv4 = d->eth.ip;
    s->devId = d->id;
}

// Copies the whole text with a terminating zero, or nothing; text is never cut. Eight bytes of
// text need a size of at least 9: with size 8 the test 8 >= 8 refuses the call and buf stays
// untouched.
int copyText(const QByteArray &bytes, char *buf, uint32_t size)
{
    if (!buf || size == 0)
        return Z780_ERR_PARAM;
    if (uint32_t(bytes.size()) >= size)
        return Z780_ERR_PARAM;
    std::memcpy(buf, bytes.constData(), size_t(bytes.size()));
    buf[bytes.size()] = 0;
    return 0;
}

} // namespace

// USB listing ------------------------------------------------------------------------------------------------

int U780_UsbGetDevRecordsList(Z780_DEV_RECORD *records, uint32_t max, uint32_t, uint32_t *present)
{
    return listRecords("U780_UsbGetDevRecordsList", QStringLiteral("U780"), records, max, present);
}

int U240_UsbGetDevRecordsList(Z780_DEV_RECORD *records, uint32_t max, uint32_t, uint32_t *present)
{
    return listRecords("U240_UsbGetDevRecordsList", QStringLiteral("U240"), records, max, present);
}

// Records by address or service -----------------------------------------------------------------------------

int U780_MakeDevRecordByIpAddr2(Z780_DEV_RECORD *record, uint32_t ipv4, uint32_t, uint32_t timeoutMs,
                                const char *typeName)
{
    Call call("U780_MakeDevRecordByIpAddr2");
    const QString type = QString::fromUtf8(typeName ? typeName : "");
    call.target = addressText(ipv4);
    call.args = QStringLiteral("type=%1 timeout=%2").arg(type).arg(timeoutMs);
    call.check();
    int code = 0;
    // An injected failure comes before the parameter check and leaves the record as it was.
    if (call.failed(&code))
        return call.ret(code);
    // Both spellings of the U780 type are accepted and stored as one name. A null typeName has
    // become an empty string by now and is refused here.
    if (!record || (type != QLatin1String("U-780") && type != QLatin1String("U780") && type != QLatin1String("U240")))
        return call.ret(Z780_ERR_PARAM);
    // Zeroing clears the fields not set below, such as the serial and the flags, and also ends the
    // strings, since the copies leave out the terminator.
    std::memset(record, 0, sizeof(*record));
    const QByteArray name = type == QLatin1String("U240") ? QByteArray("U240") : QByteArray("U780");
    std::memcpy(record->name, name.constData(), size_t(name.size()));
    const QByteArray loc = addressText(ipv4).toUtf8();
    std::memcpy(record->location, loc.constData(), size_t(loc.size()));
    record->iface = Z780_IFACE_ETH;
    record->ipv4 = ipv4;
    // No device is looked up, so a record is made even when nothing holds this address. The
    // default ports stand until the two port setters below change them.
    record->cmdPort = U780_DEFAULT_CMD_PORT;
    record->dataPort = U780_DEFAULT_DATA_PORT;
    record->conTimeoutMs = timeoutMs;
    return call.ret(0);
}

// Changes the caller's record only, and only an Ethernet one. The port a device itself holds is
// changed through a configuration and U780_EthConfigWrite.
int U780_EthDevRecordSetCmdPort(Z780_DEV_RECORD *record, uint16_t port)
{
    Call call("U780_EthDevRecordSetCmdPort");
    call.args = QStringLiteral("port=%1").arg(port);
    if (!record || record->iface != Z780_IFACE_ETH)
        return call.ret(Z780_ERR_PARAM);
    record->cmdPort = port;
    return call.ret(0);
}

int U780_EthDevRecordSetDataPort(Z780_DEV_RECORD *record, uint16_t port)
{
    Call call("U780_EthDevRecordSetDataPort");
    call.args = QStringLiteral("port=%1").arg(port);
    if (!record || record->iface != Z780_IFACE_ETH)
        return call.ret(Z780_ERR_PARAM);
    record->dataPort = port;
    return call.ret(0);
}

namespace {

// Compares the pointer with those handed out and does not dereference it, so null or a pointer
// that is not in the set can be refused without reading its memory.
bool validSvc(U780_ETH_SVC_RECORD svc)
{
    return svc && z().svcs.count(svc);
}

// Makes a separate copy for the client, which holds it until U780_EthSvcRecordFree. It shares
// nothing with the browse's own list, so it outlives both the list entry and the browse.
U780_ETH_SVC_RECORD newSvc(const U780_ETH_SVC_RECORD_ST &from)
{
    auto *s = new U780_ETH_SVC_RECORD_ST(from);
    z().svcs.insert(s);
    return s;
}

} // namespace

int U780_MakeDevRecordByEthSvc(Z780_DEV_RECORD *record, U780_ETH_SVC_RECORD svc, uint32_t, uint32_t timeoutMs)
{
    Call call("U780_MakeDevRecordByEthSvc");
    // The record is checked before anything else because the call's target is read from it. Bad
    // parameters are therefore answered ahead of an injected failure here.
    if (!record || !validSvc(svc))
        return call.ret(Z780_ERR_PARAM);
    call.target = svc->instance;
    call.args = QStringLiteral("timeout=%1").arg(timeoutMs);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    std::memset(record, 0, sizeof(*record));
    const QByteArray name = svc->devName.toUtf8();
    // Overlong text is cut here, not refused as in copyText: at most 31 bytes of name and serial
    // and 63 of location are copied into the zeroed record.
    std::memcpy(record->name, name.constData(), size_t(std::min<int>(name.size(), 31)));
    const QByteArray serial = call.s.encode(svc->serial);
    std::memcpy(record->serial, serial.constData(), size_t(std::min<int>(serial.size(), 31)));
    const QByteArray loc = svc->instance.toUtf8();
    std::memcpy(record->location, loc.constData(), size_t(std::min<int>(loc.size(), 63)));
    record->iface = Z780_IFACE_ETH;
    record->ipv4 = svc->ipv4;
    record->conTimeoutMs = timeoutMs;
    // Ports and flags come from the device as it is now, while address, name and serial come from
    // the snapshot. If the device has gone, the default ports are used and the flags stay zero.
    const Dev *d = devById(svc->devId);
    record->cmdPort = d ? d->eth.cmdPort : U780_DEFAULT_CMD_PORT;
    record->dataPort = d ? d->eth.dataPort : U780_DEFAULT_DATA_PORT;
    if (d)
        record->devFlags = d->flags;
    return call.ret(0);
}

// The new context knows no services, so those already announced are reported as added first, one
// for each U780_EthSvcBrowseGetEvent call. The client ends the browse with U780_EthSvcBrowseStop.
int U780_EthSvcBrowseStart(U780_ETH_SVC_BROWSE *context, uint32_t)
{
    Call call("U780_EthSvcBrowseStart");
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!context)
        return call.ret(Z780_ERR_PARAM);
    *context = new U780_ETH_SVC_BROWSE_ST;
    z().browses.insert(*context);
    return call.ret(0);
}

// Reports one difference between the services announced now and those this browse has already
// reported, waiting up to timeoutMs for one to appear. On a timeout it returns 0 with no event and
// a null record; a timeout of 0 makes a single comparison. A record that comes with an event
// belongs to the client.
int U780_EthSvcBrowseGetEvent(U780_ETH_SVC_BROWSE context, U780_ETH_SVC_RECORD *svc, uint32_t *event, uint32_t,
                              uint32_t timeoutMs)
{
    Call call("U780_EthSvcBrowseGetEvent");
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!context || !z().browses.count(context) || !svc || !event)
        return call.ret(Z780_ERR_PARAM);
    *svc = nullptr;
    *event = U780_ETH_SVC_EVENT_NONE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Services are keyed by instance name. When two devices announce the same name, the one
        // earlier in the rig's list is taken and the other is not seen.
        std::map<QString, U780_ETH_SVC_RECORD_ST> now;
        for (const auto &d : z().rig->devs)
            if (d->announced() && !now.count(d->eth.instance))
                fillSvc(d.get(), &now[d->eth.instance]);
        auto &known = context->known;
        // Additions and changes go before removals. A device renamed from "a" to "b" therefore
        // gives an added "b" on one call and a removed "a" on the next.
        for (const auto &it : now) {
            const auto k = known.find(it.first);
            // The device id is compared too, so a device replaced by another with the same name,
            // serial and address still counts as changed. Ports are not part of the record, and
            // changing them alone raises no event.
            if (k == known.end() || k->second.ipv4 != it.second.ipv4 || k->second.serial != it.second.serial ||
                k->second.devName != it.second.devName || k->second.devId != it.second.devId) {
                *event = k == known.end() ? U780_ETH_SVC_EVENT_ADD : U780_ETH_SVC_EVENT_CHANGED;
                // The list is updated together with the report, otherwise the next call would find
                // the same difference again.
                known[it.first] = it.second;
                *svc = newSvc(it.second);
                return call.ret(0);
            }
        }
        for (auto k = known.begin(); k != known.end(); ++k)
            if (!now.count(k->first)) {
                *event = U780_ETH_SVC_EVENT_REMOVE;
                *svc = newSvc(k->second);
                // Erased only after newSvc has copied the entry, since k is invalid from here on.
                known.erase(k);
                return call.ret(0);
            }
        // Browsing waits on the wall clock whatever the simulated clock does.
        if (std::chrono::steady_clock::now() >= deadline)
            return call.ret(0);
        // The wait releases the rig's lock, so other threads can change devices or stop this very
        // browse. The context must therefore be looked up again before the loop touches it; a
        // wake-up without a relevant change just leads to another comparison.
        call.s.cv.wait_until(call.lock, deadline);
        if (!z().browses.count(context))
            return call.ret(Z780_ERR_PARAM);
    }
}

// Ends the browse, but not the records it handed out, which still have to be freed one by one.
int U780_EthSvcBrowseStop(U780_ETH_SVC_BROWSE context)
{
    Call call("U780_EthSvcBrowseStop");
    if (!context || !z().browses.count(context))
        return call.ret(Z780_ERR_PARAM);
    z().browses.erase(context);
    delete context;
    // A thread waiting in U780_EthSvcBrowseGetEvent wakes, finds its context gone from the set and
    // returns Z780_ERR_PARAM without waiting for its deadline.
    call.s.cv.notify_all();
    return call.ret(0);
}

int U780_EthSvcRecordFree(U780_ETH_SVC_RECORD svc)
{
    Call call("U780_EthSvcRecordFree");
    if (!validSvc(svc))
        return call.ret(Z780_ERR_PARAM);
    z().svcs.erase(svc);
    delete svc;
    return call.ret(0);
}

// Answers from the record alone, so it still works once the device or the browse has gone. The
// buffer must hold the name and its terminator.
int U780_EthSvcRecordGetInstanceName(U780_ETH_SVC_RECORD svc, char *buf, uint32_t size)
{
    Call call("U780_EthSvcRecordGetInstanceName");
    if (!validSvc(svc))
        return call.ret(Z780_ERR_PARAM);
    return call.ret(copyText(svc->instance.toUtf8(), buf, size));
}

int U780_EthSvcRecordGetDevName(U780_ETH_SVC_RECORD svc, char *buf, uint32_t size)
{
    Call call("U780_EthSvcRecordGetDevName");
    if (!validSvc(svc))
        return call.ret(Z780_ERR_PARAM);
    return call.ret(copyText(svc->devName.toUtf8(), buf, size));
}

int U780_EthSvcRecordGetDevSerial(U780_ETH_SVC_RECORD svc, char *buf, uint32_t size)
{
    Call call("U780_EthSvcRecordGetDevSerial");
    if (!validSvc(svc))
        return call.ret(Z780_ERR_PARAM);
    return call.ret(copyText(call.s.encode(svc->serial), buf, size));
}

// Returns the address stored when the record was made. Nothing is looked up again, and the timeout
// goes only into the call's arguments.
int U780_EthSvcRecordResolveIPv4Addr(U780_ETH_SVC_RECORD svc, uint32_t *ipv4, uint32_t timeoutMs)
{
    Call call("U780_EthSvcRecordResolveIPv4Addr");
    call.args = QStringLiteral("timeout=%1").arg(timeoutMs);
    if (!validSvc(svc) || !ipv4)
        return call.ret(Z780_ERR_PARAM);
    call.target = svc->instance;
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    *ipv4 = svc->ipv4;
    return call.ret(0);
}

// Answers 0 for the same instance and 1 for different ones, so the result is not a truth value.
// Only names are compared: records from before and after an address change still match.
int U780_EthSvcRecordIsSameInstance(U780_ETH_SVC_RECORD a, U780_ETH_SVC_RECORD b)
{
    Call call("U780_EthSvcRecordIsSameInstance");
    if (!validSvc(a) || !validSvc(b))
        return call.ret(Z780_ERR_PARAM);
    return call.ret(a->instance == b->instance ? 0 : 1);
}

// Ethernet settings ---------------------------------------------------------------------------------------

namespace {

bool validCfg(U780_ETH_CONFIG cfg)
{
    return cfg && z().configs.count(cfg);
}

// Both ends checked; the device must have an Ethernet interface.
int ethCall(DevCall &c, U780_ETH_CONFIG cfg)
{
    // A null device means that DevCall has already put the handle error or the injected failure in
    // code.
    if (!c.dev)
        return c.code;
    if (!validCfg(cfg))
        return Z780_ERR_PARAM;
    if (c.dev->isP780() || !(c.dev->flags & Z780_DEVFLAG_ETH))
        return Z780_ERR_NOT_SUPPORTED;
    return 0;
}

// A getter's or setter's injected failure: its code, or 0 when the call runs as usual.
int injectedCode(Call &call)
{
    call.check();
    int code = 0;
    return call.failed(&code) ? code : 0;
}

} // namespace

// The result is a pointer, so the client sees a failure only as null; its code goes no further
// than ret(). A new configuration holds the defaults of U780_ETH_CONFIG_ST until it is read or
// set.
U780_ETH_CONFIG U780_EthConfigCreate(void)
{
    Call call("U780_EthConfigCreate");
    call.check();
    int code = 0;
    if (call.failed(&code)) {
        call.ret(code);
        return nullptr;
    }
    auto *cfg = new U780_ETH_CONFIG_ST;
    z().configs.insert(cfg);
    call.ret(0);
    return cfg;
}

int U780_EthConfigFree(U780_ETH_CONFIG cfg)
{
    Call call("U780_EthConfigFree");
    if (!validCfg(cfg))
        return call.ret(Z780_ERR_PARAM);
    z().configs.erase(cfg);
    delete cfg;
    return call.ret(0);
}

int U780_EthConfigRead(Z780_HANDLE h, U780_ETH_CONFIG cfg)
{
    DevCall c("U780_EthConfigRead", h);
    if (const int e = ethCall(c, cfg))
        return c.ret(e);
    *cfg = c.dev->eth;
    // Also drops a password change set earlier in cfg, so writing it back keeps the device's
    // password.
    cfg->newPassword = false;
    cfg->password.clear(); // the stored password never leaves the device
    return c.ret(0);
}

int U780_EthConfigWrite(Z780_HANDLE h, U780_ETH_CONFIG cfg, const char *password)
{
    DevCall c("U780_EthConfigWrite", h); // the password is not logged
    if (const int e = ethCall(c, cfg))
        return c.ret(e);
    // The password given must match the stored one before anything changes; null is compared as an
    // empty string.
    if (QString::fromUtf8(password ? password : "") != c.dev->eth.password)
        return c.ret(Z780_ERR_AUTH);
    U780_ETH_CONFIG_ST &eth = c.dev->eth;
    // The assignment below replaces every field, so the password and the factory address are saved
    // first. A configuration read from one device and written to another thus leaves the second
    // its own factory address.
    const QString stored = eth.password;
    const auto factory = eth.factoryMac;
    eth = *cfg;
    eth.factoryMac = factory;
    // The password changes only when cfg asks for it. The flag is cleared in the device, not in
    // cfg, so writing the same cfg again sets the new password again and needs it as the argument.
    eth.password = cfg->newPassword ? cfg->password : stored;
    eth.newPassword = false;
    // The enabled state, name or address may have changed, so waiting browses must compare again.
    c.call.s.cv.notify_all();
    return c.ret(0);
}

// Forms the whole body of a getter and relies on the function naming its parameters cfg and out.
// The expression reads cfg, so it is evaluated only after cfg has been checked.
#define Z780_CFG_GET(fn, expr)                                                                                         \
    {                                                                                                                  \
        Call call(fn);                                                                                                 \
        if (const int injected = injectedCode(call))                                                                   \
            return call.ret(injected);                                                                                 \
        if (!validCfg(cfg) || !out)                                                                                    \
            return call.ret(Z780_ERR_PARAM);                                                                           \
        *out = expr;                                                                                                   \
        return call.ret(0);                                                                                            \
    }
// Setter counterpart: stmt runs only once cfg is known to be live, and it changes the
// configuration, not a device.
#define Z780_CFG_SET(fn, stmt)                                                                                         \
    {                                                                                                                  \
        Call call(fn);                                                                                                 \
        if (const int injected = injectedCode(call))                                                                   \
            return call.ret(injected);                                                                                 \
        if (!validCfg(cfg))                                                                                            \
            return call.ret(Z780_ERR_PARAM);                                                                           \
        stmt;                                                                                                          \
        return call.ret(0);                                                                                            \
    }

// The macros supply the bodies, so each function starts where the one before it ends. Switches are
// stored as bool: setting 5 stores true, and the getter then gives 1. Values are stored without a
// range check.
int U780_EthConfigGetIPv4Addr(U780_ETH_CONFIG cfg, uint32_t *out) Z780_CFG_GET(
    "U780_EthConfigGetIPv4Addr", cfg->ip) int U780_EthConfigSetIPv4Addr(U780_ETH_CONFIG cfg, uint32_t v)
    Z780_CFG_SET("U780_EthConfigSetIPv4Addr", cfg->ip = v) int U780_EthConfigGetIPv4Mask(
        U780_ETH_CONFIG cfg, uint32_t *out) Z780_CFG_GET("U780_EthConfigGetIPv4Mask",
                                                         cfg->mask) int U780_EthConfigSetIPv4Mask(U780_ETH_CONFIG cfg,
                                                                                                  uint32_t v)
        Z780_CFG_SET("U780_EthConfigSetIPv4Mask", cfg->mask = v) int U780_EthConfigGetIPv4Gate(
            U780_ETH_CONFIG cfg,
            uint32_t *out) Z780_CFG_GET("U780_EthConfigGetIPv4Gate",
                                        cfg->gate) int U780_EthConfigSetIPv4Gate(U780_ETH_CONFIG cfg, uint32_t v)
            Z780_CFG_SET("U780_EthConfigSetIPv4Gate", cfg->gate = v) int U780_EthConfigGetEnabled(
                U780_ETH_CONFIG cfg,
                int *out) Z780_CFG_GET("U780_EthConfigGetEnabled",
                                       cfg->enabled) int U780_EthConfigSetEnabled(U780_ETH_CONFIG cfg, int v)
                Z780_CFG_SET("U780_EthConfigSetEnabled",
                             cfg->enabled = v) int U780_EthConfigGetAutoIPEnabled(U780_ETH_CONFIG cfg, int *out)
                    Z780_CFG_GET("U780_EthConfigGetAutoIPEnabled",
                                 cfg->autoIp) int U780_EthConfigSetAutoIPEnabled(U780_ETH_CONFIG cfg, int v)
                        Z780_CFG_SET("U780_EthConfigSetAutoIPEnabled",
                                     cfg->autoIp = v) int U780_EthConfigGetUserMACEnabled(U780_ETH_CONFIG cfg, int *out)
                            Z780_CFG_GET("U780_EthConfigGetUserMACEnabled",
                                         cfg->userMacEn) int U780_EthConfigSetUserMACEnabled(U780_ETH_CONFIG cfg, int v)
                                Z780_CFG_SET("U780_EthConfigSetUserMACEnabled",
                                             cfg->userMacEn = v) int U780_EthConfigSetTcpCmdPort(U780_ETH_CONFIG cfg,
                                                                                                 uint16_t v)
                                    Z780_CFG_SET("U780_EthConfigSetTcpCmdPort",
                                                 cfg->cmdPort = v) int U780_EthConfigSetTcpDataPort(U780_ETH_CONFIG cfg,
                                                                                                    uint16_t v)
                                        Z780_CFG_SET("U780_EthConfigSetTcpDataPort", cfg->dataPort = v)

                                            int U780_EthConfigGetUserMac(U780_ETH_CONFIG cfg, uint8_t *mac)
{
    Call call("U780_EthConfigGetUserMac");
    if (const int injected = injectedCode(call))
        return call.ret(injected);
    if (!validCfg(cfg) || !mac)
        return call.ret(Z780_ERR_PARAM);
    // Six bytes are written, so mac must have room for them.
    std::memcpy(mac, cfg->userMac.data(), 6);
    return call.ret(0);
}

// Stores the address only; whether it is enabled is a separate setting, changed by
// U780_EthConfigSetUserMACEnabled.
int U780_EthConfigSetUserMac(U780_ETH_CONFIG cfg, const uint8_t *mac)
{
    Call call("U780_EthConfigSetUserMac");
    if (const int injected = injectedCode(call))
        return call.ret(injected);
    if (!validCfg(cfg) || !mac)
        return call.ret(Z780_ERR_PARAM);
    std::memcpy(cfg->userMac.data(), mac, 6);
    return call.ret(0);
}

// Gives the address copied by the last U780_EthConfigRead, or zeros if the configuration was never
// read. U780_EthConfigWrite does not pass it on to a device.
int U780_EthConfigGetFactoryMac(U780_ETH_CONFIG cfg, uint8_t *mac)
{
    Call call("U780_EthConfigGetFactoryMac");
    if (const int injected = injectedCode(call))
        return call.ret(injected);
    if (!validCfg(cfg) || !mac)
        return call.ret(Z780_ERR_PARAM);
    std::memcpy(mac, cfg->factoryMac.data(), 6);
    return call.ret(0);
}

int U780_EthConfigGetInstanceName(U780_ETH_CONFIG cfg, char *name, uint32_t size)
{
    Call call("U780_EthConfigGetInstanceName");
    if (const int injected = injectedCode(call))
        return call.ret(injected);
    if (!validCfg(cfg))
        return call.ret(Z780_ERR_PARAM);
    return call.ret(copyText(cfg->instance.toUtf8(), name, size));
}

int U780_EthConfigSetInstanceName(U780_ETH_CONFIG cfg, const char *name)
{
    Call call("U780_EthConfigSetInstanceName");
    if (const int injected = injectedCode(call))
        return call.ret(injected);
    // The limit counts UTF-8 bytes, not characters: 32 two-byte letters make 64 and pass, 33 make
    // 66 and are refused. Reading back a name of 64 bytes takes a buffer of 65.
    if (!validCfg(cfg) || !name || std::strlen(name) > 64)
        return call.ret(Z780_ERR_PARAM);
    // An empty name is accepted, but a device that holds one is not announced on the network.
    cfg->instance = QString::fromUtf8(name);
    return call.ret(0);
}

// Keeps the password in the configuration until U780_EthConfigWrite, which still asks for the
// current one. At most 31 bytes are accepted.
int U780_EthConfigSetNewPassword(U780_ETH_CONFIG cfg, const char *password)
{
    Call call("U780_EthConfigSetNewPassword"); // the password is not logged
    if (const int injected = injectedCode(call))
        return call.ret(injected);
    if (!validCfg(cfg) || !password || std::strlen(password) > 31)
        return call.ret(Z780_ERR_PARAM);
    // The flag tells a change to an empty password apart from no change at all.
    cfg->newPassword = true;
    cfg->password = QString::fromUtf8(password);
    return call.ret(0);
}

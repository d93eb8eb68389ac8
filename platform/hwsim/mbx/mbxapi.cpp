/*
 * Answers the crate server library's calls from simulated servers, crates and modules held in the
 * shared State. Nearly every function creates a Call, which gives access to that state, records
 * arguments and result, and may impose a fault. A service channel lists crates and reads their
 * statistics; a crate channel configures one crate and its time marks; Recv and Send move stream
 * words. Channels are initialised, opened, used and closed, and the handle number in the channel
 * ties it to its Connection.
 */
#include "platform/hwsim/mbx/mbxapi.h"

#include "platform/hwsim/hwsimstate.h"

#include <algorithm>
#include <cstring>

using namespace HwSim;

// The calls that take a size compare it with sizeof of these structures, so a field or padding
// change that would break callers stops the build here.
static_assert(sizeof(MBX_CRATE_INFO) == 2, "crate information is 2 bytes");
static_assert(sizeof(MBX_CRATE_DESCR) == 280, "crate descriptor is 280 bytes");
static_assert(sizeof(MBX_CRATE_STAT) == 416, "crate statistic is 416 bytes");
static_assert(sizeof(MBX_MODULE_STAT) == 328, "module statistic is 328 bytes");
// MBX_Config reads the structure as an array of seven words, which this size makes possible.
static_assert(sizeof(MBX_CRATE_CONFIG) == 14, "crate configuration is seven 16-bit words");

namespace {

// The server of a usable service connection, or the code to return.
int service(Call &call, const MBX_CHANNEL *ch, Server **srv, const char *serial = nullptr, int slot = 0)
{
    // Serial A12 and slot 3 give the suffix /A12/3, so the call can be told apart by crate and
    // slot as well as by connection.
    QString suffix;
    if (serial)
        suffix = QLatin1Char('/') + call.s.decode(serial, MBX_SERIAL_SIZE);
    if (slot)
        suffix += QStringLiteral("/%1").arg(slot);
    Connection *c = nullptr;
    if (int code = call.use(ch, &c, suffix))
        return code;
    int code = 0;
    // A code from call.failed wins over the check of the connection kind, and *srv is written only
    // when all three steps pass.
    if (call.failed(&code, c))
        return code;
    if (c->kind != Connection::Service)
        return MBX_ERR_PARAM;
    *srv = c->server;
    return 0;
}

// Counterpart of service() for crate channels: a service or module connection gives MBX_ERR_PARAM,
// and *crate stays untouched on any error.
int crateControl(Call &call, const MBX_CHANNEL *ch, Crate **crate)
{
    Connection *c = nullptr;
    if (int code = call.use(ch, &c))
        return code;
    int code = 0;
    if (call.failed(&code, c))
        return code;
    if (c->kind != Connection::CrateControl)
        return MBX_ERR_PARAM;
    *crate = c->crate;
    return 0;
}

// A crate of the server by interface and Windows-1251 serial, for the listing calls.
int listedCrate(Call &call, Server *srv, int iface, const char *serial, Crate **crate)
{
    if (!serial)
        return MBX_ERR_PARAM;
    // Listing by serial needs server version 2 or later, and an older server is reported before
    // the crate is looked up.
    if (srv->version < 0x02000000)
        return MBX_ERR_NOT_SUPPORTED;
    *crate = srv->crate(call.s.decode(serial, MBX_SERIAL_SIZE));
    // A known serial on another interface gets the same answer as an unknown serial; MBX_IFACE_ANY
    // skips the comparison.
    if (!*crate || (iface != MBX_IFACE_ANY && iface != (*crate)->iface))
        return MBX_ERR_NO_CRATE;
    return 0;
}

// The index is zero-based. With 8 physical slots, index 8 gives MBX_MODULE_NONE, while an
// unoccupied index 0..7 gives MBX_MODULE_EMPTY, so callers can tell a missing slot from a free
// one.
quint16 slotId(const Crate *c, int index)
{
    if (index >= c->physicalSlots())
        return MBX_MODULE_NONE;
    const Module *m = c->modules[size_t(index)].get();
    return m ? m->id : quint16(MBX_MODULE_EMPTY);
}

} // namespace

extern "C" {

int MBX_Init(MBX_CHANNEL *ch)
{
    Call call("MBX_Init");
    if (!ch)
        return call.ret(MBX_ERR_PARAM);
    // For channels that are not open: zeroing drops the handle number without closing its
    // connection. The default address is the local host, first octet in the top byte.
    std::memset(ch, 0, sizeof(*ch));
    ch->address = 0x7F000001;
    ch->port = MBX_DEFAULT_PORT;
    return call.ret(MBX_OK);
}

const char *MBX_GetErrorString(int code)
{
    State &s = State::instance();
    // The mutex is taken directly, as no Call is made here. It is not recursive, so this function
    // must not be called by code that already holds it.
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.errorString(code);
}

int MBX_OpenSvcControl(MBX_CHANNEL *ch, uint32_t address, uint16_t port)
{
    Call call("MBX_OpenSvcControl");
    call.target = QStringLiteral("%1:%2").arg(addressText(address)).arg(port);
    call.check();
    if (!ch)
        return call.ret(MBX_ERR_PARAM);
    // A live connection must be closed by the caller first. A lost one is closed here, so a
    // program can reconnect with the same channel; its handle stays 0 if a later step fails.
    if (Connection *old = call.s.connection(ch)) {
        if (!old->lost)
            return call.ret(MBX_ERR_STATE);
        call.s.close(old->id);
        ch->handle = 0;
    }
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    Server *srv = call.s.server(address, port);
    if (!srv || !srv->online)
        return call.ret(MBX_ERR_NO_SERVER);
    Connection c;
    c.kind = Connection::Service;
    c.server = srv;
    c.path = srv->key();
    // The channel gets its handle, address and port only after the server was found online, so a
    // failed open does not leave a new handle behind.
    ch->handle = call.s.open(c);
    ch->address = address;
    ch->port = port;
    return call.ret(MBX_OK);
}

int MBX_GetServerVersion(MBX_CHANNEL *ch, uint32_t *version)
{
    Call call("MBX_GetServerVersion");
    Server *srv = nullptr;
    if (int code = service(call, ch, &srv))
        return call.ret(code);
    if (!version)
        return call.ret(MBX_ERR_PARAM);
    *version = srv->version;
    call.args = addressText(srv->version);
    return call.ret(MBX_OK);
}

int MBX_SetServerParameter(MBX_CHANNEL *ch, int id, const void *value, int size)
{
    Call call("MBX_SetServerParameter");
    qint32 v = 0;
    // Copied byte by byte because the caller's pointer may be unaligned. With another size v stays
    // 0, which the check below refuses along with negative values.
    if (value && size == 4)
        std::memcpy(&v, value, 4);
    call.args = QStringLiteral("id=%1 value=%2 size=%3").arg(id).arg(v).arg(size);
    Server *srv = nullptr;
    if (int code = service(call, ch, &srv))
        return call.ret(code);
    if (!value || size != 4 || v <= 0)
        return call.ret(MBX_ERR_PARAM);
    if (id != MBX_PARAM_MODULE_SEND_BUF && id != MBX_PARAM_MODULE_RECV_BUF)
        return call.ret(MBX_ERR_NOT_SUPPORTED);
    srv->params[id] = v;
    return call.ret(MBX_OK);
}

int MBX_GetCratesEx(MBX_CHANNEL *ch, int max, int flags, int *found, int *returned, char (*serials)[MBX_SERIAL_SIZE],
                    MBX_CRATE_INFO *infos)
{
    Call call("MBX_GetCratesEx");
    call.args = QStringLiteral("max=%1 flags=%2").arg(max).arg(flags);
    Server *srv = nullptr;
    if (int code = service(call, ch, &srv))
        return call.ret(code);
    // A max of 0 allows null arrays, so a caller can first ask for the number of crates.
    if (max < 0 || !found || !returned || (max > 0 && (!serials || !infos)))
        return call.ret(MBX_ERR_PARAM);
    if (srv->version < 0x02000000)
        return call.ret(MBX_ERR_NOT_SUPPORTED);
    const int total = int(srv->crates.size());
    const int n = std::min(max, total);
    for (int i = 0; i < n; ++i) {
        const Crate *c = srv->crates[size_t(i)].get();
        putText(serials[i], MBX_SERIAL_SIZE, call.s.encode(c->serial));
        infos[i].typeCode = quint8(c->type);
        infos[i].ifaceCode = quint8(c->iface);
    }
    // The fault raises only the reported counts, not the rows written. With 5 crates, max 3 and
    // extra 4, three rows are filled but found is 9 and returned is 7, so returned can exceed max.
    const int extra = call.fault.hit && call.fault.fault.kind == FaultKind::OversizeCount ? call.fault.fault.extra : 0;
    *found = total + extra;
    *returned = n + extra;
    call.args += QStringLiteral(" found=%1 returned=%2").arg(*found).arg(*returned);
    return call.ret(MBX_OK);
}

int MBX_GetCrates(MBX_CHANNEL *ch, char serials[MBX_MAX_CRATES][MBX_SERIAL_SIZE])
{
    Call call("MBX_GetCrates");
    Server *srv = nullptr;
    if (int code = service(call, ch, &srv))
        return call.ret(code);
    if (!serials)
        return call.ret(MBX_ERR_PARAM);
    // Every row is written, and rows past the last crate get an empty text, which is how the
    // caller finds the end. Crates beyond MBX_MAX_CRATES are left out without an error, and old
    // server versions are accepted, unlike in MBX_GetCratesEx.
    for (int i = 0; i < MBX_MAX_CRATES; ++i)
        putText(serials[i], MBX_SERIAL_SIZE,
                i < int(srv->crates.size()) ? call.s.encode(srv->crates[size_t(i)]->serial) : QByteArray());
    return call.ret(MBX_OK);
}

int MBX_GetCrateDescr(MBX_CHANNEL *ch, int iface, const char *serial, MBX_CRATE_DESCR *descr, int size)
{
    Call call("MBX_GetCrateDescr");
    call.args = QStringLiteral("iface=%1 serial=%2").arg(iface).arg(call.s.decode(serial, MBX_SERIAL_SIZE));
    Server *srv = nullptr;
    Crate *c = nullptr;
    if (int code = service(call, ch, &srv, serial))
        return call.ret(code);
    // The size must match exactly, and it is checked before anything is written, so a caller built
    // with another layout keeps its buffer intact.
    if (!descr || size != int(sizeof(MBX_CRATE_DESCR)))
        return call.ret(MBX_ERR_PARAM);
    if (int code = listedCrate(call, srv, iface, serial, &c))
        return call.ret(code);
    std::memset(descr, 0, sizeof(*descr));
    putText(descr->serial, call.s.encode(c->serial));
    putText(descr->firmwareVer, call.s.encode(c->firmware));
    putText(descr->fpgaVer, call.s.encode(c->fpga));
    putText(descr->bootloaderVer, call.s.encode(c->bootloader));
    putText(descr->boardRev, call.s.encode(c->boardRev));
    return call.ret(MBX_OK);
}

int MBX_GetCrateStatistic(MBX_CHANNEL *ch, int iface, const char *serial, MBX_CRATE_STAT *stat, int size)
{
    Call call("MBX_GetCrateStatistic");
    call.args = QStringLiteral("iface=%1 serial=%2").arg(iface).arg(call.s.decode(serial, MBX_SERIAL_SIZE));
    Server *srv = nullptr;
    Crate *c = nullptr;
    if (int code = service(call, ch, &srv, serial))
        return call.ret(code);
    if (!stat || size != int(sizeof(MBX_CRATE_STAT)))
        return call.ret(MBX_ERR_PARAM);
    if (int code = listedCrate(call, srv, iface, serial, &c))
        return call.ret(code);
    std::memset(stat, 0, sizeof(*stat));
    stat->typeCode = quint16(c->type);
    stat->ifaceCode = quint16(c->iface);
    stat->state = quint16(c->state);
    const int extra = call.fault.hit && call.fault.fault.kind == FaultKind::OversizeCount ? call.fault.fault.extra : 0;
    // An extra count may push slotCount past the length of moduleIds, so it is not a bound for
    // that array. The clamp keeps the sum from wrapping in 16 bits.
    stat->slotCount = quint16(std::min(0xFFFF, std::max(0, c->slotCount + extra)));
    for (int i = 0; i < MBX_MAX_SLOTS; ++i)
        stat->moduleIds[i] = slotId(c, i);
    call.args += QStringLiteral(" state=%1 slots=%2").arg(stat->state).arg(stat->slotCount);
    return call.ret(MBX_OK);
}

int MBX_GetModuleStatistic(MBX_CHANNEL *ch, int iface, const char *serial, int slot, MBX_MODULE_STAT *stat, int size)
{
    Call call("MBX_GetModuleStatistic");
    call.args =
        QStringLiteral("iface=%1 serial=%2 slot=%3").arg(iface).arg(call.s.decode(serial, MBX_SERIAL_SIZE)).arg(slot);
    Server *srv = nullptr;
    Crate *c = nullptr;
    if (int code = service(call, ch, &srv, serial, slot))
        return call.ret(code);
    if (!stat || size != int(sizeof(MBX_MODULE_STAT)))
        return call.ret(MBX_ERR_PARAM);
    if (int code = listedCrate(call, srv, iface, serial, &c))
        return call.ret(code);
    // Slots count from 1 here but modules are indexed from 0. The limit is physicalSlots(), not
    // the slotCount reported in the crate statistic.
    if (slot < 1 || slot > c->physicalSlots())
        return call.ret(MBX_ERR_PARAM);
    const Module *m = c->modules[size_t(slot - 1)].get();
    if (!m)
        return call.ret(MBX_ERR_NO_MODULE);
    // Only the id and slot are simulated; the other fields read as 0.
    std::memset(stat, 0, sizeof(*stat));
    stat->moduleId = m->id;
    stat->slot = quint16(slot);
    return call.ret(MBX_OK);
}

int MBX_Open(MBX_CHANNEL *ch)
{
    Call call("MBX_Open");
    if (!ch)
        return call.ret(MBX_ERR_PARAM);
    call.args = QStringLiteral("channel=%1").arg(ch->channelCode);
    // Only channel code 0, the crate itself, can be opened here; module channels are refused.
    if (ch->channelCode != 0) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    // One byte longer than the field, because a serial that fills crateSerial completely has no
    // terminating zero.
    char serial[MBX_SERIAL_SIZE + 1] = {};
    std::memcpy(serial, ch->crateSerial, MBX_SERIAL_SIZE);
    return call.ret(openOnRecord(call, ch, ch->address, ch->port, MBX_IFACE_ANY, serial, 0, 0));
}

int MBX_OpenCrate(MBX_CHANNEL *ch, uint32_t address, uint16_t port, int iface, const char *serial)
{
    Call call("MBX_OpenCrate");
    call.args = QStringLiteral("iface=%1").arg(iface);
    return call.ret(openOnRecord(call, ch, address, port, iface, serial, 0, 0));
}

int MBX_GetCrateInfo(MBX_CHANNEL *ch, MBX_CRATE_INFO *info)
{
    Call call("MBX_GetCrateInfo");
    Crate *c = nullptr;
    if (int code = crateControl(call, ch, &c))
        return call.ret(code);
    if (!info)
        return call.ret(MBX_ERR_PARAM);
    info->typeCode = quint8(c->type);
    info->ifaceCode = quint8(c->iface);
    return call.ret(MBX_OK);
}

int MBX_GetCrateModules(MBX_CHANNEL *ch, uint16_t ids[MBX_MAX_SLOTS])
{
    Call call("MBX_GetCrateModules");
    Crate *c = nullptr;
    if (int code = crateControl(call, ch, &c))
        return call.ret(code);
    if (!ids)
        return call.ret(MBX_ERR_PARAM);
    // The whole array is filled whatever the crate's size, with slotId marking positions the crate
    // does not have.
    for (int i = 0; i < MBX_MAX_SLOTS; ++i)
        ids[i] = slotId(c, i);
    return call.ret(MBX_OK);
}

int MBX_Config(MBX_CHANNEL *ch, const MBX_CRATE_CONFIG *config)
{
    Call call("MBX_Config");
    if (config) {
        const quint16 *w = reinterpret_cast<const quint16 *>(config);
        QStringList words;
        for (int i = 0; i < 7; ++i)
            words << QString::number(w[i]);
        call.args = QStringLiteral("[%1]").arg(words.join(QLatin1Char(',')));
    }
    Crate *c = nullptr;
    if (int code = crateControl(call, ch, &c))
        return call.ret(code);
    if (!config)
        return call.ret(MBX_ERR_PARAM);
    if (!c->generatesMarks())
        return call.ret(MBX_ERR_NOT_SUPPORTED);
    // Output modes 0, 1 and 4 to 7 are accepted; 2 and 3 are refused, as is any nonzero reserved
    // word.
    const auto modeOk = [](quint16 m) { return m <= 1 || (m >= 4 && m <= 7); };
    if (config->reserved[0] || config->reserved[1] || config->reserved[2] || config->reserved[3] ||
        !modeOk(config->doutMode[0]) || !modeOk(config->doutMode[1]) || config->doutEnable > 1)
        return call.ret(MBX_ERR_PARAM);
    // Stored only after all checks, so a refused configuration leaves the previous one in force.
    std::memcpy(c->config.data(), config, sizeof(*config));
    c->configured = true;
    return call.ret(MBX_OK);
}

int MBX_MakeStartMark(MBX_CHANNEL *ch, int source)
{
    Call call("MBX_MakeStartMark");
    call.args = QStringLiteral("source=%1").arg(source);
    Crate *c = nullptr;
    if (int code = crateControl(call, ch, &c))
        return call.ret(code);
    if (source < MBX_MARK_OFF || source > MBX_MARK_INTERNAL)
        return call.ret(MBX_ERR_PARAM);
    // Switching marks off succeeds on a crate that cannot make them, since there is nothing to
    // stop.
    if (!c->generatesMarks())
        return call.ret(source == MBX_MARK_OFF ? MBX_OK : MBX_ERR_NOT_SUPPORTED);
    // The internal source makes a mark at once and advances the epoch. Other sources are only
    // armed, and MBX_MARK_OFF replaces an armed source.
    if (source == MBX_MARK_INTERNAL) {
        c->startEvents.push_back(call.s.now());
        ++c->epoch;
    } else {
        c->armedStart = source;
    }
    return call.ret(MBX_OK);
}

int MBX_StartSecondMark(MBX_CHANNEL *ch, int source)
{
    Call call("MBX_StartSecondMark");
    call.args = QStringLiteral("source=%1").arg(source);
    Crate *c = nullptr;
    if (int code = crateControl(call, ch, &c))
        return call.ret(code);
    if (source < MBX_MARK_DIGIN1_RISE || source > MBX_MARK_INTERNAL)
        return call.ret(MBX_ERR_PARAM);
    if (!c->generatesMarks())
        return call.ret(MBX_ERR_NOT_SUPPORTED);
    // Closes the running timer before a new one starts, so second marks from two timers never
    // overlap. The minimum keeps ends already in the past: at time 500 an end of 100 stays, while
    // an open end becomes 500.
    const qint64 now = call.s.now();
    for (Crate::Timer &t : c->secondTimers)
        t.end = std::min(t.end, now);
    c->secondRunning = true;
    c->secondSource = source;
    // Only the internal source gets a timer, open-ended until the next start or stop; for the
    // others just the source is remembered.
    if (source == MBX_MARK_INTERNAL)
        c->secondTimers.push_back({now, kNever});
    ++c->epoch;
    return call.ret(MBX_OK);
}

int MBX_StopSecondMark(MBX_CHANNEL *ch)
{
    Call call("MBX_StopSecondMark");
    Crate *c = nullptr;
    if (int code = crateControl(call, ch, &c))
        return call.ret(code);
    const qint64 now = call.s.now();
    // Timers are ended, not removed, so the list still shows when earlier second marks ran.
    // Stopping is accepted on any crate and when nothing runs.
    for (Crate::Timer &t : c->secondTimers)
        t.end = std::min(t.end, now);
    c->secondRunning = false;
    c->secondSource = 0;
    ++c->epoch;
    return call.ret(MBX_OK);
}

// Makes no check of the connection kind, so it serves service, crate and module channels alike.
int MBX_IsOpened(MBX_CHANNEL *ch)
{
    Call call("MBX_IsOpened");
    Connection *c = nullptr;
    if (int code = call.use(ch, &c))
        return call.ret(code);
    int code = 0;
    if (call.failed(&code, c))
        return call.ret(code);
    return call.ret(MBX_OK);
}

int MBX_Close(MBX_CHANNEL *ch)
{
    Call call("MBX_Close");
    if (!ch)
        return call.ret(MBX_ERR_PARAM);
    if (Connection *c = call.s.connection(ch))
        call.target = c->path;
    call.check();
    int code = 0;
    // The code is kept until the end because the channel is closed even when a failure is
    // reported. The caller must not retry with the old handle, which is 0 by then. A channel that
    // was not open is no error.
    const bool fail = call.failed(&code);
    call.s.close(ch->handle);
    ch->handle = 0;
    return call.ret(fail ? code : MBX_OK);
}

int MBX_Recv(MBX_CHANNEL *ch, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    Call call("MBX_Recv");
    return receiveWords(call, ch, words, timeWords, count, timeoutMs);
}

int MBX_Send(MBX_CHANNEL *ch, const uint32_t *words, int count, int timeoutMs)
{
    Call call("MBX_Send");
    call.args = QStringLiteral("count=%1 timeout=%2").arg(count).arg(timeoutMs);
    Connection *c = nullptr;
    int code = 0;
    // Must come first: it checks the transfer and sets c, whose module is used below.
    if (call.stopsTransfer(ch, &c, count, words, timeoutMs, &code))
        return call.ret(code);
    int n = count;
    // A partial transfer stores and reports only the first words: count 100 with a fault of 40
    // returns 40, and the caller has to send the rest.
    if (call.fault.hit && call.fault.fault.kind == FaultKind::Partial)
        n = std::min(n, std::max(0, call.fault.fault.words));
    std::vector<quint32> &sent = c->module->sent;
    sent.insert(sent.end(), words, words + n);
    constexpr size_t kKept = 1u << 20; // the latest words stay for inspection
    // Trimming waits until more than 2,097,152 words are stored and then keeps the last 1,048,576,
    // so the costly move of the buffer happens rarely instead of on every send.
    if (sent.size() > 2 * kKept)
        sent.erase(sent.begin(), sent.end() - std::ptrdiff_t(kKept));
    return call.ret(n);
}

} // extern "C"

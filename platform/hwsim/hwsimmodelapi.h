#ifndef HWSIMMODELAPI_H
#define HWSIMMODELAPI_H

// The calls the module libraries share, over their handle types (each begins with size and channel).

#include "platform/hwsim/mbx/hwsimdigmodule.h"
#include "platform/hwsim/hwsimstate.h"

#include <cstring>

namespace HwSim {

// H is a handle record that begins with size and channel; M the rig model behind it. A model library's own
// error texts join the state's text table (modelErrorTexts()); its GetErrorString answers MBX_GetErrorString.

// Fault check of a call that uses no connection: the code of an Error or Timeout hit, else 0.
inline int plainCall(Call &call)
{
    call.check();
    int code = 0;
    call.failed(&code);
    return code;
}

template <class H> bool handleOk(const H *h)
{
    return h && h->size == sizeof(H);
}

// The rig module of model M (of identifier id when not 0) behind a usable data connection of the handle; 0 or
// the code to return.
template <class M, class H> int handleModule(Call &call, H *h, M **m, quint16 id = 0)
{
    if (!handleOk(h)) {
        call.check();
        return MBX_ERR_PARAM;
    }
    Connection *c = nullptr;
    if (int code = call.use(&h->channel, &c))
        return code;
    int code = 0;
    if (call.failed(&code, c))
        return code;
    *m = c->kind == Connection::ModuleData ? dynamic_cast<M *>(c->module) : nullptr;
    if (!*m)
        return MBX_ERR_PARAM;
    return !id || (*m)->id == id ? 0 : MBX_ERR_PARAM;
}

// The same for a module that must not be running (MBX_ERR_STATE when it is).
template <class M, class H> int idleModule(Call &call, H *h, M **m, quint16 id = 0)
{
    if (int code = handleModule(call, h, m, id))
        return code;
    return (*m)->running ? MBX_ERR_STATE : 0;
}

template <class H> int libInit(const char *name, H *h)
{
    Call call(name);
    if (!h)
        return call.ret(MBX_ERR_PARAM);
    std::memset(h, 0, sizeof(*h));
    h->size = sizeof(H);
    h->channel.address = 0x7F000001;
    h->channel.port = MBX_DEFAULT_PORT;
    return call.ret(MBX_OK);
}

template <class H>
int libOpen(Call &call, H *h, quint32 address, quint16 port, const char *crateSerial, int slot, quint16 id)
{
    call.args = QStringLiteral("slot=%1").arg(slot);
    if (!handleOk(h)) {
        call.check();
        return MBX_ERR_PARAM;
    }
    return openOnRecord(call, &h->channel, address, port, MBX_IFACE_ANY, crateSerial, slot ? slot : -1, id);
}

template <class M, class H> int libIsOpened(const char *name, H *h, quint16 id = 0)
{
    Call call(name);
    M *m = nullptr;
    return call.ret(handleModule(call, h, &m, id));
}

// Closes the handle's connection within call (for a close with more to do under the same call); the code for
// call.ret().
template <class H> int libClose(Call &call, H *h)
{
    if (!handleOk(h)) {
        call.check();
        return MBX_ERR_PARAM;
    }
    if (Connection *c = call.s.connection(&h->channel))
        call.target = c->path;
    call.check();
    int code = 0;
    const bool fail = call.failed(&code);
    call.s.close(h->channel.handle);
    h->channel.handle = 0;
    return fail ? code : MBX_OK;
}

template <class H> int libClose(const char *name, H *h)
{
    Call call(name);
    return call.ret(libClose(call, h));
}

// Stops the module's stream and wakes the receivers waiting for it; stopped() runs in between, under the
// call's lock (a model clears its handle's running flag there).
template <class M, class H, class Stopped> int libStop(const char *name, H *h, quint16 id, Stopped stopped)
{
    Call call(name);
    M *m = nullptr;
    if (int code = handleModule(call, h, &m, id))
        return call.ret(code);
    m->stop();
    stopped();
    call.s.cv.notify_all();
    return call.ret(MBX_OK);
}

template <class M, class H> int libStop(const char *name, H *h, quint16 id = 0)
{
    return libStop<M>(name, h, id, [] {});
}

template <class H> int libRecv(const char *name, H *h, quint32 *words, quint32 *timeWords, int count, int timeoutMs)
{
    Call call(name);
    if (!handleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    return receiveWords(call, &h->channel, words, timeWords, count, timeoutMs);
}

// A processing call on the caller's handle: sets the target, applies faults; true when it must return *code.
template <class H> bool processFault(Call &call, H *h, int *code)
{
    if (handleOk(h)) {
        if (Connection *c = call.s.connection(&h->channel))
            call.target = c->path;
    }
    call.check();
    if (call.failed(code))
        return true;
    *code = handleOk(h) ? 0 : MBX_ERR_PARAM;
    return *code != 0;
}

// The digital modules (DigModule) of MBX510, MBX520 and MBX530.

template <class H>
int digOpen(const char *name, H *h, quint32 address, quint16 port, const char *crateSerial, int slot, quint16 id)
{
    Call call(name);
    const int code = libOpen(call, h, address, port, crateSerial, slot, id);
    if (code == 0) {
        Module *m = call.s.connection(&h->channel)->module;
        putText(h->serial, call.s.encode(m->serial));
        putText(h->mcuVersion, QStringLiteral("%1.%2").arg(m->mcuVersion >> 8).arg(m->mcuVersion & 0xFF).toLatin1());
    }
    return call.ret(code);
}

// The start of a configure call: the module, not running, a stream frequency above 0; 0 or the code to return.
template <class H> int digConfigModule(Call &call, H *h, DigModule **m)
{
    if (int code = idleModule(call, h, m))
        return code;
    if (!(h->streamReadFreq > 0))
        return MBX_ERR_PARAM;
    return 0;
}

// Reads the input lines as a word of T, logged with as many hex digits as T holds.
template <class H, class T> int digReadPort(const char *name, H *h, T *value)
{
    Call call(name);
    DigModule *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (!value)
        return call.ret(MBX_ERR_PARAM);
    *value = T(m->readPort(call.s.now()));
    call.args = QStringLiteral("-> 0x%1").arg(*value, int(2 * sizeof(T)), 16, QLatin1Char('0'));
    return call.ret(MBX_OK);
}

// The checks of a processing call (count words in, samples out); 0 or the code to return.
template <class H, class S> int digProcessCheck(Call &call, H *h, const quint32 *words, S *samples, const int *count)
{
    call.args = QStringLiteral("count=%1").arg(count ? *count : -1);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return code;
    if (!handleOk(h) || !count || *count < 0 || (*count > 0 && (!words || !samples)))
        return MBX_ERR_PARAM;
    return 0;
}

inline int digCalcFreq(const char *name, double freq, double *result)
{
    Call call(name);
    call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    if (int code = plainCall(call))
        return call.ret(code);
    const double f = kDigBaseHz / digDivider(freq);
    if (result)
        *result = f;
    call.args += QStringLiteral(" -> %1").arg(f, 0, 'g', 12);
    return call.ret(MBX_OK);
}

template <class H> int digStartStream(const char *name, H *h)
{
    Call call(name);
    DigModule *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    Rate rate;
    rate.num = qint64(m->divider) * 500; // ns per sample
    rate.den = m->wordsPerSample();
    m->start(call.s.now(), rate, 0, m->crate->server->recvBufferWords());
    return call.ret(MBX_OK);
}

// Writes the port word; only output lines change the outputs, the word is recorded whole.
template <class H> int digWritePort(const char *name, H *h, quint32 value)
{
    Call call(name);
    call.args = QStringLiteral("value=0x%1").arg(value, 8, 16, QLatin1Char('0'));
    DigModule *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    const quint32 out = ~m->inputMask();
    m->portWord = value & out;
    m->portWrites.push_back(value);
    return call.ret(MBX_OK);
}

} // namespace HwSim

#endif // HWSIMMODELAPI_H

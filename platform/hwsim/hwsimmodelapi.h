#ifndef HWSIMMODELAPI_H
#define HWSIMMODELAPI_H

// The calls the module libraries share, over their handle types (each begins with size and channel).

#include "platform/hwsim/hwsimdigmodule.h"
#include "platform/hwsim/hwsimstate.h"

#include <cstring>

namespace HwSim {

template <class H> bool digHandleOk(const H *h)
{
    return h && h->size == sizeof(H);
}

// The model's module of a usable data connection of the handle, or the code to return.
template <class Model, class H> int modelOf(Call &call, H *h, Model **m)
{
    if (!digHandleOk(h)) {
        call.check();
        return MBX_ERR_PARAM;
    }
    Connection *c = nullptr;
    if (int code = call.use(&h->channel, &c))
        return code;
    int code = 0;
    if (call.failed(&code, c))
        return code;
    *m = c->kind == Connection::ModuleData ? dynamic_cast<Model *>(c->module) : nullptr;
    return *m ? 0 : MBX_ERR_PARAM;
}

template <class H> int digModuleOf(Call &call, H *h, DigModule **m)
{
    return modelOf(call, h, m);
}

template <class H> int digInit(const char *name, H *h)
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
int digOpen(const char *name, H *h, quint32 address, quint16 port, const char *crateSerial, int slot, quint16 id)
{
    Call call(name);
    call.args = QStringLiteral("slot=%1").arg(slot);
    if (!digHandleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    const int code = openOnRecord(call, &h->channel, address, port, MBX_IFACE_ANY, crateSerial, slot ? slot : -1, id);
    if (code == 0) {
        Module *m = call.s.connection(&h->channel)->module;
        const QByteArray serial = call.s.encode(m->serial);
        std::memset(h->serial, 0, sizeof(h->serial));
        std::memcpy(h->serial, serial.constData(), size_t(std::min<int>(serial.size(), sizeof(h->serial) - 1)));
        const QByteArray mcu = QStringLiteral("%1.%2").arg(m->mcuVersion >> 8).arg(m->mcuVersion & 0xFF).toLatin1();
        std::memset(h->mcuVersion, 0, sizeof(h->mcuVersion));
        std::memcpy(h->mcuVersion, mcu.constData(), size_t(std::min<int>(mcu.size(), sizeof(h->mcuVersion) - 1)));
    }
    return call.ret(code);
}

template <class H> int digIsOpened(const char *name, H *h)
{
    Call call(name);
    DigModule *m = nullptr;
    return call.ret(digModuleOf(call, h, &m));
}

template <class H> int digClose(const char *name, H *h)
{
    Call call(name);
    if (!digHandleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    if (Connection *c = call.s.connection(&h->channel))
        call.target = c->path;
    call.check();
    int code = 0;
    const bool fail = call.failed(&code);
    call.s.close(h->channel.handle);
    h->channel.handle = 0;
    return call.ret(fail ? code : MBX_OK);
}

inline int digCalcFreq(const char *name, double freq, double *result)
{
    Call call(name);
    call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    call.check();
    int code = 0;
    if (call.failed(&code))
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
    if (int code = digModuleOf(call, h, &m))
        return call.ret(code);
    if (m->running)
        return call.ret(MBX_ERR_STATE);
    Rate rate;
    rate.num = qint64(m->divider) * 500; // ns per sample
    rate.den = m->wordsPerSample();
    m->start(call.s.now(), rate, 0, m->crate->server->recvBufferWords());
    return call.ret(MBX_OK);
}

template <class H> int digStopStream(const char *name, H *h)
{
    Call call(name);
    DigModule *m = nullptr;
    if (int code = digModuleOf(call, h, &m))
        return call.ret(code);
    m->stop();
    call.s.cv.notify_all();
    return call.ret(MBX_OK);
}

template <class H> int digRecv(const char *name, H *h, quint32 *words, quint32 *time, int count, int timeoutMs)
{
    Call call(name);
    if (!digHandleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    return receiveWords(call, &h->channel, words, time, count, timeoutMs);
}

// Writes the port word; only output lines change the outputs, the word is recorded whole.
template <class H> int digWritePort(const char *name, H *h, quint32 value)
{
    Call call(name);
    call.args = QStringLiteral("value=0x%1").arg(value, 8, 16, QLatin1Char('0'));
    DigModule *m = nullptr;
    if (int code = digModuleOf(call, h, &m))
        return call.ret(code);
    const quint32 out = ~m->inputMask();
    m->portWord = value & out;
    m->portWrites.push_back(value);
    return call.ret(MBX_OK);
}

} // namespace HwSim

#endif // HWSIMMODELAPI_H

#ifndef HWSIMMODELLIB_H
#define HWSIMMODELLIB_H

// Helpers shared by the module model libraries (mbx3xxapi.cpp). Their handle records begin with
// `uint32_t size` (the record's size) and the crate server channel record `channel`.

#include "platform/hwsim/hwsimstate.h"

#include <cstring>

namespace HwSim {

// A model library's own error code and its text (UTF-8).
struct ErrorText
{
    int code;
    const char *utf8;
};

namespace ModelLib {

template <class Handle> bool handleOk(const Handle *h)
{
    return h && h->size == sizeof(Handle);
}

// Clears a new handle record for the local default server; false for a null record.
template <class Handle> bool initRecord(Handle *h)
{
    if (!h)
        return false;
    std::memset(h, 0, sizeof(*h));
    h->size = sizeof(Handle);
    h->channel.address = 0x7F000001;
    h->channel.port = MBX_DEFAULT_PORT;
    return true;
}

// Fault check of a call that uses no connection: the code of an Error or Timeout hit, else 0.
int plainCall(Call &call);

// The model of the handle's usable module data connection, or the code to return.
template <class Model, class Handle> int moduleOf(Call &call, Handle *h, Model **m)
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
    *m = c->kind == Connection::ModuleData ? dynamic_cast<Model *>(c->module) : nullptr;
    return *m ? 0 : MBX_ERR_PARAM;
}

// Closes the handle's connection as every model's Close does; the code for call.ret().
template <class Handle> int closeRecord(Call &call, Handle *h)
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
    call.s.cv.notify_all();
    return fail ? code : MBX_OK;
}

// Sets the call's target to the handle's connection, if any (for calls that work on the record alone).
template <class Handle> void targetOf(Call &call, const Handle *h)
{
    if (handleOk(h)) {
        if (Connection *c = call.s.connection(&h->channel))
            call.target = c->path;
    }
}

// The text of a code in Windows-1251; the model's own texts are registered on first use (a text that a
// fault set stays).
const char *errorString(int code, const ErrorText *texts, int count);
template <int N> const char *errorString(int code, const ErrorText (&texts)[N])
{
    return errorString(code, texts, N);
}

// Copies a text into a zero-terminated field of size bytes, cutting it when longer.
void copyText(char *to, int size, const QByteArray &text);

} // namespace ModelLib
} // namespace HwSim

#endif // HWSIMMODELLIB_H

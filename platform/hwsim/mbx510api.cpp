/*
 * Implements the MBX510_ calls on simulated digital modules. Opening, closing, streaming and
 * receiving are handed to the shared dig helpers together with the call name, while configuration,
 * single port reads and word unpacking are done here. MBX510_Config sets the stream divider from
 * the frequency in the handle and is refused while the module runs.
 */
#include "platform/hwsim/mbx510api.h"

#include "platform/hwsim/hwsimmodelapi.h"

using namespace HwSim;

extern "C" {

int MBX510_Init(MBX510_HANDLE *h)
{
    return digInit("MBX510_Init", h);
}

const char *MBX510_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX510_Open(MBX510_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    return digOpen("MBX510_Open", h, address, port, crateSerial, slot, MBX_MODULE_MBX510);
}

int MBX510_IsOpened(MBX510_HANDLE *h)
{
    return digIsOpened("MBX510_IsOpened", h);
}

int MBX510_Close(MBX510_HANDLE *h)
{
    return digClose("MBX510_Close", h);
}

int MBX510_Config(MBX510_HANDLE *h)
{
    Call call("MBX510_Config");
    if (digHandleOk(h))
        call.args = QStringLiteral("freq=%1").arg(h->streamReadFreq, 0, 'g', 12);
    DigModule *m = nullptr;
    if (int code = digModuleOf(call, h, &m))
        return call.ret(code);
    if (m->running)
        return call.ret(MBX_ERR_STATE);
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // frequencies.
    if (!(h->streamReadFreq > 0))
        return call.ret(MBX_ERR_PARAM);
    m->divider = digDivider(h->streamReadFreq);
    m->configured = true;
    return call.ret(MBX_OK);
}

int MBX510_ReadPort(MBX510_HANDLE *h, uint16_t *value)
{
    Call call("MBX510_ReadPort");
    DigModule *m = nullptr;
    if (int code = digModuleOf(call, h, &m))
        return call.ret(code);
    if (!value)
        return call.ret(MBX_ERR_PARAM);
    *value = uint16_t(m->readPort(call.s.now()));
    // The value read is logged as four hex digits, for example 0x00ff.
    call.args = QStringLiteral("-> 0x%1").arg(*value, 4, 16, QLatin1Char('0'));
    return call.ret(MBX_OK);
}

int MBX510_CalcStreamReadFreq(double freq, double *result)
{
    return digCalcFreq("MBX510_CalcStreamReadFreq", freq, result);
}

int MBX510_StartStreamRead(MBX510_HANDLE *h)
{
    return digStartStream("MBX510_StartStreamRead", h);
}

int MBX510_StopStreamRead(MBX510_HANDLE *h)
{
    return digStopStream("MBX510_StopStreamRead", h);
}

int MBX510_Recv(MBX510_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return digRecv("MBX510_Recv", h, words, timeWords, count, timeoutMs);
}

int MBX510_ProcessData(MBX510_HANDLE *h, const uint32_t *words, uint16_t *samples, int *count)
{
    Call call("MBX510_ProcessData");
    // A null count is logged as -1, since the arguments are recorded before they are checked.
    call.args = QStringLiteral("count=%1").arg(count ? *count : -1);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    // Null buffers are accepted when the count is 0.
    if (!digHandleOk(h) || !count || *count < 0 || (*count > 0 && (!words || !samples)))
        return call.ret(MBX_ERR_PARAM);
    call.lock.unlock();
    // One sample per word, taken from the low 16 bits: 0x12345678 gives 0x5678. The count
    // therefore stays as passed in.
    for (int i = 0; i < *count; ++i)
        samples[i] = uint16_t(words[i] & 0xFFFFu);
    call.lock.lock();
    return call.ret(MBX_OK);
}

} // extern "C"

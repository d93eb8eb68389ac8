/*
 * Implements the MBX510 digital input calls as thin wrappers over the shared lib and dig helpers,
 * passing each its own name. MBX510_Config turns the requested read frequency into the module's
 * divider, the stream calls start, stop and receive raw words, and MBX510_ProcessData reduces
 * those words to 16-bit samples.
 */
#include "platform/hwsim/mbx/mbx510api.h"

#include "platform/hwsim/hwsimmodelapi.h"

using namespace HwSim;

extern "C" {

int MBX510_Init(MBX510_HANDLE *h)
{
    return libInit("MBX510_Init", h);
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
    return libIsOpened<DigModule>("MBX510_IsOpened", h);
}

int MBX510_Close(MBX510_HANDLE *h)
{
    return libClose("MBX510_Close", h);
}

int MBX510_Config(MBX510_HANDLE *h)
{
    Call call("MBX510_Config");
    // Recorded before the module lookup, so a failed call still shows the requested frequency.
    if (handleOk(h))
        call.args = QStringLiteral("freq=%1").arg(h->streamReadFreq, 0, 'g', 12);
    DigModule *m = nullptr;
    if (int code = digConfigModule(call, h, &m))
        return call.ret(code);
    // The module keeps only the derived divider; a later change of streamReadFreq needs another
    // MBX510_Config.
    m->divider = digDivider(h->streamReadFreq);
    m->configured = true;
    return call.ret(MBX_OK);
}

int MBX510_ReadPort(MBX510_HANDLE *h, uint16_t *value)
{
    return digReadPort("MBX510_ReadPort", h, value);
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
    return libStop<DigModule>("MBX510_StopStreamRead", h);
}

int MBX510_Recv(MBX510_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX510_Recv", h, words, timeWords, count, timeoutMs);
}

// Gives one sample per word, its low 16 bits: 0x00121234 becomes 0x1234. count is read but not
// changed by the loop.
int MBX510_ProcessData(MBX510_HANDLE *h, const uint32_t *words, uint16_t *samples, int *count)
{
    Call call("MBX510_ProcessData");
    if (int code = digProcessCheck(call, h, words, samples, count))
        return call.ret(code);
    // The copy touches only the caller's buffers, so it runs unlocked; the lock is taken again
    // before call.ret.
    call.lock.unlock();
    for (int i = 0; i < *count; ++i)
        samples[i] = uint16_t(words[i] & 0xFFFFu);
    call.lock.lock();
    return call.ret(MBX_OK);
}

} // extern "C"

/*
 * Simulates a module of 32 lines in four switchable ports, mostly through the helpers shared by
 * the digital modules. Config copies the port directions and the stream divider from the handle to
 * the module; raw stream words from Recv then go to ProcessData, which joins each pair into one
 * 32-bit sample.
 */
#include "platform/hwsim/mbx/mbx530api.h"

#include "platform/hwsim/hwsimmodelapi.h"

using namespace HwSim;

extern "C" {

int MBX530_Init(MBX530_HANDLE *h)
{
    return libInit("MBX530_Init", h);
}

const char *MBX530_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX530_Open(MBX530_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    return digOpen("MBX530_Open", h, address, port, crateSerial, slot, MBX_MODULE_MBX530);
}

int MBX530_IsOpened(MBX530_HANDLE *h)
{
    return libIsOpened<DigModule>("MBX530_IsOpened", h);
}

int MBX530_Close(MBX530_HANDLE *h)
{
    return libClose("MBX530_Close", h);
}

int MBX530_Config(MBX530_HANDLE *h)
{
    Call call("MBX530_Config");
    if (handleOk(h))
        call.args = QStringLiteral("dirs=%1%2%3%4 freq=%5")
                        .arg(h->portOut[0])
                        .arg(h->portOut[1])
                        .arg(h->portOut[2])
                        .arg(h->portOut[3])
                        .arg(h->streamReadFreq, 0, 'g', 12);
    DigModule *m = nullptr;
    if (int code = digConfigModule(call, h, &m))
        return call.ret(code);
    // All four directions are checked before the first is stored, so a refused value never leaves
    // the module with a mix of old and new directions.
    for (int p = 0; p < 4; ++p) {
        if (h->portOut[p] > 1)
            return call.ret(MBX_ERR_PARAM);
    }
    for (int p = 0; p < 4; ++p)
        m->portOut[p] = h->portOut[p];
    // Must follow the copy of the directions, so that output bits kept from an earlier setup are
    // cleared by the new input mask.
    m->portWord &= ~m->inputMask();
    m->divider = digDivider(h->streamReadFreq);
    m->configured = true;
    return call.ret(MBX_OK);
}

int MBX530_ReadPort(MBX530_HANDLE *h, uint32_t *value)
{
    return digReadPort("MBX530_ReadPort", h, value);
}

int MBX530_WritePort(MBX530_HANDLE *h, uint32_t value)
{
    return digWritePort("MBX530_WritePort", h, value);
}

int MBX530_CalcStreamReadFreq(double freq, double *result)
{
    return digCalcFreq("MBX530_CalcStreamReadFreq", freq, result);
}

int MBX530_StartStreamRead(MBX530_HANDLE *h)
{
    return digStartStream("MBX530_StartStreamRead", h);
}

int MBX530_StopStreamRead(MBX530_HANDLE *h)
{
    return libStop<DigModule>("MBX530_StopStreamRead", h);
}

int MBX530_Recv(MBX530_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX530_Recv", h, words, timeWords, count, timeoutMs);
}

int MBX530_ProcessData(MBX530_HANDLE *h, const uint32_t *words, uint32_t *samples, int *count)
{
    Call call("MBX530_ProcessData");
    if (int code = digProcessCheck(call, h, words, samples, count))
        return call.ret(code);
    // Two words make one sample, so 7 words give 3 samples and the last word is ignored.
    const int n = *count / 2;
    call.lock.unlock();
    for (int i = 0; i < n; ++i) {
        const quint32 lo = words[2 * i];
        const quint32 hi = words[2 * i + 1];
        // Bit 16 must be clear in the first word and set in the second. A buffer that starts in
        // the middle of a sample fails here, and the count becomes 0 although earlier samples may
        // already be written.
        if ((lo & 0x10000u) || !(hi & 0x10000u)) {
            *count = 0;
            call.lock.lock();
            return call.ret(MBX_ERR_FAILED);
        }
        // Words 0x01234 and 0x1ABCD give 0xABCD1234.
        samples[i] = (lo & 0xFFFFu) | ((hi & 0xFFFFu) << 16);
    }
    call.lock.lock();
    *count = n;
    return call.ret(MBX_OK);
}

} // extern "C"

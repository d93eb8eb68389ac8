/*
 * Lets a caller drive a simulated four-input ADC module through C functions that share one
 * caller-owned handle. MBX340_SetADC checks the handle's settings and copies them into the module,
 * and MBX340_Start refuses to run until that has succeeded with at least one channel enabled.
 * MBX340_Recv fetches raw words and MBX340_ProcessData turns them into values. The conversion
 * reads channels, format and ranges from the handle, so these must stay as they were when the
 * words were acquired.
 */
#include "platform/hwsim/mbx/mbx340api.h"

#include "platform/hwsim/mbx/hwsimadcmodules.h"
#include "platform/hwsim/hwsimmodelapi.h"

#include <cmath>
#include <cstring>

using namespace HwSim;

namespace {

// Full scale in volts, indexed by the range code of a channel.
const double kRanges[2] = {10.0, 2.0};

// Channels come out in ascending order, and the index in the result is the position in the scan.
// With channels 0 and 2 enabled the result is {0, 2}, so position 1 belongs to channel 2.
std::vector<int> scanOf(const MBX340_HANDLE *h)
{
    std::vector<int> scan;
    for (int ch = 0; ch < MBX340_CHANNELS; ++ch)
        if (h->ch[ch].enabled)
            scan.push_back(ch);
    return scan;
}

} // namespace

extern "C" {

int MBX340_Init(MBX340_HANDLE *h)
{
    return libInit("MBX340_Init", h);
}

const char *MBX340_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX340_Open(MBX340_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    Call call("MBX340_Open");
    return call.ret(libOpen(call, h, address, port, crateSerial, slot, MBX_MODULE_MBX340));
}

int MBX340_IsOpened(MBX340_HANDLE *h)
{
    return libIsOpened<IcpModule>("MBX340_IsOpened", h, MBX_MODULE_MBX340);
}

int MBX340_Close(MBX340_HANDLE *h)
{
    return libClose("MBX340_Close", h);
}

int MBX340_GetConfig(MBX340_HANDLE *h)
{
    Call call("MBX340_GetConfig");
    IcpModule *m = nullptr;
    if (int code = handleModule(call, h, &m, MBX_MODULE_MBX340))
        return call.ret(code);
    putSerial(call, h->descr.serial, m->serial);
    h->descr.icpSupport = m->icpSupport ? 1 : 0;
    h->descr.flags = m->extBand ? 1 : 0;
    h->descr.pldVersion = quint16(m->pldVersion);
    call.args = QStringLiteral("serial=%1 icp=%2").arg(m->serial).arg(int(m->icpSupport));
    return call.ret(MBX_OK);
}

// The settings are written to the call's arguments before the module lookup, so a refused call
// still carries them; handleOk guards the reads of the handle. The module is changed only after
// the checks have passed, so a refused call leaves its previous configuration in place.
int MBX340_SetADC(MBX340_HANDLE *h)
{
    Call call("MBX340_SetADC");
    if (handleOk(h)) {
        call.args = QStringLiteral("code=%1 fmt24=%2 isrc10=%3 test=%4")
                        .arg(h->freqCode)
                        .arg(h->fmt24)
                        .arg(h->isrc10mA)
                        .arg(h->testMode);
        for (const MBX340_CH &c : h->ch)
            call.args += QStringLiteral(" [%1,%2,%3,%4,%5]")
                             .arg(c.enabled)
                             .arg(c.range)
                             .arg(c.ac)
                             .arg(c.icp)
                             .arg(double(c.rOut));
    }
    IcpModule *m = nullptr;
    if (int code = idleModule(call, h, &m, MBX_MODULE_MBX340))
        return call.ret(code);
    if (h->freqCode >= MBX340_FREQ_CODES)
        return call.ret(MBXICP_ERR_CONFIG);
    // Disabled channels are checked too: a range above 1 would index past kRanges below, where the
    // range of each channel is copied.
    for (const MBX340_CH &c : h->ch) {
        if (c.range > 1 || (c.icp && !m->icpSupport))
            return call.ret(MBXICP_ERR_CONFIG);
    }
    m->configured = true;
    m->fmt24 = h->fmt24 != 0;
    m->wordsPerValue = m->fmt24 ? 2 : 1;
    m->scanChannels = scanOf(h);
    for (int ch = 0; ch < MBX340_CHANNELS; ++ch)
        m->rangeVolts[size_t(ch)] = kRanges[h->ch[ch].range];
    return call.ret(MBX_OK);
}

int MBX340_Start(MBX340_HANDLE *h)
{
    Call call("MBX340_Start");
    IcpModule *m = nullptr;
    if (int code = idleModule(call, h, &m, MBX_MODULE_MBX340))
        return call.ret(code);
    if (!m->configured || m->scanChannels.empty())
        return call.ret(MBXICP_ERR_NO_CHANNELS);
    // Even codes halve 30 MHz / 256 once per step of two, and odd codes divide by a further 1.5.
    // Code 0 gives 117187.5 Hz, 1 gives 78125, 2 gives 58593.75 and 3 gives 39062.5. The integer
    // division in freqCode / 2 pairs the codes.
    m->startScans(call.s.now(), 30000000.0 / 256 / std::pow(2.0, h->freqCode / 2) / (h->freqCode % 2 ? 1.5 : 1.0), 0,
                  m->crate->server->recvBufferWords());
    return call.ret(MBX_OK);
}

int MBX340_Stop(MBX340_HANDLE *h)
{
    return libStop<IcpModule>("MBX340_Stop", h, MBX_MODULE_MBX340);
}

int MBX340_Recv(MBX340_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX340_Recv", h, words, timeWords, count, timeoutMs);
}

int MBX340_ProcessData(MBX340_HANDLE *h, const uint32_t *words, double *values, int *count, uint32_t flags,
                       uint8_t *overload)
{
    Call call("MBX340_ProcessData");
    call.args = processArgs(count, flags);
    int code = 0;
    if (processFault(call, h, &code))
        return call.ret(code);
    double ranges[MBX340_CHANNELS];
    // The handle's range was not validated in this call, so the mask keeps the index inside the
    // two-entry table.
    for (int ch = 0; ch < MBX340_CHANNELS; ++ch)
        ranges[ch] = kRanges[h->ch[ch].range & 1];
    // The conversion works on the caller's handle and buffers, so the lock is released for its
    // duration and taken again before the call is finished.
    call.lock.unlock();
    code = icpProcess(words, values, count, scanOf(h), h->fmt24 != 0, ranges, overload);
    call.lock.lock();
    return call.ret(code);
}

} // extern "C"

/*
 * Implements the MBX330 library calls on the simulated module. MBX330_SetConfig validates the
 * handle and passes ranges, zero mode and the list of enabled channels to the module, and
 * MBX330_StartADC runs scans over that list. MBX330_ProcessDataEx rebuilds the same list from the
 * handle to match words to channels, so enabled and rangeCode must not change between configuring
 * and processing. The handle's adcStarted flag blocks reconfiguration from a successful start
 * until a stop, close or new open.
 */
#include "platform/hwsim/mbx/mbx330api.h"

#include "platform/hwsim/mbx/hwsimadcmodules.h"
#include "platform/hwsim/hwsimmodelapi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace HwSim;

namespace {

// Indexed by range code, which does not follow the order of the voltages: code 4 is the widest at
// 10 V.
const double kRangeVolts[MBX330_RANGE_CODES] = {1.0, 0.3, 0.1, 0.03, 10.0, 3.0};
// Divisors of the 25 frequencies.
const int kDivisors[] = {64,  96,  128, 192, 256, 288, 320, 384,  448,  480,  512,  576, 640,
                         672, 704, 768, 832, 864, 896, 960, 1056, 1152, 1248, 1344, 1440};

// Lists enabled channels in ascending order. With only channels 0 and 2 enabled the scan is {0,
// 2}, so scan position 1 means channel 2.
std::vector<int> scanOf(const MBX330_HANDLE *h)
{
    std::vector<int> scan;
    for (int ch = 0; ch < MBX330_CHANNELS; ++ch)
        if (h->enabled[ch])
            scan.push_back(ch);
    return scan;
}

} // namespace

extern "C" {

int MBX330_Init(MBX330_HANDLE *h)
{
    return libInit("MBX330_Init", h);
}

const char *MBX330_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX330_Open(MBX330_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    Call call("MBX330_Open");
    // Cleared whatever the open returns; a flag left from an earlier session would make
    // MBX330_SetConfig fail with a state error.
    if (handleOk(h))
        h->adcStarted = 0;
    return call.ret(libOpen(call, h, address, port, crateSerial, slot, MBX_MODULE_MBX330));
}

int MBX330_IsOpened(MBX330_HANDLE *h)
{
    return libIsOpened<Mbx330Module>("MBX330_IsOpened", h);
}

int MBX330_Close(MBX330_HANDLE *h)
{
    if (handleOk(h))
        h->adcStarted = 0;
    return libClose("MBX330_Close", h);
}

int MBX330_GetConfig(MBX330_HANDLE *h)
{
    Call call("MBX330_GetConfig");
    Mbx330Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    putText(h->serial, call.s.encode(m->serial));
    h->mcuVersion = m->mcu;
    return call.ret(MBX_OK);
}

int MBX330_FindAdcFreqParams(double freq, uint16_t *divider, uint16_t *mult, double *result)
{
    Call call("MBX330_FindAdcFreqParams");
    call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    // The largest divisor, and so the lowest frequency, answers a request that is not positive or
    // not finite. Otherwise the smallest error in Hz wins, and on a tie the smaller divisor, which
    // comes first, is kept.
    int best = kDivisors[std::size(kDivisors) - 1];
    if (freq > 0 && std::isfinite(freq)) {
        double bestErr = -1;
        for (int d : kDivisors) {
            const double err = std::fabs(double(MBX330_BASE_CLOCK_HZ) / d - freq);
            if (bestErr < 0 || err < bestErr) {
                bestErr = err;
                best = d;
            }
        }
    }
    if (divider)
        *divider = quint16(best);
    // MBX330_SetConfig accepts no other multiplier.
    if (mult)
        *mult = 1;
    if (result)
        *result = double(MBX330_BASE_CLOCK_HZ) / best;
    call.args += QStringLiteral(" -> %1").arg(best);
    return call.ret(MBX_OK);
}

int MBX330_SetConfig(MBX330_HANDLE *h)
{
    Call call("MBX330_SetConfig");
    if (handleOk(h)) {
        call.args = QStringLiteral("div=%1 acdc=%2 zero=%3 res=%4")
                        .arg(h->rateDivider)
                        .arg(h->acdc)
                        .arg(h->zeroMode)
                        .arg(h->reserved);
        for (int ch = 0; ch < MBX330_CHANNELS; ++ch)
            call.args += QStringLiteral(" [%1,%2]").arg(h->enabled[ch]).arg(h->rangeCode[ch]);
    }
    Mbx330Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    // Either sign of a running acquisition is enough: the flag in this handle, or the module
    // itself, which may be running while this handle's flag is clear.
    if (h->adcStarted || m->running)
        return call.ret(MBX_ERR_STATE);
    if (std::find(std::begin(kDivisors), std::end(kDivisors), int(h->rateDivider)) == std::end(kDivisors) ||
        h->rateMult != 1 || h->reserved != 0 || h->acdc > 1 || h->zeroMode > 1)
        return call.ret(MBX330_ERR_CONFIG);
    // Range codes are checked for disabled channels too, so each entry must be valid even if its
    // channel is not scanned.
    for (int ch = 0; ch < MBX330_CHANNELS; ++ch) {
        if (h->rangeCode[ch] >= MBX330_RANGE_CODES)
            return call.ret(MBX330_ERR_CONFIG);
        m->rangeCode[size_t(ch)] = h->rangeCode[ch];
    }
    m->configured = true;
    m->zeroMode = h->zeroMode != 0;
    m->scanChannels = scanOf(h);
    return call.ret(MBX_OK);
}

int MBX330_StartADC(MBX330_HANDLE *h, int flags)
{
    Call call("MBX330_StartADC");
    call.args = QStringLiteral("flags=%1").arg(flags);
    Mbx330Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (!m->configured || m->scanChannels.empty())
        return call.ret(MBX330_ERR_CONFIG);
    // The rate is passed as scans per second without dividing by the number of channels, so
    // enabling more channels does not slow the scan.
    m->startScans(call.s.now(), double(MBX330_BASE_CLOCK_HZ) / h->rateDivider, 0, m->crate->server->recvBufferWords());
    // Set only once the module has been started, so a failed start leaves the handle open to
    // configuration.
    h->adcStarted = 1;
    return call.ret(MBX_OK);
}

int MBX330_StopADC(MBX330_HANDLE *h)
{
    Call call("MBX330_StopADC");
    Mbx330Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    m->stop();
    h->adcStarted = 0;
    // Wakes threads waiting on the condition variable, so that they can notice the stop without
    // sitting out their wait.
    call.s.cv.notify_all();
    return call.ret(MBX_OK);
}

int MBX330_ClearBuffer(MBX330_HANDLE *h, int flags)
{
    Call call("MBX330_ClearBuffer");
    call.args = QStringLiteral("flags=%1").arg(flags);
    Mbx330Module *m = nullptr;
    return call.ret(handleModule(call, h, &m));
}

int MBX330_Recv(MBX330_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX330_Recv", h, words, timeWords, count, timeoutMs);
}

int MBX330_ProcessDataEx(MBX330_HANDLE *h, const uint32_t *words, double *values, int *count, uint32_t flags,
                         uint8_t *overload, void *reserved)
{
    Call call("MBX330_ProcessDataEx");
    call.args = processArgs(count, flags);
    int code = 0;
    if (processFault(call, h, &code))
        return call.ret(code);
    if (reserved || !count || *count < 0 || (*count > 0 && (!words || !values)))
        return call.ret(MBX_ERR_PARAM);
    const std::vector<int> scan = scanOf(h);
    // Only whole scans are accepted: with 3 channels enabled, 6 words pass and 7 fail. The empty
    // test comes first because it keeps the modulo from dividing by zero.
    if (scan.empty() || *count % int(scan.size()) != 0) {
        if (count)
            *count = 0;
        return call.ret(MBX330_ERR_DATA);
    }
    // Cleared once per call, so afterwards a flag tells whether any word of that channel in this
    // block was overloaded.
    if (overload)
        std::fill(overload, overload + MBX330_CHANNELS, 0);
    call.lock.unlock();
    for (int i = 0; i < *count; ++i) {
        const int pos = i % int(scan.size());
        const quint32 w = words[i];
        // The top byte holds the position in the scan, not the channel number. A mismatch sets the
        // count to 0, and values and overload flags written up to then are not valid results.
        if (int(w >> 24) != pos) {
            *count = 0;
            call.lock.lock();
            return call.ret(MBX330_ERR_DATA);
        }
        const int ch = scan[size_t(pos)];
        double v = double(qint16(quint16(w & 0xFFFF)));
        // Bit 1 of the flags asks for volts; without it the signed code is returned. The modulo
        // keeps the index inside the table, since the handle may have changed since it was
        // checked. A full-scale code in range 1 gives 0.3 V.
        if (flags & 2)
            v = v * kRangeVolts[h->rangeCode[ch] % MBX330_RANGE_CODES] / MBX330_FULL_SCALE_CODE;
        values[i] = v;
        // Bit 16 marks an overload. It lies above the 16 code bits, so it does not disturb the
        // value, and the flag is stored by channel while values stay in scan order.
        if (overload && (w & 0x10000u))
            overload[ch] = 1;
    }
    call.lock.lock();
    return call.ret(MBX_OK);
}

} // extern "C"

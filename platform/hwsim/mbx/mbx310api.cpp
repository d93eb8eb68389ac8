/*
 * Implements the MBX310 library calls on top of the simulated module. Settings travel from the
 * caller's handle through MBX310_SetADC, which checks them and copies them into the module, to
 * MBX310_Start, which derives the sample period from that copy. MBX310_ProcessData decodes
 * received words with the handle's own channel table and calibration, so the table must stay as it
 * was at MBX310_SetADC until the data is processed. The calibration is filled in by
 * MBX310_GetConfig.
 */
#include "platform/hwsim/mbx/mbx310api.h"

#include "platform/hwsim/hwsimmodelapi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace HwSim;

namespace {

const double kRangeVolts[MBX310_RANGES] = {10.0, 2.5, 0.625, 0.156};
const int kPrescalers[] = {1, 8, 64, 256};
// 24 MHz / 400 kHz = 60 clock ticks per conversion at the least.
constexpr int kMinTicks = MBX310_BASE_CLOCK_HZ / MBX310_MAX_FREQ_HZ; // prescaler * divider

// Both the prescaler and the product must fit: 8 * 7 = 56 ticks is refused, 8 * 8 = 64 passes.
bool rateOk(int prescaler, int divider)
{
    return std::find(std::begin(kPrescalers), std::end(kPrescalers), prescaler) != std::end(kPrescalers) &&
           divider >= 1 && prescaler * divider >= kMinTicks;
}

} // namespace

extern "C" {

int MBX310_Init(MBX310_HANDLE *h)
{
    const int code = libInit("MBX310_Init", h);
    if (code == 0) {
        // MBX310_ProcessData divides by the gain, so a gain of 1 keeps calibration usable before
        // MBX310_GetConfig has run.
        for (int r = 0; r < MBX310_RANGES; ++r)
            h->calGain[r] = 1.0;
        h->convMode = MBX310_CONV_INT;
    }
    return code;
}

const char *MBX310_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX310_Open(MBX310_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    Call call("MBX310_Open");
    return call.ret(libOpen(call, h, address, port, crateSerial, slot, MBX_MODULE_MBX310));
}

int MBX310_IsOpened(MBX310_HANDLE *h)
{
    Call call("MBX310_IsOpened");
    if (!handleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    Connection *c = nullptr;
    if (int code = call.use(&h->channel, &c))
        return call.ret(code);
    int code = 0;
    if (call.failed(&code, c))
        return call.ret(code);
    return call.ret(MBX_OK);
}

int MBX310_Close(MBX310_HANDLE *h)
{
    return libClose("MBX310_Close", h);
}

int MBX310_GetConfig(MBX310_HANDLE *h)
{
    Call call("MBX310_GetConfig");
    Mbx310Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    putText(h->serial, call.s.encode(m->serial));
    h->mcuVersion = m->mcuVersion;
    for (int r = 0; r < MBX310_RANGES; ++r) {
        h->calOffset[r] = m->calOffset[r];
        h->calGain[r] = m->calGain[r];
    }
    call.args = QStringLiteral("serial=%1 mcu=0x%2").arg(m->serial).arg(m->mcuVersion, 4, 16, QLatin1Char('0'));
    return call.ret(MBX_OK);
}

// Tries each prescaler with the two whole dividers around the exact quotient and keeps the pair
// with the smallest error in Hz. For 1000 Hz, prescaler 1 gives exactly 24000, and later exact
// matches do not replace it because only a strictly smaller error wins.
int MBX310_FindAdcFreqParams(double freq, uint16_t *prescaler, uint16_t *divider, double *result)
{
    Call call("MBX310_FindAdcFreqParams");
    call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    // Written as a negation so that NaN is refused as well.
    if (!(freq > 0) || !std::isfinite(freq))
        return call.ret(MBX_ERR_PARAM);
    int bestP = 1, bestD = kMinTicks;
    double bestErr = -1;
    for (int p : kPrescalers) {
        const double exact = double(MBX310_BASE_CLOCK_HZ) / (p * freq);
        // Rounded up so that the product never falls below kMinTicks: prescaler 8 needs (60 + 7) /
        // 8 = 8, prescalers 64 and 256 need 1.
        const int minD = (kMinTicks + p - 1) / p;
        for (double cand : {std::floor(exact), std::ceil(exact)}) {
            // Clamped while still a double, because a very low frequency gives a quotient too
            // large for int. The upper limit is what fits the 16-bit divider, so the lowest result
            // is 24 MHz / (256 * 65535), about 1.43 Hz.
            const int d = int(std::max<double>(minD, std::min<double>(65535, cand)));
            const double err = std::fabs(double(MBX310_BASE_CLOCK_HZ) / (p * d) - freq);
            if (bestErr < 0 || err < bestErr) {
                bestErr = err;
                bestP = p;
                bestD = d;
            }
        }
    }
    if (prescaler)
        *prescaler = quint16(bestP);
    if (divider)
        *divider = quint16(bestD);
    const double f = double(MBX310_BASE_CLOCK_HZ) / (bestP * bestD);
    if (result)
        *result = f;
    call.args += QStringLiteral(" -> %1/%2 %3").arg(bestP).arg(bestD).arg(f, 0, 'g', 12);
    return call.ret(MBX_OK);
}

uint8_t MBX310_CreateLChannel(int channel, int mode, int range)
{
    Call call("MBX310_CreateLChannel");
    call.args = QStringLiteral("channel=%1 mode=%2 range=%3").arg(channel).arg(mode).arg(range);
    // Out-of-range arguments wrap instead of failing: input 33 becomes 1. Differential channel 3
    // in range 1 gives 32 + 3 = 35, plus 1 << 6, so the entry is 99. A mode other than DIFF or
    // ZERO is taken as a plain input.
    int source = channel & 31;
    if (mode == MBX310_MODE_DIFF)
        source = 32 + (channel & 15);
    else if (mode == MBX310_MODE_ZERO)
        source = 48 + (channel & 15);
    const uint8_t entry = uint8_t(source | ((range & 3) << 6));
    call.ret(entry);
    return entry;
}

int MBX310_SetADC(MBX310_HANDLE *h)
{
    Call call("MBX310_SetADC");
    // The settings are recorded before they are checked, so the count is limited here to keep an
    // oversized lchCount from reading past lchTable.
    if (handleOk(h))
        call.args = QStringLiteral("start=%1 conv=%2 mode=%3 rate=%4/%5 lch=[%6]")
                        .arg(h->startMode)
                        .arg(h->convMode)
                        .arg(h->adcMode)
                        .arg(h->ratePrescaler)
                        .arg(h->rateDivider)
                        .arg(hexBytes(h->lchTable, std::min<int>(h->lchCount, MBX310_CHANNELS)));
    Mbx310Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (h->startMode > MBX310_START_EXTFALL || h->convMode > MBX310_CONV_INT || h->adcMode != 0)
        return call.ret(MBX_ERR_PARAM);
    if (h->lchCount > MBX310_CHANNELS)
        return call.ret(MBX310_ERR_NO_CHANNELS);
    // The prescaler and divider matter only for the internal clock; with an external one they are
    // stored unchecked.
    if (h->convMode == MBX310_CONV_INT && !rateOk(h->ratePrescaler, h->rateDivider))
        return call.ret(MBX310_ERR_RATE);
    m->configured = true;
    m->startMode = h->startMode;
    m->convMode = h->convMode;
    m->adcMode = h->adcMode;
    m->prescaler = h->ratePrescaler;
    m->divider = h->rateDivider;
    // The module keeps its own copy, so later edits of the handle's table do not change what
    // MBX310_Start uses.
    m->table.assign(h->lchTable, h->lchTable + h->lchCount);
    return call.ret(MBX_OK);
}

int MBX310_Start(MBX310_HANDLE *h)
{
    Call call("MBX310_Start");
    Mbx310Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (!m->configured || m->table.empty())
        return call.ret(MBX310_ERR_NO_CHANNELS);
    Rate rate;
    // The period is kept as a fraction of nanoseconds because the division by 3 is often not
    // whole. The fastest setting, 60 ticks, gives 7500 / 3 = 2500 ns, which is 400 kHz.
    if (m->convMode == MBX310_CONV_INT) {
        // period = prescaler * divider / 24 MHz = prescaler * divider * 125 / 3 ns
        rate.num = qint64(m->prescaler) * m->divider * 125;
        rate.den = 3;
    } else if (m->extClockHz > 0) {
        // Picoseconds over 1000: an external clock of 1000 Hz gives 1e9 / 1000, or 1e6 ns.
        rate.num = std::llround(1e12 / m->extClockHz);
        rate.den = 1000;
    }
    const int edge = m->startMode == MBX310_START_EXTRISE ? 1 : m->startMode == MBX310_START_EXTFALL ? 2 : 0;
    m->start(call.s.now(), rate, edge, m->crate->server->recvBufferWords());
    return call.ret(MBX_OK);
}

int MBX310_Stop(MBX310_HANDLE *h)
{
    return libStop<Mbx310Module>("MBX310_Stop", h);
}

int MBX310_Recv(MBX310_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX310_Recv", h, words, timeWords, count, timeoutMs);
}

int MBX310_ProcessData(MBX310_HANDLE *h, const uint32_t *words, double *values, int *count, int calibrate, int toVolts)
{
    Call call("MBX310_ProcessData");
    call.args = QStringLiteral("count=%1 cal=%2 volts=%3").arg(count ? *count : -1).arg(calibrate).arg(toVolts);
    int code = 0;
    if (processFault(call, h, &code))
        return call.ret(code);
    if (!count || *count < 0 || (*count > 0 && (!words || !values)))
        return call.ret(MBX_ERR_PARAM);
    const int lch = h->lchCount;
    if (lch == 0 || lch > MBX310_CHANNELS)
        return call.ret(MBX310_ERR_NO_CHANNELS);
    // The lock is not needed for the arithmetic: it uses the caller's handle only.
    call.lock.unlock();
    const int n = *count;
    // The expected index starts at 0 on each call, so a block must begin at the start of a scan.
    // It may end inside one, but the rest cannot then be passed as a block of its own.
    int pos = 0;
    for (int i = 0; i < n; ++i) {
        const quint32 w = words[i];
        // A lost or shifted word shows up as an index mismatch. The count is set to 0, so values
        // already written must not be used.
        if (int((w >> 16) & 0x1F) != pos) {
            *count = 0;
            call.lock.lock();
            return call.ret(MBX310_ERR_DATA);
        }
        const int range = h->lchTable[pos] >> 6;
        double v = double(qint16(quint16(w & 0xFFFF)));
        // Offset and gain apply to codes, so calibration has to precede the conversion to volts.
        // Code 4000 in range 1, with offset 0 and gain 1, becomes 4000 * 2.5 / 8000 = 1.25 V.
        if (calibrate)
            v = (v - h->calOffset[range]) / h->calGain[range];
        if (toVolts)
            v = v * kRangeVolts[range] / MBX310_FULL_SCALE_CODE;
        values[i] = v;
        if (++pos == lch)
            pos = 0;
    }
    // Taken again so that ret() runs under the lock, as on the earlier returns.
    call.lock.lock();
    return call.ret(MBX_OK);
}

} // extern "C"

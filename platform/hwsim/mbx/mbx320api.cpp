/*
 * Implements the MBX320 current input library on the simulated module. Rate requests go through
 * findRate(), whose result the caller places in the handle; MBX320_SetADC then checks the handle
 * and gives the module its ADC frequency, scan list and modes, which MBX320_Start needs.
 * MBX320_ProcessData works on the handle alone, turning codes into zero-corrected, calibrated or
 * milliampere values. The zero offset reaches the handle through MBX320_MeasAdcZeroOffset, or at
 * start when background channels are in use.
 */
#include "platform/hwsim/mbx/mbx320api.h"

#include "platform/hwsim/mbx/hwsimadcmodules.h"
#include "platform/hwsim/hwsimmodelapi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace HwSim;

namespace {

const int kPrescalers[] = {1, 8, 64, 256};
constexpr int kMinTicks = MBX320_BASE_CLOCK_HZ / MBX320_MAX_FREQ_HZ;

// Nearest internal clock setting; a request that is not positive gives the lowest frequency.
double findRate(double freq, MBX320_RATE *rate)
{
    // The slowest setting, 24 MHz / (256 * 65535) or about 1.43 Hz, stands when the request is
    // zero, negative, NaN or infinite.
    int bestP = 256, bestD = 65535;
    if (freq > 0 && std::isfinite(freq)) {
        double bestErr = -1;
        for (int p : kPrescalers) {
            const double exact = double(MBX320_BASE_CLOCK_HZ) / (p * freq);
            // The smallest divider that still gives 60 ticks, rounded up: 8 for prescaler 8, 1 for
            // 64 and 256. A request of 1 MHz with prescaler 1 has quotient 24, is raised to 60 and
            // ends at 400 kHz.
            const int minD = (kMinTicks + p - 1) / p;
            for (double cand : {std::floor(exact), std::ceil(exact)}) {
                // The limits are applied before the cast, since the quotient for a tiny frequency
                // would not fit an int.
                const int d = int(std::max<double>(minD, std::min<double>(65535, cand)));
                const double err = std::fabs(double(MBX320_BASE_CLOCK_HZ) / (p * d) - freq);
                // Strictly smaller, so on equal errors the lower prescaler, tried first, is kept.
                if (bestErr < 0 || err < bestErr) {
                    bestErr = err;
                    bestP = p;
                    bestD = d;
                }
            }
        }
    }
    if (rate) {
        rate->prescaler = quint16(bestP);
        rate->divider = quint16(bestD);
    }
    return double(MBX320_BASE_CLOCK_HZ) / (bestP * bestD);
}

} // namespace

extern "C" {

int MBX320_Init(MBX320_HANDLE *h)
{
    const int code = libInit("MBX320_Init", h);
    // MBX320_ProcessData refuses to calibrate with a gain that is not positive, so a fresh handle
    // needs a usable one.
    if (code == 0)
        h->calGain = 1.0;
    return code;
}

const char *MBX320_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX320_Open(MBX320_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    Call call("MBX320_Open");
    const int code = libOpen(call, h, address, port, crateSerial, slot, MBX_MODULE_MBX320);
    if (code == 0) {
        // Looked up only after a successful open, since the module is dereferenced right away.
        Connection *c = call.s.connection(&h->channel);
        putSerial(call, h->serial, c->module->serial);
        h->mcuVersion = c->module->mcuVersion;
    }
    return call.ret(code);
}

int MBX320_IsOpened(MBX320_HANDLE *h)
{
    return libIsOpened<Mbx320Module>("MBX320_IsOpened", h);
}

int MBX320_Close(MBX320_HANDLE *h)
{
    return libClose("MBX320_Close", h);
}

int MBX320_FindAdcFreqParams(double freq, MBX320_RATE *rate, double *result)
{
    Call call("MBX320_FindAdcFreqParams");
    call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    const double f = findRate(freq, rate);
    if (result)
        *result = f;
    return call.ret(MBX_OK);
}

int MBX320_FillAdcFreqParams(MBX320_HANDLE *h, double freq, double *result)
{
    Call call("MBX320_FillAdcFreqParams");
    call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!handleOk(h))
        return call.ret(MBX_ERR_PARAM);
    const double f = findRate(freq, &h->rate);
    if (result)
        *result = f;
    return call.ret(MBX_OK);
}

int MBX320_FillLChannel(MBX320_HANDLE *h, int index, int channel, int mode)
{
    Call call("MBX320_FillLChannel");
    call.args = QStringLiteral("index=%1 channel=%2 mode=%3").arg(index).arg(channel).arg(mode);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!handleOk(h) || index < 0 || index >= MBX320_CHANNELS || channel < 0 || channel >= MBX320_CHANNELS ||
        mode < 0 || mode > MBX320_MODE_ZERO)
        return call.ret(MBX_ERR_PARAM);
    // Input 5 in mode 1 is stored as 5 | 32 = 37, which MBX320_SetADC splits again into 37 & 31 =
    // 5 and 37 >> 5 = 1. lchCount is not touched here; the caller sets it to cover the entries
    // filled.
    h->lch[index] = quint8(channel | (mode << 5));
    return call.ret(MBX_OK);
}

int MBX320_SetADC(MBX320_HANDLE *h)
{
    Call call("MBX320_SetADC");
    if (handleOk(h))
        call.args = QStringLiteral("start=%1 conv=%2 rate=%3/%4 bg=%5 lch=[%6]")
                        .arg(h->startMode)
                        .arg(h->convMode)
                        .arg(h->rate.prescaler)
                        .arg(h->rate.divider)
                        .arg(h->bgChCount)
                        .arg(hexBytes(h->lch, std::min<int>(h->lchCount, MBX320_CHANNELS)));
    Mbx320Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (h->startMode > 2 || h->convMode > 2)
        return call.ret(MBX_ERR_PARAM);
    if (h->lchCount > MBX320_CHANNELS || h->bgChCount > MBX320_MAX_BG_CHANNELS)
        return call.ret(MBX320_ERR_NO_CHANNELS);
    // Checked whichever conversion mode is chosen, because the frequency below is computed from
    // these values in every case and a zero would divide by zero.
    if (std::find(std::begin(kPrescalers), std::end(kPrescalers), int(h->rate.prescaler)) == std::end(kPrescalers) ||
        h->rate.divider < 1 || h->rate.prescaler * h->rate.divider < kMinTicks)
        return call.ret(MBX320_ERR_RATE);
    m->configured = true;
    m->adcFreq = double(MBX320_BASE_CLOCK_HZ) / (h->rate.prescaler * h->rate.divider);
    m->bgChannels = h->bgChCount;
    // Emptied first so that configuring again replaces the scan instead of extending it.
    m->scanChannels.clear();
    m->modes.clear();
    for (int i = 0; i < h->lchCount; ++i) {
        m->scanChannels.push_back(h->lch[i] & 31);
        m->modes.push_back(h->lch[i] >> 5);
    }
    return call.ret(MBX_OK);
}

int MBX320_MeasAdcZeroOffset(MBX320_HANDLE *h, int flags)
{
    Call call("MBX320_MeasAdcZeroOffset");
    call.args = QStringLiteral("flags=%1").arg(flags);
    Mbx320Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    // The value is in codes, as MBX320_ProcessData subtracts it. The flags are only recorded with
    // the call.
    h->zeroOffset = m->zeroOffset;
    return call.ret(MBX_OK);
}

int MBX320_Start(MBX320_HANDLE *h)
{
    Call call("MBX320_Start");
    Mbx320Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (!m->configured || m->scanChannels.empty())
        return call.ret(MBX320_ERR_NO_CHANNELS);
    if (m->bgChannels > 0)
        h->zeroOffset = m->zeroOffset; // the background channels measure it all the time
    // Background channels take conversion time too: at 400 kHz, 30 logical and 10 background
    // channels give 400000 / 40 = 10000 scans per second.
    const double scanHz = m->adcFreq / double(m->scanChannels.size() + size_t(m->bgChannels));
    // Taken from the handle at start, so a startMode changed after MBX320_SetADC takes effect
    // here.
    const int edge = h->startMode;
    m->startScans(call.s.now(), scanHz, edge, m->crate->server->recvBufferWords());
    return call.ret(MBX_OK);
}

int MBX320_Stop(MBX320_HANDLE *h)
{
    return libStop<Mbx320Module>("MBX320_Stop", h);
}

int MBX320_Recv(MBX320_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX320_Recv", h, words, timeWords, count, timeoutMs);
}

int MBX320_ProcessData(MBX320_HANDLE *h, const uint32_t *words, double *values, int *count, uint32_t flags)
{
    Call call("MBX320_ProcessData");
    call.args = processArgs(count, flags);
    int code = 0;
    if (processFault(call, h, &code))
        return call.ret(code);
    if (!count || *count < 0 || (*count > 0 && (!words || !values)))
        return call.ret(MBX_ERR_PARAM);
    const int lch = h->lchCount;
    if (lch == 0 || lch > MBX320_CHANNELS)
        return call.ret(MBX320_ERR_NO_CHANNELS);
    // The negated test also catches a NaN gain.
    if ((flags & MBX320_PROC_CALIBRATE) && !(h->calGain > 0))
        return call.ret(MBX_ERR_PARAM);
    call.lock.unlock();
    // Either flag selects the same stored offset, and setting both still subtracts it once.
    const double zero = (flags & (MBX320_PROC_ZERO | MBX320_PROC_ZERO_BG)) ? h->zeroOffset : 0.0;
    int pos = 0;
    for (int i = 0; i < *count; ++i) {
        const quint32 w = words[i];
        // Each block must start with logical channel 0 and keep scan order. On a mismatch the
        // count becomes 0 and the values written so far do not count.
        if (int((w >> 16) & 0x1F) != pos) {
            *count = 0;
            call.lock.lock();
            return call.ret(MBX320_ERR_DATA);
        }
        // The order matters, as the zero offset is in raw codes and calOffset applies to what
        // remains. Code 4010 with zero offset 10 leaves 4000, which without calibration is 4000 *
        // 20 / 8000 = 10 mA.
        double v = double(qint16(quint16(w & 0xFFFF))) - zero;
        if (flags & MBX320_PROC_CALIBRATE)
            v = (v - h->calOffset) / h->calGain;
        if (flags & MBX320_PROC_TO_MA)
            v = v * 20.0 / MBX320_FULL_SCALE_CODE;
        values[i] = v;
        if (++pos == lch)
            pos = 0;
    }
    // The arithmetic ran without the lock; ret() gets it back as on the other paths.
    call.lock.lock();
    return call.ret(MBX_OK);
}

} // extern "C"

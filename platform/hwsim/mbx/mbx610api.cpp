/*
 * Simulates a counter module that reports pulse counts and edge times per base interval, and turns
 * them into frequencies. Logical channel entries are built first and placed in the handle; Config
 * checks them and derives k, the base intervals per frame; Start then begins the intervals. Recv
 * delivers raw words, and ProcessData needs exactly one frame of them, using the k and the clock
 * settings still in the handle.
 */
#include "platform/hwsim/mbx/mbx610api.h"

#include "platform/hwsim/mbx/hwsimadcmodules.h"
#include "platform/hwsim/hwsimmodelapi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace HwSim;

namespace {

// Threshold DAC: 12 bits over -10..10 V (U10) or -1.2..1.2 V (U1.2).
int thresholdCode(double v, int range)
{
    const double span = range ? 1.2 : 10.0;
    // A NaN would pass through min and max unpredictably, so NaN and infinities count as 0 V.
    if (!std::isfinite(v))
        v = 0;
    // In the 10 V range 0 V gives 0.5 * 4095 = 2047.5, rounded to code 2048, which thresholdValue
    // turns back into about 0.0024 V. Voltages outside the span end at code 0 or 4095.
    return int(std::lround((std::max(-span, std::min(span, v)) + span) / (2 * span) * 4095));
}

double thresholdValue(int code, int range)
{
    const double span = range ? 1.2 : 10.0;
    return double(code) / 4095 * 2 * span - span;
}

// Config, Start and ProcessData each read the clock from the handle again. The clock fields must
// therefore stay unchanged from Config to the last ProcessData, or k and the frequencies no longer
// match the stream.
double effectiveFs(const MBX610_HANDLE *h)
{
    return h->customFs ? h->fs : MBX610_DEFAULT_FS;
}

int effectivePeriods(const MBX610_HANDLE *h)
{
    return h->customFs ? h->basePeriods : MBX610_DEFAULT_BASE_PERIODS;
}

} // namespace

extern "C" {

int MBX610_Init(MBX610_HANDLE *h)
{
    return libInit("MBX610_Init", h);
}

const char *MBX610_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX610_Open(MBX610_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot, int flags)
{
    Call call("MBX610_Open");
    // Cleared before the attempt, so a failed open also leaves the handle marked as not running.
    if (handleOk(h))
        h->running = 0;
    const int code = libOpen(call, h, address, port, crateSerial, slot, MBX_MODULE_MBX610);
    call.args += QStringLiteral(" flags=%1").arg(flags);
    if (code == 0) {
        auto *m = dynamic_cast<Mbx610Module *>(call.s.connection(&h->channel)->module);
        if (!m)
            return call.ret(MBX_ERR_NO_MODULE);
        putSerial(call, h->serial, m->serial);
        putSerial(call, h->mcuVersion, m->mcuText);
        putSerial(call, h->fpgaVersion, m->fpgaText);
        h->mezzanineMask = m->mezzanineMask;
    }
    return call.ret(code);
}

int MBX610_IsOpened(MBX610_HANDLE *h)
{
    return libIsOpened<Mbx610Module>("MBX610_IsOpened", h);
}

int MBX610_Close(MBX610_HANDLE *h)
{
    if (handleOk(h))
        h->running = 0;
    return libClose("MBX610_Close", h);
}

uint32_t MBX610_CreateLChannel(int channel, double *high, double *low, int range, int edge)
{
    Call call("MBX610_CreateLChannel");
    call.args = QStringLiteral("channel=%1 range=%2 edge=%3").arg(channel).arg(range).arg(edge);
    const int r = range ? 1 : 0;
    int hi = thresholdCode(high ? *high : 0.1, r);
    int lo = thresholdCode(low ? *low : -0.1, r);
    if (lo >= hi) {
        if (hi < 4095)
            hi = lo + 1;
        else
            lo = hi - 1;
    }
    if (high)
        *high = thresholdValue(hi, r);
    if (low)
        *low = thresholdValue(lo, r);
    // Channel 3 with the falling edge, the 10 V range and the default thresholds has codes 2068
    // (0x814) and 2027 (0x7EB), giving 0x7EB81443. The channel is cut to five bits here; its range
    // is checked in Config.
    const uint32_t entry = uint32_t(channel & 31) | (uint32_t(r) << 5) | (uint32_t(edge ? 1 : 0) << 6) |
                           (uint32_t(hi) << 8) | (uint32_t(lo) << 20);
    // Bit 31 belongs to the low code, so it is masked out to keep the recorded result from looking
    // like a negative error code; the caller gets the full entry.
    call.ret(int(entry & 0x7FFFFFFF));
    return entry;
}

int MBX610_Config(MBX610_HANDLE *h)
{
    Call call("MBX610_Config");
    if (handleOk(h)) {
        call.args = QStringLiteral("lch=%1 tacq=%2 custom=%3 fs=%4 base=%5")
                        .arg(h->lchCount)
                        .arg(h->acqTimeMs)
                        .arg(h->customFs)
                        .arg(h->fs, 0, 'g', 12)
                        .arg(h->basePeriods);
    }
    Mbx610Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    const double fs = effectiveFs(h);
    const int periods = effectivePeriods(h);
    // Written as !(fs > 0) so that a NaN is refused too. With customFs at 0 the defaults are
    // tested, and odd values in fs or basePeriods do no harm.
    if (h->lchCount > MBX610_CHANNELS || !(fs > 0) || fs > MBX610_DEFAULT_FS || periods < 70 || h->acqTimeMs == 0)
        return call.ret(MBX610_ERR_CONFIG);
    for (int i = 0; i < h->lchCount; ++i) {
        // ProcessData uses this number minus 1 as a position in the frame, so it must lie in
        // 1..16.
        const int ch = int(h->lch[i] & 31);
        if (ch < 1 || ch > MBX610_CHANNELS)
            return call.ret(MBX610_ERR_CONFIG);
    }
    const double baseMs = periods * 1000.0 / fs;
    // Rounds to the nearest whole number of base intervals, from 1 to 1000. The default base
    // interval is 5000 * 1000 / 500000 = 10 ms, so 94 ms gives k = 9 and 95 ms gives k = 10.
    h->k = quint16(std::max(1.0, std::min(1000.0, std::floor(h->acqTimeMs / baseMs + 0.5))));
    m->configured = true;
    m->k = h->k;
    call.args += QStringLiteral(" -> k=%1").arg(h->k);
    return call.ret(MBX_OK);
}

int MBX610_Start(MBX610_HANDLE *h)
{
    Call call("MBX610_Start");
    Mbx610Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (!m->configured)
        return call.ret(MBX610_ERR_CONFIG);
    m->startIntervals(call.s.now(), effectiveFs(h), effectivePeriods(h), m->crate->server->recvBufferWords());
    h->running = 1;
    return call.ret(MBX_OK);
}

int MBX610_Stop(MBX610_HANDLE *h)
{
    return libStop<Mbx610Module>("MBX610_Stop", h, 0, [h] { h->running = 0; });
}

int MBX610_Recv(MBX610_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX610_Recv", h, words, timeWords, count, timeoutMs);
}

int MBX610_ProcessData(MBX610_HANDLE *h, const uint32_t *frame, uint32_t *cntr, double *freq, int frameSize)
{
    Call call("MBX610_ProcessData");
    call.args = QStringLiteral("size=%1").arg(frameSize);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!handleOk(h) || !frame)
        return call.ret(MBX_ERR_PARAM);
    const int k = h->k;
    // With k = 10 only 320 words are accepted; a partial frame or several frames at once are
    // refused.
    if (frameSize != MBX610_WORDS_PER_BASE * k)
        return call.ret(MBX610_ERR_DATA);
    const double fs = effectiveFs(h);
    const int periods = effectivePeriods(h);
    // The loop needs only the caller's buffers and handle, so other calls may take the lock
    // meanwhile.
    call.lock.unlock();
    for (int i = 0; i < h->lchCount; ++i) {
        const int ch = int(h->lch[i] & 31) - 1;
        quint64 pulses = 0;
        double tFirst = -1, tLast = -1;
        for (int b = 0; b < k; ++b) {
            // Channel 5 in interval 2 has its pair at 2 * 32 + 2 * 4 = 72 and 73. The frame holds
            // all 16 channels, while cntr and freq hold only the enabled ones.
            const quint32 w = frame[b * MBX610_WORDS_PER_BASE + 2 * ch];
            const quint32 wFirst = frame[b * MBX610_WORDS_PER_BASE + 2 * ch + 1];
            if (cntr)
                cntr[b * h->lchCount + i] = w;
            const quint32 n = w >> 16;
            if (n == 0)
                continue;
            // Edge times count Fs periods from the start of the frame. The first edge comes from
            // the first interval with pulses, the last edge from the latest such interval.
            if (tFirst < 0)
                tFirst = double(b) * periods + wFirst;
            tLast = double(b) * periods + (w & 0xFFFF);
            pulses += n;
        }
        // N pulses span N - 1 signal periods. Five pulses with the first edge at 1000 and the last
        // at 7000 give 4 * 500000 / 6000, about 333.3 Hz. A single pulse has no measurable period
        // and gives 0.
        if (freq)
            freq[i] = pulses >= 2 && tLast > tFirst ? double(pulses - 1) * fs / (tLast - tFirst) : 0.0;
    }
    call.lock.lock();
    return call.ret(MBX_OK);
}

} // extern "C"

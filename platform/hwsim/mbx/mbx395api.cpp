/*
 * Answers the library calls of a simulated sixteen-channel bridge module, keeping a caller-owned
 * handle in step with a module object found through the handle's channel. The usual path is open,
 * fill the handle's configuration, MBX395_SetADC to check it and copy it into the module,
 * MBX395_Start, then receive and convert words. Taring is a side path: it needs
 * MBX395_InitMeasParams after MBX395_SetADC and a stopped module, and its records stay in the
 * handle until MBX395_WriteTareInfo copies them over. The searches for current, divider and filter
 * take no handle. Results leave through call.ret, apart from the wrappers that hand the whole job
 * to a lib function.
 */
#include "platform/hwsim/mbx/mbx395api.h"

#include "platform/hwsim/mbx/hwsimmbx395module.h"
#include "platform/hwsim/hwsimmodelapi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace HwSim;

namespace {

const double kRangeVolts[MBX395_RANGES] = {0.035, 0.070};
constexpr double kTareLimit = 0.03; // volts an offset tare can take out

// Conversions in one pass of the table. All background measurements share a single slot, so four
// entries with any bgMask bits and the reference enabled give 4 + 1 + 1 = 6.
quint32 cycleLength(const MBX395_CONFIG &cfg)
{
    // Tested before the single-channel case, so an empty table yields 0 there too;
    // MBX395_ProcessData relies on that 0 to refuse it.
    if (cfg.lchCount == 0)
        return 0;
    if (cfg.singleCh)
        return 1;
    return cfg.lchCount + (cfg.bgMask ? 1 : 0) + (cfg.useCh16Uref ? 1 : 0);
}

// Common body of both tare calls. It fills the handle's records for the masked channels and sets
// their bits in *done. A channel that can't be tared is skipped rather than ending the loop, so
// MBX_OK may cover part of the mask and callers must compare *done with it. The error is returned
// when nothing was tared from a non-zero mask; an empty mask succeeds.
int tare(Call &call, MBX395_HANDLE *h, uint32_t mask, uint32_t *done, bool offset)
{
    Mbx395Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return code;
    if (!done)
        return MBX_ERR_PARAM;
    *done = 0;
    // measParams is cleared by each accepted MBX395_SetADC, so a new configuration needs
    // MBX395_InitMeasParams again before a tare. *done is already 0 here, so a refusal reports no
    // channels.
    if (m->running || !m->measParams)
        return MBX_ERR_STATE;
    const double t = double(call.s.now()) * 1e-9;
    for (int ch = 0; ch < MBX395_CHANNELS; ++ch) {
        if (!(mask & (1u << ch)))
            continue;
        MBX395_TARE_INFO &rec = h->info.tare[ch];
        const double v = m->signal[size_t(ch)].value(t, 0);
        if (offset) {
            // The limit applies to either sign: an input of -0.031 V leaves the channel's old
            // record and validity flags as they were.
            if (std::fabs(v) > kTareLimit)
                continue;
            rec.offset = v;
            // The DAC part is the offset rounded to whole millivolts, so 0.01234 V is stored as
            // 0.012, while offset keeps the full value.
            rec.dacValue = std::round(v * 1000) / 1000;
            rec.offsetValid = 1;
            rec.dacValid = 1;
        } else {
            // The scale is a fixed figure per channel, not a measurement: channel 0 gets 1.001 and
            // channel 15 gets 1.016. Distinct values show which record belongs to which channel.
            rec.scale = 1.0 + 0.001 * (ch + 1);
            rec.scaleValid = 1;
        }
        *done |= 1u << ch;
    }
    call.s.sleepFor(call.lock, 50000000);
    call.args = QStringLiteral("mask=0x%1 -> 0x%2").arg(mask, 0, 16).arg(*done, 0, 16);
    return (*done == 0 && mask != 0) ? MBX395_ERR_TARE : MBX_OK;
}

} // namespace

extern "C" {

// Produces a usable record without a module: unit tare scales with all validity flags zero, and a
// source that spans 0.5 to 0.5 + 1000 x 0.01 = 10.5 at gain 1.
void MBX395_InitDefaultModuleInfo(MBX395_MODULE_INFO *info)
{
    if (!info)
        return;
    std::memset(info, 0, sizeof(*info));
    info->isrc.minCurrent = 0.5;
    info->isrc.step = 0.01;
    info->isrc.gain = 1.0;
    info->isrc.maxCode = 1000;
    for (MBX395_TARE_INFO &t : info->tare)
        t.scale = 1.0;
}

// The defaults go in after libInit succeeds, so the current source searches can work on h->info
// before the module is opened.
int MBX395_Init(MBX395_HANDLE *h)
{
    const int code = libInit("MBX395_Init", h);
    if (code == 0)
        MBX395_InitDefaultModuleInfo(&h->info);
    return code;
}

const char *MBX395_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

// On success the handle receives a copy of the module's information, so later changes to either
// side don't reach the other until MBX395_WriteTareInfo or the next open. Tare records that were
// not written to the module are replaced here.
int MBX395_Open(MBX395_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    Call call("MBX395_Open");
    const int code = libOpen(call, h, address, port, crateSerial, slot, MBX_MODULE_MBX395);
    if (code)
        return call.ret(code);
    Connection *c = call.s.connection(&h->channel);
    if (const auto *m = c ? dynamic_cast<const Mbx395Module *>(c->module) : nullptr) {
        h->info = m->info;
        // The copied info is followed by the serial from the module object, encoded into the
        // handle's fixed text field, so this must come after the structure assignment.
        putText(h->info.serial, call.s.encode(m->serial));
    }
    h->state = MBX395_STATE();
    return call.ret(MBX_OK);
}

int MBX395_IsOpened(MBX395_HANDLE *h)
{
    return libIsOpened<Mbx395Module>("MBX395_IsOpened", h);
}

int MBX395_Close(MBX395_HANDLE *h)
{
    Call call("MBX395_Close");
    const int code = libClose(call, h);
    // The flag is cleared for a usable handle even when libClose returns an error.
    if (handleOk(h))
        h->state.running = 0;
    return call.ret(code);
}

// Finds the nearest code for a current and clamps it to 0..maxCode. The gain plays no part in
// choosing the code, it only scales the reported real value. With the default record a current of
// 10 gives (10 - 0.5) / 0.01 = 950, and real is 10.
int MBX395_FindISrcCode(const MBX395_ISRC_INFO *isrc, double current, uint16_t *code, double *real)
{
    Call call("MBX395_FindISrcCode");
    call.args = QStringLiteral("current=%1").arg(current, 0, 'g', 12);
    if (int c = plainCall(call))
        return call.ret(c);
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones; the division below needs a positive step.
    if (!isrc || !(isrc->step > 0))
        return call.ret(MBX_ERR_PARAM);
    // A NaN or infinite current falls back to code 0, since neither could be turned into an
    // integer code.
    double k = std::isfinite(current) ? std::round((current - isrc->minCurrent) / isrc->step) : 0;
    k = std::max(0.0, std::min(double(isrc->maxCode), k));
    if (code)
        *code = uint16_t(k);
    if (real)
        *real = (isrc->minCurrent + k * isrc->step) * isrc->gain;
    return call.ret(MBX_OK);
}

int MBX395_CalcISrcValue(const MBX395_ISRC_INFO *isrc, uint16_t code, double *real)
{
    Call call("MBX395_CalcISrcValue");
    if (int c = plainCall(call))
        return call.ret(c);
    // Unlike in the searches, the result pointer is required here. A code above maxCode is
    // computed as maxCode, not refused.
    if (!isrc || !real)
        return call.ret(MBX_ERR_PARAM);
    *real = (isrc->minCurrent + std::min(code, isrc->maxCode) * isrc->step) * isrc->gain;
    return call.ret(MBX_OK);
}

// Rounds the divider, not the frequency, to the nearest whole number and reports the rate it
// really gives. 30000 Hz gives 33.3, so divider 33 and about 30303 Hz; 300000 Hz gives 3, which is
// raised to 4 and 250000 Hz. A zero, negative or non-finite request gets the largest divider, 1
// Hz.
int MBX395_FindSyncFreqDiv(double freq, uint32_t *div, double *result)
{
    Call call("MBX395_FindSyncFreqDiv");
    call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    if (int c = plainCall(call))
        return call.ret(c);
    double d = (freq > 0 && std::isfinite(freq)) ? std::round(MBX395_SYNC_CLOCK_HZ / freq) : MBX395_MAX_SYNC_DIV;
    d = std::max(double(MBX395_MIN_SYNC_DIV), std::min(double(MBX395_MAX_SYNC_DIV), d));
    if (div)
        *div = uint32_t(d);
    if (result)
        *result = MBX395_SYNC_CLOCK_HZ / d;
    return call.ret(MBX_OK);
}

// Turns the requested rate into the lowest filter rate that fits and picks a sinc5 code for it.
// With several channels the switch time is taken out of each conversion period: 1000 Hz and 200 us
// leave 800 us, so the filter must reach 1250 Hz. A single channel never switches and needs just
// freq.
int MBX395_FindFilterParams(int singleCh, double freq, double switchTimeUs, MBX395_FILTER_PARAMS *result, void *)
{
    Call call("MBX395_FindFilterParams");
    call.args = QStringLiteral("single=%1 freq=%2 switch=%3").arg(singleCh).arg(freq, 0, 'g', 12).arg(switchTimeUs);
    if (int c = plainCall(call))
        return call.ret(c);
    if (!result)
        return call.ret(MBX_ERR_PARAM);
    // The slowest sinc5 rate that still settles within a conversion.
    double need = 0;
    if (freq > 0 && std::isfinite(freq)) {
        const double window = 1.0 / freq - std::max(0.0, switchTimeUs) * 1e-6;
        // If switching uses up the whole period, the huge value makes every code fail and odr
        // stays 0, the fastest. A request that is not a positive finite number leaves need at 0
        // instead.
        need = singleCh ? freq : (window > 0 ? 1.0 / window : 1e300);
    }
    int odr = 0;
    // Runs from the slowest code towards the fastest, so the first match is the slowest one that
    // is sufficient.
    for (int k = MBX395_ODR_CODES - 1; k >= 0; --k) {
        if (mbx395FilterFreq(singleCh, MBX395_FILTER_SINC5_1, k) >= need) {
            odr = k;
            break;
        }
    }
    *result = MBX395_FILTER_PARAMS{MBX395_FILTER_SINC5_1, uint8_t(odr), {0, 0}};
    call.args += QStringLiteral(" -> odr %1").arg(odr);
    return call.ret(MBX_OK);
}

int MBX395_GetFilterOutParams(int singleCh, int type, int odr, MBX395_FILTER_OUT *out)
{
    Call call("MBX395_GetFilterOutParams");
    call.args = QStringLiteral("single=%1 type=%2 odr=%3").arg(singleCh).arg(type).arg(odr);
    if (int c = plainCall(call))
        return call.ret(c);
    if (!out)
        return call.ret(MBX_ERR_PARAM);
    out->freq = mbx395FilterFreq(singleCh, type, odr);
    // Settling is taken as one result period: 1000 results per second give 1000 us.
    out->settleUs = 1e6 / out->freq;
    out->notchFreq = mbx395FilterNotch(type, odr);
    out->rejectionDb = mbx395FilterRejectionDb(type, odr);
    return call.ret(MBX_OK);
}

// The cycle length is the one value derived here; the rest of the output is zeroed. info must be
// non-null although its contents are not read.
int MBX395_FillRawTables(const MBX395_MODULE_INFO *info, const MBX395_CONFIG *cfg, MBX395_RAW_TABLES *tables)
{
    Call call("MBX395_FillRawTables");
    if (int c = plainCall(call))
        return call.ret(c);
    if (!info || !cfg || !tables)
        return call.ret(MBX_ERR_PARAM);
    std::memset(tables, 0, sizeof(*tables));
    tables->cycleLength = cycleLength(*cfg);
    call.args = QStringLiteral("cycle=%1").arg(tables->cycleLength);
    return call.ret(MBX_OK);
}

// Checks the handle's configuration and, if all of it passes, makes a copy the module's working
// one. A refused call returns before the assignments, so the previous configuration stays in
// force. Later edits of h->cfg don't affect the module until this is called again.
int MBX395_SetADC(MBX395_HANDLE *h)
{
    Call call("MBX395_SetADC");
    if (handleOk(h)) {
        const MBX395_CONFIG &c = h->cfg;
        QStringList entries;
        // The trace is built before validation, so the caller's count is capped to keep the loop
        // inside the table.
        for (uint32_t i = 0; i < std::min<uint32_t>(c.lchCount, MBX395_CHANNELS); ++i)
            entries << QStringLiteral("%1/%2").arg(c.lch[i].channel).arg(c.lch[i].range);
        call.args = QStringLiteral("single=%1 uref=%2 tare=%3 isrc=%4 div=%5 sw=%6 ch=%7 filter=%8/%9 bg=%10 "
                                   "short=%11 cable=%12/%13 lch=[%14]")
                        .arg(c.singleCh)
                        .arg(c.useCh16Uref)
                        .arg(c.tareEnabled)
                        .arg(c.iSrcCode)
                        .arg(c.syncDiv)
                        .arg(c.switchTimeUs)
                        .arg(c.chFreq)
                        .arg(c.filter.type)
                        .arg(c.filter.odr)
                        .arg(c.bgMask)
                        .arg(c.shortThresholdR)
                        .arg(c.cableLength)
                        .arg(c.cableCapacityPerUnit)
                        .arg(entries.join(QLatin1Char(' ')));
    }
    Mbx395Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    const MBX395_CONFIG &c = h->cfg;
    // Single-channel mode needs exactly one entry, to match the cycle length of 1.
    if (c.lchCount == 0 || c.lchCount > MBX395_CHANNELS || (c.singleCh && c.lchCount != 1))
        return call.ret(MBX395_ERR_NO_CHANNELS);
    for (uint32_t i = 0; i < c.lchCount; ++i) {
        if (c.lch[i].channel >= MBX395_CHANNELS || c.lch[i].range >= MBX395_RANGES)
            return call.ret(MBX395_ERR_NO_CHANNELS);
    }
    // The divider is checked for multi-channel mode only, because a single channel is paced by its
    // filter. The current code is held against the module's own limit, not the handle's copy.
    if (c.filter.type > MBX395_FILTER_EH50HZ || c.filter.odr >= MBX395_ODR_CODES || c.bgMask > 4095 ||
        (!c.singleCh && (c.syncDiv < MBX395_MIN_SYNC_DIV || c.syncDiv > MBX395_MAX_SYNC_DIV)) ||
        c.iSrcCode > m->info.isrc.maxCode)
        return call.ret(MBX_ERR_PARAM);
    m->cfg = c;
    m->configured = true;
    m->measParams = false;
    m->cycleLength = cycleLength(c);
    h->state.wordsPerCycle = 2 * m->cycleLength;
    return call.ret(MBX_OK);
}

// Unlocks taring for the current configuration. The mode is range-checked but not stored, so each
// of the three values has the same effect.
int MBX395_InitMeasParams(MBX395_HANDLE *h, int mode, int, int)
{
    Call call("MBX395_InitMeasParams");
    call.args = QStringLiteral("mode=%1").arg(mode);
    Mbx395Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (mode < MBX395_MEAS_TARE_OFFSET || mode > MBX395_MEAS_ACQUISITION)
        return call.ret(MBX_ERR_PARAM);
    if (m->running || !m->configured)
        return call.ret(MBX_ERR_STATE);
    m->measParams = true;
    return call.ret(MBX_OK);
}

int MBX395_Start(MBX395_HANDLE *h)
{
    Call call("MBX395_Start");
    Mbx395Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (!m->configured || m->cycleLength == 0)
        return call.ret(MBX395_ERR_NO_CHANNELS);
    // Nanoseconds per word as a fraction, which avoids rounding the period. A single channel at
    // 1000 Hz gives 1e11 / 200000 = 500000 ns, two words per millisecond; the factor 100 on both
    // sides keeps two decimals of the frequency. With several channels, divider 4 gives 4000 / 2 =
    // 2000 ns, or 250000 conversions per second.
    Rate rate; // per word: half a conversion
    if (m->cfg.singleCh) {
        const double f = mbx395FilterFreq(1, m->cfg.filter.type, m->cfg.filter.odr);
        rate.num = 100000000000ll;
        rate.den = std::llround(f * 100) * 2;
    } else {
        rate.num = qint64(m->cfg.syncDiv) * (1000000000 / MBX395_SYNC_CLOCK_HZ);
        rate.den = 2;
    }
    m->start(call.s.now(), rate, 0, m->crate->server->recvBufferWords());
    h->state.running = 1;
    h->state.wordsPerCycle = 2 * m->cycleLength;
    return call.ret(MBX_OK);
}

int MBX395_Stop(MBX395_HANDLE *h)
{
    return libStop<Mbx395Module>("MBX395_Stop", h, 0, [h] { h->state.running = 0; });
}

int MBX395_TareOffset(MBX395_HANDLE *h, uint32_t mask, uint32_t *done)
{
    Call call("MBX395_TareOffset");
    return call.ret(tare(call, h, mask, done, true));
}

int MBX395_TareScale(MBX395_HANDLE *h, uint32_t mask, uint32_t *done)
{
    Call call("MBX395_TareScale");
    return call.ret(tare(call, h, mask, done, false));
}

// Copies just the masked records from handle to module; the other channels keep what the module
// already has.
int MBX395_WriteTareInfo(MBX395_HANDLE *h, uint32_t mask)
{
    Call call("MBX395_WriteTareInfo");
    call.args = QStringLiteral("mask=0x%1").arg(mask, 0, 16);
    Mbx395Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    for (int ch = 0; ch < MBX395_CHANNELS; ++ch) {
        if (mask & (1u << ch))
            m->info.tare[ch] = h->info.tare[ch];
    }
    return call.ret(MBX_OK);
}

int MBX395_Recv(MBX395_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX395_Recv", h, words, timeWords, count, timeoutMs);
}

// Checks word order and converts table slots to volts, squeezing out the background and reference
// slots. *count goes in as words and comes out as values: two entries plus a background slot make
// 6 words per cycle, so 12 words become 4 values. The layout comes from h->cfg, which must
// therefore still match the configuration the words were acquired with.
int MBX395_ProcessData(MBX395_HANDLE *h, const uint32_t *words, double *values, int *count, int flags, void *, void *)
{
    Call call("MBX395_ProcessData");
    call.args = QStringLiteral("count=%1 flags=%2").arg(count ? *count : -1).arg(flags);
    int code = 0;
    if (processFault(call, h, &code))
        return call.ret(code);
    if (!count || *count < 0 || (*count > 0 && (!words || !values)))
        return call.ret(MBX_ERR_PARAM);
    const int wpc = int(cycleLength(h->cfg)) * 2;
    if (wpc == 0 || h->cfg.lchCount > MBX395_CHANNELS)
        return call.ret(MBX395_ERR_NO_CHANNELS);
    if (*count % wpc)
        return call.ret(MBX_ERR_PARAM);
    // The conversion touches just the caller's buffers and handle, so the lock is dropped for the
    // loop and retaken on both ways out, before call.ret.
    call.lock.unlock();
    int out = 0;
    const int lch = int(h->cfg.lchCount);
    for (int i = 0; i < *count; i += 2) {
        // Slot within the cycle. Input must start at slot 0, because position is counted from the
        // beginning of the buffer.
        const int s = (i % wpc) / 2;
        // A mismatch ends the call with *count at 0, though values before it may already have been
        // written.
        if (int((words[i] >> 24) & 0x1F) != s || (words[i] & 0xFFFF) != 0x395) {
            *count = 0;
            call.lock.lock();
            return call.ret(MBX395_ERR_DATA);
        }
        if (s >= lch)
            continue;
        // Full scale 8388607 maps to the entry's range, 0.070 V for range 1. The range comes from
        // the caller's handle, so it is capped to stay inside the two-entry table.
        values[out++] = double(qint32(words[i + 1])) / 8388607.0 * kRangeVolts[std::min<int>(h->cfg.lch[s].range, 1)];
    }
    *count = out;
    call.lock.lock();
    return call.ret(MBX_OK);
}

} // extern "C"

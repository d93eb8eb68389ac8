/*
 * Lets a caller drive a simulated module that samples a table of logical channels, each a packed
 * mode, channel and range. MBX370_CreateLChannel builds entries, MBX370_SetADC validates the
 * handle's table and copies it to the module, and MBX370_Start runs from that copy.
 * MBX370_ProcessData decodes with the handle's table instead, so it must still match the one that
 * was running. Each entry produces two words per frame, and a resistance entry may be followed by
 * a reversed-current one that is averaged into it.
 */
#include "platform/hwsim/mbx/mbx370api.h"

#include "platform/hwsim/mbx/hwsimmbx370module.h"
#include "platform/hwsim/hwsimmodelapi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace HwSim;

namespace {

// Full scale by range code, in volts for voltage entries and in ohms for both resistance modes.
const double kVolts[MBX370_RANGES] = {10.0, 2.0, 0.4};
const double kOhms[MBX370_RANGES] = {400.0, 1200.0, 4000.0};

// Checks one packed entry by itself: channel in bits 0-7, mode in bits 8-15, range in bits 16-23,
// and zero above. A reversed-current entry cannot come first because it needs a predecessor;
// MBX370_SetADC checks that the predecessor fits.
bool entryOk(quint32 e, bool first)
{
    const int mode = int((e >> 8) & 0xFF);
    return int(e & 0xFF) < MBX370_CHANNELS && int((e >> 16) & 0xFF) < MBX370_RANGES && (e >> 24) == 0 &&
           (mode == MBX370_LCH_VOLTAGE || mode == MBX370_LCH_RESISTANCE ||
            (mode == MBX370_LCH_RESISTANCE_REV && !first));
}

} // namespace

extern "C" {

int MBX370_Init(MBX370_HANDLE *h)
{
    const int code = libInit("MBX370_Init", h);
    if (code == 0) {
        h->divider = 1;
        h->interval = 1;
        h->syncMode = MBX370_SYNC_INT;
    }
    return code;
}

const char *MBX370_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX370_Open(MBX370_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    Call call("MBX370_Open");
    // The run state of an earlier use is dropped before the attempt, so it is gone even if the
    // open fails.
    if (handleOk(h))
        h->state = MBX370_STATE();
    return call.ret(libOpen(call, h, address, port, crateSerial, slot, MBX_MODULE_MBX370));
}

int MBX370_IsOpened(MBX370_HANDLE *h)
{
    return libIsOpened<Mbx370Module>("MBX370_IsOpened", h);
}

int MBX370_Close(MBX370_HANDLE *h)
{
    Call call("MBX370_Close");
    const int code = libClose(call, h);
    // Cleared whatever the close returned, so the handle does not go on showing a running
    // acquisition.
    if (handleOk(h))
        h->state.running = 0;
    return call.ret(code);
}

int MBX370_GetConfig(MBX370_HANDLE *h)
{
    Call call("MBX370_GetConfig");
    Mbx370Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    putText(h->serial, call.s.encode(m->serial));
    h->mcuVersion = m->mcuVersion;
    h->pldVersion = m->pldVersion;
    return call.ret(MBX_OK);
}

int MBX370_FindFreqDivider(double freq, uint16_t *divider, double *result)
{
    Call call("MBX370_FindFreqDivider");
    call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    if (int code = plainCall(call))
        return call.ret(code);
    // Works on the divider: clock / freq is rounded to a whole number and limited to
    // 1..MBX370_MAX_DIVIDER. Requests that are not positive or not finite take the largest
    // divider, the lowest frequency.
    double d = (freq > 0 && std::isfinite(freq)) ? std::round(MBX370_BASE_CLOCK_HZ / freq) : MBX370_MAX_DIVIDER;
    d = std::max(1.0, std::min(double(MBX370_MAX_DIVIDER), d));
    if (divider)
        *divider = uint16_t(d);
    if (result)
        *result = MBX370_BASE_CLOCK_HZ / d;
    call.args += QStringLiteral(" -> %1").arg(MBX370_BASE_CLOCK_HZ / d, 0, 'g', 12);
    return call.ret(MBX_OK);
}

// Finds how many ADC periods one frame takes so that each logical channel is sampled at about
// chFreq. The result is the rate really obtained, adcFreq / interval.
int MBX370_FindInterval(double chFreq, double adcFreq, int lchCount, int k, uint32_t *interval, double *result)
{
    Call call("MBX370_FindInterval");
    call.args =
        QStringLiteral("ch=%1 adc=%2 n=%3 k=%4").arg(chFreq, 0, 'g', 12).arg(adcFreq, 0, 'g', 12).arg(lchCount).arg(k);
    if (int code = plainCall(call))
        return call.ret(code);
    // The negated comparison also catches NaN. An unusable ADC rate is replaced by the lowest one,
    // which keeps the divisions below meaningful.
    if (!(adcFreq > 0) || !std::isfinite(adcFreq))
        adcFreq = double(MBX370_BASE_CLOCK_HZ) / MBX370_MAX_DIVIDER;
    // A frame needs at least k periods for each logical channel; counts below 1 are taken as 1. A
    // chFreq that is not positive or not finite selects this shortest frame, the fastest rate.
    const double least = double(std::max(1, lchCount) * std::max(1, k));
    double n = (chFreq > 0 && std::isfinite(chFreq)) ? std::round(adcFreq / chFreq) : least;
    // With adcFreq 100, chFreq 30, two channels and k = 2, the ratio rounds to 3 but the minimum
    // is 4, so the result is 25. The lower limit is applied last and wins over
    // MBX370_MAX_INTERVAL.
    n = std::max(least, std::min(double(MBX370_MAX_INTERVAL), n));
    if (interval)
        *interval = uint32_t(n);
    if (result)
        *result = adcFreq / n;
    call.args += QStringLiteral(" -> %1").arg(uint32_t(n));
    return call.ret(MBX_OK);
}

// Packs without validating: mode 1, channel 5, range 2 gives 0x020105. Each argument is cut to its
// low 8 bits, so range 256 turns into 0. Bad entries are left for MBX370_SetADC to refuse.
uint32_t MBX370_CreateLChannel(int mode, int channel, int range)
{
    Call call("MBX370_CreateLChannel");
    call.args = QStringLiteral("mode=%1 channel=%2 range=%3").arg(mode).arg(channel).arg(range);
    const uint32_t e = (uint32_t(range & 0xFF) << 16) | (uint32_t(mode & 0xFF) << 8) | uint32_t(channel & 0xFF);
    call.ret(int(e));
    return e;
}

int MBX370_SetADC(MBX370_HANDLE *h)
{
    Call call("MBX370_SetADC");
    if (handleOk(h)) {
        QStringList entries;
        // lchCount has not been validated yet, so the loop is limited to the table size.
        for (uint32_t i = 0; i < std::min<uint32_t>(h->lchCount, MBX370_MAX_LCH); ++i)
            entries << QString::number(h->lchTable[i], 16);
        call.args = QStringLiteral("div=%1 interval=%2 sync=%3 lch=[%4]")
                        .arg(h->divider)
                        .arg(h->interval)
                        .arg(h->syncMode)
                        .arg(entries.join(QLatin1Char(' ')));
    }
    Mbx370Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (h->lchCount == 0 || h->lchCount > MBX370_MAX_LCH)
        return call.ret(MBX370_ERR_NO_CHANNELS);
    for (uint32_t i = 0; i < h->lchCount; ++i) {
        const uint32_t e = h->lchTable[i];
        if (!entryOk(e, i == 0))
            return call.ret(MBX370_ERR_NO_CHANNELS);
        // A reversed-current entry follows the resistance entry of its channel.
        if (((e >> 8) & 0xFF) == MBX370_LCH_RESISTANCE_REV &&
            (((h->lchTable[i - 1] >> 8) & 0xFF) != MBX370_LCH_RESISTANCE || (h->lchTable[i - 1] & 0xFF) != (e & 0xFF)))
            return call.ret(MBX370_ERR_NO_CHANNELS);
    }
    // The interval counts ADC periods per frame, so it cannot be smaller than the number of
    // entries.
    if (h->divider < 1 || h->divider > MBX370_MAX_DIVIDER || h->interval < h->lchCount ||
        h->interval > MBX370_MAX_INTERVAL ||
        (h->syncMode != MBX370_SYNC_INT && h->syncMode != MBX370_SYNC_MASTER && h->syncMode != MBX370_SYNC_EXTSLAVE))
        return call.ret(MBX_ERR_PARAM);
    m->configured = true;
    // A new configuration discards an earlier calibration, so MBX370_Calibrate belongs after this
    // call.
    m->calibrated = false;
    m->divider = h->divider;
    m->interval = h->interval;
    m->syncMode = h->syncMode;
    // The module keeps its own copy, so later edits of the handle's table do not reach it until
    // the next MBX370_SetADC.
    m->table.assign(h->lchTable, h->lchTable + h->lchCount);
    h->state.wordsPerFrame = 2 * h->lchCount;
    return call.ret(MBX_OK);
}

int MBX370_Calibrate(MBX370_HANDLE *h)
{
    Call call("MBX370_Calibrate");
    Mbx370Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (m->running || !m->configured)
        return call.ret(MBX_ERR_STATE);
    call.s.sleepFor(call.lock, 200000000); // 0.2 s
    // Set only after the wait. MBX370_Start does not test this flag, so calibration is optional
    // for starting.
    m->calibrated = true;
    return call.ret(MBX_OK);
}

int MBX370_Start(MBX370_HANDLE *h)
{
    Call call("MBX370_Start");
    Mbx370Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (!m->configured || m->table.empty())
        return call.ret(MBX370_ERR_NO_CHANNELS);
    Rate rate;
    // The frame period in nanoseconds, shared by two words per entry: a table of three entries
    // spreads it over six words. The 64-bit cast comes first so that the whole product is computed
    // in 64 bits.
    rate.num = qint64(m->interval) * m->divider * (1000000000 / MBX370_BASE_CLOCK_HZ);
    rate.den = qint64(m->table.size()) * 2;
    m->start(call.s.now(), rate, m->syncMode == MBX370_SYNC_EXTSLAVE ? 1 : 0, m->crate->server->recvBufferWords());
    h->state.running = 1;
    // Taken from the module's table, which is what runs, and not from lchCount, which the caller
    // may have changed since the configuration.
    h->state.wordsPerFrame = uint32_t(m->table.size() * 2);
    return call.ret(MBX_OK);
}

int MBX370_Stop(MBX370_HANDLE *h)
{
    return libStop<Mbx370Module>("MBX370_Stop", h, 0, [h] { h->state.running = 0; });
}

int MBX370_Recv(MBX370_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX370_Recv", h, words, timeWords, count, timeoutMs);
}

// Turns word pairs into volts or ohms and merges each reversed-current reading into the value
// before it. A frame of resistance, reversed resistance and voltage is six words and gives two
// values.
int MBX370_ProcessData(MBX370_HANDLE *h, const uint32_t *words, double *values, int *count, int k, int flags)
{
    Call call("MBX370_ProcessData");
    call.args = QStringLiteral("count=%1 k=%2 flags=%3").arg(count ? *count : -1).arg(k).arg(flags);
    int code = 0;
    if (processFault(call, h, &code))
        return call.ret(code);
    if (!count || *count < 0 || (*count > 0 && (!words || !values)) || (k != 1 && k != 2))
        return call.ret(MBX_ERR_PARAM);
    const int wpf = int(h->lchCount) * 2;
    // Must come before the modulo below, which would divide by zero for an empty table.
    if (wpf == 0 || h->lchCount > MBX370_MAX_LCH)
        return call.ret(MBX370_ERR_NO_CHANNELS);
    if (*count % wpf)
        return call.ret(MBX_ERR_PARAM);
    call.lock.unlock();
    int out = 0;
    for (int i = 0; i < *count; i += 2) {
        const int pos = (i % wpf) / 2;
        // The first word of a pair carries the table position in bits 24-28 and the fixed mark
        // 0x370 in its low half; the second is the signed code. A mismatch sets *count to 0 and
        // stops, with values possibly partly written.
        if (int((words[i] >> 24) & 0x1F) != pos || (words[i] & 0xFFFF) != 0x370) {
            *count = 0;
            call.lock.lock();
            return call.ret(MBX370_ERR_DATA);
        }
        const uint32_t e = h->lchTable[pos];
        const int mode = int((e >> 8) & 0xFF);
        // The handle's table is not validated again here, so the range is limited to the last
        // entry of the scale tables.
        const int range = std::min<int>(int((e >> 16) & 0xFF), MBX370_RANGES - 1);
        const double full = mode == MBX370_LCH_VOLTAGE ? kVolts[range] : kOhms[range];
        const double v = double(qint32(words[i + 1])) / MBX370_FULL_SCALE_CODE * full;
        // Averaging the two current directions cancels a constant offset: 100.2 and 99.8 ohm give
        // 100.0. The result replaces the previous value, so out does not advance, and out > 0
        // guards the access to out - 1.
        if (mode == MBX370_LCH_RESISTANCE_REV && out > 0)
            values[out - 1] = (values[out - 1] + v) / 2;
        else
            values[out++] = v;
    }
    *count = out;
    call.lock.lock();
    return call.ret(MBX_OK);
}

} // extern "C"

/*
 * Implements the MBX380 calls on a simulated module. A call with a body of its own opens a Call,
 * resolves the handle to an Mbx380Module and leaves through call.ret with the result. The expected
 * order is open, load the FPGA, set the ADC, start, then alternate receiving and processing. In
 * frame mode MBX380_WaitEvent comes before the words of a frame and sets the counters by which
 * MBX380_ProcessData finds the frame's end. The module keeps acquisition progress, while the
 * handle's state keeps the caller's position in the word stream.
 */
#include "platform/hwsim/mbx/mbx380api.h"

#include "platform/hwsim/mbx/hwsimmbx380module.h"
#include "platform/hwsim/hwsimmodelapi.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace HwSim;

namespace {

// Indexed by range code; MBX380_SetADC refuses codes past the end, and MBX380_ProcessData clamps
// them because it reads the caller's handle again.
const double kRangeVolts[MBX380_RANGES] = {10.0, 5.0, 2.0, 1.0, 0.5};

// Fault check of a call on no connection.
uint32_t divider(double freq)
{
    // NaN fails the comparison too, so zero, negative, NaN and infinite requests all get the
    // slowest rate, 10 Hz.
    if (!(freq > 0) || !std::isfinite(freq))
        return MBX380_MAX_DIVIDER;
    // It is the divider that is rounded, halves upwards: 4 MHz gives 2.5, hence 3 and an actual
    // 3.33 MHz. The clamp below runs before the cast, so a tiny frequency cannot overflow
    // uint32_t.
    const double d = std::round(double(MBX380_BASE_CLOCK_HZ) / freq);
    return uint32_t(std::max(1.0, std::min(double(MBX380_MAX_DIVIDER), d)));
}

} // namespace

extern "C" {

int MBX380_Init(MBX380_HANDLE *h)
{
    return libInit("MBX380_Init", h);
}

const char *MBX380_GetErrorString(int code)
{
    return MBX_GetErrorString(code);
}

int MBX380_Open(MBX380_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    Call call("MBX380_Open");
    const int code = libOpen(call, h, address, port, crateSerial, slot, MBX_MODULE_MBX380);
    if (code)
        return call.ret(code);
    Connection *c = call.s.connection(&h->channel);
    const auto *m = c ? dynamic_cast<const Mbx380Module *>(c->module) : nullptr;
    // Clears what an earlier opening left behind. The cfg member is not touched, so settings
    // written before opening survive.
    std::memset(&h->info, 0, sizeof(h->info));
    std::memset(&h->state, 0, sizeof(h->state));
    if (m) {
        putText(h->info.serial, call.s.encode(m->serial));
        h->info.pldVersion = m->pldVersion;
    }
    return call.ret(MBX_OK);
}

int MBX380_IsOpened(MBX380_HANDLE *h)
{
    return libIsOpened<Mbx380Module>("MBX380_IsOpened", h);
}

int MBX380_Close(MBX380_HANDLE *h)
{
    Call call("MBX380_Close");
    // Acquisition is stopped first because the module is found through the connection, which
    // libClose is about to give up.
    if (handleOk(h)) {
        if (Connection *c = call.s.connection(&h->channel)) {
            if (auto *m = dynamic_cast<Mbx380Module *>(c->module))
                m->stopAcq();
        }
    }
    const int code = libClose(call, h);
    // The running flag is cleared whatever code libClose returned.
    if (handleOk(h))
        h->state.running = 0;
    return call.ret(code);
}

int MBX380_FPGAIsLoaded(MBX380_HANDLE *h)
{
    Call call("MBX380_FPGAIsLoaded");
    Mbx380Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    return call.ret(m->fpgaLoaded ? MBX_OK : MBX380_ERR_FPGA_NOT_LOADED);
}

int MBX380_LoadFPGA(MBX380_HANDLE *h, const char *fileName, MBX380_LOAD_PROGRESS progress, void *context)
{
    Call call("MBX380_LoadFPGA");
    const QString name = call.s.decode(fileName ? fileName : "", 1024);
    call.args = name.isEmpty() ? QStringLiteral("default") : name;
    Mbx380Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    // Without a file name the progress total is the module's own firmware size. With one, only the
    // existence and size of the file matter, as its contents are not read.
    qint64 total = m->fpgaSize;
    if (!name.isEmpty()) {
        const QFileInfo fi(name);
        if (!fi.isFile() || fi.size() <= 0)
            return call.ret(MBX380_ERR_FPGA_FILE);
        total = fi.size();
    }
    // Stays false until the last block, so MBX380_SetADC and MBX380_Start on this module answer
    // MBX380_ERR_FPGA_NOT_LOADED in the meantime.
    m->fpgaLoaded = false;
    constexpr qint64 chunk = 65536;
    for (qint64 done = 0; done < total;) {
        // The last block is cut to the total, so progress ends exactly on it: 150000 bytes report
        // 65536, 131072 and 150000.
        done = std::min(total, done + chunk);
        call.s.sleepFor(call.lock, 1000000); // 1 ms per block
        if (progress) {
            // The callback is the caller's code and may run long, so it is called without the
            // lock, which is taken again before module state is touched.
            call.lock.unlock();
            progress(context, uint32_t(done), uint32_t(total));
            call.lock.lock();
        }
    }
    m->fpgaLoaded = true;
    return call.ret(MBX_OK);
}

int MBX380_FillAdcFreq(MBX380_CONFIG *cfg, double freq, int flags, double *result)
{
    Call call("MBX380_FillAdcFreq");
    call.args = QStringLiteral("freq=%1 flags=%2").arg(freq, 0, 'g', 12).arg(flags);
    if (int code = plainCall(call))
        return call.ret(code);
    // Works without a handle and writes only adcDivider; flags appear in the call's text and do
    // not affect the choice. The reported frequency is computed back from the divider, so it is
    // the achieved one.
    const uint32_t d = divider(freq);
    if (cfg)
        cfg->adcDivider = d;
    if (result)
        *result = double(MBX380_BASE_CLOCK_HZ) / d;
    call.args += QStringLiteral(" -> %1").arg(double(MBX380_BASE_CLOCK_HZ) / d, 0, 'g', 12);
    return call.ret(MBX_OK);
}

int MBX380_FillFrameFreq(MBX380_CONFIG *cfg, double freq, double *result)
{
    Call call("MBX380_FillFrameFreq");
    call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 12);
    if (int code = plainCall(call))
        return call.ret(code);
    // The period is rounded to whole microseconds: 3 Hz gives 333333 us and reports 3.000003 Hz.
    // An unusable frequency asks for the longest period, 4e9 us, which still fits uint32_t; the
    // shortest is 10 us, or 100 kHz.
    double us = (freq > 0 && std::isfinite(freq)) ? std::round(1e6 / freq) : 4e9;
    us = std::max(10.0, std::min(4e9, us));
    if (cfg)
        cfg->framePeriodUs = uint32_t(us);
    if (result)
        *result = 1e6 / us;
    return call.ret(MBX_OK);
}

int MBX380_SetADC(MBX380_HANDLE *h)
{
    Call call("MBX380_SetADC");
    // The settings are put into the call's text before any check, so a refused configuration is
    // described as well.
    if (handleOk(h)) {
        const MBX380_CONFIG &c = h->cfg;
        call.args =
            QStringLiteral(
                "div=%1 period=%2 frame=%3 hist=%4 group=%5 sync=%6 rate=%7 flags=%8 ch=[%9,%10,%11 %12,%13,%14]")
                .arg(c.adcDivider)
                .arg(c.framePeriodUs)
                .arg(c.frameSize)
                .arg(c.histSize)
                .arg(c.groupMode)
                .arg(c.syncMode)
                .arg(c.transfRate)
                .arg(c.flags)
                .arg(c.ch[0].enabled)
                .arg(c.ch[0].range)
                .arg(c.ch[0].mode)
                .arg(c.ch[1].enabled)
                .arg(c.ch[1].range)
                .arg(c.ch[1].mode);
    }
    Mbx380Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (!m->fpgaLoaded)
        return call.ret(MBX380_ERR_FPGA_NOT_LOADED);
    if (m->running)
        return call.ret(MBX_ERR_STATE);
    const MBX380_CONFIG &c = h->cfg;
    int n = 0;
    for (const MBX380_CH_CONFIG &ch : c.ch) {
        if (ch.range >= MBX380_RANGES || ch.mode > 2)
            return call.ret(MBX_ERR_PARAM);
        n += ch.enabled ? 1 : 0;
    }
    // At least one channel must be enabled. The frame period is checked in every sync mode, so it
    // must be 10 or more even when frames are not periodic.
    if (n == 0 || c.adcDivider < 1 || c.adcDivider > MBX380_MAX_DIVIDER || c.syncMode > MBX380_SYNC_CONT ||
        c.groupMode > MBX380_GROUP_SLAVE || c.transfRate > 5 || c.framePeriodUs < 10)
        return call.ret(MBX_ERR_PARAM);
    // A group slave counts as framed even with MBX380_SYNC_CONT, so the frame size limits apply to
    // it and the continuous rate limit does not.
    const bool frames = c.syncMode != MBX380_SYNC_CONT || c.groupMode == MBX380_GROUP_SLAVE;
    // The product is taken in 64 bits because a large frameSize times two channels would wrap in
    // 32. The limit is shared, so two channels get at most 8388352 points each.
    if (frames &&
        (c.frameSize < 1 || quint64(c.frameSize) * quint64(n) > MBX380_MAX_FRAME_POINTS || c.histSize > c.frameSize))
        return call.ret(MBX_ERR_PARAM);
    // All enabled channels share the word rate: one channel needs a divider of at least 20, two
    // need 40. The small factor keeps floating-point rounding from refusing an exact 500000.
    if (!frames && double(MBX380_BASE_CLOCK_HZ) / c.adcDivider * n > MBX380_CONT_WORD_RATE * (1 + 1e-9))
        return call.ret(MBX380_ERR_RATE);
    // The module takes a copy only after every check has passed, so a refused call leaves the
    // earlier configuration in force. Later edits of h->cfg reach the module only through another
    // call, yet MBX380_ProcessData reads h->cfg directly, so the two should stay equal while data
    // is processed.
    m->cfg = c;
    m->configured = true;
    return call.ret(MBX_OK);
}

int MBX380_Start(MBX380_HANDLE *h)
{
    Call call("MBX380_Start");
    Mbx380Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (!m->fpgaLoaded)
        return call.ret(MBX380_ERR_FPGA_NOT_LOADED);
    if (m->running)
        return call.ret(MBX_ERR_STATE);
    if (!m->configured)
        return call.ret(MBX_ERR_STATE);
    m->startAcq(call.s.now(), m->crate->server->recvBufferWords());
    // Zeroes framePos and chPos, so the first word processed after a start is expected from the
    // first enabled channel.
    std::memset(&h->state, 0, sizeof(h->state));
    h->state.running = 1;
    h->state.frameMode = m->frameMode() ? 1 : 0;
    return call.ret(MBX_OK);
}

int MBX380_Stop(MBX380_HANDLE *h)
{
    Call call("MBX380_Stop");
    Mbx380Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    m->stopAcq();
    h->state.running = 0;
    // Wakes threads blocked on this condition so they can recheck running: MBX380_WaitEvent then
    // ends with MBX_ERR_STATE, and a framed MBX380_Recv returns the words it had counted.
    call.s.cv.notify_all();
    return call.ret(MBX_OK);
}

int MBX380_FrameStart(MBX380_HANDLE *h)
{
    Call call("MBX380_FrameStart");
    Mbx380Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (!m->running || !m->frameMode())
        return call.ret(MBX_ERR_STATE);
    m->frameRequest(call.s.now());
    // A new request can change when the next frame is ready, so waiting calls must compute their
    // wake-up time again.
    call.s.cv.notify_all();
    return call.ret(MBX_OK);
}

int MBX380_WaitEvent(MBX380_HANDLE *h, int *event, void *, int timeoutMs)
{
    Call call("MBX380_WaitEvent");
    call.args = QStringLiteral("timeout=%1").arg(timeoutMs);
    Mbx380Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (!event || timeoutMs < 0)
        return call.ret(MBX_ERR_PARAM);
    *event = MBX380_EVENT_NONE;
    if (!m->running || !m->frameMode())
        return call.ret(MBX_ERR_STATE);
    // The connection is looked up by id on every pass, because it may be closed or lost by another
    // thread during the wait.
    const quint32 id = h->channel.handle;
    const qint64 deadline = call.s.now() + qint64(timeoutMs) * 1000000;
    for (;;) {
        Connection *c = call.s.connectionById(id);
        if (!c)
            return call.ret(MBX_ERR_NOT_OPEN);
        if (c->lost)
            return call.ret(MBX_ERR_CONN_LOST);
        if (!m->running)
            return call.ret(MBX_ERR_STATE);
        const qint64 now = call.s.now();
        // The module counts announced frames, so each one is reported once, in order, and frames
        // that became ready between calls are not skipped.
        const qint64 ready = m->frameReady(size_t(m->announced));
        if (ready <= now) {
            ++m->announced;
            *event = MBX380_EVENT_FRAME_READY;
            // Restarts the frame position, so the words of the previous frame should be processed
            // before the next wait.
            h->state.frameWords = uint32_t(m->frameWords());
            h->state.framePos = 0;
            call.args += QStringLiteral(" -> 2");
            return call.ret(MBX_OK);
        }
        // Tested after readiness, so a zero timeout still polls once. A timeout is not an error:
        // the call returns MBX_OK with MBX380_EVENT_NONE.
        if (now >= deadline)
            break;
        call.s.waitForData(call.lock, std::min(deadline, ready));
    }
    call.args += QStringLiteral(" -> 0");
    return call.ret(MBX_OK);
}

int MBX380_GetLastWordInterval(MBX380_HANDLE *h, uint32_t *intervalMs)
{
    Call call("MBX380_GetLastWordInterval");
    Mbx380Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (!intervalMs)
        return call.ret(MBX_ERR_PARAM);
    *intervalMs = uint32_t(std::min<qint64>(m->lastWordIntervalMs(call.s.now()), 0xFFFFFFFFll));
    call.args = QStringLiteral("-> %1").arg(*intervalMs);
    return call.ret(MBX_OK);
}

int MBX380_Recv(MBX380_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    Call call("MBX380_Recv");
    if (!handleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    Connection *c = call.s.connection(&h->channel);
    auto *m = c ? dynamic_cast<Mbx380Module *>(c->module) : nullptr;
    // Only a running framed acquisition is handled below; other cases, including a missing module,
    // go to the common receive routine.
    if (!m || !m->running || !m->frameMode())
        return receiveWords(call, &h->channel, words, timeWords, count, timeoutMs);

    call.args = QStringLiteral("count=%1 timeout=%2 frames").arg(count).arg(timeoutMs);
    int code = 0;
    if (call.stopsTransfer(&h->channel, &c, count, words, timeoutMs, &code))
        return call.ret(code);
    quint64 want = quint64(count);
    // A simulated partial transfer lowers the target, so the call returns early with fewer words
    // instead of waiting for the full count.
    if (call.fault.hit && call.fault.fault.kind == FaultKind::Partial)
        want = std::min<quint64>(want, quint64(std::max(0, call.fault.fault.words)));
    const quint32 id = c->id;
    const qint64 deadline = call.s.now() + qint64(timeoutMs) * 1000000;
    quint64 avail = 0;
    for (;;) {
        c = call.s.connectionById(id);
        if (!c)
            return call.ret(MBX_ERR_NOT_OPEN);
        if (c->lost)
            return call.ret(MBX_ERR_CONN_LOST);
        if (!m->running)
            break;
        const qint64 now = call.s.now();
        // Both counters are totals, so the difference is what is ready but unread. With 3000 ready
        // and 2000 consumed, a request for 1500 waits until 3500 are ready or the deadline passes.
        avail = m->readyWords(now) - m->consumed;
        if (avail >= want || now >= deadline)
            break;
        call.s.waitForData(call.lock, std::min(deadline, m->timeForReadyWords(m->consumed + want)));
    }
    const int n = int(std::min(avail, want));
    m->readFrames(words, timeWords, n);
    // Advanced after the read, since readFrames is given no position and runs while consumed still
    // marks the first unread word.
    m->consumed += quint64(n);
    return call.ret(n);
}

int MBX380_ProcessData(MBX380_HANDLE *h, const uint32_t *words, double *values, int *count, int flags, int *frameStatus,
                       void *)
{
    Call call("MBX380_ProcessData");
    call.args = QStringLiteral("count=%1 flags=%2").arg(count ? *count : -1).arg(flags);
    int code = 0;
    if (processFault(call, h, &code))
        return call.ret(code);
    if (!count || *count < 0 || (*count > 0 && (!words || !values)))
        return call.ret(MBX_ERR_PARAM);
    // Maps stream position to channel: with only the second channel enabled, position 0 is channel
    // 1 and a cycle is one word.
    int order[MBX380_CHANNELS];
    int n = 0;
    for (int ch = 0; ch < MBX380_CHANNELS; ++ch)
        if (h->cfg.ch[ch].enabled)
            order[n++] = ch;
    if (n == 0)
        return call.ret(MBX_ERR_STATE);
    const bool frames = (flags & MBX380_PROC_FRAMES) && h->state.frameMode;
    // The conversion uses only the caller's buffers and handle, so a long block does not hold up
    // other calls.
    call.lock.unlock();
    // A block may start in the middle of a channel pair; the position carried over from the
    // previous block tells which channel its first word must have.
    uint32_t pos = frames ? h->state.framePos % uint32_t(n) : h->state.chPos;
    double scale[MBX380_CHANNELS];
    // Volts per code: on range 0 this is 10 / 32000, so code 16000 becomes 5 V. Without
    // MBX380_PROC_VOLTS the codes pass through unscaled.
    for (int i = 0; i < n; ++i)
        scale[i] =
            (flags & MBX380_PROC_VOLTS)
                ? kRangeVolts[std::min<int>(h->cfg.ch[order[i]].range, MBX380_RANGES - 1)] / MBX380_FULL_SCALE_CODE
                : 1.0;
    uint32_t tag[MBX380_CHANNELS] = {};
    for (int i = 0; i < n; ++i)
        tag[i] = uint32_t(order[i]) << 16;
    uint32_t bad = 0;
    const int total = *count;
    int i = 0;
    auto one = [&](int at, uint32_t p) {
        const uint32_t w = words[at];
        // Mismatches are gathered in one variable and tested once after the loop, which keeps the
        // per-word path free of branches.
        bad |= (w & 0x30000u) ^ tag[p];
        values[at] = double(qint16(quint16(w & 0xFFFF))) * scale[p];
    };
    if (n == 1) {
        for (; i < total; ++i)
            one(i, 0);
    } else {
        // Two channels: whole pairs from the next channel-0 word on.
        if (pos == 1 && i < total)
            one(i++, 1);
        // With pos 1 and four words, word 0 is taken above, words 1 and 2 form a pair, and word 3
        // is left over, so the next block starts at position 1.
        for (; i + 1 < total; i += 2) {
            one(i, 0);
            one(i + 1, 1);
        }
        pos = 0;
        if (i < total) {
            one(i, 0);
            pos = 1;
        }
    }
    // The stream position is not advanced on a channel mismatch, and the zero count tells the
    // caller to ignore values already written.
    if (bad) {
        *count = 0;
        call.lock.lock();
        return call.ret(MBX380_ERR_DATA);
    }
    call.lock.lock();
    if (frames) {
        h->state.framePos += uint32_t(*count);
        int status = MBX380_FRAME_CONTINUES;
        // A 1000-word frame processed as 500 and 500 reports continues, then ended. frameWords
        // comes from MBX380_WaitEvent; while it is still zero, every block counts as ended.
        if (h->state.framePos >= h->state.frameWords) {
            status = MBX380_FRAME_ENDED;
            h->state.framePos = 0;
        }
        if (frameStatus)
            *frameStatus = status;
    } else {
        h->state.chPos = pos;
        if (frameStatus)
            *frameStatus = MBX380_FRAME_ENDED;
    }
    return call.ret(MBX_OK);
}

} // extern "C"

/*
 * Answers the library calls of a simulated multi-channel DAC module. A caller opens a handle, has
 * MBX410_Config check its settings and copy them into the module, starts the output, and feeds it
 * words that MBX410_ProcessData makes from volts. Clock arithmetic is shared by the divisor
 * search, the configuration check and the start, so they agree on the channel modes. The handle's
 * dacRunning mirrors the module's running state and is refreshed by the calls that start, stop or
 * reset it.
 */
#include "platform/hwsim/mbx/mbx410api.h"

#include "platform/hwsim/mbx/hwsimdacmodule.h"
#include "platform/hwsim/hwsimmodelapi.h"
#include "platform/hwsim/hwsimstate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace HwSim;

namespace {

const double kRangeVolts[2] = {10.0, 1.0};

// Rounds a channel count up to the next supported mode, so 3 channels run in mode 4 and 5 or more
// in mode 8.
int chMode(int channels)
{
    if (channels <= 1)
        return 1;
    if (channels <= 2)
        return 2;
    if (channels <= 4)
        return 4;
    return 8;
}

// Smallest divisor allowed in a mode, rounded up so that divisor x mode never drops below the
// clock ratio. With a ratio of 20, for example, mode 8 gives (20 + 7) / 8 = 3.
int minDivisor(int mode)
{
    return (MBX410_BASE_CLOCK_HZ / MBX410_MAX_FREQ_HZ + mode - 1) / mode;
}

// Points per second on one channel. The product is formed in double, and the mode counts, not the
// number of channels in use: three channels run at the rate of four.
double pointFreq(int divisor, int mode)
{
    return double(MBX410_BASE_CLOCK_HZ) / (double(divisor) * mode);
}

void syncRunning(MBX410_HANDLE *h, const Mbx410Module *m)
{
    h->dacRunning = m->running ? 1 : 0;
}

// The DAC stops at once; what waits in the stream buffer is dropped.
int stopNow(Call &call, MBX410_HANDLE *h)
{
    Mbx410Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return code;
    // The module is updated to the present moment before it is stopped, and the waiters on the
    // state are woken afterwards so they see the result.
    m->update(call.s.now());
    m->stopDac();
    syncRunning(h, m);
    call.s.cv.notify_all();
    return MBX_OK;
}

} // namespace

extern "C" {

int MBX410_Init(MBX410_HANDLE *h)
{
    Call call("MBX410_Init");
    if (!h)
        return call.ret(MBX_ERR_PARAM);
    std::memset(h, 0, sizeof(*h));
    h->size = sizeof(MBX410_HANDLE);
    h->channel.address = 0x7F000001;
    h->channel.port = MBX_DEFAULT_PORT;
    // The value 1 is the one MBX410_Config accepts.
    h->flag = 1;
    h->freqDivisor = uint16_t(minDivisor(8));
    h->lchCount = MBX410_MAX_CHANNELS;
    // Channel numbers are 1-based, and with bit 8 clear each entry selects the 10 V range.
    for (int i = 0; i < MBX410_MAX_CHANNELS; ++i)
        h->lchTable[i] = uint32_t(i + 1);
    return call.ret(MBX_OK);
}

const char *MBX410_GetErrorString(int code)
{
    // The texts are registered once, on the first call; a local static makes this hold with
    // several threads. The state lock is released when the lambda ends, before the lookup below.
    static const bool textsSet = [] {
        State &s = State::instance();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.setErrorText(MBX410_ERR_EEPROM, QString::fromUtf8("Ошибка проверки памяти модуля"));
        s.setErrorText(MBX410_ERR_CONFIG, QString::fromUtf8("Неверный список каналов или делитель частоты"));
        s.setErrorText(MBX410_ERR_DATA, QString::fromUtf8("Значение не является числом"));
        return true;
    }();
    Q_UNUSED(textsSet);
    return MBX_GetErrorString(code);
}

int MBX410_Open(MBX410_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    Call call("MBX410_Open");
    call.args = QStringLiteral("slot=%1").arg(slot);
    if (!handleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    // Slot 0 is passed on as -1.
    const int code =
        openOnRecord(call, &h->channel, address, port, MBX_IFACE_ANY, crateSerial, slot ? slot : -1, MBX_MODULE_MBX410);
    if (code == 0) {
        auto *m = static_cast<Mbx410Module *>(call.s.connection(&h->channel)->module);
        putText(h->serial, call.s.encode(m->serial));
        putText(h->fpgaVersion, call.s.encode(m->fpga));
        h->dacCount = uint8_t(m->dacCount);
        h->dacRunning = 0;
        // A table longer than the module's DAC count is replaced as a whole by channels 1 to
        // dacCount, so a default table of eight on a four-channel module becomes 1, 2, 3, 4. A
        // table that fits is left alone, including the caller's own ranges.
        if (h->lchCount > m->dacCount) {
            h->lchCount = uint8_t(m->dacCount);
            for (int i = 0; i < m->dacCount; ++i)
                h->lchTable[i] = uint32_t(i + 1);
        }
    }
    return call.ret(code);
}

int MBX410_IsOpened(MBX410_HANDLE *h)
{
    Call call("MBX410_IsOpened");
    Mbx410Module *m = nullptr;
    return call.ret(handleModule(call, h, &m));
}

int MBX410_Close(MBX410_HANDLE *h)
{
    if (handleOk(h))
        h->dacRunning = 0;
    return libClose("MBX410_Close", h);
}

int MBX410_TestEEPROM(MBX410_HANDLE *h)
{
    Call call("MBX410_TestEEPROM");
    Mbx410Module *m = nullptr;
    return call.ret(handleModule(call, h, &m));
}

// Finds the divisor whose real rate is closest to freq, where mode is a channel count that chMode
// rounds up. Zero, negative and NaN requests get 65535, the slowest rate; infinity gets the
// smallest divisor. No open module is needed, and both result pointers may be null.
int MBX410_FindDacFreqDivisor(double freq, int mode, uint16_t *divisor, double *result)
{
    Call call("MBX410_FindDacFreqDivisor");
    call.args = QStringLiteral("freq=%1 mode=%2").arg(freq, 0, 'g', 12).arg(mode);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    const int m = chMode(mode);
    int d = 65535;
    if (freq > 0 && std::isfinite(freq)) {
        const double exact = double(MBX410_BASE_CLOCK_HZ) / (freq * m);
        const int lo = int(std::max<double>(minDivisor(m), std::min<double>(65535, std::floor(exact))));
        const int hi = int(std::max<double>(minDivisor(m), std::min<double>(65535, std::ceil(exact))));
        // The neighbours are compared by frequency because it falls as 1/d. An exact divisor of
        // 2.45 lies nearer to 2, yet 3 gives the closer rate when both are allowed. A tie goes to
        // the smaller divisor.
        d = std::fabs(pointFreq(lo, m) - freq) <= std::fabs(pointFreq(hi, m) - freq) ? lo : hi;
    } else if (freq > 0) {
        d = minDivisor(m);
    }
    if (divisor)
        *divisor = uint16_t(d);
    if (result)
        *result = pointFreq(d, m);
    call.args += QStringLiteral(" -> %1 %2").arg(d).arg(pointFreq(d, m), 0, 'g', 12);
    return call.ret(MBX_OK);
}

uint32_t MBX410_CreateLChannel(int channel, int range)
{
    Call call("MBX410_CreateLChannel");
    call.args = QStringLiteral("channel=%1 range=%2").arg(channel).arg(range);
    // Channel in bits 0-3 and range in bit 8, so channel 3 on range 1 gives 0x103. Excess bits are
    // cut off rather than refused: channel 17 becomes 1.
    const uint32_t entry = uint32_t(channel & 0xF) | (uint32_t(range & 1) << 8);
    call.ret(int(entry));
    return entry;
}

int MBX410_Reset(MBX410_HANDLE *h)
{
    Call call("MBX410_Reset");
    Mbx410Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    // Words waiting in the stream buffer stay: they play at the next start.
    if (m->running)
        m->stop();
    // Clearing configured means MBX410_Config must succeed again before MBX410_DACStart.
    m->clearCycle();
    m->ringMode = false;
    m->configured = false;
    syncRunning(h, m);
    return call.ret(MBX_OK);
}

// Checks everything before the first write to the module, so a refused call leaves the earlier
// configuration working. The table is copied, and later edits of the handle take effect at the
// next call.
int MBX410_Config(MBX410_HANDLE *h)
{
    Call call("MBX410_Config");
    if (handleOk(h)) {
        QString table;
        for (int i = 0; i < std::min<int>(h->lchCount, MBX410_MAX_CHANNELS); ++i)
            table += (i ? QStringLiteral(",") : QString()) + QString::number(h->lchTable[i], 16);
        call.args = QStringLiteral("div=%1 lch=[%2] flag=%3 echo=%4 ext=%5 ring=%6")
                        .arg(h->freqDivisor)
                        .arg(table)
                        .arg(h->flag)
                        .arg(h->echo)
                        .arg(h->extStart)
                        .arg(h->ringMode);
    }
    Mbx410Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    const int n = h->lchCount;
    // The divisor minimum follows the table's mode and can rise when the table gets shorter, so a
    // divisor chosen for eight channels may be refused for two.
    if (h->flag != 1 || n < 1 || n > m->dacCount || h->freqDivisor < minDivisor(chMode(n)))
        return call.ret(MBX410_ERR_CONFIG);
    for (int i = 0; i < n; ++i) {
        const int ch = int(h->lchTable[i] & 0xF);
        // Bits outside the channel and range fields are an error. A channel listed twice is
        // accepted.
        if (ch < 1 || ch > m->dacCount || (h->lchTable[i] & ~0x10Fu))
            return call.ret(MBX410_ERR_CONFIG);
    }
    m->configured = true;
    m->divisor = h->freqDivisor;
    m->table.assign(h->lchTable, h->lchTable + n);
    m->ringMode = h->ringMode != 0;
    m->echo = h->echo != 0;
    m->echoStride = 1;
    m->echoOffset = 0;
    m->extStart = h->extStart != 0;
    return call.ret(MBX_OK);
}

int MBX410_DACStart(MBX410_HANDLE *h)
{
    Call call("MBX410_DACStart");
    Mbx410Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    if (!m->configured)
        return call.ret(MBX410_ERR_CONFIG);
    const int n = int(m->table.size());
    // startDac takes the total word rate: the per-channel rate times the entries really used, so
    // three channels in mode 4 consume three words per point, not four.
    m->startDac(call.s.now(), pointFreq(m->divisor, chMode(n)) * n);
    syncRunning(h, m);
    call.s.cv.notify_all();
    return call.ret(MBX_OK);
}

int MBX410_DACStop(MBX410_HANDLE *h)
{
    Call call("MBX410_DACStop");
    return call.ret(stopNow(call, h));
}

// Checks the handle and leaves the output running; the stop itself happens in
// MBX410_DACStopResponseWait.
int MBX410_DACStopRequest(MBX410_HANDLE *h)
{
    Call call("MBX410_DACStopRequest");
    Mbx410Module *m = nullptr;
    return call.ret(handleModule(call, h, &m));
}

int MBX410_DACStopResponseWait(MBX410_HANDLE *h, int timeoutMs)
{
    Call call("MBX410_DACStopResponseWait");
    call.args = QStringLiteral("timeout=%1").arg(timeoutMs);
    return call.ret(stopNow(call, h));
}

// Turns volts into words with the table position in the bits from 16 up and a signed 16-bit code
// below. The position, not the channel number, is encoded: 10 V for the second entry on the 10 V
// range gives 0x00017FFF. Counting restarts at entry 0 on each call, so a buffer must begin on a
// point boundary. Ranges come from the handle's table, which should match the one configured.
int MBX410_ProcessData(MBX410_HANDLE *h, const double *values, uint32_t *words, int count, int flag)
{
    Call call("MBX410_ProcessData");
    call.args = QStringLiteral("count=%1 flag=%2").arg(count).arg(flag);
    if (handleOk(h)) {
        if (Connection *c = call.s.connection(&h->channel))
            call.target = c->path;
    }
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!handleOk(h) || count < 0 || (count > 0 && (!values || !words)))
        return call.ret(MBX_ERR_PARAM);
    const int n = h->lchCount;
    if (n < 1 || n > MBX410_MAX_CHANNELS)
        return call.ret(MBX410_ERR_CONFIG);
    double scale[MBX410_MAX_CHANNELS];
    for (int i = 0; i < n; ++i)
        scale[i] = 32767.0 / kRangeVolts[(h->lchTable[i] >> 8) & 1];
    call.lock.unlock();
    int pos = 0;
    for (int i = 0; i < count; ++i) {
        double x = values[i] * scale[pos];
        // Tested before the integer conversion, which is undefined for NaN. Words already produced
        // stay in the buffer.
        if (std::isnan(x)) {
            call.lock.lock();
            return call.ret(MBX410_ERR_DATA);
        }
        // Out-of-range input saturates, infinities included: 12 V on the 10 V range becomes 32767.
        // Rounding after it goes half away from zero, so 2.5 gives 3 and -2.5 gives -3.
        x = x < -32768.0 ? -32768.0 : x > 32767.0 ? 32767.0 : x;
        const int c = int(x < 0 ? x - 0.5 : x + 0.5);
        words[i] = (uint32_t(pos) << 16) | (uint32_t(c) & 0xFFFFu);
        if (++pos == n)
            pos = 0;
    }
    call.lock.lock();
    return call.ret(MBX_OK);
}

int MBX410_Send(MBX410_HANDLE *h, const uint32_t *words, int count, int timeoutMs)
{
    Call call("MBX410_Send");
    if (!handleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    return call.ret(sendToDac(call, &h->channel, words, count, timeoutMs));
}

int MBX410_Recv(MBX410_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX410_Recv", h, words, timeWords, count, timeoutMs);
}

} // extern "C"

/*
 * Answers the MBX420 library calls from a module object held in shared state. An entry point
 * typically opens a Call, which gives it the state and its lock, resolves the handle to an
 * Mbx420Module and returns through call.ret. MBX420_Configure copies the handle's configuration
 * into the module, MBX420_PrepareData turns values into tagged words and fixes the words per
 * point, and MBX420_Send passes words on to the output. A start runs at once or as a request
 * completed by later polls; both ways end in runStream, which derives its rates from the module's
 * copy of the configuration.
 */
#include "platform/hwsim/mbx/mbx420api.h"

#include "platform/hwsim/mbx/hwsimdacmodule.h"
#include "platform/hwsim/hwsimmodelapi.h"
#include "platform/hwsim/hwsimstate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace HwSim;

namespace {

constexpr double kDataFullScale = 524287; // 20-bit codes; 24-bit values carry 4 more bits

// Divides the base clock by the frequency, rounds, and keeps the result between minDiv and 2^24.
// Zero, negative and NaN frequencies give the largest divisor, positive infinity the smallest.
// With base 49152000, 100 kHz gives 491.52, hence divisor 492 and a real frequency of about
// 99902.4 Hz.
int nearestDivisor(double base, double freq, int minDiv)
{
    if (!(freq > 0) || std::isnan(freq))
        return 1 << 24;
    if (!std::isfinite(freq))
        return minDiv;
    // The limits are applied in double, before the cast, because the quotient for a very small
    // frequency would not fit an int.
    const double d = std::round(base / freq);
    return int(std::max<double>(minDiv, std::min<double>(1 << 24, d)));
}

// Modification 2 ignores the range code. With m null the range code alone decides.
double rangeMax(const Mbx420Module *m, int range)
{
    if (m && m->modification == 2)
        return 20.0;
    return range == 1 ? 1.0 : 10.0;
}

int stopStream(Call &call, MBX420_HANDLE *h)
{
    Mbx420Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return code;
    // The model is brought up to the present before the stop changes its state. Clearing
    // startRequested also cancels a start that waitDone has not completed yet.
    m->update(call.s.now());
    m->stopDac();
    m->startRequested = false;
    h->streamRunning = 0;
    call.s.cv.notify_all();
    return MBX_OK;
}

// Only records the start; runStream performs it. pendingLeft is the number of waitDone polls that
// still answer MBX420_ERR_NOT_DONE: with startPending 2, the third poll starts the stream. A
// second request before then is refused.
int requestStart(Call &call, MBX420_HANDLE *h, Mbx420Module *m)
{
    if (m->running || m->startRequested)
        return MBX_ERR_STATE;
    m->startRequested = true;
    m->pendingLeft = m->startPending;
    Q_UNUSED(call);
    Q_UNUSED(h);
    return MBX_OK;
}

// The start becomes effective: the output consumes its words and the input stream runs.
void runStream(Call &call, MBX420_HANDLE *h, Mbx420Module *m)
{
    const qint64 now = call.s.now();
    // The lower bound of 256 also rules out a division by zero. Divisor 256 gives 192000 points
    // per second.
    const double outFreq = double(MBX420_OUT_BASE_HZ) / std::max<quint32>(256, m->config.outDivisor);
    if (m->config.inMode == MBX420_IN_DI) {
        const double diFreq = double(MBX420_DI_BASE_HZ) / std::max<quint32>(4, m->config.diDivisor);
        Rate rate;
        // num / den is the duration of one DI word in nanoseconds, kept to a thousandth. At
        // divisor 4 (9.216 MHz) and 24 samples per word, num is 2604167, so a word lasts 2604.167
        // ns.
        rate.num = qint64(std::llround(1e12 * m->samplesPerDiWord() / diFreq));
        rate.den = 1000;
        m->start(now, rate, 0, m->crate->server->recvBufferWords());
    }
    m->echo = m->config.inMode == MBX420_IN_ECHO;
    // The stride is one whole point, and at least 1 even if no words per point have been set.
    m->echoStride = std::max(1, m->wordsPerPoint);
    m->echoOffset = 0;
    m->ringMode = m->config.stream == 0;
    // The divisor sets the point rate, while startDac takes words per second: 192000 points of 9
    // words make 1728000.
    m->startDac(now, outFreq * m->wordsPerPoint);
    m->startRequested = false;
    h->streamRunning = 1;
    call.s.cv.notify_all();
}

// One poll of a requested start, without sleeping. The poll that finds pendingLeft at zero starts
// the stream itself, so a caller that stops polling on MBX420_ERR_NOT_DONE never gets it running.
// Once it runs, further polls return MBX_OK.
int waitDone(Call &call, MBX420_HANDLE *h, Mbx420Module *m)
{
    if (m->running)
        return MBX_OK;
    if (!m->startRequested)
        return MBX_ERR_STATE;
    if (m->pendingLeft > 0) {
        --m->pendingLeft;
        return MBX420_ERR_NOT_DONE;
    }
    runStream(call, h, m);
    return MBX_OK;
}

} // namespace

extern "C" {

int MBX420_Init(MBX420_HANDLE *h)
{
    Call call("MBX420_Init");
    if (!h)
        return call.ret(MBX_ERR_PARAM);
    // Wipes the channel and module information as well, so this belongs before MBX420_Open. The
    // defaults set below are the local host, stream output and the smallest divisors that
    // MBX420_Configure accepts.
    std::memset(h, 0, sizeof(*h));
    h->size = sizeof(MBX420_HANDLE);
    h->channel.address = 0x7F000001;
    h->channel.port = MBX_DEFAULT_PORT;
    h->config.stream = 1;
    h->config.outDivisor = 256;
    h->config.diDivisor = 4;
    return call.ret(MBX_OK);
}

const char *MBX420_GetErrorString(int code)
{
    // The static initializer adds the module's texts to the shared table once, on the first call,
    // even with several threads. Its lock ends with the lambda, so MBX_GetErrorString runs without
    // it.
    static const bool textsSet = [] {
        State &s = State::instance();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.setErrorText(MBX420_ERR_NOT_DONE, QString::fromUtf8("Операция ещё не завершена"));
        s.setErrorText(MBX420_ERR_CONFIG, QString::fromUtf8("Неверная конфигурация модуля"));
        s.setErrorText(MBX420_ERR_ARITH_SRC, QString::fromUtf8("Неверный источник арифметического генератора"));
        return true;
    }();
    Q_UNUSED(textsSet);
    return MBX_GetErrorString(code);
}

int MBX420_Open(MBX420_HANDLE *h, uint32_t address, uint16_t port, const char *crateSerial, int slot)
{
    Call call("MBX420_Open");
    call.args = QStringLiteral("slot=%1").arg(slot);
    if (!handleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    // Slot 0 is passed on as -1.
    const int code =
        openOnRecord(call, &h->channel, address, port, MBX_IFACE_ANY, crateSerial, slot ? slot : -1, MBX_MODULE_MBX420);
    if (code == 0) {
        // The static cast relies on openOnRecord having been asked for an MBX420 module, and is
        // reached only when it succeeded.
        auto *m = static_cast<Mbx420Module *>(call.s.connection(&h->channel)->module);
        putText(h->serial, call.s.encode(m->serial));
        h->modification = uint8_t(m->modification);
        h->dacCount = uint8_t(m->dacCount);
        h->fpgaVersion = uint16_t(m->fpgaVersion);
        h->pldVersion = uint16_t(m->pldVersion);
        h->streamRunning = 0;
    }
    return call.ret(code);
}

int MBX420_IsOpened(MBX420_HANDLE *h)
{
    Call call("MBX420_IsOpened");
    Mbx420Module *m = nullptr;
    return call.ret(handleModule(call, h, &m));
}

int MBX420_Close(MBX420_HANDLE *h)
{
    // The running flag is cleared whatever libClose then returns.
    if (handleOk(h))
        h->streamRunning = 0;
    return libClose("MBX420_Close", h);
}

// Either pointer may be null. The new divisor changes only cfg; the module sees it after the next
// MBX420_Configure. A failed call leaves both outputs untouched.
int MBX420_FillOutFreq(MBX420_CONFIG *cfg, double freq, double *result)
{
    Call call("MBX420_FillOutFreq");
    call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 15);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    const int d = nearestDivisor(MBX420_OUT_BASE_HZ, freq, 256);
    if (cfg)
        cfg->outDivisor = uint32_t(d);
    if (result)
        *result = double(MBX420_OUT_BASE_HZ) / d;
    return call.ret(MBX_OK);
}

// Works like MBX420_FillOutFreq on the DI clock: 1 MHz gives 36.864, so divisor 37 and about
// 996324.3 Hz.
int MBX420_FillDIAcqFreq(MBX420_CONFIG *cfg, double freq, double *result)
{
    Call call("MBX420_FillDIAcqFreq");
    call.args = QStringLiteral("freq=%1").arg(freq, 0, 'g', 15);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    const int d = nearestDivisor(MBX420_DI_BASE_HZ, freq, 4);
    if (cfg)
        cfg->diDivisor = uint32_t(d);
    if (result)
        *result = double(MBX420_DI_BASE_HZ) / d;
    return call.ret(MBX_OK);
}

int MBX420_FillArithPhaseDegree(double degrees, uint32_t *phase)
{
    Call call("MBX420_FillArithPhaseDegree");
    call.args = QStringLiteral("deg=%1").arg(degrees, 0, 'g', 12);
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    if (!phase || !std::isfinite(degrees))
        return call.ret(MBX_ERR_PARAM);
    // Subtracting the floor keeps the fraction of a turn, so negative angles wrap: -90 degrees
    // becomes 0.75 turn, or 3221225472. A fraction that rounds up to a full 2^32 is masked to 0.
    const double turns = degrees / 360.0 - std::floor(degrees / 360.0);
    *phase = uint32_t(std::llround(turns * 4294967296.0) & 0xFFFFFFFFll);
    return call.ret(MBX_OK);
}

int MBX420_SetArithAmp(MBX420_HANDLE *h, int channel, double amplitude, double offset)
{
    Call call("MBX420_SetArithAmp");
    call.args = QStringLiteral("ch=%1 amp=%2 offs=%3").arg(channel).arg(amplitude).arg(offset);
    Mbx420Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (channel < 0 || channel >= m->dacCount)
        return call.ret(MBX_ERR_PARAM);
    // Stored in the handle and directly in the module, because MBX420_Configure copies only
    // h->config and would not carry these values over.
    h->arithAmp[channel] = amplitude;
    h->arithOffset[channel] = offset;
    m->arithAmp[channel] = amplitude;
    m->arithOffset[channel] = offset;
    return call.ret(MBX_OK);
}

int MBX420_Configure(MBX420_HANDLE *h)
{
    Call call("MBX420_Configure");
    if (handleOk(h)) {
        const MBX420_CONFIG &c = h->config;
        // One entry per DAC for the call record: its source, or 9 if disabled. Data on DAC 0, the
        // sine of generator 0 on DAC 1 and the rest disabled read 01999999. Built before the
        // module lookup, so failed calls carry it too.
        QString src;
        for (int i = 0; i < MBX420_MAX_DAC; ++i)
            src += QString::number(c.dacEnabled[i] ? c.dacSource[i] : 9);
        call.args = QStringLiteral("stream=%1 fmt=%2 flags=%3 start=%4/%5 in=%6 echo=%7 di=%8 div=%9/%10 src=%11")
                        .arg(c.stream)
                        .arg(c.dataFormat)
                        .arg(c.flags)
                        .arg(c.startMode)
                        .arg(c.slaveSrc)
                        .arg(c.inMode)
                        .arg(c.echoChannel)
                        .arg(c.diMode)
                        .arg(c.outDivisor)
                        .arg(c.diDivisor)
                        .arg(src);
    }
    Mbx420Module *m = nullptr;
    if (int code = idleModule(call, h, &m))
        return call.ret(code);
    const MBX420_CONFIG &c = h->config;
    // diMode matters only when the input stream carries DI; then at least one of its two bits must
    // be set.
    if (c.inMode > 2 || c.startMode > 2 || c.outDivisor < 256 || c.diDivisor < 4 ||
        (c.inMode == MBX420_IN_DI && (c.diMode == 0 || c.diMode > 3)))
        return call.ret(MBX420_ERR_CONFIG);
    // Disabled DACs are not checked. Sources run from 0 to 8, data plus sine and cosine of four
    // generators; a bad source is reported ahead of a bad DAC index.
    for (int i = 0; i < MBX420_MAX_DAC; ++i)
        if (c.dacEnabled[i] && (i >= m->dacCount || c.dacSource[i] > 8))
            return call.ret(c.dacSource[i] > 8 ? MBX420_ERR_ARITH_SRC : MBX420_ERR_CONFIG);
    // Copied only after the checks, so a rejected configuration leaves the previous one in force.
    // Later edits of h->config reach runStream only through another call here, which also discards
    // the stored cycle.
    m->config = c;
    m->configured = true;
    m->ringMode = c.stream == 0;
    m->clearCycle();
    return call.ret(MBX_OK);
}

int MBX420_Stop(MBX420_HANDLE *h, int flags)
{
    Call call("MBX420_Stop");
    call.args = QStringLiteral("flags=%1").arg(flags);
    return call.ret(stopStream(call, h));
}

// Stops at once, exactly like MBX420_Stop; flags and timeout are only recorded.
int MBX420_StopWithTout(MBX420_HANDLE *h, int flags, int timeoutMs)
{
    Call call("MBX420_StopWithTout");
    call.args = QStringLiteral("flags=%1 timeout=%2").arg(flags).arg(timeoutMs);
    return call.ret(stopStream(call, h));
}

int MBX420_StreamStart(MBX420_HANDLE *h, int flags)
{
    Call call("MBX420_StreamStart");
    call.args = QStringLiteral("flags=%1").arg(flags);
    Mbx420Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (int code = requestStart(call, h, m))
        return call.ret(code);
    // The pending polls are skipped. A start requested earlier and not yet completed makes
    // requestStart refuse this one.
    runStream(call, h, m);
    return call.ret(MBX_OK);
}

int MBX420_StreamStartRequest(MBX420_HANDLE *h, int flags)
{
    Call call("MBX420_StreamStartRequest");
    call.args = QStringLiteral("flags=%1").arg(flags);
    Mbx420Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    return call.ret(requestStart(call, h, m));
}

int MBX420_StreamStartWaitDone(MBX420_HANDLE *h, int timeoutMs)
{
    Call call("MBX420_StreamStartWaitDone");
    call.args = QStringLiteral("timeout=%1").arg(timeoutMs);
    Mbx420Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    return call.ret(waitDone(call, h, m));
}

// On a stopped module the switch acts as a start request, completed by
// MBX420_SwitchCyclePageWaitDone. On a running one nothing is left pending and that wait returns
// MBX_OK at once. The page number is only recorded.
int MBX420_SwitchCyclePageRequest(MBX420_HANDLE *h, int page)
{
    Call call("MBX420_SwitchCyclePageRequest");
    call.args = QStringLiteral("page=%1").arg(page);
    Mbx420Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (m->running) // the new page plays from its start
        return call.ret(MBX_OK);
    return call.ret(requestStart(call, h, m));
}

int MBX420_SwitchCyclePageWaitDone(MBX420_HANDLE *h, int timeoutMs)
{
    Call call("MBX420_SwitchCyclePageWaitDone");
    call.args = QStringLiteral("timeout=%1").arg(timeoutMs);
    Mbx420Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    return call.ret(waitDone(call, h, m));
}

int MBX420_PrepareData(MBX420_HANDLE *h, const double *dacValues, int dacCount, const uint32_t *doutWords,
                       int doutCount, int physical, uint32_t *words, int wordCount)
{
    Call call("MBX420_PrepareData");
    call.args = QStringLiteral("dac=%1 dout=%2 phys=%3 words=%4").arg(dacCount).arg(doutCount).arg(physical).arg(wordCount);
    Mbx420Module *m = nullptr;
    // The module is optional here: without a connection m stays null, ranges come from the handle
    // alone and the module update at the end is skipped.
    if (handleOk(h)) {
        if (Connection *c = call.s.connection(&h->channel)) {
            call.target = c->path;
            m = dynamic_cast<Mbx420Module *>(c->module);
        }
    }
    call.check();
    int code = 0;
    if (call.failed(&code))
        return call.ret(code);
    const int w = h && h->config.dataFormat == 1 ? 1 : 2;
    if (!handleOk(h) || dacCount < 0 || doutCount < 0 || (dacCount && !dacValues) || (doutCount && !doutWords) ||
        !words || wordCount != (dacCount + doutCount) * w)
        return call.ret(MBX_ERR_PARAM);
    // Counts the DACs fed from data; those driven by a generator take no values from the caller.
    int enabledData = 0;
    for (int i = 0; i < MBX420_MAX_DAC; ++i)
        if (h->config.dacEnabled[i] && h->config.dacSource[i] == 0)
            ++enabledData;
    // DOUT words fix the number of points, one per point. Without them it follows from the DACs
    // fed from data: 6 values for 2 DACs make 3 points, while 7 fail the check below because 3 x 2
    // is not 7.
    const int points = doutCount > 0 ? doutCount : (enabledData > 0 ? dacCount / enabledData : dacCount);
    const int perPoint = points > 0 ? dacCount / points : 0;
    if (points > 0 && perPoint * points != dacCount)
        return call.ret(MBX_ERR_PARAM);
    // 524287 for 20-bit values, 8388607 for 24-bit ones.
    const int fullScale = w == 1 ? int(kDataFullScale) : int(kDataFullScale) * 16 + 15;
    double scale[MBX420_MAX_DAC];
    // Volts become codes here: on the 10 V range in 20-bit format, 1 V is 52428.7 and is later
    // rounded to 52429. Codes pass unscaled.
    for (int k = 0; k < MBX420_MAX_DAC; ++k)
        scale[k] = physical ? fullScale / rangeMax(m, h->config.dacRange[k]) : 1.0;
    // The conversion works on the caller's buffers and local values, so other calls need not wait
    // for it. The lock must be held again before call.ret, on the NaN exit too.
    call.lock.unlock();
    int out = 0;
    int dacPos = 0;
    for (int p = 0; p < std::max(points, doutCount ? 1 : 0); ++p) {
        for (int k = 0; k < perPoint; ++k) {
            double x = dacValues[dacPos++] * scale[k % MBX420_MAX_DAC];
            // Tested before the clamp, since NaN compares false both ways and would reach the
            // integer cast. Words written so far stay in the buffer.
            if (std::isnan(x)) {
                call.lock.lock();
                return call.ret(MBX_ERR_PARAM);
            }
            x = x < -fullScale ? -fullScale : x > fullScale ? fullScale : x;
            const int c = int(x < 0 ? x - 0.5 : x + 0.5);
            const quint32 tag = quint32(k) << 20;
            if (w == 1) {
                words[out++] = tag | (quint32(c) & 0xFFFFFu);
            } else {
                // Upper 12 bits first, then the lower 12 with bit 19 set: 0x7FFFFF on DAC 0
                // becomes 0x0007FF and 0x080FFF.
                words[out++] = tag | ((quint32(c) >> 12) & 0xFFFu);
                words[out++] = tag | 0x80000u | (quint32(c) & 0xFFFu);
            }
        }
        if (doutCount) {
            // In 24-bit format DOUT also takes two words, which keeps the total equal to the
            // wordCount checked above.
            words[out++] = 0xF00000u | (doutWords[p] & 0xFFFFFu);
            if (w == 2)
                words[out++] = 0xF80000u;
        }
    }
    call.lock.lock();
    if (m && points > 0) {
        // The module plays points of this size from now on.
        m->update(call.s.now());
        // Set after the update, so the time already elapsed is played with the old point size. A
        // running output gets a new word rate, which keeps the point rate unchanged.
        m->wordsPerPoint = std::max(1, (perPoint + (doutCount ? 1 : 0)) * w);
        m->echoStride = m->wordsPerPoint;
        if (m->running)
            m->wordRate = double(MBX420_OUT_BASE_HZ) / std::max<quint32>(256, m->config.outDivisor) * m->wordsPerPoint;
    }
    return call.ret(MBX_OK);
}

int MBX420_Send(MBX420_HANDLE *h, const uint32_t *words, int count, int timeoutMs)
{
    Call call("MBX420_Send");
    if (!handleOk(h)) {
        call.check();
        return call.ret(MBX_ERR_PARAM);
    }
    // A lone page start word begins a new cycle page.
    Connection *c = call.s.connection(&h->channel);
    auto *m = c && !c->lost ? dynamic_cast<Mbx420Module *>(c->module) : nullptr;
    // The mask ignores bit 19. A count of 2 covers the 24-bit format, where MBX420_PrepareData
    // writes 0xF30000 followed by 0xF80000. The old cycle is dropped first, and the words are
    // taken without waiting.
    if (m && m->ringMode && words && count >= 1 && count <= 2 && (words[0] & 0xF7FFFFu) == (0xF00000u | 0x30000u)) {
        call.target = c->path;
        call.args = QStringLiteral("count=%1 timeout=%2 page start").arg(count).arg(timeoutMs);
        m->clearCycle();
        m->sent.insert(m->sent.end(), words, words + count);
        return call.ret(count);
    }
    return call.ret(sendToDac(call, &h->channel, words, count, timeoutMs));
}

int MBX420_RecvInStreamData(MBX420_HANDLE *h, uint32_t *words, uint32_t *timeWords, int count, int timeoutMs)
{
    return libRecv("MBX420_RecvInStreamData", h, words, timeWords, count, timeoutMs);
}

// Samples the inputs at the current model time, with no need for a running stream.
int MBX420_DIAsyncIn(MBX420_HANDLE *h, uint8_t *value)
{
    Call call("MBX420_DIAsyncIn");
    Mbx420Module *m = nullptr;
    if (int code = handleModule(call, h, &m))
        return call.ret(code);
    if (!value)
        return call.ret(MBX_ERR_PARAM);
    *value = m->diNow(call.s.now());
    return call.ret(MBX_OK);
}

} // extern "C"

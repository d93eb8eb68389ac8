/*
 * Simulates a two-channel ADC that delivers either a continuous stream or triggered frames.
 * startAcq fixes the time origin and picks the mode; stream words come from fill. In frame mode
 * generateNext asks nextTrigger for a trigger and appends a frame with its ready time, and
 * frameReady extends that list on demand. readyWords and timeForReadyWords answer from the list,
 * and readFrames then takes the words in order. Frames stay listed until the acquisition is
 * started again or stopped.
 */
#include "platform/hwsim/mbx/hwsimmbx380module.h"

#include "platform/hwsim/hwsimstate.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace HwSim {

namespace {

// Volts at full scale, indexed by the channel's range code.
const double kRangeVolts[MBX380_RANGES] = {10.0, 5.0, 2.0, 1.0, 0.5};
// Words per second, indexed by cfg.transfRate; paces the hand-over of frames.
const double kTransfRate[6] = {500000, 200000, 100000, 50000, 25000, 10000};
// Samples a level trigger search looks at before it gives up.
constexpr qint64 kLevelScanLimit = 4000000;

qint64 secondsToNs(double s)
{
    return qint64(std::llround(s * 1e9));
}

} // namespace

Mbx380Module::Mbx380Module(Crate *crate, int slot)
    : Module(crate, slot, MBX_MODULE_MBX380)
{}

bool Mbx380Module::load(const QJsonObject &json, QString *error)
{
    for (const QJsonValue &v : json.value(QLatin1String("channels")).toArray()) {
        const QJsonObject o = v.toObject();
        const int ch = o.value(QLatin1String("channel")).toInt(-1);
        if (ch < 0 || ch >= MBX380_CHANNELS) {
            *error = QStringLiteral("module: channel number out of 0..1");
            return false;
        }
        if (!Signal::fromJson(o, &signal[size_t(ch)], error))
            return false;
    }
    pldVersion = quint8(json.value(QLatin1String("pldVersion")).toInt(3));
    fpgaLoaded = json.value(QLatin1String("fpgaLoaded")).toBool(false);
    keepAliveLostMs = json.value(QLatin1String("keepAliveLostMs")).toInt(-1);
    return true;
}

void Mbx380Module::reset()
{
    // Also empties the frame, request and edge lists, which are private to this class and out of
    // the base reset's reach.
    stopAcq();
    Module::reset();
    configured = false;
    cfg = MBX380_CONFIG();
}

int Mbx380Module::enabledCount() const
{
    int n = 0;
    for (const MBX380_CH_CONFIG &c : cfg.ch)
        n += c.enabled ? 1 : 0;
    return n;
}

quint64 Mbx380Module::frameWords() const
{
    // Without an enabled channel one position is still counted, so the size is not zero for that
    // reason: frameSize 1000 gives 1000 words with none or one channel and 2000 with both.
    return quint64(cfg.frameSize) * quint64(std::max(1, enabledCount()));
}

void Mbx380Module::startAcq(qint64 now, quint64 buffer)
{
    // Trigger times and the signals' time both count from here.
    m_t0 = now;
    m_frames.clear();
    m_requests.clear();
    m_edges.clear();
    m_frameConsumed = 0;
    m_searchFrom = now;
    m_noMore = false;
    announced = 0;
    m_allConst = true;
    for (int pos = 0; pos < std::max(1, enabledCount()); ++pos) {
        // The same position to channel rule as in word: with only channel 1 enabled, position 0 is
        // channel 1.
        const int ch = pos == 0 ? (cfg.ch[0].enabled ? 0 : 1) : 1;
        m_allConst = m_allConst && signal[size_t(ch)].type == Signal::Const;
        m_constWord[pos] = word(pos, 0, 0);
    }
    if (frameMode()) {
        Module::start(now, Rate(), 0, buffer); // no stream: frames move the words
        return;
    }
    Rate rate;
    // den words come every num nanoseconds, so with two channels enabled each ADC period carries
    // two words.
    rate.num = qint64(cfg.adcDivider) * (1000000000 / MBX380_BASE_CLOCK_HZ);
    rate.den = std::max(1, enabledCount());
    Module::start(now, rate, 0, buffer);
}

void Mbx380Module::stopAcq()
{
    Module::stop();
    m_frames.clear();
    m_requests.clear();
    m_edges.clear();
}

bool Mbx380Module::startEdge(qint64 now, bool rising)
{
    // Outside a running frame acquisition an edge is the base class's business.
    if (!running || !frameMode())
        return Module::startEdge(now, rising);
    const int want = rising ? MBX380_SYNC_EXT_RISE : MBX380_SYNC_EXT_FALL;
    // An edge of the wrong direction is refused, but a group slave takes both directions.
    if (cfg.syncMode != want && cfg.groupMode != MBX380_GROUP_SLAVE)
        return false;
    m_edges.push_back(now);
    // An earlier search may have ended without a trigger; the new edge makes another search
    // worthwhile.
    m_noMore = false;
    return true;
}

void Mbx380Module::frameRequest(qint64 now)
{
    m_requests.push_back(now);
    // Lets generateNext search again, as it stops at once while the flag is set.
    m_noMore = false;
}

quint32 Mbx380Module::word(int pos, double t, quint64 index) const
{
    // Position 0 is the first enabled channel, position 1 the second one.
    const int ch = pos == 0 ? (cfg.ch[0].enabled ? 0 : 1) : 1;
    // With both channels off, position 0 falls to channel 1 and reads 0.
    if (!cfg.ch[ch].enabled)
        return 0;
    const MBX380_CH_CONFIG &c = cfg.ch[ch];
    const Signal &sig = signal[size_t(ch)];
    double v = 0;
    // Mode 2 leaves v at zero. Mode 1 takes away the signal's offset and, for a constant signal,
    // its level too.
    if (c.mode != 2) {
        v = sig.value(t, index);
        if (c.mode == 1)
            v -= sig.offset + (sig.type == Signal::Const ? sig.level : 0.0);
    }
    // On range code 1, 2.5 V is half of the full scale code.
    const double code = v / kRangeVolts[std::min<int>(c.range, MBX380_RANGES - 1)] * MBX380_FULL_SCALE_CODE;
    const long q = std::lround(std::max(-32768.0, std::min(32767.0, code)));
    // The channel number sits above the 16-bit code: -1 on channel 1 is 0x1FFFF.
    return (quint32(ch) << 16) | (quint32(q) & 0xFFFFu);
}

void Mbx380Module::fill(quint32 *words, quint64 first, int n)
{
    const int cnt = std::max(1, enabledCount());
    const double f = adcFreq();
    for (int i = 0; i < n; ++i) {
        const quint64 w = first + quint64(i);
        // With two channels, word 7 is position 1 of sample 3; both positions of a sample share
        // its time.
        const quint64 sample = w / quint64(cnt);
        words[i] = word(int(w % quint64(cnt)), double(sample) / f, sample);
    }
}

qint64 Mbx380Module::nextTrigger(qint64 after)
{
    // A group slave waits for an edge whatever its own sync mode says.
    switch (cfg.groupMode == MBX380_GROUP_SLAVE ? MBX380_SYNC_EXT_RISE : cfg.syncMode) {
    case MBX380_SYNC_INTERNAL:
        // A request made while a frame is in progress starts the next one.
        return m_requests.empty() ? kNever : std::max(m_requests.front(), after);
    case MBX380_SYNC_EXT_RISE:
    case MBX380_SYNC_EXT_FALL:
        // Edges from before the module was armed again are passed over, whereas an early request
        // is kept and starts a frame later.
        for (qint64 t : m_edges)
            if (t >= after)
                return t;
        return kNever;
    case MBX380_SYNC_PERIODIC: {
        // A period of 0 is raised to 1 microsecond, which keeps the division below valid.
        const qint64 period = qint64(std::max<quint32>(cfg.framePeriodUs, 1)) * 1000;
        // Rounds up to the next multiple: with a 1 ms period, 1.5 ms after the start gives k = 2,
        // and the start itself gives k = 0, a trigger at once.
        const qint64 k = (after - m_t0 + period - 1) / period;
        return m_t0 + k * period;
    }
    default: {
        const int ch = cfg.syncMode <= MBX380_SYNC_CH1_FALL ? 0 : 1;
        const bool rise = cfg.syncMode == MBX380_SYNC_CH1_RISE || cfg.syncMode == MBX380_SYNC_CH2_RISE;
        const double f = adcFreq();
        const Signal &sig = signal[size_t(ch)];
        const double high = cfg.ch[ch].syncHigh;
        const double low = cfg.ch[ch].syncLow;
        // The first sample not earlier than after; it only serves as the previous value, so a
        // trigger needs a crossing between two samples.
        const quint64 first = quint64(std::ceil(double(after - m_t0) * 1e-9 * f));
        double prev = sig.value(double(first) / f, first);
        for (qint64 i = 1; i < kLevelScanLimit; ++i) {
            const quint64 idx = first + quint64(i);
            const double v = sig.value(double(idx) / f, idx);
            // With syncHigh 1.0, samples 0.8 and 1.2 trigger a rising search at the second one. A
            // signal already above the level must fall below it first.
            if ((rise && prev < high && v >= high) || (!rise && prev > low && v <= low))
                return m_t0 + secondsToNs(double(idx) / f);
            prev = v;
        }
        return kNever;
    }
    }
}

bool Mbx380Module::generateNext()
{
    if (m_noMore)
        return false;
    if (cfg.syncMode == MBX380_SYNC_INTERNAL && cfg.groupMode != MBX380_GROUP_SLAVE) {
        // Each request starts one frame.
        if (m_requests.empty()) {
            m_noMore = true;
            return false;
        }
    }
    const qint64 trigger = nextTrigger(m_searchFrom);
    if (trigger == kNever) {
        // Remembers the failure so that later queries do not repeat a long level scan; a new edge,
        // request or start clears it.
        m_noMore = true;
        return false;
    }
    // Removed only now because nextTrigger reads the request's time.
    if (cfg.syncMode == MBX380_SYNC_INTERNAL && !m_requests.empty())
        m_requests.erase(m_requests.begin());
    const double f = adcFreq();
    const quint64 words = frameWords();
    // histSize points lie before the trigger, so only the rest must still be captured: 1000 points
    // with 200 of history at 100 kHz are complete 8 ms after it. The min keeps the difference from
    // going below zero.
    const qint64 captured = trigger + secondsToNs(double(cfg.frameSize - std::min(cfg.histSize, cfg.frameSize)) / f);
    qint64 ready = captured;
    if (!m_frames.empty()) {
        const double rate = kTransfRate[std::min<int>(cfg.transfRate, 5)];
        // A frame also waits for one frame's transfer time after the previous one: 2000 words at
        // 100000 words per second add 20 ms. The first frame has no such wait.
        ready = std::max(ready, m_frames.back().ready + secondsToNs(double(words) / rate));
    }
    m_frames.push_back({trigger, ready});
    // Searching past the ready time makes ready times strictly increase, which the loops over
    // frameReady need in order to end.
    m_searchFrom = ready + 1;
    return true;
}

qint64 Mbx380Module::frameReady(size_t k)
{
    while (m_frames.size() <= k) {
        if (!generateNext())
            return kNever;
    }
    return m_frames[k].ready;
}

quint64 Mbx380Module::readyWords(qint64 now)
{
    if (!running)
        return 0;
    size_t k = 0;
    // The result counts from the start of the acquisition and includes words already read.
    while (frameReady(k) <= now)
        ++k;
    return quint64(k) * frameWords();
}

qint64 Mbx380Module::timeForReadyWords(quint64 total)
{
    const quint64 fw = frameWords();
    if (!running || fw == 0)
        return kNever;
    if (total == 0)
        return 0;
    // Rounds up to whole frames: with 1000 words per frame, 1000 words need frame 0 and 1001 need
    // frame 1.
    return frameReady(size_t((total + fw - 1) / fw - 1));
}

// Indexes m_frames without generating, so the caller may ask only for words of frames already
// found through readyWords or frameReady.
void Mbx380Module::readFrames(quint32 *words, quint32 *time, int n)
{
    if (n <= 0)
        return;
    const quint64 fw = frameWords();
    const quint64 cnt = quint64(std::max(1, enabledCount()));
    const double f = adcFreq();
    const quint64 first = m_frameConsumed;
    // With 1000 words per frame and two channels, 2500 words consumed resume in frame 2 at
    // position 0 of sample 250.
    size_t k = size_t(first / fw);
    quint64 inFrame = first % fw;
    int pos = int(inFrame % cnt);
    quint64 sample = inFrame / cnt;
    qint64 next = kNever;
    if (m_allConst) {
        // Constant signals: the channel pattern, with one counter value per frame.
        for (int i = 0; i < n;) {
            // A segment ends at the frame boundary, because the counter value changes there.
            const int seg = int(std::min<quint64>(quint64(n - i), fw - inFrame));
            for (int j = 0; j < seg; ++j) {
                words[i + j] = m_constWord[pos];
                if (++pos == int(cnt))
                    pos = 0;
            }
            if (time)
                std::fill(time + i, time + i + seg, crate->counters(m_frames[k].trigger, &next));
            i += seg;
            inFrame = 0;
            ++k;
        }
        m_frameConsumed += quint64(n);
        return;
    }
    quint32 timeValue = time ? crate->counters(m_frames[k].trigger, &next) : 0;
    // Time of the frame's first point, histSize samples before the trigger: a trigger at 5 ms with
    // 200 points of history at 100 kHz starts at 3 ms.
    double t0 = double(m_frames[k].trigger - m_t0) * 1e-9 - double(cfg.histSize) / f;
    for (int i = 0; i < n; ++i) {
        words[i] =
            m_allConst ? m_constWord[pos] : word(pos, t0 + double(sample) / f, quint64(k) * cfg.frameSize + sample);
        if (time)
            time[i] = timeValue; // one counter value per frame: the crate's counters at its trigger
        if (++pos == int(cnt)) {
            pos = 0;
            ++sample;
        }
        // Moves on only when more words are wanted, since the next frame may not be in the list
        // yet.
        if (++inFrame == fw && i + 1 < n) {
            inFrame = 0;
            sample = 0;
            ++k;
            if (time)
                timeValue = crate->counters(m_frames[k].trigger, &next);
            t0 = double(m_frames[k].trigger - m_t0) * 1e-9 - double(cfg.histSize) / f;
        }
    }
    m_frameConsumed += quint64(n);
}

qint64 Mbx380Module::lastWordIntervalMs(qint64 now)
{
    if (!running || keepAliveLostMs < 0 || !(cfg.flags & MBX380_FLAG_KEEPALIVE))
        return 0;
    // With keepAliveLostMs 500 and no frame, 800 ms after the start gives 300; a frame ready at
    // 700 ms brings it down to 100.
    const qint64 lost = m_t0 + keepAliveLostMs * 1000000;
    if (now <= lost)
        return 0;
    qint64 last = lost;
    for (size_t k = 0; frameReady(k) <= now; ++k)
        last = std::max(last, m_frames[k].ready);
    return (now - last) / 1000000;
}

} // namespace HwSim

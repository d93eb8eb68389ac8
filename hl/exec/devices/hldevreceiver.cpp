#include "hl/exec/devices/hldevreceiver.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/acqdevsyncmarks.h"
#include "acq/devices/adc/acqdevadc.h"
#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/input/acqdevincntr.h"
#include "acq/devices/input/acqdevincntrconfig.h"
#include "acq/devices/input/acqdevindigconfig.h"
#include "acq/devices/input/acqdevinsyncdig.h"
#include "hl/core/hlerrors.h"
#include "hl/dsp/dspinteger.h"
#include "hl/exec/blocks/hlchanneldataconverter.h"
#include "hl/exec/views/hltimetracker.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
HLRelTime periodOf(double freq)
{
    return HLRelTime(qint64(1.0 / freq * double(HLRelTime::fractInSec)));
}
qint64 trunc64(double v)
{
    return qint64(v);
}
// Room for every value at freq of a cycle of cycleSecs, rounded up: with less (a cycle's length rounded to whole
// ms), the rest would wait in the device, a little more each cycle, without bound.
int valuesPerCycle(double cycleSecs, double freq)
{
    return int(std::ceil(cycleSecs * freq - 1e-6));
}

// What a stream has read and not yet cut into blocks: values beyond whole frames or groups carry over to the
// next cycle, so channels keep their places.
template <typename T> class ReceiveBuffer final
{
public:
    void resize(int size) { m_values.resize(size_t(size)); }
    T *end() { return m_values.data() + m_count; }
    int room() const { return int(m_values.size()) - m_count; }
    void grow(int received) { m_count += received; }
    bool full() const { return m_count == int(m_values.size()); }
    int count() const { return m_count; }
    const T *data() const { return m_values.data(); }
    // The values after the first used ones start the next cycle; all are dropped with drop.
    void carryOver(int used, bool drop)
    {
        if (!drop)
            std::copy(m_values.begin() + used, m_values.begin() + m_count, m_values.begin());
        m_count = drop ? 0 : m_count - used;
    }

private:
    std::vector<T> m_values;
    int m_count = 0;
};

// Cuts the whole groups of chCnt interleaved values into one vector per channel, handed to add(channel, values);
// returns the values per channel.
template <typename T, typename Add> int cutGroups(const ReceiveBuffer<T> &buf, int chCnt, Add add)
{
    const int n = buf.count() / chCnt;
    QVector<T> values(n);
    for (int i = 0; i < chCnt; ++i) {
        T *out = values.data();
        const T *in = buf.data() + i;
        for (int j = 0; j < n; ++j)
            out[j] = in[size_t(j * chCnt)];
        add(i, values);
    }
    return n;
}

// One kind of the device's input in the receive loop. A cycle polls the streams until one has its block, then
// each cuts what it read into one block per channel and emits them.
class ReceiverStream
{
public:
    ReceiverStream(HLDevReceiver *receiver, HLRelTime startTime)
        : m_receiver(receiver)
        , m_time(startTime)
    {}
    virtual ~ReceiverStream() = default;

    // Takes what has come, waiting at most waitMs for it.
    virtual void poll(unsigned waitMs, AcqError &err) = 0;
    virtual bool full() const = 0;
    // segBreak: the cycle ended with the end of an ADC frame.
    virtual void cut(bool segBreak) = 0;
    // Stops the device's stream if it still runs; the first error wins.
    virtual void stop(AcqError &err) = 0;

protected:
    template <typename Dev>
    static void stopIfRunning(Dev *dev, bool (Dev::*isRunning)() const, void (Dev::*stopFn)(AcqError &), AcqError &err)
    {
        if (!(dev->*isRunning)())
            return;
        AcqError stopErr;
        (dev->*stopFn)(stopErr);
        err.keepFirst(stopErr);
    }

    HLDevReceiver *const m_receiver;
    HLRelTime m_time; // of the next block
    HLRelTime m_dt;
};

// A stream that reads values of type T into its buffer.
template <typename T> class BufferedStream : public ReceiverStream
{
public:
    using ReceiverStream::ReceiverStream;
    bool full() const final { return m_buf.full(); }

protected:
    // Reads into the free space with read(to, room, &received, err); returns how many values came.
    template <typename Read> int readInto(Read read, AcqError &err)
    {
        int received = 0;
        read(m_buf.end(), m_buf.room(), &received, err);
        if (!err.isSuccess() || received <= 0)
            return 0;
        m_buf.grow(received);
        return received;
    }

    ReceiveBuffer<T> m_buf;
};

// The ADC: whole frames of the enabled channels, about 25 ms of them a cycle; a channel's block starts at its
// time offset in the frame. In frame mode the stream is timed from the time provider at the first values of
// each frame.
class AdcStream final : public BufferedStream<double>
{
public:
    AdcStream(HLDevReceiver *receiver, Acq::DevAdc *adc, bool framed, HLRelTime startTime, const HLTimeProvider *clock)
        : BufferedStream(receiver, framed ? HLRelTime::invalid() : startTime)
        , m_adc(adc)
        , m_framed(framed)
        , m_clock(clock)
    {
        const Acq::DevAdcConfig *cfg = adc->adcConfig();
        m_chCnt = cfg->adcEnabledChCnt();
        m_dt = periodOf(cfg->adcChFreq());
        const double avg = cfg->adcChAvgFreq(cfg->adcChNum(0));
        const int frames = qMax<qint64>(1, trunc64(avg * 25 / 1000 + 0.5));
        m_blockMs = unsigned(trunc64(frames * 1000 / avg + 0.5));
        m_cycleSecs = frames / avg;
        m_buf.resize(m_chCnt * frames);
        for (int i = 0; i < m_chCnt; ++i)
            m_chOffset << HLRelTime::fromSecs(cfg->adcChTimeOffset(cfg->adcChNum(i)));
    }

    unsigned blockMs() const { return m_blockMs; }
    // The time a cycle's frames span, unrounded.
    double cycleSecs() const { return m_cycleSecs; }
    bool timed() const { return m_time.isValid(); }
    bool frameFinished() const { return m_framed && m_adc->adcRecvStatus().frameFinished; }
    // Session time 0 is when the START mark came, at the frame position markPos the receiver saw it; returns the
    // stream's time.
    HLRelTime alignToStartMark(int markPos)
    {
        if (markPos >= 0 && markPos < m_chOffset.size())
            m_time -= m_chOffset.at(markPos);
        return m_time;
    }

    void poll(unsigned waitMs, AcqError &err) override
    {
        const int received = readInto(
            [this, waitMs](double *to, int room, int *n, AcqError &e) { m_adc->adcGetData(to, room, 0, waitMs, n, e); },
            err);
        if (received > 0 && !m_time.isValid() && m_clock) {
            const HLRelTime t = m_clock->currentTime() - HLRelTime(m_dt.fractCnt() * (m_buf.count() / m_chCnt));
            m_time = t < HLRelTime(0) ? HLRelTime(0) : t;
        }
    }
    void cut(bool segBreak) override
    {
        // Waiting for a frame's first values (a stop came first): no time to give blocks, nothing to put in them.
        if (!timed() && m_buf.count() < m_chCnt) {
            m_buf.carryOver(0, segBreak);
            return;
        }
        HLChannelDataList blocks;
        const int perCh = cutGroups(m_buf, m_chCnt, [this, &blocks](int i, const QVector<double> &samples) {
            blocks << HLChannelDataPtr(new HLChannelAnalogData(m_time + m_chOffset.at(i), m_dt, samples));
        });
        const QList<HLChannelDataConverter *> &convs = m_receiver->adcConverters();
        for (int i = 0; i < convs.size() && i < blocks.size(); ++i)
            if (HLChannelDataConverter *conv = convs.at(i))
                conv->process(*blocks.at(i), m_receiver->converterErrors());
        emit m_receiver->adcMutableDataReceived(blocks);
        m_time = segBreak ? HLRelTime::invalid() : m_time + HLRelTime(m_dt.fractCnt() * perCh);
        m_buf.carryOver(perCh * m_chCnt, segBreak);
    }
    void stop(AcqError &err) override { stopIfRunning(m_adc, &Acq::DevAdc::adcIsRunning, &Acq::DevAdc::adcStop, err); }

private:
    Acq::DevAdc *m_adc;
    bool m_framed;
    const HLTimeProvider *m_clock;
    int m_chCnt = 0;
    unsigned m_blockMs = 25;
    double m_cycleSecs = 0.025;
    QVector<HLRelTime> m_chOffset;
};

// The synchronous digital inputs: a word holds one sample of every line (line n in bit n), or with a custom
// bit layout spw samples of each; blocks end at whole groups of words, so every line's bits fill whole bytes.
class DinStream final : public BufferedStream<unsigned>
{
public:
    DinStream(HLDevReceiver *receiver, Acq::DevInSyncDig *din, double cycleSecs, HLRelTime startTime)
        : BufferedStream(receiver, startTime)
        , m_din(din)
    {
        const Acq::DevInDigConfig *cfg = din->inDigConfig();
        const double freq = cfg->inDigFreq();
        m_dt = periodOf(freq);
        int words = valuesPerCycle(cycleSecs, freq);
        words = qMax(8, (words + 7) / 8 * 8);
        // A line enabled on a port turned output is no input: it has no block, as the scheme numbers them.
        for (int ch = 0; ch < cfg->inDigChannelsCnt(); ++ch)
            if (cfg->inDigChEnabled(ch) && cfg->inDigChAvailable(ch))
                m_lines << ch;
        if (cfg->inDigCustomBitLayout() && cfg->inDigWordBits() > 0) {
            m_spw = cfg->inDigWordBits();
            m_align = dsp_lcm(8, m_spw) / m_spw;
            // Room for whole groups only: with less, none would ever be cut.
            words = (words + m_spw - 1) / m_spw;
            words = (words + m_align - 1) / m_align * m_align;
            for (int ch : qAsConst(m_lines)) {
                QVector<int> bits(m_spw);
                for (int smp = 0; smp < m_spw; ++smp)
                    bits[smp] = cfg->inDigChBitNum(ch, smp);
                m_sampleBits << bits;
            }
        }
        m_buf.resize(words);
    }

    void poll(unsigned waitMs, AcqError &err) override
    {
        readInto([this, waitMs](unsigned *to, int room, int *n,
                                AcqError &e) { m_din->inDigGetData(to, room, waitMs, n, e); },
                 err);
    }
    void cut(bool) override
    {
        const int whole = m_buf.count() - m_buf.count() % m_align;
        const int nbits = whole * m_spw;
        HLChannelDataConstList blocks;
        for (int c = 0; c < m_lines.size(); ++c)
            blocks << HLChannelDataConstPtr(new HLChannelDiscreteData(m_time, m_dt, lineBits(c, nbits), nbits, 0));
        emit m_receiver->dinDataReceived(blocks);
        m_time += HLRelTime(m_dt.fractCnt() * nbits);
        m_buf.carryOver(whole, false);
    }
    void stop(AcqError &err) override
    {
        stopIfRunning(m_din, &Acq::DevInSyncDig::inDigIsRunning, &Acq::DevInSyncDig::inDigStop, err);
    }

private:
    // The first nbits samples of enabled line c, packed.
    QByteArray lineBits(int c, int nbits) const
    {
        QByteArray bits((nbits + 7) / 8, 0);
        const int fixedBit = m_lines.at(c);
        const int *chBits = m_sampleBits.isEmpty() ? &fixedBit : m_sampleBits.at(c).constData();
        HLDevReceiver::unpackDigitalLine(m_buf.data(), nbits / m_spw, m_spw, chBits, bits.data());
        return bits;
    }

    Acq::DevInSyncDig *m_din;
    QVector<int> m_lines;               // the enabled and available ones
    int m_align = 8;                    // words of a whole group
    int m_spw = 1;                      // samples per word
    QVector<QVector<int>> m_sampleBits; // per enabled line, the bit of its sample s in a packed word
};

// The counters: interleaved records of the enabled channels, one block per enabled channel. A channel still
// enabled but no longer available (its mezzanine gone) keeps its record in the device's data, so it keeps its
// block too. After an ADC frame end the stream is timed again from the time provider and the records of an
// unfinished group are dropped.
class CntrStream final : public BufferedStream<Acq::DevInCntrData>
{
public:
    CntrStream(HLDevReceiver *receiver, Acq::DevInCntr *cntr, double cycleSecs, HLRelTime startTime,
               const HLTimeProvider *clock)
        : BufferedStream(receiver, startTime)
        , m_cntr(cntr)
        , m_clock(clock)
    {
        const Acq::DevInCntrConfig *cfg = cntr->inCntrConfig();
        m_chCnt = cfg->inCntrEnabledChCnt();
        for (int ch = 0; ch < cfg->inCntrChannelsCnt(); ++ch)
            if (cfg->inCntrChEnabled(ch) && !cfg->inCntrChAvailable(ch))
                ++m_chCnt;
        const double freq = cfg->inCntrFreq();
        m_dt = periodOf(freq);
        m_buf.resize(m_chCnt * qMax(1, valuesPerCycle(cycleSecs, freq)));
    }

    void poll(unsigned waitMs, AcqError &err) override
    {
        readInto([this, waitMs](Acq::DevInCntrData *to, int room, int *n,
                                AcqError &e) { m_cntr->cntrGetData(to, room, waitMs, n, e); },
                 err);
    }
    void cut(bool segBreak) override
    {
        HLChannelDataConstList blocks;
        const int n = cutGroups(m_buf, m_chCnt, [this, &blocks](int, const QVector<Acq::DevInCntrData> &records) {
            blocks << HLChannelDataConstPtr(new HLChannelCntrData(m_time, m_dt, records));
        });
        emit m_receiver->cntrDataReceived(blocks);
        if (!segBreak)
            m_time += HLRelTime(m_dt.fractCnt() * n);
        else if (m_clock)
            m_time = m_clock->currentTime();
        m_buf.carryOver(n * m_chCnt, segBreak);
    }
    void stop(AcqError &err) override
    {
        stopIfRunning(m_cntr, &Acq::DevInCntr::cntrIsRunning, &Acq::DevInCntr::cntrStop, err);
    }

private:
    Acq::DevInCntr *m_cntr;
    const HLTimeProvider *m_clock;
    int m_chCnt = 0;
};

// The sync marks: one block per mark type the device type receives with its reception on, in the type's order
// (as the scheme numbers the device's sync-mark channels), cut at the end of every complete cycle.
class SyncMarksStream final
{
public:
    SyncMarksStream(HLDevReceiver *receiver, Acq::Device *dev, HLRelTime startTime)
        : m_receiver(receiver)
        , m_recv(dev->devSyncMarksRecv())
        , m_devCfg(dev->config())
        , m_time(startTime)
    {
        m_cfg = m_devCfg ? m_devCfg->syncMarksRecvConfig() : nullptr;
        const Acq::DeviceTypeInfo *typeInfo = dev->devTypeInfo();
        const Acq::DevSyncMarksRecvInfo *info = typeInfo ? typeInfo->syncMarksRecvInfo() : nullptr;
        if (m_recv && m_cfg && info) {
            for (const Acq::DevSyncMarkType *type : info->syncMarkTypes())
                if (m_cfg->markRecvEnabled(type))
                    m_types << type;
        }
        if (!m_types.isEmpty() && m_cfg->recvFreq() > 0)
            m_dt = periodOf(m_cfg->recvFreq());
    }

    // The data start at the START mark.
    bool startMarkWait() const { return m_recv && m_cfg && m_cfg->startMarkWaitEnabled(); }
    // Waits for the START mark until it comes, a stop is asked or an error comes.
    void waitStartMark(unsigned timeoutMs, const std::atomic<bool> &stopRequested, AcqError &err)
    {
        while (err.isSuccess() && !stopRequested) {
            if (m_recv->waitStartMark(timeoutMs, err))
                break;
        }
    }
    int startMarkPos() const { return m_recv->startMarkPos(); }
    void setTime(HLRelTime time) { m_time = time; }
    void cut()
    {
        if (m_types.isEmpty())
            return;
        HLChannelDataConstList blocks;
        HLRelTime end = m_time;
        for (int t = 0; t < m_types.size(); ++t) {
            const QVector<quint16> marks = m_recv->takeMarks(m_types.at(t));
            blocks << HLChannelDataConstPtr(new HLChannelSyncMarksData(m_time, m_dt, marks));
            // The first type times the next blocks.
            if (t == 0)
                end = m_time + HLRelTime(m_dt.fractCnt() * marks.size());
        }
        emit m_receiver->syncMarksDataReceived(blocks);
        m_time = end;
    }

private:
    HLDevReceiver *m_receiver;
    Acq::DevSyncMarksRecv *m_recv;
    const QSharedPointer<Acq::DeviceConfig> m_devCfg;
    const Acq::DevSyncMarksRecvConfig *m_cfg = nullptr;
    Acq::DevSyncMarkTypeList m_types; // those received
    HLRelTime m_dt;
    HLRelTime m_time;
};

// The streams of one receive run, added in the order ADC, digital inputs, counters and polled in it: the first
// waits for its data, the others take what has come. The ADC gives the cycle's length (25 ms without it).
class ReceiveRun final
{
public:
    ReceiveRun(HLDevReceiver *receiver, Acq::Device *dev, HLRelTime startTime)
        : m_receiver(receiver)
        , m_startTime(startTime)
        , m_marks(receiver, dev, startTime)
    {}

    void addAdc(Acq::DevAdc *adc, bool framed, const HLTimeProvider *clock)
    {
        auto stream = std::make_unique<AdcStream>(m_receiver, adc, framed, m_startTime, clock);
        m_adc = stream.get();
        m_blockMs = m_adc->blockMs();
        m_cycleSecs = m_adc->cycleSecs();
        m_streams.push_back(std::move(stream));
    }
    void addDin(Acq::DevInSyncDig *din)
    {
        m_streams.push_back(std::make_unique<DinStream>(m_receiver, din, m_cycleSecs, m_startTime));
    }
    void addCntr(Acq::DevInCntr *cntr, const HLTimeProvider *clock)
    {
        m_streams.push_back(std::make_unique<CntrStream>(m_receiver, cntr, m_cycleSecs, m_startTime, clock));
    }

    void waitStartMark(const std::atomic<bool> &stopRequested, AcqError &err)
    {
        if (m_marks.startMarkWait())
            m_marks.waitStartMark(m_blockMs + 1000, stopRequested, err);
    }
    // Polls until a stream has its block or an ADC frame ended (segBreak), an error comes or a stop is asked;
    // true when the cycle is complete.
    bool poll(const std::atomic<bool> &stopRequested, bool &segBreak, AcqError &err)
    {
        bool done = false;
        while (err.isSuccess() && !stopRequested && !done) {
            unsigned waitMs = m_blockMs + 1000;
            for (const auto &stream : m_streams) {
                if (!err.isSuccess())
                    break;
                stream->poll(waitMs, err);
                waitMs = 0;
            }
            segBreak = m_adc && m_adc->frameFinished();
            done = segBreak || std::any_of(m_streams.begin(), m_streams.end(), [](const auto &s) { return s->full(); });
        }
        return done;
    }
    // Emits the cycle's blocks; the sync marks only for a complete cycle.
    void cut(bool done, bool segBreak)
    {
        if (m_adc && m_firstCycle && m_marks.startMarkWait() && m_adc->timed())
            m_marks.setTime(m_adc->alignToStartMark(m_marks.startMarkPos()));
        for (const auto &stream : m_streams)
            stream->cut(segBreak);
        if (done) {
            m_marks.cut();
            m_firstCycle = false;
        }
    }
    void stop(AcqError &err)
    {
        for (const auto &stream : m_streams)
            stream->stop(err);
    }

private:
    HLDevReceiver *m_receiver;
    HLRelTime m_startTime;
    std::vector<std::unique_ptr<ReceiverStream>> m_streams;
    AdcStream *m_adc = nullptr;
    SyncMarksStream m_marks;
    unsigned m_blockMs = 25;
    double m_cycleSecs = 0.025;
    bool m_firstCycle = true;
};
} // namespace

HLDevReceiver::HLDevReceiver(const QSharedPointer<Acq::Device> &device, QObject *parent)
    : QThread(parent)
    , m_device(device)
{
    static const int errorType = qRegisterMetaType<AcqError>("AcqError");
    Q_UNUSED(errorType)
    HLChannelDataMeta::registerTypes();
    setObjectName(QStringLiteral("axw-recv-%1").arg(device ? device->serial() : QString()));
}

HLDevReceiver::~HLDevReceiver()
{
    m_stopRequested = true;
    wait();
}

void HLDevReceiver::prepare(AcqError &err)
{
    Acq::Device *dev = m_device.data();
    Acq::DevAdc *adc = dev->devAdc();
    m_adcEn = adc && adc->adcConfig() && adc->adcConfig()->adcEnabledChCnt() > 0;
    Acq::DevInSyncDig *din = dev->devInSyncDig();
    m_dinEn = din && din->inDigConfig() && din->inDigConfig()->inDigEnabledChCnt() > 0;
    Acq::DevInCntr *cntr = dev->devInCntr();
    m_cntrEn = cntr && cntr->inCntrConfig() && cntr->inCntrConfig()->inCntrEnabledChCnt() > 0;
    if (m_adcEn) {
        adc->adcPrepare(err);
        m_adcFramed = adc->adcConfig()->adcFrameMode();
    }
    // A rate of zero or below would give endless block sizes and times.
    if (err.isSuccess() && ((m_adcEn && !(adc->adcConfig()->adcChFreq() > 0 &&
                                          adc->adcConfig()->adcChAvgFreq(adc->adcConfig()->adcChNum(0)) > 0)) ||
                            (m_dinEn && !(din->inDigConfig()->inDigFreq() > 0)) ||
                            (m_cntrEn && !(cntr->inCntrConfig()->inCntrFreq() > 0))))
        err.keepFirst(HLErrors::invalidAcqRate(dev->name()));
}

void HLDevReceiver::start(HLRelTime startTime, AcqError &err)
{
    m_stopRequested = false;
    {
        QMutexLocker lock(&m_mutex);
        m_syncMarksReady = false;
    }
    m_startTime = startTime;
    Acq::Device *dev = m_device.data();
    // The start steps run their pre-start hooks first.
    bool adcStarted = false;
    bool dinStarted = false;
    if (err.isSuccess() && m_adcEn) {
        dev->devAdc()->adcStart(err);
        adcStarted = err.isSuccess();
    }
    if (err.isSuccess() && m_dinEn) {
        dev->devInSyncDig()->inDigStart(err);
        dinStarted = err.isSuccess();
    }
    if (err.isSuccess() && m_cntrEn)
        dev->devInCntr()->cntrStart(err);
    if (err.isSuccess()) {
        QThread::start();
        return;
    }
    // Only the thread stops the streams, and it does not run: stop what started, last first.
    if (dinStarted) {
        AcqError stopErr;
        dev->devInSyncDig()->inDigStop(stopErr);
        err.keepFirst(stopErr);
    }
    if (adcStarted) {
        AcqError stopErr;
        dev->devAdc()->adcStop(stopErr);
        err.keepFirst(stopErr);
    }
}

bool HLDevReceiver::waitReady(unsigned long timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    if (!m_syncMarksReady)
        m_readyCond.wait(&m_mutex, timeoutMs);
    return m_syncMarksReady;
}

void HLDevReceiver::segmentBreak()
{
    for (HLChannelDataConverter *conv : m_adcConverters)
        if (conv)
            conv->segmentBreak();
    emit dataSegmentBreak();
}

void HLDevReceiver::run()
{
    m_err = AcqError();
    Acq::Device *dev = m_device.data();
    ReceiveRun streams(this, dev, m_startTime);
    if (m_adcEn)
        streams.addAdc(dev->devAdc(), m_adcFramed, m_timeProvider);
    if (m_dinEn)
        streams.addDin(dev->devInSyncDig());
    if (m_cntrEn)
        streams.addCntr(dev->devInCntr(), m_timeProvider);
    streams.waitStartMark(m_stopRequested, m_err);
    if (m_err.isSuccess()) {
        QMutexLocker lock(&m_mutex);
        m_syncMarksReady = true;
        m_readyCond.wakeAll();
    }
    while (m_err.isSuccess() && !m_stopRequested) {
        bool segBreak = false;
        const bool done = streams.poll(m_stopRequested, segBreak, m_err);
        if (!m_err.isSuccess())
            break;
        streams.cut(done, segBreak);
        if (segBreak)
            segmentBreak();
    }
    segmentBreak();
    streams.stop(m_err);
    if (!m_err.isSuccess())
        emit receiveError(m_err);
}

void HLDevReceiver::unpackDigitalLine(const unsigned *words, int nwords, int spw, const int *sampleBits, char *out)
{
    auto *o = reinterpret_cast<unsigned char *>(out);
    if (spw == 1) {
        // Eight words give one whole byte.
        const unsigned b = unsigned(sampleBits[0]);
        const unsigned *w = words;
        const unsigned *const wholeEnd = words + (nwords & ~7);
#ifdef __SSE2__
        // The line's bit of four words at once, each word's test result gathered by its sign.
        const __m128i bit = _mm_set1_epi32(int(1u << b));
        for (; w != wholeEnd; w += 8) {
            const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(w));
            const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i *>(w + 4));
            const int l = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(lo, bit), bit)));
            const int h = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(hi, bit), bit)));
            *o++ = (unsigned char)(l | (h << 4));
        }
#else
        for (; w != wholeEnd; w += 8)
            *o++ = (unsigned char)(((w[0] >> b) & 1u) | (((w[1] >> b) & 1u) << 1) | (((w[2] >> b) & 1u) << 2) |
                                   (((w[3] >> b) & 1u) << 3) | (((w[4] >> b) & 1u) << 4) |
                                   (((w[5] >> b) & 1u) << 5) | (((w[6] >> b) & 1u) << 6) |
                                   (((w[7] >> b) & 1u) << 7));
#endif
        unsigned acc = 0;
        for (unsigned k = 0; w != words + nwords; ++w, ++k)
            acc |= ((*w >> b) & 1u) << k;
        if (nwords & 7)
            *o = (unsigned char)acc;
        return;
    }
    unsigned acc = 0;
    unsigned pos = 0;
    for (int i = 0; i < nwords; ++i) {
        const unsigned w = words[i];
        for (int s = 0; s < spw; ++s) {
            acc |= ((w >> sampleBits[s]) & 1u) << pos;
            if (++pos == 8) {
                *o++ = (unsigned char)acc;
                acc = 0;
                pos = 0;
            }
        }
    }
    if (pos)
        *o = (unsigned char)acc;
}

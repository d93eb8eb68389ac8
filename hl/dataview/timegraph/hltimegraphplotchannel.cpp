/*
 * Turns blocks of evenly spaced samples into thinned curve points and hands them to the plotted
 * curve. addData cuts off what the channel already holds and lets the analog or discrete processor
 * append points to an open entry. flushLocked closes that entry, widens the held range and queues
 * it; a queued signal then has processNewDataQueue add it to the curve and notify the listeners.
 * The entry, the queue, the range and the processor's state share m_mutex. Changing the thinning
 * drops the held data, so the blocks must then be supplied again.
 */
#include "hl/dataview/timegraph/hltimegraphplotchannel.h"

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/dataview/plot/hlgraphcurve.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/views/hldatadisplayformat.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr qint64 fractInSec = HLRelTime::fractInSec;
// The old state's point goes this far ahead of a joining edge, so the curve steps there instead of
// sloping across a whole sample.
const HLRelTime oneTick(1);

// Needs a container sorted by key and returns end() when every key is smaller. The iterator is
// mutable so that the trimming code can move the found point or its neighbour onto the cut.
QCPGraphDataContainer::iterator firstAtOrAfter(QCPGraphDataContainer &c, double key)
{
    return std::lower_bound(c.begin(), c.end(), key,
                            [](const QCPGraphData &p, double k) { return p.key < k; });
}

// A sample no value axis can hold (infinite, or beyond what a plot range takes) is drawn as a gap.
double plotValue(double v)
{
    // Written so that NaN also fails the comparison: infinite, oversized and NaN samples all end
    // up as NaN.
    return std::abs(v) <= QCPRange::maxRange ? v : std::numeric_limits<double>::quiet_NaN();
}
} // namespace

HLTimeGraphPlotChDataEntry::HLTimeGraphPlotChDataEntry()
{
    data.setAutoSqueeze(true);
}

// keys is kept as a pointer, so it must outlive the processor. The channel passes its own key
// producer, whose base shiftKeys can change between blocks.
HLTimeGraphPlotChDataProc::HLTimeGraphPlotChDataProc(HLRelTime dt, const HLPlotTimeKeyProducer *keys)
    : m_dt(dt)
    , m_keys(keys)
{}

HLTimeGraphPlotChDataProc::~HLTimeGraphPlotChDataProc() = default;

// By default nothing is held back between blocks; a processor that carries samples or a run over
// to the next block overrides this.
void HLTimeGraphPlotChDataProc::flushRest(QCPGraphDataContainer &) {}

void HLTimeGraphPlotChDataProc::segmentBreak(HLRelTime time, QCPGraphDataContainer &target)
{
    // Held samples are older than the break, so they must be written before the gap point.
    flushRest(target);
    target.add(QCPGraphData(key(time), std::numeric_limits<double>::quiet_NaN()));
}

void HLTimeGraphPlotChDataProc::removeAfter(const QList<QCPGraphDataContainer *> &containers, double key)
{
    for (QCPGraphDataContainer *c : containers)
        c->removeAfter(key);
}

void HLTimeGraphPlotChDataProc::removeBefore(const QList<QCPGraphDataContainer *> &containers, double key)
{
    for (QCPGraphDataContainer *c : containers)
        c->removeBefore(key);
}

// ---- analog

void HLTimeGraphPlotChDataProcAnalog::emitGroup(const double *values, int n, HLRelTime time,
                                                QVector<QCPGraphData> &out) const
{
    // The extremes are those of the valid samples; a group without any is a gap.
    int first = 0;
    // Finding a valid start matters because comparisons with NaN are false: an invalid first
    // sample would stay both minimum and maximum.
    while (first < n && std::isnan(plotValue(values[first])))
        ++first;
    // No valid sample at all: index 0 gives two NaN points, which draw as a gap.
    if (first == n)
        first = 0;
    int iMin = first;
    int iMax = first;
    // Invalid samples fail both comparisons, so they are passed over. On equal values the earlier
    // sample stays.
    for (int i = first + 1; i < n; ++i) {
        const double v = plotValue(values[i]);
        if (v < values[iMin])
            iMin = i;
        if (v > values[iMax])
            iMax = i;
    }
    const QCPGraphData pMin(key(time + HLRelTime(iMin * m_dt.fractCnt())), plotValue(values[iMin]));
    const QCPGraphData pMax(key(time + HLRelTime(iMax * m_dt.fractCnt())), plotValue(values[iMax]));
    // The two points go out in time order. For samples 3, 1, 5, 2 the minimum is at index 1 and
    // the maximum at 2, so 1 precedes 5. A flat group gives the same point twice, which keeps the
    // output at two points per group.
    if (iMax > iMin) {
        out.append(pMin);
        out.append(pMax);
    } else {
        out.append(pMax);
        out.append(pMin);
    }
}

void HLTimeGraphPlotChDataProcAnalog::process(const HLChannelTimeData &block, HLRelTime start, int i0, int i1,
                                              QCPGraphDataContainer &target)
{
    const auto *analog = dynamic_cast<const HLChannelAnalogData *>(&block);
    if (!analog || i1 <= i0)
        return;
    const double *x = analog->samples().constData();
    const qint64 dt = m_dt.fractCnt();
    const int n = i1 - i0;
    // A start within half a sample of the expected time counts as a continuation. Anything further
    // off starts afresh, so that one group does not mix samples from both sides of a jump.
    if (std::abs((start - m_nextTime).fractCnt()) > dt / 2)
        reset();

    HLRelTime t = start;
    QVector<QCPGraphData> out;
    if (m_m <= 1) {
        out.reserve(n);
        for (int i = i0; i < i1; ++i, t += m_dt)
            out.append(QCPGraphData(key(t), plotValue(x[i])));
    } else {
        // Each group yields two points, so 2 * m_m samples per group leaves on average one point
        // per m_m samples.
        const int group = 2 * m_m;
        const HLRelTime groupSpan(group * dt);
        out.reserve(int((m_rest.size() + std::size_t(n)) / std::size_t(group)) * 2);
        int i = i0;
        if (!m_rest.empty()) {
            // The carried samples lie directly before this block, so the first group starts that
            // much earlier: with 3 of them, at start - 3 * dt.
            t -= HLRelTime(qint64(m_rest.size()) * dt);
            while (int(m_rest.size()) < group && i < i1)
                m_rest.push_back(x[i++]);
            // A block too short to fill the group leaves i at i1, so the steps below add nothing
            // and the rest waits for the next block.
            if (int(m_rest.size()) == group) {
                emitGroup(m_rest.data(), group, t, out);
                m_rest.clear();
                t += groupSpan;
            }
        }
        for (; i1 - i >= group; i += group, t += groupSpan)
            emitGroup(x + i, group, t, out);
        // Fewer than a full group remain. They are carried over, so that group borders do not
        // depend on how the data was cut into blocks.
        m_rest.insert(m_rest.end(), x + i, x + i1);
    }
    target.add(out, true);
    // Serves two purposes: the next block is checked against it, and flushRest counts back from it
    // to date the carried samples.
    m_nextTime = start + HLRelTime(n * dt);
}

// Writes the incomplete group as a minimum and maximum of what there is. With 3 samples carried,
// its time starts 3 intervals before m_nextTime.
void HLTimeGraphPlotChDataProcAnalog::flushRest(QCPGraphDataContainer &target)
{
    if (m_rest.empty())
        return;
    QVector<QCPGraphData> out;
    emitGroup(m_rest.data(), int(m_rest.size()), m_nextTime - HLRelTime(qint64(m_rest.size()) * m_dt.fractCnt()),
              out);
    m_rest.clear();
    target.add(out, true);
}

// ---- discrete

void HLTimeGraphPlotChDataProcDiscrete::process(const HLChannelTimeData &block, HLRelTime start, int i0, int i1,
                                                QCPGraphDataContainer &target)
{
    const auto *bits = dynamic_cast<const HLChannelDiscreteData *>(&block);
    if (!bits || i1 <= i0)
        return;
    const qint64 dt = m_dt.fractCnt();
    // m_running.time is where the next sample is expected. After a jump the run ends, but
    // m_lastHeld stays, because the block may still adjoin points drawn earlier.
    if (m_running.valid && std::abs((start - m_running.time).fractCnt()) > dt / 2) {
        m_running = HLTimeGraphDiscretePoint();
        m_lastEmitted = false;
    }
    const int skipN = m_m > 1 ? m_m : 0;
    HLTimeGraphDiscretePoint first;
    HLTimeGraphDiscretePoint last;
    int emittedAt = -1;
    QVector<QCPGraphData> out;

    bool g;
    int i = i0;
    int skip = 0;
    HLRelTime t = start;
    // A continuing run needs no point at the block's start: the state is known, and a point is due
    // at the next change.
    if (m_running.valid && !m_running.gap) {
        g = m_running.state;
    } else {
        g = bits->bit(i0);
        // The last held point lies at most one sample before this block and has the other state,
        // so the change falls on the join. Without the extra point the line would slope between
        // the two.
        if (m_lastHeld.valid && !m_lastHeld.gap && m_lastHeld.time < start && m_lastHeld.time >= start - m_dt &&
            m_lastHeld.state != g) {
            out.append(QCPGraphData(key(start - oneTick), m_lastHeld.state ? 1.0 : 0.0));
            first = {true, m_lastHeld.state, false, start - oneTick};
            last = first;
        }
        out.append(QCPGraphData(key(start), g ? 1.0 : 0.0));
        last = {true, g, false, start};
        if (!first.valid)
            first = last;
        emittedAt = i0;
        skip = skipN;
        ++i;
        t += m_dt;
    }
    for (; i < i1; ++i, t += m_dt) {
        // After a drawn change the next m_m samples are not looked at, which limits the edges
        // drawn in dense signals. With m_m = 3 and a change at sample 10, samples 11 to 13 are
        // skipped and 14 is compared with the state drawn at 10; a shorter pulse in between is not
        // shown.
        if (skip > 0) {
            --skip;
            continue;
        }
        const bool u = bits->bit(i);
        if (u == g)
            continue;
        const double k = key(t);
        // Far from the base 1e-12 s is below the keys' precision: the old state still goes strictly before.
        out.append(QCPGraphData(std::min(k - 1e-12, std::nextafter(k, -std::numeric_limits<double>::infinity())),
                                g ? 1.0 : 0.0));
        out.append(QCPGraphData(k, u ? 1.0 : 0.0));
        last = {true, u, false, t};
        if (!first.valid)
            first = {true, g, false, t - oneTick};
        g = u;
        emittedAt = i;
        skip = skipN;
    }
    // Time of the sample after the block; ten samples from 0 give 10 * dt, and the last one lies
    // at after - m_dt.
    const HLRelTime after = start + HLRelTime(qint64(i1 - i0) * dt);
    // The block was loaded in front of older held data and reaches its first point in a different
    // state, so the old state is drawn up to just before that point.
    if (m_firstHeld.valid && !m_firstHeld.gap && first.valid && m_firstHeld.time > first.time &&
        after >= m_firstHeld.time && g != m_firstHeld.state) {
        out.append(QCPGraphData(key(m_firstHeld.time - oneTick), g ? 1.0 : 0.0));
        emittedAt = i1 - 1;
    }
    // addData closes the entry after a block whose low flag byte is zero, so the curve must reach
    // the last sample here even if its state did not change.
    if ((block.flags() & 0xff) == 0 && emittedAt != i1 - 1) {
        out.append(QCPGraphData(key(after - m_dt), g ? 1.0 : 0.0));
        emittedAt = i1 - 1;
    }
    // Stays pending until flushRest, so that blocks of the open entry are still compared with the
    // start of the data held before it.
    if (first.valid && (!m_firstPending.valid || first.time < m_firstPending.time))
        m_firstPending = first;
    if (last.valid && (!m_lastHeld.valid || m_lastHeld.time < last.time))
        m_lastHeld = last;
    m_running = {true, g, false, after};
    // Tells flushRest whether the run's last sample already has a point, so that it is not drawn
    // twice.
    m_lastEmitted = emittedAt == i1 - 1;
    // Points of one key keep the order they were made in.
    std::stable_sort(out.begin(), out.end(), qcpLessThanSortKey<QCPGraphData>);
    target.add(out, true);
}

void HLTimeGraphPlotChDataProcDiscrete::flushRest(QCPGraphDataContainer &target)
{
    // Comes before the early return: the start of the run has to be taken over even when no
    // closing point is needed.
    m_firstHeld = m_firstPending;
    if (!m_running.valid || m_lastEmitted)
        return;
    const HLRelTime t = m_running.time - m_dt;
    target.add(QCPGraphData(key(t), m_running.state ? 1.0 : 0.0));
    if (!m_lastHeld.valid || m_lastHeld.time < t)
        m_lastHeld = {true, m_running.state, false, t};
    m_lastEmitted = true;
}

void HLTimeGraphPlotChDataProcDiscrete::segmentBreak(HLRelTime time, QCPGraphDataContainer &target)
{
    HLTimeGraphPlotChDataProc::segmentBreak(time, target);
    // Marked as a gap, the run is not continued: the next block draws its first sample anew, and
    // no edge is drawn across the break.
    m_running = {true, false, true, time};
    if (!m_lastHeld.valid || m_lastHeld.time < time)
        m_lastHeld = m_running;
    if (!m_firstHeld.valid || time < m_firstHeld.time)
        m_firstHeld = m_running;
}

// Not the last sample but the time one interval after it, where the next is expected; after a
// segment break, the time of the break. Invalid while there is no run.
HLRelTime HLTimeGraphPlotChDataProcDiscrete::lastTime() const
{
    return m_running.valid ? m_running.time : HLRelTime::invalid();
}

void HLTimeGraphPlotChDataProcDiscrete::reset()
{
    m_running = m_firstPending = m_firstHeld = m_lastHeld = HLTimeGraphDiscretePoint();
    m_lastEmitted = false;
}

HLTimeGraphDiscretePoint HLTimeGraphPlotChDataProcDiscrete::pointOf(const QCPGraphData &p) const
{
    // States are stored as 0.0 and 1.0, so 0.5 separates them. A NaN point reads as a gap with
    // state false.
    return {true, p.value > 0.5, std::isnan(p.value), m_keys->keyToTime(p.key)};
}

void HLTimeGraphPlotChDataProcDiscrete::removeBefore(const QList<QCPGraphDataContainer *> &containers, double key)
{
    const QCPGraphData *earliest = nullptr;
    for (QCPGraphDataContainer *c : containers) {
        auto it = firstAtOrAfter(*c, key);
        if (it == c->end()) {
            c->clear();
            continue;
        }
        // Points mark state changes, so the last one before the cut still sets the state there. It
        // is moved onto the cut instead of being lost: with points at 2 and 8 and a cut at 5, the
        // first moves to 5.
        if (it->key > key && it != c->begin())
            (it - 1)->key = key;
        c->removeBefore(key);
        if (!c->isEmpty() && (!earliest || c->constBegin()->key < earliest->key))
            earliest = &*c->constBegin();
    }
    if (earliest) {
        // Later blocks loaded in front must join the new first point, not the one cut away.
        m_firstHeld = m_firstPending = pointOf(*earliest);
    } else {
        // Nothing held is left to continue: the next block starts a new run drawn from its first sample.
        reset();
    }
}

void HLTimeGraphPlotChDataProcDiscrete::removeAfter(const QList<QCPGraphDataContainer *> &containers, double key)
{
    const QCPGraphData *latest = nullptr;
    for (QCPGraphDataContainer *c : containers) {
        auto it = firstAtOrAfter(*c, key);
        if (it == c->begin()) {
            c->clear();
        } else if (it != c->end()) {
            // The first point past the cut is moved onto it to keep the line drawn up to there.
            // With state 0 at 2, 0 just before 8 and 1 at 8, a cut at 5 moves the middle point to
            // 5 and drops the last.
            it->key = key;
            c->removeAfter(key);
        }
        if (!c->isEmpty() && (!latest || (c->constEnd() - 1)->key > latest->key))
            latest = &*(c->constEnd() - 1);
    }
    if (latest)
        m_lastHeld = pointOf(*latest);
    else
        m_firstHeld = m_firstPending = m_lastHeld = HLTimeGraphDiscretePoint();
}

// ---- channel

HLTimeGraphPlotChannelListener::~HLTimeGraphPlotChannelListener() = default;

HLTimeGraphPlotChannel::HLTimeGraphPlotChannel(HLGraphPlot *plot, const HLConfigGraphChannel &config,
                                               const HLConfigChannel *channel, QCPAxis *valueAxis,
                                               const HLConfigChannelValueDisplayFormat *format)
    : HLGraphPlotChannel(plot, config)
    , m_graph(new HLGraphCurve(plot->xAxis, valueAxis ? valueAxis : plot->yAxis))
    , m_dt(sampleInterval(channel))
{
    m_graph->setName(displayName());
    // The processors have already thinned the points, so the curve draws them as they are.
    m_graph->setAdaptiveSampling(false);
    if (format && channel)
        m_formatter = HLDataDisplayFormat::create(*format, *channel);
    const HLConfigChannelDataDescr *descr = channel ? channel->dataDescr() : nullptr;
    // Without a data description or a usable sample interval, or for another data type, there is
    // no processor, and addData then refuses every block.
    if (descr && m_dt.fractCnt() > 0) {
        if (&descr->dataType() == &HLChannelDataTypes::analog())
            m_processor = std::make_unique<HLTimeGraphPlotChDataProcAnalog>(m_dt, &m_keyProducer);
        else if (&descr->dataType() == &HLChannelDataTypes::discrete())
            m_processor = std::make_unique<HLTimeGraphPlotChDataProcDiscrete>(m_dt, &m_keyProducer);
    }
    // Must be queued: flushLocked emits while holding m_mutex, possibly on a producer thread. The
    // slot locks that mutex itself and changes the curve, so it has to run later, in this object's
    // thread.
    connect(this, &HLTimeGraphPlotChannel::processNewDataQueueRequest, this,
            &HLTimeGraphPlotChannel::processNewDataQueue, Qt::QueuedConnection);
    connect(this, &HLTimeGraphPlotChannel::dataUpdate, this, &HLTimeGraphPlotChannel::processDataUpdate,
            Qt::QueuedConnection);
}

HLTimeGraphPlotChannel::~HLTimeGraphPlotChannel()
{
    // A plot being destroyed has deleted its curves already.
    if (m_graph)
        m_graph->parentPlot()->removeGraph(m_graph.data());
}

// Returns zero when the interval is unknown or unusable, which the callers read as "no
// processing".
HLRelTime HLTimeGraphPlotChannel::sampleInterval(const HLConfigChannel *channel)
{
    const HLConfigChannelDataDescr *descr = channel ? channel->dataDescr() : nullptr;
    if (!descr)
        return HLRelTime();
    const double secs = Acq::Unit::convert(descr->dx(), descr->dxUnit(), Acq::Units::Time::s());
    // The negated comparison also catches NaN.
    if (!(secs > 0.0) || !std::isfinite(secs))
        return HLRelTime();
    const double ticks = secs * double(fractInSec);
    // Below one tick the interval would truncate to zero and later be divided by; the upper bound
    // stays within the range of qint64. Fractions are cut off, so 2.7 ticks become 2.
    return ticks >= 1.0 && ticks < 9.0e18 ? HLRelTime(qint64(ticks)) : HLRelTime();
}

QCPAbstractPlottable *HLTimeGraphPlotChannel::plottable() const
{
    return m_graph;
}

int HLTimeGraphPlotChannel::m() const
{
    QMutexLocker lock(&m_mutex);
    return m_m;
}

HLRelTime HLTimeGraphPlotChannel::lastTime() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastTime;
}

HLRelTime HLTimeGraphPlotChannel::rangeFrom() const
{
    QMutexLocker lock(&m_mutex);
    return m_rangeFrom;
}

HLRelTime HLTimeGraphPlotChannel::rangeTo() const
{
    QMutexLocker lock(&m_mutex);
    return m_rangeTo;
}

int HLTimeGraphPlotChannel::queuedEntries() const
{
    QMutexLocker lock(&m_mutex);
    return m_queue.size();
}

// Listeners are not owned and must be removed before they are destroyed. One added twice is called
// twice, and each removal takes out one entry.
void HLTimeGraphPlotChannel::addListener(HLTimeGraphPlotChannelListener *listener)
{
    QMutexLocker lock(&m_mutex);
    m_listeners.append(listener);
}

void HLTimeGraphPlotChannel::removeListener(HLTimeGraphPlotChannelListener *listener)
{
    QMutexLocker lock(&m_mutex);
    m_listeners.removeOne(listener);
}

// Returns whether any samples of the block were taken; time is written in that case alone. A block
// lying wholly inside the held range returns false.
bool HLTimeGraphPlotChannel::addData(const HLChannelData &data, HLRelTime *time)
{
    const auto *block = dynamic_cast<const HLChannelTimeData *>(&data);
    QMutexLocker lock(&m_mutex);
    if (!block || !m_processor || block->count() <= 0)
        return false;
    const HLRelTime bf = block->firstTime();
    const HLRelTime bl = block->lastTime();
    const qint64 dt = m_dt.fractCnt();
    if (m_entry) {
        // A block ending before the open entry does is older data, so the entry is closed first.
        // If the block merely does not adjoin, the held samples are written out now, because the
        // processor would drop them when it sees the jump.
        if (m_entry->to > bl)
            flushLocked();
        else if (m_entry->to + m_dt != bf)
            m_processor->flushRest(m_entry->data);
    }
    m_lastTime = bl;
    int i0 = 0;
    int i1 = block->count();
    HLRelTime s = bf;
    HLRelTime e = bl;
    bool replace = false;
    bool flushAfter = (block->flags() & 0xff) == 0;
    // Samples inside the held range are cut off so that they are not drawn twice. The range covers
    // closed entries; the open one joins it when flushed.
    if (m_rangeTo > m_rangeFrom && bf <= m_rangeTo && bl >= m_rangeFrom) {
        if (bf >= m_rangeFrom) {
            // Number of samples up to and including the end of the held range. With dt = 10, data
            // held to 130 and a block from 100, k is 3 + 1 = 4 and the first new sample is at 140.
            const qint64 k = (m_rangeTo - bf).fractCnt() / dt + 1;
            i0 = int(std::min<qint64>(k, i1));
            s = bf + HLRelTime(k * dt);
        } else if (bl >= m_rangeTo) {
            // The block covers the whole held range, so it is taken complete and the curve is
            // emptied before it is added.
            replace = true;
        } else {
            // The block begins before the held data, so its tail is cut. With dt = 10, data held
            // from 100 and a block from 50 to 120, k = 3 and the five samples 50 to 90 remain.
            const qint64 k = (bl - m_rangeFrom).fractCnt() / dt + 1;
            i1 = int(std::max<qint64>(i1 - k, 0));
            e = bl - HLRelTime(k * dt);
            // The cut part ends where held data begins, so no later block can continue it and it
            // is closed at once.
            flushAfter = true;
        }
    }
    bool produced = false;
    if (i0 < i1) {
        const bool created = !m_entry;
        if (created)
            m_entry = HLTimeGraphPlotChDataEntryPtr::create();
        if (replace)
            m_entry->reset = true;
        m_processor->process(*block, s, i0, i1, m_entry->data);
        if (created)
            m_entry->from = s;
        m_entry->to = e;
        produced = true;
        if (time)
            *time = m_processor->lastTime();
    }
    if (flushAfter)
        flushLocked();
    return produced;
}

void HLTimeGraphPlotChannel::flush()
{
    QMutexLocker lock(&m_mutex);
    flushLocked();
}

// The caller must hold m_mutex. Without an open entry it does nothing.
void HLTimeGraphPlotChannel::flushLocked()
{
    if (!m_entry)
        return;
    if (m_processor)
        m_processor->flushRest(m_entry->data);
    if (!m_entry->data.isEmpty()) {
        // The held range is one interval, and an end not above its start means nothing is held.
        // Held 100 to 130 and an entry 140 to 190 give 100 to 190.
        if (m_rangeTo > m_rangeFrom) {
            m_rangeFrom = std::min(m_rangeFrom, m_entry->from);
            m_rangeTo = std::max(m_rangeTo, m_entry->to);
        } else {
            m_rangeFrom = m_entry->from;
            m_rangeTo = m_entry->to;
        }
        m_queue.append(m_entry);
    }
    m_entry.reset();
    emit processNewDataQueueRequest();
}

void HLTimeGraphPlotChannel::segmentBreak()
{
    QMutexLocker lock(&m_mutex);
    if (m_lastTime == HLRelTime() || !m_processor)
        return;
    // The break travels in an entry like data does, so that it reaches the curve in order. It is
    // not flushed here and shows up with the next flush.
    if (!m_entry) {
        m_entry = HLTimeGraphPlotChDataEntryPtr::create();
        m_entry->from = m_lastTime;
    }
    m_processor->segmentBreak(m_lastTime, m_entry->data);
    m_entry->to = m_lastTime;
}

void HLTimeGraphPlotChannel::processNewDataQueue()
{
    QList<HLTimeGraphPlotChDataEntryPtr> queue;
    {
        QMutexLocker lock(&m_mutex);
        // Taking the whole queue in one swap keeps the lock short; producers can go on queueing
        // while the curve is filled.
        queue.swap(m_queue);
    }
    QCPGraphDataContainer *curve = m_graph->data().data();
    for (const HLTimeGraphPlotChDataEntryPtr &entry : qAsConst(queue)) {
        if (entry->data.isEmpty())
            continue;
        if (entry->reset)
            curve->clear();
        curve->add(entry->data);
    }
    emit dataUpdate();
}

void HLTimeGraphPlotChannel::processDataUpdate()
{
    QList<HLTimeGraphPlotChannelListener *> listeners;
    {
        QMutexLocker lock(&m_mutex);
        // The callbacks run on a copy without the lock, so a listener may call back into the
        // channel or change the list.
        listeners = m_listeners;
    }
    for (HLTimeGraphPlotChannelListener *l : qAsConst(listeners))
        l->channelDataUpdated(this);
}

void HLTimeGraphPlotChannel::resetData()
{
    {
        QMutexLocker lock(&m_mutex);
        m_entry.reset();
        // Old batches still queued would come back after the reset: drop them too.
        m_queue.clear();
        m_rangeFrom = m_rangeTo = HLRelTime();
        if (m_processor)
            m_processor->reset();
        m_graph->data()->clear();
    }
    emit dataUpdate();
}

// Returns false and keeps the data if the thinning stays the same; true means that everything held
// was dropped and has to be loaded again.
bool HLTimeGraphPlotChannel::setTimeSpan(HLRelTime span)
{
    int m = 1;
    {
        QMutexLocker lock(&m_mutex);
        // Aims at roughly 4000 points per span. 100 s at 1 ms are 100000 samples, so m = 25, and
        // analog groups of 50 samples with two points each give 4000. Below 8000 samples m stays
        // 1.
        if (m_dt.fractCnt() > 0 && span.fractCnt() > 0)
            m = int(std::min<qint64>((span.fractCnt() / m_dt.fractCnt()) / 4000, std::numeric_limits<int>::max()));
        if (m < 1)
            m = 1;
        if (m == m_m)
            return false;
        m_m = m;
        if (m_processor)
            m_processor->setM(m);
    }
    // Points of different thinning must not mix in one curve. Called after the lock is released,
    // because resetData takes it again.
    resetData();
    return true;
}

// The caller must hold m_mutex for as long as it uses the pointers. Of the queued entries, those
// reaching past the limit are returned, with their bounds pulled in to it; the open entry and the
// curve are returned regardless.
QList<QCPGraphDataContainer *> HLTimeGraphPlotChannel::heldContainers(bool after, HLRelTime limit)
{
    QList<QCPGraphDataContainer *> containers;
    if (m_entry)
        containers << &m_entry->data;
    for (const HLTimeGraphPlotChDataEntryPtr &entry : qAsConst(m_queue)) {
        if (after && entry->to > limit) {
            entry->to = limit;
            containers << &entry->data;
        } else if (!after && entry->from < limit) {
            entry->from = limit;
            containers << &entry->data;
        }
    }
    containers << m_graph->data().data();
    return containers;
}

void HLTimeGraphPlotChannel::trimAfter(HLRelTime end)
{
    {
        QMutexLocker lock(&m_mutex);
        // Keeps one thinning step beyond the view so that the line runs up to its edge: with m_m =
        // 25 and 1 ms samples, an end of 10 s gives a limit of 10.025 s.
        const HLRelTime limit = end + HLRelTime(m_m * m_dt.fractCnt());
        if (m_processor && limit < m_rangeTo) {
            m_rangeTo = limit;
            m_processor->removeAfter(heldContainers(true, limit), m_keyProducer.timeToKey(limit));
        }
    }
    emit dataUpdate();
}

void HLTimeGraphPlotChannel::trimBefore(HLRelTime start)
{
    {
        QMutexLocker lock(&m_mutex);
        const HLRelTime limit = start - HLRelTime(m_m * m_dt.fractCnt());
        if (m_processor && limit > m_rangeFrom) {
            // If the whole range lies before the limit, its start now passes its end, which
            // addData and flushLocked read as nothing held.
            m_rangeFrom = limit;
            m_processor->removeBefore(heldContainers(false, limit), m_keyProducer.timeToKey(limit));
        }
    }
    emit dataUpdate();
}

// Moves the zero point of the keys. The open entry, the queue and the curve must shift under the
// same lock, or old and new points would disagree about time.
void HLTimeGraphPlotChannel::shiftKeys(HLRelTime base)
{
    QMutexLocker lock(&m_mutex);
    double d = 0.0;
    m_keyProducer.setBaseTime(base, &d);
    if (d == 0.0)
        return;
    auto shift = [d](QCPGraphDataContainer &c) {
        // With d = 5, key 7 becomes 2 and still means the same time. Every key moves by the same
        // amount, so the containers stay sorted.
        for (auto it = c.begin(); it != c.end(); ++it)
            it->key -= d;
    };
    if (m_entry)
        shift(m_entry->data);
    for (const HLTimeGraphPlotChDataEntryPtr &entry : qAsConst(m_queue))
        shift(entry->data);
    shift(*m_graph->data());
}

/*
 * Counts the events of an input up or down and samples the value at a fixed interval, with
 * optional direction, reset and enable inputs. The module connects each sub-input under its input
 * number and sub-input number and routes blocks back by the same pair. An instance queues blocks
 * per sub-input and advances only to the earliest queue end. Up to there it merges the events in
 * time order and takes a sample at each grid point. m_position marks the time already consumed, so
 * nothing at or before it may be counted again.
 */
#include "hl/proc/hlprocchmoduleeventcounter.h"

#include "acq/core/acqlog.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/proc/hlprocchmoduleeventcounterconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigedgetypes.h"
#include "hl/exec/engine/hlexecscheme.h"

#include <QVector>

#include <limits>

namespace {
const HLChannelDataType *dataTypeOf(const HLConfigChannel *ch)
{
    // Returned as an address, so that callers can compare it with the fixed type objects; null
    // matches none of them.
    return ch && ch->dataDescr() ? &ch->dataDescr()->dataType() : nullptr;
}

bool isMomentaryEvents(const HLConfigChannel *ch)
{
    // Needs a channel with a data description; buildInputs has established that through dataTypeOf
    // before it calls this.
    const HLConfigEventDescr *e = ch->dataDescr()->eventDescr();
    return e && e->type().isStateless();
}
} // namespace

// Copies the settings, so later config edits do not reach a running counter. m_position starts at
// -1 ms and scanning begins one tick later, so events at time 0 are already in the first sample,
// at 0.
HLProcChModuleEventCounterChInst::HLProcChModuleEventCounterChInst(
    const HLProcChModuleEventCounterConfig *config, const HLProcChModuleEventCounterChannelConfig *settings,
    HLConfigChannel *channel, QObject *parent)
    : HLProcChModuleChInstance(config, parent)
    , m_position(HLRelTime::fromMs(-1))
    , m_nextOutTime(0)
{
    if (const HLProcChModuleEventCounterParamConfig *param = config->counterParam()) {
        m_interval = HLRelTime::fromSecs(param->dt());
        m_step = param->valueStep();
        m_min = param->manualRange()->minValue();
        m_max = param->manualRange()->maxValue();
    }
    if (settings) {
        m_initValue = settings->initValue();
        m_countRise = settings->edgeType().detectsRise();
        m_countFall = settings->edgeType().detectsFall();
    }
    m_value = m_initValue;
    // An interval of zero ticks would leave m_nextOutTime in place, and the loop in processData
    // would never end.
    if (m_interval.fractCnt() < 1) {
        m_refused = true;
        Acq::Log::instance()->warning(
            tr("Event counter '%1' gives no counter of channel '%2': update interval %3 s is shorter than 1e-11 s")
                .arg(config->displayName(), channel ? channel->displayFullName() : QString())
                .arg(config->counterParam() ? config->counterParam()->dt() : 0.0));
        // Returning before buildInputs leaves m_bySub empty, so inputChannel gives null throughout
        // and connectInput connects nothing.
        return;
    }
    buildInputs(settings, channel);
}

HLProcChModuleEventCounterChInst::~HLProcChModuleEventCounterChInst() = default;

HLProcChModuleEventCounterChInst::Input *
HLProcChModuleEventCounterChInst::addInput(int sub, HLChannelDataSampleIterator::Mode mode, HLConfigChannel *ch)
{
    // m_bySub owns the input and m_inputs only points to it. The input sits on the heap, so the
    // pointer stays valid when the vector grows.
    m_bySub[std::size_t(sub)] = std::make_unique<Input>(sub, mode, ch);
    m_inputs.push_back(m_bySub[std::size_t(sub)].get());
    return m_inputs.back();
}

void HLProcChModuleEventCounterChInst::buildInputs(const HLProcChModuleEventCounterChannelConfig *settings,
                                                   HLConfigChannel *counted)
{
    using Mode = HLChannelDataSampleIterator::Mode;
    const HLChannelDataType *type = dataTypeOf(counted);
    // The iterator mode and m_kind are chosen together: the mode decides what is found as an
    // event, m_kind how count() weighs it.
    if (type == &HLChannelDataTypes::discrete()) {
        addInput(Counted, Mode::DiscreteChange, counted);
        m_kind = Discrete;
    } else if (type == &HLChannelDataTypes::events()) {
        addInput(Counted, Mode::EventActivation, counted);
        m_kind = Events;
    } else if (type == &HLChannelDataTypes::counters()) {
        addInput(Counted, Mode::CounterActivity, counted);
        m_kind = Counters;
    } else {
        // Without a counted input the other inputs are not taken either.
        return;
    }
    if (!settings)
        return;

    HLConfigChannel *dir = settings->dirChannel()->channel();
    type = dataTypeOf(dir);
    if (type == &HLChannelDataTypes::discrete() || type == &HLChannelDataTypes::events()) {
        // The preset agrees with m_dirUp, so the counter counts up until the direction input
        // reports a change.
        addInput(Direction, type == &HLChannelDataTypes::discrete() ? Mode::DiscreteChange : Mode::EventStateChange,
                 dir)
            ->scanner.preset(true);
        m_dirUp = true;
    }
    HLConfigChannel *reset = settings->resetChannel()->channel();
    type = dataTypeOf(reset);
    if (type == &HLChannelDataTypes::discrete()) {
        addInput(Reset, Mode::DiscreteChange, reset)->scanner.preset(false);
        m_resetIsLevel = true;
    } else if (type == &HLChannelDataTypes::events()) {
        // A momentary event has no level to hold, so it resets at one instant only. Other reset
        // inputs block counting for as long as their level is high.
        const bool momentary = isMomentaryEvents(reset);
        addInput(Reset, momentary ? Mode::EventActivation : Mode::EventStateChange, reset)->scanner.preset(false);
        m_resetIsLevel = !momentary;
    }
    HLConfigChannel *enable = settings->enableChannel()->channel();
    type = dataTypeOf(enable);
    if (type == &HLChannelDataTypes::discrete() || type == &HLChannelDataTypes::events()) {
        addInput(Enable, type == &HLChannelDataTypes::discrete() ? Mode::DiscreteChange : Mode::EventStateChange,
                 enable)
            ->scanner.preset(false);
        // With an enable input, counting is off until that input goes high; without one, m_enabled
        // keeps its default of true.
        m_enabled = false;
    }
}

HLConfigChannel *HLProcChModuleEventCounterChInst::inputChannel(int sub) const
{
    if (sub < 0 || sub >= SubInputCount || !m_bySub[std::size_t(sub)])
        return nullptr;
    return m_bySub[std::size_t(sub)]->channel;
}

int HLProcChModuleEventCounterChInst::nextEvents(HLRelTime &t) const
{
    // One pass finds the minimum and collects ties. Counted and reset both at 50 with direction at
    // 70 give t = 50 and mask 1 | 4 = 5. With no event pending the mask is 0 and t stays invalid.
    t = HLRelTime::invalid();
    int mask = 0;
    for (const Input *in : m_inputs) {
        if (!in->scanner.found())
            continue;
        const HLRelTime e = in->scanner.eventTime();
        if (!t.isValid() || e < t) {
            t = e;
            mask = 1 << in->sub;
        } else if (e == t) {
            mask |= 1 << in->sub;
        }
    }
    return mask;
}

void HLProcChModuleEventCounterChInst::count(const Input &counted)
{
    double step = m_step;
    if (m_kind == Discrete) {
        // The level after the change tells the edge: high means a rise, low a fall.
        if (counted.scanner.level() ? !m_countRise : !m_countFall)
            return;
    } else if (m_kind == Counters) {
        step *= counted.scanner.eventCount();
    }
    // Only the limit in the counting direction is tested, and what goes beyond it is lost: 999.5
    // plus 1 at a maximum of 1000 gives 1000, and the next step down 999.
    if (m_dirUp) {
        const double v = m_value + step;
        m_value = v > m_max ? m_max : v;
    } else {
        const double v = m_value - step;
        m_value = v < m_min ? m_min : v;
    }
}

void HLProcChModuleEventCounterChInst::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    const int sub = key.subIndex();
    if (m_refused || sub < 0 || sub >= SubInputCount || !m_bySub[std::size_t(sub)] || !block)
        return;
    m_bySub[std::size_t(sub)]->queue.append(block);

    // Only as far as every input has data.
    HLRelTime tEnd = m_inputs.front()->queue.last();
    // m_inputs has at least one entry here, since the block's own sub-input was just found. If the
    // counted queue ends at 900 and the enable queue at 600, tEnd is 600 and the rest waits in the
    // queue.
    for (const Input *in : m_inputs)
        tEnd = std::min(tEnd, in->queue.last());
    if (tEnd <= m_position)
        return;

    // Kept before the loop moves m_nextOutTime, as the start time of the output block.
    const HLRelTime firstOut = m_nextOutTime;
    QVector<double> values;
    // Events at m_position itself were taken by the previous pass, hence the extra tick.
    for (Input *in : m_inputs)
        in->scanner.setInterval(in->queue, m_position + HLRelTime(1), tEnd);
    HLRelTime evTime;
    int mask = nextEvents(evTime);
    Input *counted = m_bySub[Counted].get();
    // Stops at each grid point and finally at tEnd. With an interval of 100, a position of 250 and
    // tEnd 450 the stops are 300, 400 and 450; the first two give samples and the next is due at
    // 500.
    while (m_position < tEnd) {
        m_position = std::min(tEnd, m_nextOutTime);
        while (mask != 0 && evTime <= m_position) {
            if (mask == (1 << Counted)) {
                // Counted events before the next event of another input: counted alone, in one run.
                HLRelTime limit = m_position;
                // The run ends one tick before the next event of another input. With counted
                // events at 10, 20, 30 and a reset at 30, the limit is 29; the event at 30 then
                // goes through the ordered steps below.
                for (const Input *in : m_inputs) {
                    if (in != counted && in->scanner.found() && in->scanner.eventTime() <= limit)
                        limit = HLRelTime(in->scanner.eventTime().fractCnt() - 1);
                }
                HLChannelDataSampleIterator &scanner = counted->scanner;
                // Read once for the whole run, as no direction, reset or enable event can fall
                // inside it.
                const bool counting = !m_resetActive && m_enabled;
                do {
                    if (counting)
                        count(*counted);
                    scanner.next();
                } while (scanner.found() && scanner.eventTime() <= limit);
                mask = nextEvents(evTime);
                continue;
            }
            // At equal times the control inputs come before the counted one, so a counted event
            // sees their new state. A momentary reset together with a counted event gives the
            // initial value plus that event's step, if counting is enabled.
            if (mask & (1 << Reset)) {
                Input *r = m_bySub[Reset].get();
                if (m_resetIsLevel)
                    m_resetActive = r->scanner.level();
                // When a level reset falls, this repeats the value held since its rise, as nothing
                // is counted in between.
                m_value = m_initValue;
                r->scanner.next();
            }
            if (mask & (1 << Direction)) {
                Input *d = m_bySub[Direction].get();
                m_dirUp = d->scanner.level();
                d->scanner.next();
            }
            if (mask & (1 << Enable)) {
                Input *e = m_bySub[Enable].get();
                m_enabled = e->scanner.level();
                e->scanner.next();
            }
            if (mask & (1 << Counted)) {
                if (!m_resetActive && m_enabled)
                    count(*counted);
                // The scanner moves on even when the event was not counted; otherwise the same
                // event would be found again without end.
                counted->scanner.next();
            }
            // mask and evTime describe the scanners' current events, so they must be renewed after
            // each advance.
            mask = nextEvents(evTime);
        }
        // Comes after the events up to this time, so the sample includes them. It is false only
        // when tEnd lies before the next grid point.
        if (m_position == m_nextOutTime) {
            values.append(m_value);
            qint64 next = 0;
            // A wrapped sum would be negative and pull m_position back in time.
            if (__builtin_add_overflow(m_nextOutTime.fractCnt(), m_interval.fractCnt(), &next))
                next = std::numeric_limits<qint64>::max(); // an interval of ages: no later sample
            m_nextOutTime = HLRelTime(next);
        }
    }
    // A stretch without a grid point sends nothing; its events stay in m_value for a later sample.
    if (!values.isEmpty())
        emit chDataReceived({HLChannelDataConstPtr(new HLChannelAnalogData(firstOut, m_interval, values))});
    for (Input *in : m_inputs) {
        // The scanner was set on this queue, so it lets go before blocks are dropped from it.
        in->scanner.release();
        in->queue.dropBefore(m_position);
    }
}

HLProcChModuleEventCounterModule::HLProcChModuleEventCounterModule(HLConfigProcChModule *config)
{
    createChInstances(config);
}

HLProcChModuleEventCounterModule::~HLProcChModuleEventCounterModule() = default;

HLProcChModuleChInstance *HLProcChModuleEventCounterModule::createChannelInstance(HLConfigProcChModule *config, int,
                                                                                  HLConfigChannel *channel,
                                                                                  const QList<HLConfigChannel *> &)
{
    auto *counter = qobject_cast<HLProcChModuleEventCounterConfig *>(config);
    if (!counter)
        return nullptr;
    return new HLProcChModuleEventCounterChInst(counter, counter->channelsConfig()->counterConfig(channel), channel);
}

void HLProcChModuleEventCounterModule::connectInput(const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                                                    HLExecScheme *scheme, HLConfigProcChModule *,
                                                    HLProcChModuleChInstance *instance, int input, HLConfigChannel *)
{
    auto *counter = qobject_cast<HLProcChModuleEventCounterChInst *>(instance);
    if (!counter)
        return;
    for (int sub = 0; sub < HLProcChModuleEventCounterChInst::SubInputCount; ++sub) {
        // The module itself is the consumer, not the instance; the key given here is what its
        // processData gets back and routes by.
        if (HLConfigChannel *ch = counter->inputChannel(sub))
            scheme->connectChannelConsumer(ctx, ch, HLMapIndex(input, sub), this);
    }
}

void HLProcChModuleEventCounterModule::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    // The whole key is passed on, because the instance needs the sub-index to choose the queue.
    if (HLProcChModuleChInstance *instance = instances().value(key.index()))
        instance->processData(key, block);
}

/*
 * Sums weighted events over fixed intervals and sends one value per interval, starting again from
 * zero after each. The constructor picks a scanner to suit the channel's data type, and without a
 * scanner the instance ignores its blocks. processData queues a block, scans the newly covered
 * time and closes an interval at each grid point. m_value carries the part of an unfinished
 * interval over to the next block.
 */
#include "hl/proc/hlprocchmoduleeventsperinterval.h"

#include "acq/core/acqlog.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/proc/hlprocchmoduleeventsperintervalconfig.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigedgetypes.h"

#include <QVector>

#include <limits>

// m_position starts at -1 ms, so the first sample, at time 0, covers only the ticks after -1 ms up
// to and including 0.
HLProcChModuleEventsPerIntervalChInst::HLProcChModuleEventsPerIntervalChInst(
    const HLProcChModuleEventsPerIntervalConfig *config, const HLProcChModuleEventsPerIntervalChannelConfig *settings,
    HLConfigChannel *channel, QObject *parent)
    : HLProcChModuleChInstance(config, parent)
    , m_position(HLRelTime::fromMs(-1))
    , m_nextOutTime(0)
{
    const HLProcChModuleEventsPerIntervalParamConfig *param = config->counterParam();
    if (param) {
        m_interval = HLRelTime::fromSecs(param->dt());
        m_max = param->manualRange()->maxValue();
    }
    if (settings) {
        m_step = settings->valueStep();
        m_countRise = settings->edgeType().detectsRise();
        m_countFall = settings->edgeType().detectsFall();
    }
    // A zero interval would never move m_nextOutTime forward and processData would loop without
    // end. The early return leaves m_scanner null, which processData tests first.
    if (m_interval.fractCnt() < 1) {
        Acq::Log::instance()->warning(
            tr("Events per interval module '%1' gives no output for channel '%2': interval %3 s is shorter than "
               "1e-11 s")
                .arg(config->displayName(), channel ? channel->displayFullName() : QString())
                .arg(param ? param->dt() : 0.0));
        return;
    }
    using Mode = HLChannelDataSampleIterator::Mode;
    // Types are compared by address. A channel without a description, or of a type not handled
    // below, leaves m_scanner null and so gives no output.
    const HLChannelDataType *type = channel && channel->dataDescr() ? &channel->dataDescr()->dataType() : nullptr;
    if (type == &HLChannelDataTypes::discrete()) {
        m_mode = Discrete;
        m_scanner = std::make_unique<HLChannelDataSampleIterator>(Mode::DiscreteChange);
    } else if (type == &HLChannelDataTypes::events()) {
        m_mode = Events;
        m_scanner = std::make_unique<HLChannelDataSampleIterator>(Mode::EventActivation);
    } else if (type == &HLChannelDataTypes::counters()) {
        m_mode = Counters;
        m_scanner = std::make_unique<HLChannelDataSampleIterator>(Mode::CounterActivity);
    }
}

HLProcChModuleEventsPerIntervalChInst::~HLProcChModuleEventsPerIntervalChInst() = default;

void HLProcChModuleEventsPerIntervalChInst::processData(const HLMapIndex &, const HLChannelDataConstPtr &block)
{
    if (!m_scanner || !block)
        return;
    m_queue.append(block);
    const HLRelTime to = m_queue.last();
    // The block adds no time beyond what has been consumed, so there is nothing to scan yet.
    if (to <= m_position)
        return;

    const HLRelTime first = m_nextOutTime;
    QVector<double> values;
    HLChannelDataSampleIterator &scanner = *m_scanner;
    // Starts one tick after the consumed time, so an event on the border of two passes is not
    // counted twice.
    scanner.setInterval(m_queue, m_position + HLRelTime(1), to);
    // An interval excludes its start and includes its end. With an interval of 100, a step of 1
    // and events at 30, 100 and 130, the sample at 100 is 2 and the one at 200 is 1.
    while (m_position < to) {
        m_position = std::min(to, m_nextOutTime);
        while (scanner.found() && scanner.eventTime() <= m_position) {
            double weight = m_step;
            // An edge that is not selected gets weight 0 and still passes through the loop, so the
            // scanner moves on.
            if (m_mode == Discrete)
                weight = (scanner.level() ? m_countRise : m_countFall) ? m_step : 0.0;
            else if (m_mode == Counters)
                weight = m_step * scanner.eventCount();
            m_value += weight;
            // Capped after each event, not just at the end of the interval: with a maximum of 5
            // and a step of 2, three events give 2, 4, 5.
            if (m_value > m_max)
                m_value = m_max;
            scanner.next();
        }
        // If the data ends between grid points, this is skipped and the partial sum stays in
        // m_value.
        if (m_position == m_nextOutTime) {
            values.append(m_value);
            qint64 next = 0;
            if (__builtin_add_overflow(m_nextOutTime.fractCnt(), m_interval.fractCnt(), &next))
                next = std::numeric_limits<qint64>::max(); // an interval of ages: no later sample
            m_nextOutTime = HLRelTime(next);
            // Cleared only after the value is stored, so each sample stands for its own interval.
            m_value = 0.0;
        }
    }
    if (!values.isEmpty())
        emit chDataReceived({HLChannelDataConstPtr(new HLChannelAnalogData(first, m_interval, values))});
    m_queue.dropBefore(m_position);
}

HLProcChModuleEventsPerIntervalModule::HLProcChModuleEventsPerIntervalModule(HLConfigProcChModule *config)
{
    createChInstances(config);
}

HLProcChModuleEventsPerIntervalModule::~HLProcChModuleEventsPerIntervalModule() = default;

HLProcChModuleChInstance *
HLProcChModuleEventsPerIntervalModule::createChannelInstance(HLConfigProcChModule *config, int,
                                                             HLConfigChannel *channel, const QList<HLConfigChannel *> &)
{
    // A config of another class gives no instance at all, unlike an unsupported channel type,
    // which gives one that stays silent.
    auto *epi = qobject_cast<HLProcChModuleEventsPerIntervalConfig *>(config);
    if (!epi)
        return nullptr;
    return new HLProcChModuleEventsPerIntervalChInst(epi, epi->channelsConfig()->intervalConfig(channel), channel);
}

/*
 * Reduces channel data to two simple results: one value read as on or off, and the index of the
 * most severe active event among several channels. Each class owns a data provider that takes over
 * the scheme connection and calls back with the data, so connectToScheme has to come before
 * anything can be reported. Both keep their last result and emit a signal when it changes.
 */
#include "hl/exec/engine/hleventindicator.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/events/hlconfigeventsselector.h"

#include <cmath>

HLEventIndicator::HLEventIndicator(const HLConfigChannelsRef *ref, QObject *parent)
    : QObject(parent)
    , m_provider(std::make_unique<HLTimeValueIndicatorsDataProvider>(nullptr))
{
    const QList<HLConfigChannel *> chs = ref ? ref->channels() : QList<HLConfigChannel *>();
    if (!chs.isEmpty())
        m_provider->addIndicator(chs.first(), this, HLMapIndex(0, 0, 0));
}

HLEventIndicator::~HLEventIndicator() = default;

void HLEventIndicator::connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    m_provider->connectToScheme(scheme, ctx);
}

void HLEventIndicator::reset(HLExecSessionInfo *session)
{
    m_provider->reset(session);
}

bool HLEventIndicator::level(const HLChannelDataValue &value)
{
    switch (value.kind()) {
    case HLChannelDataValue::Real:
        return std::fabs(value.toReal()) >= 1.0; // the whole part is not 0; false for NaN
    case HLChannelDataValue::Int:
        return value.toInt() != 0;
    case HLChannelDataValue::Bool:
        return value.toBool();
    case HLChannelDataValue::Time:
        // Compares ticks against one second in both directions, so 1 s and -1 s are on while 0.5 s
        // is off.
        return value.toTime().fractCnt() >= HLRelTime::fractInSec || value.toTime().fractCnt() <= -HLRelTime::fractInSec;
    case HLChannelDataValue::Cntr:
        return value.toCntr().hi != 0;
    default:
        return false;
    }
}

void HLEventIndicator::updateValue(const HLMapIndex &, const HLTimeValue &value)
{
    const bool on = level(value.value);
    // Repeated equal levels end here, so listeners get one signal per change, not one per value.
    if (on == m_state)
        return;
    m_state = on;
    emit stateChanged(on);
}

void HLEventIndicator::clearValue(const HLMapIndex &)
{
    if (!m_state)
        return;
    m_state = false;
    emit stateChanged(false);
}

HLEventSelector::HLEventSelector(const HLConfigEventsSelector *config, QObject *parent)
    : QObject(parent)
{
    init(config && config->selectorInput() ? config->selectorInput()->channels() : QList<HLConfigChannel *>());
}

HLEventSelector::HLEventSelector(const QList<HLConfigChannel *> &channels, QObject *parent)
    : QObject(parent)
{
    init(channels);
}

HLEventSelector::~HLEventSelector() = default;

void HLEventSelector::init(const QList<HLConfigChannel *> &channels)
{
    m_provider = std::make_unique<HLDataProviderIntervalEndValue>(nullptr, nullptr);
    m_provider->addConsumer(this);
    for (const HLConfigChannel *ch : channels) {
        const HLConfigEventDescr *descr = ch->dataDescr() ? ch->dataDescr()->eventDescr() : nullptr;
        if (!descr)
            continue;
        // The index is taken before the append, so a channel's key equals its position in
        // m_entries. Skipped channels use up no number: of A, B without a description, and C, the
        // last gets 1, and that is the number eventSelectionChanged reports for it.
        m_provider->addChannel(ch, HLMapIndex(qint32(m_entries.size()), 0, 0));
        m_entries.append({false, descr->severity()});
    }
}

void HLEventSelector::connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx)
{
    m_provider->connectToScheme(scheme, ctx);
}

void HLEventSelector::updateTime(const HLRelTimeInterval &interval)
{
    m_provider->setTimeInterval(interval);
}

void HLEventSelector::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    // Data types are compared by address, and the static_cast below is valid just for event
    // blocks.
    if (!block || &block->dataType() != &HLChannelDataTypes::events())
        return;
    const auto &event = static_cast<const HLChannelEventData &>(*block);
    const int i = key.index();
    if (!event.changed() || i < 0 || i >= m_entries.size())
        return;
    m_entries[i].active = event.state();
    qint32 result = -1;
    if (!event.state()) {
        // Switching off an entry that was not selected cannot change the result, so no rescan is
        // needed.
        if (i != m_selected)
            return;
        for (int j = 0; j < m_entries.size(); ++j) {
            const Entry &e = m_entries.at(j);
            // Strictly greater keeps the lowest index among equal severities, and negative
            // severities are passed over. Active severities 2, 5, 5 give index 1; with nothing
            // active the result stays -1.
            if (e.active && e.severity >= 0 && (result < 0 || e.severity > m_entries.at(result).severity))
                result = j;
        }
        if (result == m_selected)
            return;
    } else {
        // An equal severity does not displace the current selection: with severity 3 selected,
        // another 3 turning on changes nothing, while a 4 takes over.
        if (m_selected >= 0 && m_entries.at(m_selected).severity >= m_entries.at(i).severity)
            return;
        result = i;
    }
    m_selected = result;
    emit eventSelectionChanged(result);
}

void HLEventSelector::processDataFlush(const HLMapIndex &) {}

void HLEventSelector::processSegmentBreak(const HLMapIndex &) {}

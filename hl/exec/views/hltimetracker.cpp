/*
 * Announces steps of a time axis as a pair of signals, and keeps the hand-driven current time that
 * those announcements carry together with its converted exec time.
 */
#include "hl/exec/views/hltimetracker.h"

HLTimeConverter::~HLTimeConverter() = default;

HLTimeProvider::~HLTimeProvider() = default;

HLTimeTracker::HLTimeTracker(QObject *parent)
    : QObject(parent)
{
    HLRelTime::registerMetaType();
}

HLTimeTracker::~HLTimeTracker() = default;

void HLTimeTracker::emitTimeUpdate(HLRelTime time, HLRelTime execTime)
{
    emit timeUpdate(time, execTime);
    emit timeUpdatePost(time, execTime);
}

HLManualTimeTracker::HLManualTimeTracker(HLTimeConverter *converter, QObject *parent)
    : HLTimeTracker(parent)
    , m_converter(converter)
{}

HLManualTimeTracker::HLManualTimeTracker(QObject *parent)
    : HLTimeTracker(parent)
{}

HLManualTimeTracker::~HLManualTimeTracker() = default;

void HLManualTimeTracker::setTime(HLRelTime time)
{
    if (time == m_time)
        return;
    // Stored before the signals go out, so a receiver that reads currentTime() gets the new time.
    // After reset(), setTime(0) announces nothing.
    m_time = time;
    emitTimeUpdate(m_time, m_converter ? m_converter->convert(m_time) : m_time);
}

void HLManualTimeTracker::reset()
{
    m_time = HLRelTime();
    emit timeReset();
}

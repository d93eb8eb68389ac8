#ifndef HLTIMETRACKER_H
#define HLTIMETRACKER_H

#include "hl/core/hlreltime.h"

#include <QObject>

// Turns a tracker's own time into the session's exec time.
class HLTimeConverter
{
public:
    virtual ~HLTimeConverter();
    // Called on the tracker's thread from setTime; must not call back into the tracker.
    virtual HLRelTime convert(HLRelTime time) const = 0;
};

class HLTimeOffsetConverter final : public HLTimeConverter
{
public:
    explicit HLTimeOffsetConverter(HLRelTime offset = HLRelTime())
        : m_offset(offset)
    {}
    HLRelTime convert(HLRelTime time) const override { return time + m_offset; }
    void setOffset(HLRelTime offset) { m_offset = offset; }
    HLRelTime offset() const { return m_offset; }

private:
    HLRelTime m_offset;
};

class HLTimeProvider
{
public:
    virtual ~HLTimeProvider();
    // Called from any thread the owner documents; must not block.
    virtual HLRelTime currentTime() const = 0;
};

// Announces the progress of a time axis, with the corresponding exec time. Emits on the thread that
// advances it; receivers on other threads connect queued.
class HLTimeTracker : public QObject
{
    Q_OBJECT
public:
    explicit HLTimeTracker(QObject *parent = nullptr);
    ~HLTimeTracker() override;

    // timeUpdate, then timeUpdatePost, with the same times.
    void emitTimeUpdate(HLRelTime time, HLRelTime execTime);

signals:
    void timeReset();
    void timeUpdate(HLRelTime time, HLRelTime execTime);
    // Right after timeUpdate, once all its receivers have run.
    void timeUpdatePost(HLRelTime time, HLRelTime execTime);
};

// A tracker advanced by hand; the converter (not owned, may be null) gives the exec time.
class HLManualTimeTracker : public HLTimeTracker, public HLTimeProvider
{
    Q_OBJECT
public:
    explicit HLManualTimeTracker(HLTimeConverter *converter, QObject *parent = nullptr);
    explicit HLManualTimeTracker(QObject *parent = nullptr);
    ~HLManualTimeTracker() override;

    HLRelTime currentTime() const override { return m_time; }

public slots:
    // Announces time unless it is the current one.
    void setTime(HLRelTime time);
    // Back to 0 with timeReset (no time update).
    void reset();

private:
    HLRelTime m_time;
    HLTimeConverter *m_converter = nullptr;
};

#endif // HLTIMETRACKER_H

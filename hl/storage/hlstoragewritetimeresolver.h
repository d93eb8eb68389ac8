#ifndef HLSTORAGEWRITETIMERESOLVER_H
#define HLSTORAGEWRITETIMERESOLVER_H

#include "hl/exec/views/hltimeresolver.h"
#include "hl/exec/views/hltimetracker.h"

#include <QMutex>

#include <memory>
#include <vector>

class HLStorageWriteTimeResolver;

// Execution time to the storage time axis (the write intervals laid end to end).
class HLStorageExecToStoreTimeConverter final : public HLTimeConverter
{
public:
    explicit HLStorageExecToStoreTimeConverter(const HLStorageWriteTimeResolver *resolver)
        : m_resolver(resolver)
    {}
    HLRelTime convert(HLRelTime time) const override;

private:
    const HLStorageWriteTimeResolver *m_resolver;
};

// Storage time axis to execution time.
class HLStorageStoreToExecTimeConverter final : public HLTimeConverter
{
public:
    explicit HLStorageStoreToExecTimeConverter(const HLStorageWriteTimeResolver *resolver)
        : m_resolver(resolver)
    {}
    HLRelTime convert(HLRelTime time) const override;

private:
    const HLStorageWriteTimeResolver *m_resolver;
};

// The write intervals of a session with their wall-clock spans and their places on the execution and storage
// time axes. Changed on the writer's thread; the converters read it from any thread, under its mutex.
class HLStorageWriteTimeResolver : public HLIntervalTimeResolver
{
    Q_OBJECT
public:
    explicit HLStorageWriteTimeResolver(QObject *parent = nullptr);
    ~HLStorageWriteTimeResolver() override;

    // Maps execution times to wall-clock times for new intervals (not owned; null: the current moment).
    void setSessionTimeResolver(const HLTimeResolver *resolver) { m_sessionResolver = resolver; }
    // Takes over a session's intervals: they lie before every new one on the storage axis.
    void takeIntervals(const HLIntervalTimeResolver &intervals);

    // Closes an interval left open (a program that ended while writing) with that length; a valid start
    // replaces the open interval's own (the one the program had, when a session's start opened a new one).
    void closeOpenInterval(HLRelTime length, const QDateTime &start = QDateTime());
    // Forgets an open interval that holds nothing (the one a session's start opens).
    void dropOpenInterval();
    bool hasOpenInterval() const;
    void startWrite(HLRelTime execTime);
    void stopWrite(HLRelTime execTime);

    HLRelTime execToStore(HLRelTime execTime) const;
    HLRelTime storeToExec(HLRelTime storeTime) const;
    HLRelTime total() const;
    // Intervals closed so far (a resumed session's as well).
    int completedIntervals() const;

    const HLTimeConverter *execToStoreConverter() const { return &m_execToStore; }
    const HLTimeConverter *storeToExecConverter() const { return &m_storeToExec; }
    HLTimeConverter *storeToExecConverter() { return &m_storeToExec; }

private:
    struct WriteInterval
    {
        HLRelTime storeStart;
        HLRelTime execStart;
        HLRelTime execEnd; // 0 while open
        bool open = true;
    };

    mutable QMutex m_mutex;
    const HLTimeResolver *m_sessionResolver = nullptr;
    std::vector<WriteInterval> m_writeIntervals;
    HLStorageExecToStoreTimeConverter m_execToStore;
    HLStorageStoreToExecTimeConverter m_storeToExec;
};

#endif // HLSTORAGEWRITETIMERESOLVER_H

/*
 * Lets tests of background tasks see what happened without a real workload. One class turns
 * tracker callbacks into lines of text in a mutex-guarded list that a test reads as a copy; the
 * other is a task whose work is a callable given at construction.
 */
#ifndef AXWTESTBGTASK_H
#define AXWTESTBGTASK_H

#include "hl/core/hlbgtask.h"

#include <QMutex>
#include <QStringList>

#include <atomic>
#include <functional>

// Records what trackers are told, from any thread.
class RecordingTracker : public HLBgTaskTracker
{
public:
    void started(HLBgTask *) override { add(QStringLiteral("started")); }
    void finished(HLBgTask *, const HLBgTaskStatus &st) override
    {
        add(QStringLiteral("finished %1 %2").arg(st.error.code()).arg(st.canceled ? "canceled" : "done"));
    }
    void progressChanged(HLBgTask *, const HLBgTaskProgress &p) override
    {
        // The free text goes in last, so a percent sign and digit inside it are not taken for a
        // placeholder.
        add(QStringLiteral("progress %1/%2 %3").arg(p.done).arg(p.total).arg(p.text));
    }
    QStringList events() const
    {
        QMutexLocker l(&m_mutex);
        return m_events;
    }

private:
    void add(const QString &e)
    {
        QMutexLocker l(&m_mutex);
        m_events << e;
    }
    mutable QMutex m_mutex;
    QStringList m_events;
};

// A single-shot task running a given body; counts live instances.
class FnTask : public HLBgSingleShotTask
{
public:
    using Body = std::function<void(FnTask *, AcqError &)>;
    explicit FnTask(Body body, bool autoDelete = true)
        : m_body(std::move(body))
        , m_autoDelete(autoDelete)
    {
        ++live;
    }
    ~FnTask() override { --live; }
    bool isAutoDelete() const override { return m_autoDelete; }
    // Constructions minus destructions over the whole program, so a test compares it with the
    // count it started from.
    static inline std::atomic<int> live{0};

protected:
    void exec(AcqError &err) override { m_body(this, err); }

private:
    Body m_body;
    bool m_autoDelete;
};

#endif // AXWTESTBGTASK_H

#ifndef HLOPTASKPROGRESSTRACKER_H
#define HLOPTASKPROGRESSTRACKER_H

#include "hl/core/hlbgtask.h"
#include "hl/edit/hlopprogressindication.h"

#include <QMutex>
#include <QObject>

class QWidget;

// Follows one background task and shows it through HLOpProgressIndication; cancelling it stops the task.
// The owner adds it to the task before starting the task and keeps it alive while the task runs.
class HLOpTaskProgressTracker : public QObject, public HLBgTaskTracker, public HLCancelTrigger
{
    Q_OBJECT
public:
    HLOpTaskProgressTracker(const HLOpTypeDescription *type, const QString &id, bool cancellable,
                            QObject *parent = nullptr);

    const HLOpInfo &opInfo() const { return m_opInfo; }

    // Runs task on the shared worker, shown as the operation type/id, while blocked stays disabled (events keep
    // flowing); the task's finish state.
    static HLFinishState runAndWait(HLBgTask *task, const HLOpTypeDescription *type, const QString &id,
                                    bool cancellable, QWidget *blocked);

    // Called in the task's thread.
    void started(HLBgTask *task) override;
    void finished(HLBgTask *task, const HLBgTaskStatus &status) override;
    void progressChanged(HLBgTask *task, const HLBgTaskProgress &progress) override;

    // Any thread; stops the followed task, nothing once it has finished.
    void cancel() override;

signals:
    void opStart(HLOpInfo info);
    void opFinish(QString opid, HLFinishState state);
    void opProgress(QString opid, HLProgressState progr);

private:
    HLOpInfo m_opInfo;
    // Guards m_task: the worker sets and clears it while cancel may use it from the GUI thread. finished() waits
    // for a running cancel, so the task cannot end and be deleted under it.
    QMutex m_taskMutex;
    HLBgTask *m_task = nullptr;
};

#endif // HLOPTASKPROGRESSTRACKER_H

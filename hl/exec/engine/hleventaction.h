#ifndef HLEVENTACTION_H
#define HLEVENTACTION_H

#include "hl/core/hlreltime.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class HLEventDetector;
class HLExecScheme;

// Something done when a detector activates, on every activation (on and off alike).
class HLEventAction : public QObject
{
    Q_OBJECT
public:
    explicit HLEventAction(QObject *parent = nullptr);
    ~HLEventAction() override;

    // The detector's activations run exec (direct within one thread).
    void connectToDetector(HLEventDetector *detector);

public slots:
    // preExecuted, doExec, executed, postExecuted.
    void exec(HLRelTime time);

signals:
    void preExecuted(HLRelTime time);
    void executed(HLRelTime time);
    void postExecuted(HLRelTime time);

protected:
    // The action's work; runs in the thread that emitted the activation, between preExecuted and executed.
    // Must not delete the action.
    virtual void doExec(HLRelTime time);
};

// Finishes the session: executed asks the scheme to finish at the activation's time (queued).
class HLEventActionFinishSession : public HLEventAction
{
    Q_OBJECT
public:
    using HLEventAction::HLEventAction;

    void connectToScheme(HLExecScheme *scheme);
};

// Lets an event's time advance while nothing happens: after each activation, and then every interval, the
// detector announces a keep-alive at the present exec time minus the delay. Runs in its owner's thread.
class HLEventKeepAliveSender : public QObject
{
    Q_OBJECT
public:
    HLEventKeepAliveSender(HLEventDetector *detector, QObject *parent, int intervalMs, int delayMs);
    ~HLEventKeepAliveSender() override;

    void setScheme(HLExecScheme *scheme);
    // The detector's init, then the timer.
    void start();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }

public slots:
    void onEventChanged();
    void onKeepAliveTimeout();

private:
    HLEventDetector *m_detector;
    QPointer<HLExecScheme> m_scheme;
    HLRelTime m_delay;
    QTimer m_timer;
};

#endif // HLEVENTACTION_H

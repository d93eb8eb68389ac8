#ifndef HLEXECCTL_H
#define HLEXECCTL_H

#include "hl/exec/engine/hlexecschemeobject.h"

#include <QObject>

class HLEventActionFinishSession;
class HLEventDetector;
class HLEventDetectorChannel;
class HLEventKeepAliveSender;

// The script's execution control: finishes the session on the stop-request event and drives the system event
// "Experiment session is running" with its keep-alive. Lives on the scheme's thread.
class HLExecCtl : public QObject, public HLExecSchemeObject
{
    Q_OBJECT
public:
    explicit HLExecCtl(QObject *parent = nullptr);
    ~HLExecCtl() override;

    HLEventActionFinishSession *finishAction() const { return m_finishAction; }
    HLEventDetectorChannel *stopEventChannel() const { return m_stopEventChannel; }
    HLEventDetector *sessionRunDetector() const { return m_sessionRunDetector; }
    HLEventKeepAliveSender *keepAliveSender() const { return m_keepAliveSender; }

    void create(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config) override;
    // Starts the keep-alive, then the session-run event turns on at the session's start time.
    void start(HLExecSessionInfo *sessionInfo) override;
    // Stops the keep-alive.
    void finish(HLExecSessionInfo *sessionInfo) override;

public slots:
    void onFinishRequested(HLRelTime time);

private:
    HLEventActionFinishSession *m_finishAction;
    HLEventDetectorChannel *m_stopEventChannel = nullptr;
    HLEventDetector *m_sessionRunDetector = nullptr;
    HLEventKeepAliveSender *m_keepAliveSender = nullptr;
};

#endif // HLEXECCTL_H

#ifndef HLVISOPERATORCONTROL_H
#define HLVISOPERATORCONTROL_H

#include "hl/core/hlreltime.h"
#include "hl/dataview/runtime/hldataviewvisualitem.h"

#include <QObject>
#include <QPointer>
#include <QString>

class HLConfigEventPtr;
class HLConfigInput;
class HLEventDetector;
class HLEventIndicator;
class HLEventKeepAliveSender;
class HLExecMode;

// What the push button and the switch share at run time. Live (device acquisition) the control owns the detector
// of its configured event, a keep-alive sender over it (every 25 ms, 50 ms behind) and, when the lock input has a
// channel, the indicator of that channel; the control is enabled only between acqStart and acqStop while the lock
// is off. In the data viewer none of them exists and the control stays disabled. GUI thread.
class HLVisOperatorControl : public QObject, public HLDataviewVisualElement
{
    Q_OBJECT
public:
    HLVisOperatorControl(const HLConfigEventPtr &event, const HLConfigInput &lockInput, const HLExecMode &mode);
    ~HLVisOperatorControl() override;

    // Null outside a live run's data view.
    HLEventDetector *detector() const;
    HLEventKeepAliveSender *keepAliveSender() const;
    // Null also without a lock channel.
    HLEventIndicator *lockIndicator() const;
    // The configured event's instance key; empty when the element has no event.
    const QString &eventKey() const { return m_eventKey; }
    // Whether the scheme has the event's channel and the detector feeds it.
    bool isEventConnected() const { return m_eventConnected; }
    bool isRunning() const { return m_running; }

    void init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLDataviewExecUI *ui) override;
    // The lock turns off until its channel says otherwise.
    void setSession(const HLExecSessionInfo *session) override;
    void acqStart(const HLExecSessionInfo *session) override;
    void acqStop() override;
    void cleanup() override;

protected:
    // The scheme's execution time now in whole milliseconds; 0 before the acquisition has started.
    HLRelTime execTimeNow() const;
    // Enabled exactly when the detector exists, the run goes on and the lock is off.
    void updateEnabled();
    // Stores the lock state; false when it did not change.
    bool setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // The widget enabled and disabled; the derived class's own.
    virtual QWidget *control() const = 0;

private:
    QString m_eventKey;
    QPointer<HLExecScheme> m_scheme;
    QPointer<HLEventDetector> m_detector;
    QPointer<HLEventKeepAliveSender> m_keepAlive;
    QPointer<HLEventIndicator> m_lock;
    bool m_running = false;
    bool m_locked = false;
    bool m_eventConnected = false;
};

#endif // HLVISOPERATORCONTROL_H

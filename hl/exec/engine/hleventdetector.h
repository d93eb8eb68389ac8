#ifndef HLEVENTDETECTOR_H
#define HLEVENTDETECTOR_H

#include "hl/core/hlreltime.h"
#include "hl/exec/blocks/hlchanneldataconsumer.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class HLExecScheme;
class HLExecSchemeCreateCtx;
class HLTimeTracker;

// A boolean event state that changes at exec times. Announcements (activations and keep-alives) carry
// strictly increasing times: one at the time of the previous moves one tick later, an earlier one is dropped.
// Emits on the thread that drives it.
class HLEventDetector : public QObject
{
    Q_OBJECT
public:
    explicit HLEventDetector(QObject *parent = nullptr);
    ~HLEventDetector() override;

    // Back to enabled, state false, no announcement yet. Called by the owner before a session, on the
    // detector's thread; overrides call the base.
    virtual void init();
    // Enables or disables activations; emits activeStateChanged on a change. Same thread as init.
    virtual void setActive(bool active);

    bool isEnabled() const { return m_enabled; }
    bool state() const { return m_state; }
    HLRelTime lastTime() const { return m_lastTime; }

    void trigger(HLRelTime time);
    void setState(HLRelTime time, bool state, bool force = false);
    // Announces time - 1 tick when that is later than the last announcement (also while disabled).
    void sendKeepAlive(HLRelTime time);

signals:
    void activated(HLRelTime time, bool state);
    void keepAlive(HLRelTime time);
    void activeStateChanged(bool active);

protected:
    // Sets the enabled flag without a signal; for init overrides.
    void setEnabledQuietly(bool enabled) { m_enabled = enabled; }

private:
    void announce(HLRelTime time);

    bool m_enabled = true;
    bool m_state = false;
    HLRelTime m_lastTime = HLRelTime::invalid();
};

// A detector that fires at times it knows in advance; driven by HLEventTimeTracker.
class HLTimeEventDetector : public HLEventDetector
{
    Q_OBJECT
public:
    using HLEventDetector::HLEventDetector;

    // The next session time at which the detector fires. Called by HLEventTimeTracker on its thread; must
    // advance after a trigger for periodic kinds.
    virtual HLRelTime nextActivationTime() const = 0;

signals:
    void nextActivateTimeChanged(HLRelTime time);
};

// Fires once at one session time; a negative time disables it, across init() too.
class HLTimeEventDetectorSingleShot : public HLTimeEventDetector
{
    Q_OBJECT
public:
    explicit HLTimeEventDetectorSingleShot(HLRelTime time = HLRelTime(), QObject *parent = nullptr);

    void init() override;

    HLRelTime nextActivationTime() const override { return m_time; }
    HLRelTime time() const { return m_time; }
    void setTime(HLRelTime time);

signals:
    void timeChanged(HLRelTime time);

private:
    HLRelTime m_time;
};

// Fires the time detectors whose next activation time the tracker has passed, with the matching exec time.
class HLEventTimeTracker : public QObject
{
    Q_OBJECT
public:
    // Follows tracker's timeUpdate and timeReset (queued).
    explicit HLEventTimeTracker(HLTimeTracker *tracker, QObject *parent = nullptr);
    ~HLEventTimeTracker() override;

    // Not owned; kept in order of addition.
    void addDetector(HLTimeEventDetector *detector);
    const QList<HLTimeEventDetector *> &detectors() const { return m_detectors; }

public slots:
    void updateTime(HLRelTime time, HLRelTime execTime);
    void resetTime();

private:
    QList<HLTimeEventDetector *> m_detectors;
    HLRelTime m_lastTime;
    HLRelTime m_lastExecTime;
};

// Follows a discrete or event channel: its state is the channel's.
class HLEventDetectorChannel : public HLEventDetector, public HLChannelDataConsumer
{
    Q_OBJECT
public:
    explicit HLEventDetectorChannel(const QString &channelId, QObject *parent = nullptr);
    ~HLEventDetectorChannel() override;

    const QString &channelId() const { return m_channelId; }
    // init, then registers with the scheme for the channel; false when no source provides it.
    bool connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx);

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processDataFlush(const HLMapIndex &key) override;
    void processSegmentBreak(const HLMapIndex &key) override;

private:
    QString m_channelId;
};

// The run-time channel of one event: turns its detectors' announcements into event blocks.
class HLEventChannel : public HLChannelsDataSource
{
    Q_OBJECT
public:
    explicit HLEventChannel(QObject *parent = nullptr);
    ~HLEventChannel() override;

    void connectDetector(HLEventDetector *detector);
    bool lastState() const { return m_lastState; }

public slots:
    void onActivated(HLRelTime time, bool state);
    void onKeepAlive(HLRelTime time);

private:
    bool m_lastState = false;
};

#endif // HLEVENTDETECTOR_H

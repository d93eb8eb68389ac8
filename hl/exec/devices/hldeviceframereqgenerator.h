#ifndef HLDEVICEFRAMEREQGENERATOR_H
#define HLDEVICEFRAMEREQGENERATOR_H

#include "hl/core/hlbgtask.h"
#include "hl/exec/blocks/hlchanneldataconsumer.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>

namespace Acq {
class Device;
class DevInFrameReq;
} // namespace Acq
class HLConfigDevice;
class HLSessionTasks;
class HLErrorTracker;

// The task of one session that requests the frames, on a thread of its own; deleted by the launcher once
// stopped.
class HLDeviceFrameReqTask : public HLBgTask
{
    Q_OBJECT
public:
    HLDeviceFrameReqTask(Acq::DevInFrameReq *devInFrameReq, HLErrorTracker *errorTracker, const QString &deviceName);

public slots:
    // On the task's thread: one frame, while the task runs.
    void requestFrame();

protected:
    bool protStart() override;
    void protStop() override;

private:
    Acq::DevInFrameReq *m_devInFrameReq;
    HLErrorTracker *m_errorTracker;
    const QString m_deviceName;
    bool m_active = false;
};

// Requests one acquisition frame of its device whenever its event channel turns active. Consumes the event
// channel's blocks on the scheme's thread; while started, the requests run on a task of the session (made at
// every start, so a stopped generator starts again). Owned by the device context; start, stopRequest and
// stop come from the launcher's thread.
class HLDeviceFrameReqGenerator : public QObject, public HLChannelDataConsumer
{
    Q_OBJECT
public:
    HLDeviceFrameReqGenerator(HLConfigDevice *deviceConfig, HLErrorTracker *errorTracker);
    ~HLDeviceFrameReqGenerator() override;

    void setDevice(const QSharedPointer<Acq::Device> &device);
    const QString &eventChannelId() const { return m_eventChannelId; }
    // The task of the running session; null when not running.
    HLDeviceFrameReqTask *task() const { return m_task; }

    void start();
    void stopRequest();
    void stop();

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processDataFlush(const HLMapIndex &key) override;
    void processSegmentBreak(const HLMapIndex &key) override;

signals:
    void eventActivated();

private:
    HLErrorTracker *m_errorTracker;
    Acq::DevInFrameReq *m_devInFrameReq = nullptr;
    QString m_deviceName;
    QString m_eventChannelId;
    std::unique_ptr<HLSessionTasks> m_tasks;
    HLDeviceFrameReqTask *m_task = nullptr;
    bool m_stopRequested = false;
};

#endif // HLDEVICEFRAMEREQGENERATOR_H

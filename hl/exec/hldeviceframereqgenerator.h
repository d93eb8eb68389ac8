#ifndef HLDEVICEFRAMEREQGENERATOR_H
#define HLDEVICEFRAMEREQGENERATOR_H

#include "hl/core/hlbgtask.h"
#include "hl/exec/hlchanneldataconsumer.h"

#include <QSharedPointer>
#include <QString>

#include <atomic>
#include <memory>

namespace Acq {
class Device;
class DevInFrameReq;
} // namespace Acq
class HLBgMultiTaskWait;
class HLConfigDevice;
class HLErrorTracker;

// Requests one acquisition frame of its device whenever its event channel turns active. Consumes the event
// channel's blocks on the scheme's thread; the requests run on the task's own thread while it is started.
// Owned by the device context; start and stop come from the launcher's thread, and a stopped generator
// starts again.
class HLDeviceFrameReqGenerator : public HLBgTask, public HLChannelDataConsumer
{
    Q_OBJECT
public:
    HLDeviceFrameReqGenerator(HLConfigDevice *deviceConfig, HLErrorTracker *errorTracker);
    ~HLDeviceFrameReqGenerator() override;

    bool isAutoDelete() const override { return false; }

    void setDevice(const QSharedPointer<Acq::Device> &device);
    const QString &eventChannelId() const { return m_eventChannelId; }

    void start();
    void stop();

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processDataFlush(const HLMapIndex &key) override;
    void processSegmentBreak(const HLMapIndex &key) override;

signals:
    void eventActivated();

protected:
    bool protStart() override;
    void protStop() override;

private slots:
    void requestFrame();

private:
    HLErrorTracker *m_errorTracker;
    Acq::DevInFrameReq *m_devInFrameReq = nullptr;
    QString m_deviceName;
    QString m_eventChannelId;
    std::unique_ptr<HLBgMultiTaskWait> m_taskWait;
    QThread *m_home = nullptr;
    std::atomic<bool> m_active{false};
};

#endif // HLDEVICEFRAMEREQGENERATOR_H

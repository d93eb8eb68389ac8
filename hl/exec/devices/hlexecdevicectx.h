#ifndef HLEXECDEVICECTX_H
#define HLEXECDEVICECTX_H

#include "acq/core/acqerror.h"
#include "hl/core/hlreltime.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

#include <functional>
#include <memory>

namespace Acq {
class Device;
class DevSyncMarksGen;
}
class HLAdcDataSource;
class HLCancelIndicator;
class HLChannelsDataSource;
class HLConfigDevice;
class HLDevChannelsDataSource;
class HLDevRecvDataSource;
class HLDeviceFrameReqGenerator;
class HLErrorTracker;
class HLExecDeviceInitModules;
class HLExecScheme;
class HLExecSchemeCreateCtx;
class HLExecSessionInfo;
class HLConfig;
class HLOutGenerator;
class HLTimeProvider;

// The run-time parts of one device of an experiment and the steps that bring it up and down. init runs on
// a worker thread of its own; everything else on the launcher's thread. Failures go to the error tracker
// with the device's name and put the context in the failed state until stopAcquisition.
class HLExecDeviceCtx : public QObject
{
    Q_OBJECT
public:
    enum State { NoDevice = 0, DeviceSet = 1, Ready = 2, Prepared = 3, Failed = 4 };

    HLExecDeviceCtx(HLConfigDevice *deviceConfig, HLErrorTracker *errorTracker, const HLTimeProvider *timeProvider,
                    const HLCancelIndicator *cancel = nullptr);
    ~HLExecDeviceCtx() override;

    void setDevice(const QSharedPointer<Acq::Device> &device);
    void init(AcqError &err);
    void prepare();
    void startAdc(HLRelTime startTime);
    void startOutput();
    void waitSyncMarksReady(unsigned long timeoutMs);
    void startSyncMarksSlave();
    void startSyncMarksMaster();
    void stopOutput();
    void stopAcquisition();

    // From the scheme's hook after the consumers were wired: the outputs' source channels and the frame
    // requests' event channel.
    void connectToScheme(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLConfig *config);
    // From the scheme's start hook: the outputs' source values start over for the session.
    void preStart(HLExecSessionInfo *sessionInfo);

    bool needsEarlyStart() const;
    bool hasRecvSource() const { return m_recvSource != nullptr; }
    HLAdcDataSource *adcSource() const;
    HLDevChannelsDataSource *dinSource() const;
    HLDevChannelsDataSource *cntrSource() const;
    HLChannelsDataSource *syncMarksSource() const;
    QString displayName() const;
    HLConfigDevice *deviceConfig() const { return m_deviceConfig; }
    HLOutGenerator *outGenerator() const { return m_outGenerator.get(); }
    HLDeviceFrameReqGenerator *frameReqGenerator() const { return m_frameReqGenerator.get(); }
    State state() const { return m_state; }
    const QSharedPointer<Acq::Device> &device() const { return m_device; }

    // The launcher's order over all contexts: prepare every one (schemeStart runs after that), early-start
    // devices first, then acquisition, then outputs, the sync-mark wait, slave and master marks.
    static void startAll(const QList<HLExecDeviceCtx *> &contexts, const std::function<void()> &schemeStart);
    // Both stop phases over all contexts.
    static void stopAll(const QList<HLExecDeviceCtx *> &contexts);

private:
    class OwnErrors;
    void report(const QString &message, const AcqError &err);

    HLConfigDevice *m_deviceConfig;
    std::unique_ptr<HLExecDeviceInitModules> m_initModules;
    std::unique_ptr<HLDevRecvDataSource> m_recvSource;
    std::unique_ptr<HLOutGenerator> m_outGenerator;
    std::unique_ptr<HLDeviceFrameReqGenerator> m_frameReqGenerator;
    Acq::DevSyncMarksGen *m_syncMarksGen = nullptr;
    QSharedPointer<Acq::Device> m_device;
    State m_state = NoDevice;
    HLErrorTracker *m_errorTracker;
    const HLCancelIndicator *m_cancel;
};

#endif // HLEXECDEVICECTX_H

/*
 * Declares the object that links a device's receive thread to the scheme's data sources. The
 * sources are created once and last as long as the object, while the receiver is replaced from run
 * to run. The expected order is setDevice, optionally prepare, then start, waitReady, stopRequest
 * and finish; finish issues the stop request itself if none was made.
 */
#ifndef HLDEVRECVDATASOURCE_H
#define HLDEVRECVDATASOURCE_H

#include "acq/core/acqerror.h"
#include "hl/core/hlreltime.h"

#include <QObject>
#include <QSharedPointer>

#include <memory>

namespace Acq {
class Device;
}
class HLAdcDataSource;
class HLChannelsDataSource;
class HLConfigDevice;
class HLDevChannelsDataSource;
class HLDevReceiver;
class HLErrorTracker;
class HLExecDeviceInitModule;
class HLTimeProvider;

// The acquired data of one device as channel data sources for the scheme; owns the receiver thread while
// acquisition runs and reports its errors. Lives on the scheme's thread.
class HLDevRecvDataSource : public QObject
{
    Q_OBJECT
public:
    HLDevRecvDataSource(HLConfigDevice *deviceConfig, HLExecDeviceInitModule *initModules,
                        HLErrorTracker *errorTracker, const HLTimeProvider *timeProvider, QObject *parent = nullptr);
    ~HLDevRecvDataSource() override;

    // Does not affect a receiver that already exists.
    void setDevice(const QSharedPointer<Acq::Device> &device) { m_device = device; }
    void prepare(AcqError &err);
    void start(HLRelTime startTime, AcqError &err);
    void stopRequest();
    void finish();
    void waitReady(AcqError &err, unsigned long timeoutMs);

    // The source getters return null when the configuration gave no channels of that kind; the
    // objects stay owned by this one.
    HLAdcDataSource *adcSource() const { return m_adcSource; }
    HLDevChannelsDataSource *dinSource() const { return m_dinSource; }
    HLDevChannelsDataSource *cntrSource() const { return m_cntrSource; }
    HLChannelsDataSource *syncMarksSource() const { return m_syncMarksSource; }
    bool hasExtSyncSource() const;

public slots:
    void onReceiveError(const AcqError &err);

private:
    void createReceiver();

    HLConfigDevice *m_deviceConfig;
    // Exists from prepare or start until finish; created without a QObject parent, so this pointer
    // is its sole owner.
    std::unique_ptr<HLDevReceiver> m_receiver;
    QSharedPointer<Acq::Device> m_device;
    HLErrorTracker *m_errorTracker;
    const HLTimeProvider *m_timeProvider;
    HLAdcDataSource *m_adcSource = nullptr;
    HLDevChannelsDataSource *m_dinSource = nullptr;
    HLDevChannelsDataSource *m_cntrSource = nullptr;
    HLChannelsDataSource *m_syncMarksSource = nullptr;
    // True from start to finish, even if start failed; prepare does nothing meanwhile.
    bool m_started = false;
    bool m_stopRequested = false;
};

#endif // HLDEVRECVDATASOURCE_H

#ifndef ACQDEVICE_H
#define ACQDEVICE_H

#include "acq/devices/acqdeviceconfig.h"
#include "acq/core/acqerror.h"

#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace Acq {

class DeviceInfo;
class DeviceInterface;
class DeviceRef;
class DeviceTypeInfo;
class DevicesResolver;
class DevOutSync;
class DevOutSyncEchoTracker;
class DevOutAsyncDac;
class DevOutAsyncDig;
class DevOutDacConverter;
class DevAdc;
class DevAdcTare;
class DevInAsyncDig;
class DevInSyncDig;
class DevInCntr;
class DevInFrameReq;
class DevTedsAccess;
class DevSyncMarksGen;
class DevSyncMarksRecv;
class DevFwLoader;

// Base of every device object: configuration, parent configuration, device information and connection
// interface, with the open / configure / close lifecycle. Optional functions are reached through the
// accessors, which answer null when the device lacks the function.
//
// Locking: the configuration mutex is always taken before the information mutex.
// Threads: a device has no thread of its own; open, configure and close run in the calling thread and must not
// overlap on one device (callers drive a device from one thread at a time).
class Device : public QObject
{
    Q_OBJECT
public:
    enum OpStatus { OpStarted = 0, OpInProgress = 1, OpFinished = 2, OpFailed = 3 };
    Q_ENUM(OpStatus)

    // Takes ownership of cfg; stores a clone of info.
    Device(DeviceConfig *cfg, const DeviceInfo &info, const DeviceInterface &iface, QObject *parent = nullptr);
    ~Device() override;

    // Names are read from any thread, also by the log while a hook holds the configuration mutex: overrides
    // must not take that mutex (name() itself takes the information mutex).
    virtual QString location() const { return QString(); }
    virtual QString name() const;
    virtual QString nameWithLocation() const;
    // Asked by open() and close() before their hooks, and by anyone: no device mutex is held, answer at once.
    virtual bool isOpened() const = 0;
    virtual bool checkConnection() { return isOpened(); }
    // How to find this device again; owned by the caller.
    virtual DeviceRef *createRef() const;
    virtual bool devInfoValid() const;
    // Function accessors: the model answers its own function object (often itself), never a new one. They are
    // called with the device's mutexes held (configure() asks devOutSync(); setDevInfo() asks devOutSync() and
    // devOutDacConverter()), so they must not take a device mutex or call what does.
    virtual DevicesResolver *devicesResolver() { return nullptr; }
    virtual DevOutSync *devOutSync() { return nullptr; }
    virtual DevOutSyncEchoTracker *devOutSyncEchoTracker() { return nullptr; }
    virtual DevOutAsyncDac *devOutAsyncDac() { return nullptr; }
    virtual DevOutAsyncDig *devOutAsyncDig() { return nullptr; }
    virtual DevOutDacConverter *devOutDacConverter() { return nullptr; }
    virtual DevAdc *devAdc() { return nullptr; }
    virtual DevAdcTare *devAdcTare() { return nullptr; }
    virtual DevInAsyncDig *devInAsyncDig() { return nullptr; }
    virtual DevInSyncDig *devInSyncDig() { return nullptr; }
    virtual DevInCntr *devInCntr() { return nullptr; }
    virtual DevInFrameReq *devInFrameReq() { return nullptr; }
    virtual DevTedsAccess *devTedsAccess() { return nullptr; }
    virtual DevSyncMarksGen *devSyncMarksGen() { return nullptr; }
    virtual DevSyncMarksRecv *devSyncMarksRecv() { return nullptr; }
    virtual DevFwLoader *devFwLoader() { return nullptr; }

    void open(AcqError &err);
    // Stores a clone of cfg once the model has written it; a failure keeps the previous configuration.
    void configure(QSharedPointer<const DeviceConfig> cfg, AcqError &err);
    // Reports through the log only.
    void close();

    // Read without the configuration mutex: the device is configured before its functions run.
    QSharedPointer<DeviceConfig> config() const;
    QSharedPointer<const DeviceConfig> parentConfig() const;

    void setDevInfo(const DeviceInfo &info);
    QSharedPointer<const DeviceInfo> devInfo() const;
    const DeviceTypeInfo *devTypeInfo() const;
    QString typeName() const;
    QString serial() const;
    const DeviceInterface &iface() const { return *m_iface; }

signals:
    void opProgress(Acq::Device::OpStatus status, QString descr, int done, int size, AcqError err);
    void devDescrChanged();
    void configChanged(QSharedPointer<const Acq::DeviceConfig> cfg);

public slots:
    void setParentConfig(QSharedPointer<const Acq::DeviceConfig> cfg);

protected:
    // The model's lifecycle hooks. open(), configure() and close() call them in the calling thread and log the
    // outcome; a hook only records its failure in err (first error wins).
    //
    // Called by open() when isOpened() is false, with no lock held (flags are 0 from open()). May call
    // setDevInfo() with what the hardware reports. After a failure open() calls protClose() at once, so
    // protClose() must cope with a half-opened device.
    virtual void protOpen(int flags, AcqError &err) = 0;
    // Called by close() when isOpened() is true, after the synchronous output generation was stopped, and by
    // open() after a failed protOpen(); no lock held. Releases what it can even after an error.
    virtual void protClose(AcqError &err) = 0;
    // Called by configure() with the configuration mutex held. cfg is the new configuration (a clone already
    // bound to this device and the parent configuration); it becomes config() only when err stays success.
    // Must not call config() (it still answers the previous configuration) nor configure(), parentConfig(),
    // setParentConfig() or setDevInfo() (they take the configuration mutex, which is not recursive). Reading
    // devInfo(), name() or serial() is fine (the information mutex comes after the configuration mutex).
    virtual void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) = 0;

private:
    static void registerTypes();

    mutable QMutex m_cfgMutex;
    mutable QMutex m_infoMutex;
    mutable QMutex m_cfgPtrMutex; // guards m_config itself, taken last and never held across calls
    QSharedPointer<DeviceConfig> m_config;
    QSharedPointer<const DeviceConfig> m_parentConfig;
    QSharedPointer<DeviceInfo> m_info;
    const DeviceInterface *m_iface;
};

} // namespace Acq

#endif // ACQDEVICE_H

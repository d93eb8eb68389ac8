#ifndef ACQDEVOUTSYNCMODEIMPL_H
#define ACQDEVOUTSYNCMODEIMPL_H

#include "acq/core/acqerror.h"

#include <QObject>
#include <QSharedPointer>

namespace Acq {

class Device;
class DevOutSyncGenerator;

// How generated points reach the device in one generation mode ("OutSyncRamMode"). The output engine calls
// every operation from its one thread (the launcher thread or a task of it), each only while err is success;
// an implementation must not call back into the engine.
class DevOutSyncModeImpl : public QObject
{
    Q_OBJECT
public:
    // The "OutSyncRamMode" value served: 0 cycle, 1 stream.
    virtual int modeId() const = 0;
    // Fixes each signal's generation parameters for this mode.
    virtual void modePrepareSignals(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err) = 0;
    // Gives the device everything it needs before the start; the generator has just been reset.
    virtual void modeLoad(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err) = 0;
    virtual void modeStart(AcqError &err) = 0;
    // True once the device confirms the start.
    virtual bool modeStartWait(int timeoutMs, AcqError &err) = 0;
    virtual void modeStop(int timeoutMs, AcqError &err) = 0;
    // Releases what the run held, after the stop.
    virtual void modeStopFinish(AcqError &err) = 0;
    // Replaces the signals while generating.
    virtual void modeUpdate(const QSharedPointer<DevOutSyncGenerator> &generator, AcqError &err) = 0;
    virtual bool modeUpdateWait(int timeoutMs, AcqError &err) = 0;

signals:
    void underflowOccured();
    void errorOccured(AcqError err);
};

// Where the errors and underflows of a running output end up; lives in the engine's thread.
class DevOutSyncStatusTracker : public QObject
{
    Q_OBJECT
public:
    explicit DevOutSyncStatusTracker(Device *dev)
        : m_device(dev)
    {}

    Device *device() const { return m_device; }
    const AcqError &lastError() const { return m_lastError; }

signals:
    void underflowOccured();
    void errorOccured(AcqError err);

public slots:
    void setError(AcqError err);

private:
    Device *m_device;
    AcqError m_lastError;
};

} // namespace Acq

#endif // ACQDEVOUTSYNCMODEIMPL_H

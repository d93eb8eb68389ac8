#ifndef ACQDEVOUTSYNCIFACE_H
#define ACQDEVOUTSYNCIFACE_H

// The device primitives of synchronous output. A device derives from the ones it supports; the output
// engine and its modes call them from the launcher thread, and the stream thread calls the send
// primitives while the launcher thread may call other operations of the same device.

#include "acq/core/acqerror.h"

#include <QtGlobal>

namespace Acq {

class DevOutSyncGenerator;

// Sending generated points to the device.
class DevOutSyncIfaceSend
{
public:
    virtual ~DevOutSyncIfaceSend() = default;
    // Hands dacCount physical values (all DAC channels of point 0, then of point 1 ...) and digCount words
    // (one per point, bit n = DOUT channel n) to the device, waiting at most timeoutMs for room (0: the
    // device's default). What does not fit in time stays as unsent data; a call while unsent data of an
    // earlier call waits fails with StdErrors::sendBufferFull.
    virtual void outSyncSendData(const double *dacValues, int dacCount, const quint32 *digWords, int digCount,
                                 int timeoutMs, AcqError &err) = 0;
    virtual bool outSyncHasUnsentData() const = 0;
    virtual void outSyncSendUnsentData(int timeoutMs, AcqError &err) = 0;
    virtual void outSyncDropUnsentData(AcqError &err) = 0;
    // Pushes unsent data; what still waits after that is an error (sendBufferFull). Unsent data is dropped
    // in every case.
    virtual void outSyncFlush(int timeoutMs, AcqError &err);
    // The device reported that its output ran out of data.
    virtual bool outSyncUnderflowOccured() { return false; }
};

// Streamed output: the device plays points as they arrive.
class DevOutSyncIfaceStream : public virtual DevOutSyncIfaceSend
{
public:
    virtual void outStreamPrepare(AcqError &err) = 0;
    virtual void outStreamStart(AcqError &err) = 0;
    // True once the device confirms the start.
    virtual bool outStreamStartWait(int timeoutMs, AcqError &err);
    // Called from the stream thread at its end, or from the launcher thread when no thread runs.
    virtual void outStreamStop(int timeoutMs, AcqError &err) = 0;
};

// Cyclic output: one loaded cycle repeated by the hardware.
class DevOutSyncIfaceCycle : public virtual DevOutSyncIfaceSend
{
public:
    // The most points one cycle may hold for these signals; 0 when the device has no cycle memory.
    virtual int outCycleMaxPoints(const DevOutSyncGenerator &generator) const;
    // Prepares the device to receive a cycle of points points.
    virtual void outCycleLoadStart(const DevOutSyncGenerator &generator, int points, AcqError &err) = 0;
    // Makes the loaded cycle the one to output.
    virtual void outCycleSetup(AcqError &err) = 0;
    virtual void outCycleStart(AcqError &err) = 0;
    virtual bool outCycleStartWait(int timeoutMs, AcqError &err);
    // Switches to a newly loaded cycle while running.
    virtual void outCycleSwitch(AcqError &err) = 0;
    virtual bool outCycleSwitchWait(int timeoutMs, AcqError &err);
    virtual void outCycleStop(int timeoutMs, AcqError &err) = 0;
    virtual void outCycleStopWait(AcqError &err) = 0;
};

// How many points the device has actually output.
class DevOutSyncEchoTracker
{
public:
    virtual ~DevOutSyncEchoTracker() = default;
    virtual void outSyncEchoStart(AcqError &err) = 0;
    virtual void outSyncEchoStop(AcqError &err) = 0;
    // Waits until targetPoints points are output since the start or the time is up; gives the count reached.
    // Called from the stream thread.
    virtual void outSyncEchoWait(quint64 targetPoints, int timeoutMs, quint64 *reachedPoints, AcqError &err) = 0;
};

} // namespace Acq

#endif // ACQDEVOUTSYNCIFACE_H

#ifndef HLEXECINITDEVICESTASK_H
#define HLEXECINITDEVICESTASK_H

#include "hl/core/hlbgtask.h"

#include <QList>

class HLErrorTracker;
class HLExecDeviceCtx;

// Brings every device of a scheme up before a run: opens them all through the devices monitor, then
// initialises each opened device on a thread of its own and waits for all of them. Runs on a launcher thread.
class HLExecInitDevicesTask : public HLBgSingleShotTask
{
    Q_OBJECT
public:
    // The contexts (in the scheme's order) and the tracker are not owned and outlive the task.
    HLExecInitDevicesTask(const QList<HLExecDeviceCtx *> &deviceCtxs, HLErrorTracker *errorTracker);

protected:
    void exec(AcqError &err) override;

private:
    QList<HLExecDeviceCtx *> m_deviceCtxs;
    HLErrorTracker *m_errorTracker;
};

// Initialises one device context whose device is open.
class HLExecInitDeviceTask : public HLBgSingleShotTask
{
    Q_OBJECT
public:
    explicit HLExecInitDeviceTask(HLExecDeviceCtx *deviceCtx);

protected:
    void exec(AcqError &err) override;

private:
    HLExecDeviceCtx *m_deviceCtx;
};

#endif // HLEXECINITDEVICESTASK_H

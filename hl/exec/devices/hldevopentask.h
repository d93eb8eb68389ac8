#ifndef HLDEVOPENTASK_H
#define HLDEVOPENTASK_H

#include "hl/core/hlbgtask.h"

#include <QSharedPointer>

namespace Acq {
class Device;
}
class HLConfigDevice;
class HLErrorTracker;

// Opens the device of a configured device node in the background (through the devices monitor, which closes
// every other device), configures it when asked, and hands it to the caller.
class HLDevOpenTask : public HLBgSingleShotTask
{
    Q_OBJECT
public:
    // None of the pointers is owned. *result gets the open device on success and is left as it was on failure;
    // the caller reads it only after the task has finished.
    HLDevOpenTask(HLConfigDevice *device, bool configure, HLErrorTracker *errorTracker,
                  QSharedPointer<Acq::Device> *result);

protected:
    void exec(AcqError &err) override;

private:
    HLConfigDevice *m_device;
    bool m_configure;
    HLErrorTracker *m_errorTracker;
    QSharedPointer<Acq::Device> *m_result;
};

#endif // HLDEVOPENTASK_H

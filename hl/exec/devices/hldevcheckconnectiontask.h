#ifndef HLDEVCHECKCONNECTIONTASK_H
#define HLDEVCHECKCONNECTIONTASK_H

#include "hl/core/hlbgtask.h"

#include <memory>

namespace Acq {
class DeviceRef;
}
class HLErrorTracker;
class HLOpTypeDescription;

// Checks in the background that the device of a reference can be opened (through the devices monitor, which
// closes every other device), then closes it again.
class HLDevCheckConnectionTask : public HLBgSingleShotTask
{
    Q_OBJECT
public:
    // Keeps a clone of ref; the tracker is not owned and gets the failure message.
    HLDevCheckConnectionTask(const Acq::DeviceRef *ref, HLErrorTracker *errorTracker);
    ~HLDevCheckConnectionTask() override;

    // "Check device connection": the operation the caller shows the task's progress under.
    static const HLOpTypeDescription *opType();

protected:
    void exec(AcqError &err) override;

private:
    std::unique_ptr<Acq::DeviceRef> m_ref;
    HLErrorTracker *m_errorTracker;
};

#endif // HLDEVCHECKCONNECTIONTASK_H

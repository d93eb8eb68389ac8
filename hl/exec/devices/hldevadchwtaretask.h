#ifndef HLDEVADCHWTARETASK_H
#define HLDEVADCHWTARETASK_H

#include "hl/core/hlbgtask.h"

#include <QList>
#include <QSharedPointer>

namespace Acq {
class Device;
class DevAdcTareOp;
class DevAdcTarePoint;
} // namespace Acq
class HLErrorTracker;

// One step of a tare procedure: an operation at a tare point (static descriptors of the device library).
struct HLDevAdcHWTarePointOp
{
    const Acq::DevAdcTarePoint *point = nullptr;
    const Acq::DevAdcTareOp *op = nullptr;
};

struct HLDevAdcHWTareParams
{
    quint32 chMask = 0; // bit n: ADC channel n takes part
    QList<HLDevAdcHWTarePointOp> pointOps;
};

// Runs a hardware tare procedure on an open device: the point operations in order on the channels that are left,
// asking the user to apply the tare signal where an operation needs it (Cancel cancels the task). Each operation
// narrows the channels to those it succeeded on; with none left the rest is skipped. Failures go to errors (not
// owned, cleared at the start) and the first becomes the status error; *result (may be null) gets the final mask.
class HLDevAdcHWTareTask : public HLBgTask
{
    Q_OBJECT
public:
    HLDevAdcHWTareTask(const QSharedPointer<Acq::Device> &device, const HLDevAdcHWTareParams &params,
                       HLErrorTracker *errors, quint32 *result);

protected:
    bool protStart() override;

private:
    QSharedPointer<Acq::Device> m_device;
    quint32 m_mask;
    QList<HLDevAdcHWTarePointOp> m_pointOps;
    HLErrorTracker *m_errors;
    quint32 *m_result;
};

#endif // HLDEVADCHWTARETASK_H

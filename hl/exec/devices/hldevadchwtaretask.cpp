/*
 * Runs the whole tare procedure inside protStart(). m_mask carries the state between steps: it
 * begins as the requested channels and is replaced by what each operation reports as done.
 * Cancellation is checked before a step and again after the user's answer, so an operation already
 * under way is completed first.
 */
#include "hl/exec/devices/hldevadchwtaretask.h"

#include "acq/core/acqstderrors.h"
#include "acq/devices/acqdevice.h"
#include "acq/devices/adc/acqdevadctare.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlresponserequest.h"

HLDevAdcHWTareTask::HLDevAdcHWTareTask(const QSharedPointer<Acq::Device> &device, const HLDevAdcHWTareParams &params,
                                       HLErrorTracker *errors, quint32 *result)
    : m_device(device)
    , m_mask(params.chMask)
    , m_pointOps(params.pointOps)
    , m_errors(errors)
    , m_result(result)
{}

bool HLDevAdcHWTareTask::protStart()
{
    if (m_errors)
        m_errors->clear();
    Acq::DevAdcTare *tare = m_device ? m_device->devAdcTare() : nullptr;
    for (const HLDevAdcHWTarePointOp &step : qAsConst(m_pointOps)) {
        if (m_mask == 0 || isCanceled())
            break;
        if (!step.point || !step.op)
            continue;
        if (step.op->needsTareSignals()) {
            HLConfirmationRequest req(tr("Tare signal set"),
                                      tr("Set tare signals corresponded to point '%1'").arg(step.point->displayName()));
            requestResponse(&req);
        }
        // The user may have cancelled instead of applying the signal, and taring without it would
        // use a wrong input.
        if (isCanceled())
            break;
        AcqError err;
        quint32 done = 0;
        if (tare)
            tare->adcTareExec(step.op, step.point, m_mask, &done, err);
        else
            err = Acq::StdErrors::featureNotSupported();
        // From mask 7, an operation that succeeds on channels 0 and 2 leaves 5 for the next. On a
        // device without tare support done stays 0, so the loop ends after one error.
        m_mask = done;
        if (!err.isSuccess() && m_errors)
            m_errors->addErrorMsg(tr("Cannot tare ADC. Point '%1', operation '%2'")
                                      .arg(step.point->displayName(), step.op->displayName()),
                                  err);
    }
    if (m_errors && !m_errors->error().isSuccess())
        setError(m_errors->error());
    // After a cancel this is the mask left by the last finished operation, or the requested one if
    // none ran.
    if (m_result)
        *m_result = m_mask;
    return false;
}

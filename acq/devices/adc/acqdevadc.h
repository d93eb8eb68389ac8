#ifndef ACQDEVADC_H
#define ACQDEVADC_H

#include "acq/core/acqerror.h"

#include <QVector>

namespace Acq {

class Device;
class DevAdcConfig;

// Run-time ADC function of a device; the model derives from it and returns itself from Device::devAdc.
// The acquisition code calls adcPrepare, adcStart, adcGetData and adcStop from one thread at a time, on an opened
// and configured device. Nothing here takes a lock: configure() must not run meanwhile (adcConfig() reads the
// device's configuration without the configuration mutex). adcStart and adcStop log their outcome.
class DevAdc
{
public:
    // Channel status codes; models add fault codes above these.
    enum ChStatus { ChStatusOk = 0, ChStatusUnknown = 1, ChStatusDisabled = 2, ChStatusNoChannel = 6 };

    struct RecvStatus
    {
        bool frameFinished = false;
        bool frameValid = true;
        int code = 0;
    };

    DevAdc(Device *dev, int chCnt);
    virtual ~DevAdc();

    virtual bool adcIsRunning() const { return m_running; }
    // 6 for a channel beyond the status vector; clear resets a status other than "disabled" to 1.
    virtual int adcChStatus(int ch, bool clear);
    virtual RecvStatus adcRecvStatus() const { return RecvStatus(); }

    void adcPrepare(AcqError &err) { protAdcPrepare(err); }
    void adcStart(AcqError &err);
    void adcStop(AcqError &err);
    // A fault stays until it is read with clear; a later "no fault" does not hide it.
    void adcSetChStatus(int ch, int status);

    DevAdcConfig *adcConfig() const;
    int adcChNum(int i) const;
    int adcChIdx(int ch) const;
    Device *device() const { return m_device; }

    // Receives up to size values interleaved over the enabled channels, waiting at most timeoutMs; received
    // gets the count delivered. Runs in the acquisition thread while the ADC runs; must not start or stop it.
    virtual void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) = 0;

protected:
    // Hooks, run in the caller's thread with no lock held; each records its failure in err (first error wins).
    // adcPrepare: work to do before a start (default: nothing).
    virtual void protAdcPrepare(AcqError &err);
    // adcStart, after the channel statuses were reset; protAdcStart runs only when this succeeded.
    virtual void protAdcPreStart(AcqError &err);
    // adcStop, before protAdcStop; protAdcStop runs even when this failed.
    virtual void protAdcPreStop(AcqError &err);
    // Starts the hardware; on success adcIsRunning() of the base turns true.
    virtual void protAdcStart(AcqError &err) = 0;
    // Stops the hardware, also after an error; it gets an error value of its own.
    virtual void protAdcStop(AcqError &err) = 0;

private:
    QVector<int> m_chStatus;
    bool m_running = false;
    Device *m_device;
};

} // namespace Acq

#endif // ACQDEVADC_H

#ifndef ACQDEVADC_H
#define ACQDEVADC_H

#include "acq/core/acqerror.h"

#include <QVector>

namespace Acq {

class Device;
class DevAdcConfig;

// Run-time ADC function of a device; the model derives from it and returns itself from Device::devAdc.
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

    // Receives up to size values interleaved over the enabled channels.
    virtual void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) = 0;

protected:
    virtual void protAdcPrepare(AcqError &err);
    virtual void protAdcPreStart(AcqError &err);
    virtual void protAdcPreStop(AcqError &err);
    virtual void protAdcStart(AcqError &err) = 0;
    virtual void protAdcStop(AcqError &err) = 0;

private:
    QVector<int> m_chStatus;
    bool m_running = false;
    Device *m_device;
};

} // namespace Acq

#endif // ACQDEVADC_H

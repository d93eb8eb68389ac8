/*
 * Declares the MBX330 module class, which joins the library-handle base with the ADC interface.
 * Opening, configuring, starting and stopping go through the prot* overrides, while adcGetData()
 * delivers the converted values; they all work on the one handle held by the base.
 */
#ifndef ACQMBX330_H
#define ACQMBX330_H

#include "acq/devices/adc/acqdevadc.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx330api.h"

namespace Acq {

// The MBX330 crate module: four simultaneous inputs in six ranges with overload reporting.
class MBX330 : public MBXLibModule<MBX330_HANDLE>, public DevAdc
{
    Q_OBJECT
public:
    MBX330(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevAdc *devAdc() override { return this; }
    // Read from the handle itself, so there is no second running flag to keep in step.
    bool adcIsRunning() const override { return m_handle.adcStarted != 0; }


    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

protected:
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;

private:
};

} // namespace Acq

#endif // ACQMBX330_H

/*
 * Joins the common library module with the ADC and TEDS interfaces, so callers reach all of them
 * through one object. The handle and frame receiver are inherited; the protected methods supply
 * the steps specific to this model.
 */
#ifndef ACQMBX350_H
#define ACQMBX350_H

#include "acq/devices/adc/acqdevadc.h"
#include "acq/devices/acqdevtedsaccess.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx350api.h"

namespace Acq {

// The MBX350 crate module: eight simultaneous ICP inputs with access to the sensors' TEDS memory.
class MBX350 : public MBXLibModule<MBX350_HANDLE>, public DevAdc, public DevTedsAccess
{
    Q_OBJECT
public:
    MBX350(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevAdc *devAdc() override { return this; }
    DevTedsAccess *devTedsAccess() override { return this; }
    // Taken from the library handle, so no separate flag has to be kept in step.
    bool adcIsRunning() const override { return m_handle.running != 0; }


    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

protected:
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;
    void protTedsAccessEnable(quint32 mask, AcqError &err) override;
    void protTedsAccessDisable(AcqError &err) override;
    void protTedsRead(QByteArray &data, int ch, AcqError &err) override;

private:
    // Set by a successful configuration and read by adcGetData() to choose the processing flags.
    bool m_phaseCor = true;
};

} // namespace Acq

#endif // ACQMBX350_H

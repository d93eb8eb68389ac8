#ifndef ACQMBX395_H
#define ACQMBX395_H

#include "acq/devices/adc/acqdevadc.h"
#include "acq/devices/adc/acqdevadctare.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx395api.h"

namespace Acq {

// The MBX395 crate module: 16 multiplexed bridge channels with tare records kept in the module.
class MBX395 : public MBXLibModule<MBX395_HANDLE>, public DevAdc, public DevAdcTare
{
    Q_OBJECT
public:
    MBX395(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevAdc *devAdc() override { return this; }
    DevAdcTare *devAdcTare() override { return this; }
    bool adcIsRunning() const override { return m_handle.state.running != 0; }
    // The module information record of the library handle (read at open).
    const MBX395_MODULE_INFO &moduleInfo() const { return m_handle.info; }

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

    void adcTareExec(const DevAdcTareOp *op, const DevAdcTarePoint *point, quint32 chMask, quint32 *doneMask,
                     AcqError &err) override;
    void adcTareChCoefs(int ch, DevAdcTareCoefs &coefs) override;

protected:
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    void protAdcPrepare(AcqError &err) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;
};

} // namespace Acq

#endif // ACQMBX395_H

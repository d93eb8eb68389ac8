/*
 * Presents the mezzanine carrier as a library module and an ADC in one object. It keeps its own
 * running state and channel mask beside the inherited library handle.
 */
#ifndef ACQMBX360_H
#define ACQMBX360_H

#include "acq/devices/adc/acqdevadc.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx360api.h"

namespace Acq {

// The MBX360 mezzanine carrier: its information and type information follow the mezzanines read at open.
class MBX360 : public MBXLibModule<MBX360_HANDLE>, public DevAdc
{
    Q_OBJECT
public:
    MBX360(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevAdc *devAdc() override { return this; }
    bool adcIsRunning() const override { return m_running; }

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

protected:
    void protClose(AcqError &err) override;
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;

private:
    // Set after a successful start; stop and close clear it.
    bool m_running = false;
    // Zero until a configuration is accepted, then passed to the library with each block of data.
    quint32 m_chMask = 0;
};

} // namespace Acq

#endif // ACQMBX360_H

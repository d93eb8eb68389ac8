/*
 * Combines the library module base and the ADC interface in one object that keeps, besides the
 * handle, the running state and the processing flags in force.
 */
#ifndef ACQMBX320_H
#define ACQMBX320_H

#include "acq/devices/adc/acqdevadc.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx320api.h"

namespace Acq {

// The MBX320 crate module: a multiplexed current-input ADC of 32 logical channels.
class MBX320 : public MBXLibModule<MBX320_HANDLE>, public DevAdc
{
    Q_OBJECT
public:
    MBX320(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevAdc *devAdc() override { return this; }
    bool adcIsRunning() const override { return m_running; }

    quint32 procFlags() const { return m_procFlags; }

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

protected:
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    // Measures the zero offset if the applied flags ask for it; otherwise it does nothing.
    void protAdcPrepare(AcqError &err) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;

private:
    bool m_running = false;
    // Replaced only when a configuration has been applied; 0 until then, which means no zero
    // measurement.
    quint32 m_procFlags = 0;
};

} // namespace Acq

#endif // ACQMBX320_H

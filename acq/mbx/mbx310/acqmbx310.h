/*
 * Joins the library module base, which works on an MBX310_HANDLE, with the general ADC interface
 * in a single object, so both views share one handle and one running state.
 */
#ifndef ACQMBX310_H
#define ACQMBX310_H

#include "acq/devices/adc/acqdevadc.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx310api.h"

namespace Acq {

// The MBX310 crate module: a multiplexed ADC of 32 logical channels.
class MBX310 : public MBXLibModule<MBX310_HANDLE>, public DevAdc
{
    Q_OBJECT
public:
    MBX310(MBXCrate *crate, int slot, QObject *parent = nullptr);

    // The interface is the module itself: it lives exactly as long as the module and must not be
    // deleted separately.
    DevAdc *devAdc() override { return this; }
    bool adcIsRunning() const override { return m_running; }

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

protected:
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;

private:
    // Set after a successful MBX310_Start and cleared by each stop.
    bool m_running = false;
};

} // namespace Acq

#endif // ACQMBX310_H

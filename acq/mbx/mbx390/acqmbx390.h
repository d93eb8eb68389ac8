/*
 * Declares one object that is at once the crate module, its ADC and its tare device: devAdc() and
 * devAdcTare() return the object itself, so those pointers live as long as the module and must not
 * be deleted on their own. Lifecycle and ADC start/stop go through the protected overrides, while
 * data and tare calls are public. The calibration copy and the running flag are the state shared
 * between them.
 */
#ifndef ACQMBX390_H
#define ACQMBX390_H

#include "acq/devices/adc/acqdevadc.h"
#include "acq/devices/adc/acqdevadctare.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx390api.h"

namespace Acq {

class MBX390AdcConfig;

// The MBX390 crate module: eight bridge channels with hardware tare kept in the module's user calibration.
class MBX390 : public MBXLibModule<MBX390_HANDLE>, public DevAdc, public DevAdcTare
{
    Q_OBJECT
public:
    MBX390(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevAdc *devAdc() override { return this; }
    DevAdcTare *devAdcTare() override { return this; }
    bool adcIsRunning() const override { return m_running; }
    // The module's user calibration as last read or written.
    const MBX390_USR_CLB &userCalibration() const { return m_clb; }

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

    void adcTareExec(const DevAdcTareOp *op, const DevAdcTarePoint *point, quint32 chMask, quint32 *doneMask,
                     AcqError &err) override;
    void adcTareChCoefs(int ch, DevAdcTareCoefs &coefs) override;
    QList<const DevAdcTareOp *> adcTareOps(const DevAdcTarePoint *point) const override;

protected:
    void protClose(AcqError &err) override;
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;

private:
    const MBX390AdcConfig *mbxAdcConfig() const;

    // Zero-filled from construction; userCalibration() returns a reference to it, so a caller sees
    // later changes.
    MBX390_USR_CLB m_clb = {};
    // adcIsRunning() answers from this flag alone, without asking the hardware.
    bool m_running = false;
};

} // namespace Acq

#endif // ACQMBX390_H

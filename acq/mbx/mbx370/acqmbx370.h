#ifndef ACQMBX370_H
#define ACQMBX370_H

#include "acq/devices/adc/acqdevadc.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx370api.h"

namespace Acq {

// The MBX370 crate module: 16 multiplexed channels of voltage or resistance, self-calibrated before a start.
class MBX370 : public MBXLibModule<MBX370_HANDLE>, public DevAdc
{
    Q_OBJECT
public:
    MBX370(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevAdc *devAdc() override { return this; }
    bool adcIsRunning() const override { return m_handle.state.running != 0; }

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

    // Library range code of a channel mode and range number.
    static int libRangeCode(int chMode, int rangeNum);

protected:
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    void protAdcPrepare(AcqError &err) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;

private:
    int m_cbrMultiplier = 1;
};

} // namespace Acq

#endif // ACQMBX370_H

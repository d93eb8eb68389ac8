#ifndef ACQMBX370_H
#define ACQMBX370_H

#include "acq/devices/acqdevadc.h"
#include "acq/mbx/acqmbxmodule.h"
#include "platform/hwsim/mbx370api.h"

#include <memory>

namespace Acq {

class MBXModuleFrameReceiver;

// The MBX370 crate module: 16 multiplexed channels of voltage or resistance, self-calibrated before a start.
class MBX370 : public MBXModule, public DevAdc
{
    Q_OBJECT
public:
    MBX370(MBXCrate *crate, int slot, QObject *parent = nullptr);
    ~MBX370() override;

    bool isOpened() const override;
    DevAdc *devAdc() override { return this; }
    DevSyncMarksRecv *devSyncMarksRecv() override;
    bool adcIsRunning() const override { return m_handle.state.running != 0; }

    MBXModuleFrameReceiver *frameReceiver() const { return m_receiver.get(); }

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

    // Library range code of a channel mode and range number.
    static int libRangeCode(int chMode, int rangeNum);

protected:
    void protClose(AcqError &err) override;
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    int moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs) override;
    QString moduleErrorString(int code) const override;
    MBX_CHANNEL *moduleChannel() override { return &m_handle.channel; }
    void protAdcPrepare(AcqError &err) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;

private:
    mutable MBX370_HANDLE m_handle;
    std::unique_ptr<MBXModuleFrameReceiver> m_receiver;
    int m_cbrMultiplier = 1;
};

} // namespace Acq

#endif // ACQMBX370_H

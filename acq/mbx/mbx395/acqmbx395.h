#ifndef ACQMBX395_H
#define ACQMBX395_H

#include "acq/devices/acqdevadc.h"
#include "acq/devices/acqdevadctare.h"
#include "acq/mbx/acqmbxmodule.h"
#include "platform/hwsim/mbx395api.h"

#include <memory>

namespace Acq {

class MBXModuleFrameReceiver;

// The MBX395 crate module: 16 multiplexed bridge channels with tare records kept in the module.
class MBX395 : public MBXModule, public DevAdc, public DevAdcTare
{
    Q_OBJECT
public:
    MBX395(MBXCrate *crate, int slot, QObject *parent = nullptr);
    ~MBX395() override;

    bool isOpened() const override;
    DevAdc *devAdc() override { return this; }
    DevAdcTare *devAdcTare() override { return this; }
    DevSyncMarksRecv *devSyncMarksRecv() override;
    bool adcIsRunning() const override { return m_handle.state.running != 0; }

    MBXModuleFrameReceiver *frameReceiver() const { return m_receiver.get(); }
    // The module information record of the library handle (read at open).
    const MBX395_MODULE_INFO &moduleInfo() const { return m_handle.info; }

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

    void adcTareExec(const DevAdcTareOp *op, const DevAdcTarePoint *point, quint32 chMask, quint32 *doneMask,
                     AcqError &err) override;
    void adcTareChCoefs(int ch, DevAdcTareCoefs &coefs) override;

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
    mutable MBX395_HANDLE m_handle;
    std::unique_ptr<MBXModuleFrameReceiver> m_receiver;
};

} // namespace Acq

#endif // ACQMBX395_H

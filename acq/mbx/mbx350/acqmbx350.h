#ifndef ACQMBX350_H
#define ACQMBX350_H

#include "acq/devices/acqdevadc.h"
#include "acq/devices/acqdevtedsaccess.h"
#include "acq/mbx/acqmbxmodule.h"
#include "platform/hwsim/mbx350api.h"

#include <memory>

namespace Acq {

class MBXModuleFrameReceiver;

// The MBX350 crate module: eight simultaneous ICP inputs with access to the sensors' TEDS memory.
class MBX350 : public MBXModule, public DevAdc, public DevTedsAccess
{
    Q_OBJECT
public:
    MBX350(MBXCrate *crate, int slot, QObject *parent = nullptr);
    ~MBX350() override;

    bool isOpened() const override;
    DevAdc *devAdc() override { return this; }
    DevTedsAccess *devTedsAccess() override { return this; }
    DevSyncMarksRecv *devSyncMarksRecv() override;
    bool adcIsRunning() const override { return m_handle.running != 0; }

    MBXModuleFrameReceiver *frameReceiver() const { return m_receiver.get(); }

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

protected:
    void protClose(AcqError &err) override;
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    int moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs) override;
    QString moduleErrorString(int code) const override;
    MBX_CHANNEL *moduleChannel() override { return &m_handle.channel; }
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;
    void protTedsAccessEnable(quint32 mask, AcqError &err) override;
    void protTedsAccessDisable(AcqError &err) override;
    void protTedsRead(QByteArray &data, int ch, AcqError &err) override;

private:
    mutable MBX350_HANDLE m_handle;
    std::unique_ptr<MBXModuleFrameReceiver> m_receiver;
    bool m_phaseCor = true;
};

} // namespace Acq

#endif // ACQMBX350_H

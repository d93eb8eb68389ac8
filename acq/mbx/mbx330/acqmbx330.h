#ifndef ACQMBX330_H
#define ACQMBX330_H

#include "acq/devices/acqdevadc.h"
#include "acq/mbx/acqmbxmodule.h"
#include "platform/hwsim/mbx330api.h"

#include <memory>

namespace Acq {

class MBXModuleFrameReceiver;

// The MBX330 crate module: four simultaneous inputs in six ranges with overload reporting.
class MBX330 : public MBXModule, public DevAdc
{
    Q_OBJECT
public:
    MBX330(MBXCrate *crate, int slot, QObject *parent = nullptr);
    ~MBX330() override;

    bool isOpened() const override;
    DevAdc *devAdc() override { return this; }
    DevSyncMarksRecv *devSyncMarksRecv() override;
    bool adcIsRunning() const override { return m_handle.adcStarted != 0; }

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

private:
    mutable MBX330_HANDLE m_handle;
    std::unique_ptr<MBXModuleFrameReceiver> m_receiver;
};

} // namespace Acq

#endif // ACQMBX330_H

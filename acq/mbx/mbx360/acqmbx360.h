#ifndef ACQMBX360_H
#define ACQMBX360_H

#include "acq/devices/acqdevadc.h"
#include "acq/mbx/acqmbxmodule.h"
#include "platform/hwsim/mbx360api.h"

#include <memory>

namespace Acq {

class MBXModuleFrameReceiver;

// The MBX360 mezzanine carrier: its information and type information follow the mezzanines read at open.
class MBX360 : public MBXModule, public DevAdc
{
    Q_OBJECT
public:
    MBX360(MBXCrate *crate, int slot, QObject *parent = nullptr);
    ~MBX360() override;

    bool isOpened() const override;
    DevAdc *devAdc() override { return this; }
    DevSyncMarksRecv *devSyncMarksRecv() override;
    bool adcIsRunning() const override { return m_running; }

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
    mutable MBX360_HANDLE m_handle;
    std::unique_ptr<MBXModuleFrameReceiver> m_receiver;
    bool m_running = false;
    quint32 m_chMask = 0;
};

} // namespace Acq

#endif // ACQMBX360_H

#ifndef ACQMBX320_H
#define ACQMBX320_H

#include "acq/devices/acqdevadc.h"
#include "acq/mbx/acqmbxmodule.h"
#include "platform/hwsim/mbx320api.h"

#include <memory>

namespace Acq {

class MBXModuleFrameReceiver;

// The MBX320 crate module: a multiplexed current-input ADC of 32 logical channels.
class MBX320 : public MBXModule, public DevAdc
{
    Q_OBJECT
public:
    MBX320(MBXCrate *crate, int slot, QObject *parent = nullptr);
    ~MBX320() override;

    bool isOpened() const override;
    DevAdc *devAdc() override { return this; }
    DevSyncMarksRecv *devSyncMarksRecv() override;
    bool adcIsRunning() const override { return m_running; }

    MBXModuleFrameReceiver *frameReceiver() const { return m_receiver.get(); }
    quint32 procFlags() const { return m_procFlags; }

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;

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
    mutable MBX320_HANDLE m_handle;
    std::unique_ptr<MBXModuleFrameReceiver> m_receiver;
    bool m_running = false;
    quint32 m_procFlags = 0;
};

} // namespace Acq

#endif // ACQMBX320_H

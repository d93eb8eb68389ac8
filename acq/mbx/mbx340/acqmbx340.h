#ifndef ACQMBX340_H
#define ACQMBX340_H

#include "acq/devices/acqdevadc.h"
#include "acq/mbx/acqmbxmodule.h"
#include "platform/hwsim/mbx340api.h"

#include <QVector>

#include <memory>

namespace Acq {

class MBXModuleFrameReceiver;

// The MBX340 crate module: four simultaneous differential or ICP inputs.
class MBX340 : public MBXModule, public DevAdc
{
    Q_OBJECT
public:
    MBX340(MBXCrate *crate, int slot, QObject *parent = nullptr);
    ~MBX340() override;

    bool isOpened() const override;
    DevAdc *devAdc() override { return this; }
    DevSyncMarksRecv *devSyncMarksRecv() override;

    MBXModuleFrameReceiver *frameReceiver() const { return m_receiver.get(); }
    int valuesToDrop() const { return m_drop; }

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
    void readValues(double *buf, int size, unsigned timeoutMs, int *received, AcqError &err);

    mutable MBX340_HANDLE m_handle;
    std::unique_ptr<MBXModuleFrameReceiver> m_receiver;
    bool m_phaseCor = true;
    int m_drop = 0;
    QVector<quint8> m_overload;
};

} // namespace Acq

#endif // ACQMBX340_H

#ifndef ACQMBX390_H
#define ACQMBX390_H

#include "acq/devices/acqdevadc.h"
#include "acq/devices/acqdevadctare.h"
#include "acq/mbx/acqmbxmodule.h"
#include "platform/hwsim/mbx390api.h"

#include <memory>

namespace Acq {

class MBXModuleFrameReceiver;
class MBX390AdcConfig;

// The MBX390 crate module: eight bridge channels with hardware tare kept in the module's user calibration.
class MBX390 : public MBXModule, public DevAdc, public DevAdcTare
{
    Q_OBJECT
public:
    MBX390(MBXCrate *crate, int slot, QObject *parent = nullptr);
    ~MBX390() override;

    bool isOpened() const override;
    DevAdc *devAdc() override { return this; }
    DevAdcTare *devAdcTare() override { return this; }
    DevSyncMarksRecv *devSyncMarksRecv() override;
    bool adcIsRunning() const override { return m_running; }

    MBXModuleFrameReceiver *frameReceiver() const { return m_receiver.get(); }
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
    int moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs) override;
    QString moduleErrorString(int code) const override;
    MBX_CHANNEL *moduleChannel() override { return &m_handle.channel; }
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;

private:
    const MBX390AdcConfig *mbxAdcConfig() const;

    mutable MBX390_HANDLE m_handle;
    MBX390_USR_CLB m_clb = {};
    std::unique_ptr<MBXModuleFrameReceiver> m_receiver;
    bool m_running = false;
};

} // namespace Acq

#endif // ACQMBX390_H

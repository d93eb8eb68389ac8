#ifndef ACQMBX380_H
#define ACQMBX380_H

#include "acq/devices/adc/acqdevadc.h"
#include "acq/devices/acqdevfwloader.h"
#include "acq/devices/input/acqdevinframereq.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx380api.h"

#include <QMutex>

namespace Acq {

// The MBX380 crate module: two fast channels acquired continuously or in triggered frames, its FPGA loaded
// on demand. The device mutex serialises the library's event wait (receiver thread) with frame requests.
class MBX380 : public MBXLibModule<MBX380_HANDLE>, public DevAdc, public DevInFrameReq, public DevFwLoader
{
    Q_OBJECT
public:
    // Longest keep-alive gap in frame mode before the read fails.
    static constexpr unsigned keepAliveLimitMs = 5000;

    MBX380(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevAdc *devAdc() override { return this; }
    DevInFrameReq *devInFrameReq() override { return this; }
    DevFwLoader *devFwLoader() override { return this; }
    bool adcIsRunning() const override { return m_handle.state.running != 0; }
    RecvStatus adcRecvStatus() const override { return m_recvStatus; }

    void adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err) override;
    void frameRequest(AcqError &err) override;

    QStringList fwTypes() const override;
    bool fwIsLoaded(const QString &type, AcqError &err) override;
    void fwLoad(const QString &type, const QString &fileName, DevFwLoadProgress *progress, AcqError &err) override;

protected:
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    void protAdcStart(AcqError &err) override;
    void protAdcStop(AcqError &err) override;

private:
    // Waits for the next frame; false when none is there (err may hold a failure).
    bool waitFrame(unsigned timeoutMs, AcqError &err);

    QMutex m_mutex;
    bool m_frameMode = false;
    int m_wordsLeft = 0;
    RecvStatus m_recvStatus;
};

} // namespace Acq

#endif // ACQMBX380_H

#ifndef ACQMBX520_H
#define ACQMBX520_H

#include "acq/devices/acqdevoutasync.h"
#include "acq/mbx/acqmbxmodule.h"
#include "platform/hwsim/mbx520api.h"

namespace Acq {

// The MBX520 crate module: 16 digital outputs written as one word.
class MBX520 : public MBXModule, public DevOutAsyncDigSwMask
{
    Q_OBJECT
public:
    MBX520(MBXCrate *crate, int slot, QObject *parent = nullptr);
    ~MBX520() override;

    bool isOpened() const override;
    DevOutAsyncDig *devOutAsyncDig() override { return this; }

    void outAsyncDigAll(quint32 word, AcqError &err) override;

protected:
    void protClose(AcqError &err) override;
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    QString moduleErrorString(int code) const override;
    MBX_CHANNEL *moduleChannel() override { return &m_handle.channel; }

private:
    mutable MBX520_HANDLE m_handle;
};

} // namespace Acq

#endif // ACQMBX520_H

#ifndef ACQMBX520_H
#define ACQMBX520_H

#include "acq/devices/output/acqdevoutasync.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx520api.h"

namespace Acq {

// The MBX520 crate module: 16 digital outputs written as one word. Its library has no receive: no frame
// receiver, no sync marks.
class MBX520 : public MBXLibModule<MBX520_HANDLE>, public DevOutAsyncDigSwMask
{
    Q_OBJECT
public:
    MBX520(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevOutAsyncDig *devOutAsyncDig() override { return this; }

    void outAsyncDigAll(quint32 word, AcqError &err) override;

protected:
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
};

} // namespace Acq

#endif // ACQMBX520_H

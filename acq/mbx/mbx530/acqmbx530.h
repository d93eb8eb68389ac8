#ifndef ACQMBX530_H
#define ACQMBX530_H

#include "acq/devices/input/acqdevinasyncdig.h"
#include "acq/devices/input/acqdevinsyncdig.h"
#include "acq/devices/output/acqdevoutasync.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx530api.h"

#include <QMutex>

namespace Acq {

// The MBX530 crate module: 32 digital lines in four ports, read once or streamed, written as one word.
// Every library call but the data conversion runs under the device mutex, so single reads and writes from
// the launcher or GUI thread may overlap the receiver thread's stream reads.
class MBX530 : public MBXLibModule<MBX530_HANDLE>,
               public DevInAsyncDig,
               public DevInSyncDig,
               public DevOutAsyncDigSwMask
{
    Q_OBJECT
public:
    MBX530(MBXCrate *crate, int slot, QObject *parent = nullptr);

    bool isOpened() const override;
    DevInAsyncDig *devInAsyncDig() override { return this; }
    DevInSyncDig *devInSyncDig() override { return this; }
    DevOutAsyncDig *devOutAsyncDig() override { return this; }

    void inAsyncDig(unsigned *word, AcqError &err) override;
    void outAsyncDigAll(quint32 word, AcqError &err) override;
    // Samples of 32 bits, bit n = line n.
    void inDigGetData(unsigned *words, int size, unsigned timeoutMs, int *received, AcqError &err) override;

protected:
    void protClose(AcqError &err) override;
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    // Nothing comes while the stream is stopped.
    int moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs) override;
    void protInDigStart(AcqError &err) override;
    void protInDigStop(AcqError &err) override;

private:
    mutable QMutex m_mutex;
    bool m_streamRunning = false;
};

} // namespace Acq

#endif // ACQMBX530_H

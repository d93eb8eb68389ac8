#ifndef ACQMBX510_H
#define ACQMBX510_H

#include "acq/devices/acqdevinasyncdig.h"
#include "acq/devices/acqdevinsyncdig.h"
#include "acq/mbx/acqmbxmodule.h"
#include "platform/hwsim/mbx510api.h"

#include <memory>
#include <vector>

namespace Acq {

class MBXModuleFrameReceiver;

// The MBX510 crate module: 16 digital inputs, read once or streamed. No lock of its own: the caller keeps
// single reads and configuration apart from the stream reads.
class MBX510 : public MBXModule, public DevInAsyncDig, public DevInSyncDig
{
    Q_OBJECT
public:
    MBX510(MBXCrate *crate, int slot, QObject *parent = nullptr);
    ~MBX510() override;

    bool isOpened() const override;
    DevInAsyncDig *devInAsyncDig() override { return this; }
    DevInSyncDig *devInSyncDig() override { return this; }
    DevSyncMarksRecv *devSyncMarksRecv() override;

    void inAsyncDig(unsigned *word, AcqError &err) override;
    // Samples of 16 bits widened to the words, bit n = input n.
    void inDigGetData(unsigned *words, int size, unsigned timeoutMs, int *received, AcqError &err) override;

protected:
    void protClose(AcqError &err) override;
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    int moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs) override;
    QString moduleErrorString(int code) const override;
    MBX_CHANNEL *moduleChannel() override { return &m_handle.channel; }
    void protInDigStart(AcqError &err) override;
    void protInDigStop(AcqError &err) override;

private:
    mutable MBX510_HANDLE m_handle;
    std::unique_ptr<MBXModuleFrameReceiver> m_receiver;
    std::vector<uint16_t> m_samples;
    bool m_streamRunning = false;
};

} // namespace Acq

#endif // ACQMBX510_H

#ifndef ACQMBX510_H
#define ACQMBX510_H

#include "acq/devices/input/acqdevinasyncdig.h"
#include "acq/devices/input/acqdevinsyncdig.h"
#include "acq/mbx/acqmbxlibmodule.h"
#include "platform/hwsim/mbx/mbx510api.h"

#include <vector>

namespace Acq {

// The MBX510 crate module: 16 digital inputs, read once or streamed. No lock of its own: the caller keeps
// single reads and configuration apart from the stream reads.
class MBX510 : public MBXLibModule<MBX510_HANDLE>, public DevInAsyncDig, public DevInSyncDig
{
    Q_OBJECT
public:
    MBX510(MBXCrate *crate, int slot, QObject *parent = nullptr);

    DevInAsyncDig *devInAsyncDig() override { return this; }
    DevInSyncDig *devInSyncDig() override { return this; }

    void inAsyncDig(unsigned *word, AcqError &err) override;
    // Samples of 16 bits widened to the words, bit n = input n.
    void inDigGetData(unsigned *words, int size, unsigned timeoutMs, int *received, AcqError &err) override;

protected:
    void protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err) override;
    int protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int flags) override;
    // Nothing comes while the stream is stopped.
    int moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs) override;
    void protInDigStart(AcqError &err) override;
    void protInDigStop(AcqError &err) override;

private:
    std::vector<uint16_t> m_samples;
    bool m_streamRunning = false;
};

} // namespace Acq

#endif // ACQMBX510_H

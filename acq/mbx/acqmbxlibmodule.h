#ifndef ACQMBXLIBMODULE_H
#define ACQMBXLIBMODULE_H

#include "acq/core/acqlog.h"
#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmodule.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"

#include <QCoreApplication>

#include <memory>

namespace Acq {

// The entry points every model library has, for a handle record H that begins its data with the channel.
// recv is null for a library with no receive of its own (a module that only writes).
template <class H> struct MBXLibCalls
{
    int (*init)(H *);
    int (*isOpened)(H *);
    int (*close)(H *);
    int (*recv)(H *, uint32_t *, uint32_t *, int, int);
    const char *(*errorString)(int);
};

// A crate module driven by its model's library through handle H, with its frame receiver (which also receives
// the sync marks). Without a library receive there is no frame receiver (frameReceiver() and devSyncMarksRecv()
// are null, receiveValues must not be called) and moduleRecv reads the server's word stream. The handle is
// closed when the module goes.
template <typename H> class MBXLibModule : public MBXModule
{
    Q_DECLARE_TR_FUNCTIONS(Acq::MBXModule)
public:
    MBXLibModule(MBXCrate *crate, int slot, quint16 moduleId, DeviceConfig *cfg, const DeviceInfo &info,
                 const MBXLibCalls<H> &calls, QObject *parent)
        : MBXModule(crate, slot, moduleId, cfg, info, parent)
        , m_calls(calls)
        , m_receiver(calls.recv ? new MBXModuleFrameReceiver(this) : nullptr)
    {
        m_calls.init(&m_handle);
    }
    ~MBXLibModule() override { m_calls.close(&m_handle); }

    bool isOpened() const override { return m_calls.isOpened(&m_handle) == 0; }
    DevSyncMarksRecv *devSyncMarksRecv() override { return m_receiver.get(); }
    MBXModuleFrameReceiver *frameReceiver() const { return m_receiver.get(); }

protected:
    // Called by close on the thread that closes the device; models that keep run state reset it after this.
    void protClose(AcqError &err) override { makeError(m_calls.close(&m_handle), err); }
    int moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs) override
    {
        if (!m_calls.recv)
            return MBXModule::moduleRecv(data, time, count, timeoutMs);
        return m_calls.recv(&m_handle, data, time, count, int(timeoutMs));
    }
    QString moduleErrorString(int code) const override { return MBXApi::libText(m_calls.errorString(code)); }
    MBX_CHANNEL *moduleChannel() override { return &m_handle.channel; }

    // Receives up to `words` words from the frame receiver and turns them into values with process, the
    // library's processing call as int process(const quint32 *data, int *count) (count: the words in, the values
    // out; 0 or the library code). A failure goes to the log too. *received gets the values when err is a success.
    template <typename Process>
    void receiveValues(int words, unsigned timeoutMs, int *received, AcqError &err, Process process)
    {
        const quint32 *data = nullptr;
        int count = 0;
        m_receiver->recvFrames(words, timeoutMs, &data, &count, err);
        int values = 0;
        if (err.isSuccess() && count > 0) {
            values = count;
            const int code = process(data, &values);
            if (code != 0) {
                makeError(code, err);
                Log::instance()->report(LogLevel::Error, tr("Process data error"), this, err);
            }
        }
        if (err.isSuccess())
            *received = values;
    }

    // receiveValues for whole scans of the enabled channels of adc, wordsPerScan words each: up to `values`
    // values. With no channel enabled nothing is received (*received is 0 unless err holds a failure).
    template <typename Process>
    void receiveScans(const DevAdcConfig *adc, int values, int wordsPerScan, unsigned timeoutMs, int *received,
                      AcqError &err, Process process)
    {
        const int enabled = adc ? adc->adcEnabledChCnt() : 0;
        if (enabled <= 0) {
            if (err.isSuccess())
                *received = 0;
            return;
        }
        receiveValues((values / enabled) * wordsPerScan, timeoutMs, received, err, process);
    }

    // After a failed configure call the handle gets old back, all but the channel and the members keep (run
    // state the library updates itself), which stay as they are.
    template <class... M> void restoreHandle(const H &old, M H::*...keep)
    {
        const H now = m_handle;
        m_handle = old;
        m_handle.channel = now.channel;
        ((m_handle.*keep = now.*keep), ...);
    }

    // Sends the filled handle to the device with apply (the library's configure call). When that fails, the
    // device keeps its old configuration and so does the module: the handle gets old back, sent again when
    // resend is true (not for a handle that was never configured). Returns true when err is a success.
    bool applyHandle(int (*apply)(H *), const H &old, bool resend, AcqError &err)
    {
        makeError(apply(&m_handle), err);
        if (err.isSuccess())
            return true;
        m_handle = old;
        if (resend)
            apply(&m_handle);
        return false;
    }

    mutable H m_handle;
    const MBXLibCalls<H> m_calls;
    const std::unique_ptr<MBXModuleFrameReceiver> m_receiver;
};

} // namespace Acq

#endif // ACQMBXLIBMODULE_H

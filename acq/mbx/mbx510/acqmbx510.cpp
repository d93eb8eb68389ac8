/*
 * Runs the digital input module over its C library, either as a one-off port read or as a stream.
 * protInDigStart raises m_streamRunning, which lets moduleRecv pass raw words on, and starts the
 * receiver; inDigGetData then takes raw words from the receiver and converts them to samples.
 * protConfigure puts the stream frequency into the same m_handle that open fills and the other
 * library calls use.
 */
#include "acq/mbx/mbx510/acqmbx510.h"

#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx510/acqmbx510config.h"
#include "acq/mbx/mbx510/acqmbx510typeinfo.h"

namespace Acq {

MBX510::MBX510(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX510, new MBX510Config(), MBX510Info(),
                   {MBX510_Init, MBX510_IsOpened, MBX510_Close, MBX510_Recv, MBX510_GetErrorString}, parent)
    , DevInSyncDig(this)
{}

int MBX510::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    const int code = MBX510_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    if (code != 0)
        return code;
    // A flag left true from before this open would make protInDigStart return without starting the
    // stream.
    m_streamRunning = false;
    setDevInfo(MBX510Info(MBXApi::text(m_handle.serial, sizeof m_handle.serial),
                          MBXApi::text(m_handle.mcuVersion, sizeof m_handle.mcuVersion)));
    return 0;
}

int MBX510::moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs)
{
    if (!m_streamRunning)
        return 0;
    return MBXLibModule::moduleRecv(data, time, count, timeoutMs);
}

void MBX510::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX510Config *mcfg = configOf<MBX510Config>(cfg, err);
    if (!mcfg)
        return;
    // Only this field changes below, so one saved value is enough to undo a refused configuration.
    const double oldFreq = m_handle.streamReadFreq;
    m_handle.streamReadFreq = mcfg->mbx510InConfig()->inDigFreq();
    const int code = MBX510_Config(&m_handle);
    makeError(code, err);
    if (code != 0)
        m_handle.streamReadFreq = oldFreq; // the handle keeps the settings the module still has
}

void MBX510::inAsyncDig(unsigned *word, AcqError &err)
{
    uint16_t value = 0;
    const int code = MBX510_ReadPort(&m_handle, &value);
    makeError(code, err);
    if (code == 0)
        *word = value;
}

void MBX510::protInDigStart(AcqError &err)
{
    if (m_streamRunning)
        return;
    const int code = MBX510_StartStreamRead(&m_handle);
    makeError(code, err);
    if (code != 0)
        return;
    // Raised before the receiver starts, since moduleRecv yields nothing while it is false.
    m_streamRunning = true;
    m_receiver->start(1, 1);
}

void MBX510::protInDigStop(AcqError &err)
{
    if (!m_streamRunning)
        return;
    const int code = MBX510_StopStreamRead(&m_handle);
    makeError(code, err);
    // A failed stop leaves the flag set, so stopping can be tried again.
    if (code == 0)
        m_streamRunning = false;
}

void MBX510::inDigGetData(unsigned *words, int size, unsigned timeoutMs, int *received, AcqError &err)
{
    const quint32 *raw = nullptr;
    int count = 0;
    m_receiver->recvFrames(size, timeoutMs, &raw, &count, err);
    if (!err.isSuccess())
        return;
    if (count <= 0) {
        *received = 0;
        return;
    }
    // The 16-bit samples need a buffer of their own before widening; it only grows and is reused
    // between calls.
    if (m_samples.size() < size_t(count))
        m_samples.resize(size_t(count));
    // Goes in as the raw word count and comes back as the number of samples.
    int processed = count;
    const int code = MBX510_ProcessData(&m_handle, raw, m_samples.data(), &processed);
    makeError(code, err);
    if (code != 0)
        return;
    for (int i = 0; i < processed; ++i)
        words[i] = m_samples[size_t(i)];
    *received = processed;
}

} // namespace Acq

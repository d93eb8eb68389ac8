/*
 * Runs 32 digital lines over the C library, as single reads and writes or as an input stream.
 * protConfigure sets each port's direction and the stream frequency; protInDigStart then starts
 * the stream and the receiver, and inDigGetData turns the raw words into samples. m_mutex covers
 * m_streamRunning as well as the handle, so a stop cannot slip in between moduleRecv's check of
 * the flag and its read.
 */
#include "acq/mbx/mbx530/acqmbx530.h"

#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx530/acqmbx530config.h"
#include "acq/mbx/mbx530/acqmbx530typeinfo.h"

namespace Acq {

MBX530::MBX530(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX530, new MBX530Config(), MBX530Info(),
                   {MBX530_Init, MBX530_IsOpened, MBX530_Close, MBX530_Recv, MBX530_GetErrorString}, parent)
    , DevInSyncDig(this)
    , DevOutAsyncDigSwMask(0)
{}

bool MBX530::isOpened() const
{
    QMutexLocker lock(&m_mutex);
    return MBXLibModule::isOpened();
}

int MBX530::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    QMutexLocker lock(&m_mutex);
    const int code = MBX530_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    if (code != 0)
        return code;
    m_streamRunning = false;
    const MBX530Info info(MBXApi::text(m_handle.serial, sizeof m_handle.serial),
                          MBXApi::text(m_handle.mcuVersion, sizeof m_handle.mcuVersion));
    // The info is already copied out of the handle, and m_mutex is not recursive, so it is
    // released before code outside this class runs: a call to isOpened from there would otherwise
    // block forever.
    lock.unlock();
    setDevInfo(info);
    return 0;
}

void MBX530::protClose(AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    MBXLibModule::protClose(err);
}

int MBX530::moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs)
{
    // Held through the library read, so single reads and writes wait until it returns.
    QMutexLocker lock(&m_mutex);
    if (!m_streamRunning)
        return 0;
    return MBXLibModule::moduleRecv(data, time, count, timeoutMs);
}

void MBX530::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX530Config *mcfg = configOf<MBX530Config>(cfg, err);
    if (!mcfg)
        return;
    QMutexLocker lock(&m_mutex);
    // Several fields change below, so the whole handle is saved for the undo.
    const MBX530_HANDLE old = m_handle;
    for (int p = 0; p < MBX530Config::portCount; ++p)
        m_handle.portOut[p] = mcfg->portDirOfPort(p) == MBX530Config::DirOut ? 1 : 0;
    m_handle.streamReadFreq = mcfg->mbx530InConfig()->inDigFreq();
    const int code = MBX530_Config(&m_handle);
    makeError(code, err);
    if (code != 0)
        restoreHandle(old); // the handle keeps the settings the module still has
}

void MBX530::inAsyncDig(unsigned *word, AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    uint32_t value = 0;
    const int code = MBX530_ReadPort(&m_handle, &value);
    makeError(code, err);
    if (code == 0)
        *word = value;
}

void MBX530::outAsyncDigAll(quint32 word, AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    makeError(MBX530_WritePort(&m_handle, word), err);
}

void MBX530::protInDigStart(AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    if (m_streamRunning)
        return;
    const int code = MBX530_StartStreamRead(&m_handle);
    makeError(code, err);
    if (code != 0)
        return;
    // Set before the receiver starts, as moduleRecv returns nothing while it is false.
    m_streamRunning = true;
    m_receiver->start(2, 2);
}

void MBX530::protInDigStop(AcqError &err)
{
    QMutexLocker lock(&m_mutex);
    if (!m_streamRunning)
        return;
    const int code = MBX530_StopStreamRead(&m_handle);
    makeError(code, err);
    if (code == 0)
        m_streamRunning = false;
}

void MBX530::inDigGetData(unsigned *words, int size, unsigned timeoutMs, int *received, AcqError &err)
{
    const quint32 *raw = nullptr;
    int count = 0;
    // Two raw words make one sample: for a size of 100, 200 words are asked for.
    m_receiver->recvFrames(2 * size, timeoutMs, &raw, &count, err);
    if (!err.isSuccess())
        return;
    if (count <= 0) {
        *received = 0;
        return;
    }
    // The cast below lets the library write straight into the caller's buffer, which needs equal
    // word sizes.
    static_assert(sizeof(unsigned) == sizeof(uint32_t), "samples are 32-bit words");
    int processed = count;
    const int code = MBX530_ProcessData(&m_handle, raw, reinterpret_cast<uint32_t *>(words), &processed);
    makeError(code, err);
    if (code == 0)
        *received = processed;
}

} // namespace Acq

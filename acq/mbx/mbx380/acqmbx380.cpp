/*
 * Runs an MBX380 through its C library, with m_handle carrying the state from call to call.
 * protConfigure translates the configuration into the handle, protAdcStart starts the module and
 * then the receiver, and adcGetData turns received words into values. In frame mode a read first
 * waits for a frame event, then uses up m_wordsLeft over as many calls as needed until the library
 * reports the end of the frame. Library codes pass through makeError into the caller's AcqError.
 */
#include "acq/mbx/mbx380/acqmbx380.h"

#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx380/acqmbx380config.h"
#include "acq/mbx/mbx380/acqmbx380typeinfo.h"

#include <QElapsedTimer>
#include <QTextCodec>

namespace Acq {

namespace {

// Carries two pointers through the library's single void context argument. It lives on the stack
// of fwLoad, so it is valid only while MBX380_LoadFPGA runs.
struct LoadContext
{
    Device *device;
    DevFwLoadProgress *progress;
};

void loadProgress(void *context, uint32_t done, uint32_t total)
{
    const auto *ctx = static_cast<const LoadContext *>(context);
    // A null progress means that nobody is watching; the load then runs without reports.
    if (ctx->progress)
        ctx->progress->fwLoadProgress(ctx->device, qint64(done), qint64(total), QString());
}

} // namespace

MBX380::MBX380(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX380, new MBX380Config(), MBX380Info(),
                   {MBX380_Init, MBX380_IsOpened, MBX380_Close, MBX380_Recv, MBX380_GetErrorString}, parent)
    , DevAdc(this, MBX380_CHANNELS)
{}

int MBX380::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    const int code = MBX380_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    if (code == 0)
        setDevInfo(
            MBX380Info(MBXApi::text(m_handle.info.serial, sizeof m_handle.info.serial), m_handle.info.pldVersion));
    return code;
}

void MBX380::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX380Config *mcfg = configOf<MBX380Config>(cfg, err);
    if (!mcfg)
        return;
    const MBX380AdcConfig *adc = mcfg->mbx380AdcConfig();
    MBX380_CONFIG &c = m_handle.cfg;
    // The fields below are written straight into the handle before the library judges them, so the
    // previous set is kept for the case that MBX380_SetADC refuses.
    const MBX380_CONFIG old = c;
    makeError(MBX380_FillAdcFreq(&c, adc->adcFreq(), 0, nullptr), err);
    makeError(MBX380_FillFrameFreq(&c, adc->effectiveFrameFreq(), nullptr), err);
    c.frameSize = quint32(adc->adcFrameSize());
    c.histSize = quint32(adc->effectiveHistorySize());
    c.groupMode = quint8(adc->groupMode());
    // A slave is sent Internal whatever sync mode is configured, while the configuration keeps its
    // own value. For example, Slave with Periodic goes out as groupMode 2 and syncMode 0.
    c.syncMode = quint8(adc->groupMode() == MBX380AdcConfig::Slave ? MBX380AdcConfig::Internal : adc->syncMode());
    if (adc->adcFrameMode()) {
        c.transfRate = quint8(adc->adcIfaceTransfRate());
        c.flags = quint8((adc->adcKeepAliveEnabled() ? MBX380_FLAG_KEEPALIVE : 0) |
                         (adc->adcWriteAutoSuspendEnabled() ? MBX380_FLAG_WR_AUTOSUSPEND : 0));
    } else {
        // Continuous mode clears the frame-only settings, so nothing from an earlier frame
        // configuration stays in the handle.
        c.transfRate = 0;
        c.flags = 0;
    }
    for (int ch = 0; ch < MBX380_CHANNELS; ++ch) {
        c.ch[ch].enabled = adc->adcChEnabled(ch) ? 1 : 0;
        c.ch[ch].range = quint8(adc->adcChRangeNum(ch));
        c.ch[ch].mode = quint8(adc->adcChMode(ch));
        c.ch[ch].reserved = 0;
        c.ch[ch].syncLow = adc->adcChSyncThresholdLow(ch);
        c.ch[ch].syncHigh = adc->adcChSyncThresholdHigh(ch);
    }
    const int code = MBX380_SetADC(&m_handle);
    makeError(code, err);
    if (code != 0)
        c = old; // the library keeps what it had: so does the handle
}

void MBX380::protAdcStart(AcqError &err)
{
    const int code = MBX380_Start(&m_handle);
    makeError(code, err);
    // On failure the receiver is left unstarted and the read state untouched.
    if (code != 0)
        return;
    const DevAdcConfig *adc = adcConfig();
    // Whole scans: each scan's mark is taken from its last word, so a delivery must not end inside one.
    const int scan = adc ? qMax(1, adc->adcEnabledChCnt()) : 1;
    m_receiver->start(scan, scan);
    // Fixed here for the whole run, so that adcGetData keeps to one way of reading until the next
    // start.
    m_frameMode = adc && adc->adcFrameMode();
    // Words left over from an earlier run would make the first read skip waitFrame and take new
    // data for the rest of an old frame.
    m_wordsLeft = 0;
    m_recvStatus = RecvStatus();
}

void MBX380::protAdcStop(AcqError &err)
{
    makeError(MBX380_Stop(&m_handle), err);
    // Runs even when the stop failed, so received words do not carry over into the next run.
    m_receiver->clear();
}

void MBX380::frameRequest(AcqError &err)
{
    // waitFrame releases this mutex between its slices, so a request is held up by roughly one
    // slice of at most 25 ms and not by the reader's full timeout.
    QMutexLocker lock(&m_mutex);
    makeError(MBX380_FrameStart(&m_handle), err);
}

QStringList MBX380::fwTypes() const
{
    return {fpgaFwTypeName()};
}

// A missing firmware is an answer and not a failure: it returns false and leaves err alone. Other
// library errors also return false but set err, so the caller needs err to tell the two apart.
bool MBX380::fwIsLoaded(const QString &, AcqError &err)
{
    const int code = MBX380_FPGAIsLoaded(&m_handle);
    if (code == MBX380_ERR_FPGA_NOT_LOADED)
        return false;
    makeError(code, err);
    return code == 0;
}

void MBX380::fwLoad(const QString &, const QString &fileName, DevFwLoadProgress *progress, AcqError &err)
{
    // The library takes the path as 8-bit text, here in code page 1251. The array must stay in
    // scope during the load because constData() points into it.
    const QByteArray name = AcqError::codec1251()->fromUnicode(fileName);
    LoadContext ctx{this, progress};
    makeError(MBX380_LoadFPGA(&m_handle, name.constData(), loadProgress, &ctx), err);
}

// Polls for an event in slices until one arrives, the library fails or the time is up. With a
// timeout of 60 ms the slices are 25 ms each, so the third one may end near 75 ms. A timeout of 0
// still polls once.
bool MBX380::waitFrame(unsigned timeoutMs, AcqError &err)
{
    QElapsedTimer timer;
    timer.start();
    int event = MBX380_EVENT_NONE;
    int code = 0;
    for (;;) {
        const unsigned slice = qMin(timeoutMs, 25u);
        {
            QMutexLocker lock(&m_mutex);
            code = MBX380_WaitEvent(&m_handle, &event, nullptr, int(slice));
        }
        if (code != 0 || event != MBX380_EVENT_NONE || quint64(timer.elapsed()) >= timeoutMs)
            break;
    }
    makeError(code, err);
    if (code != 0)
        return false;
    if (event == MBX380_EVENT_FRAME_READY) {
        m_wordsLeft = int(m_handle.state.frameWords);
    } else if (event == MBX380_EVENT_NONE && (m_handle.cfg.flags & MBX380_FLAG_KEEPALIVE)) {
        // Silence alone is normal when triggers are rare. With keep-alive on, the time since the
        // last word tells a quiet module from a lost one: a gap above keepAliveLimitMs becomes an
        // error.
        quint32 interval = 0;
        if (MBX380_GetLastWordInterval(&m_handle, &interval) == 0 && interval > keepAliveLimitMs)
            makeError(MBX380_ERR_KEEPALIVE, err);
    }
    // An event other than a ready frame leaves m_wordsLeft at 0, which gives false without an
    // error.
    return err.isSuccess() && m_wordsLeft > 0;
}

void MBX380::adcGetData(double *buf, int size, int, unsigned timeoutMs, int *received, AcqError &err)
{
    if (!m_frameMode) {
        receiveValues(size, timeoutMs, received, err, [&](const quint32 *words, int *count) {
            return MBX380_ProcessData(&m_handle, words, buf, count, 7, nullptr, nullptr);
        });
        return;
    }

    // Cleared first, so the end of the previous frame is not reported again for this read.
    m_recvStatus = RecvStatus();
    // A new frame is awaited only after the current one is used up; otherwise this call continues
    // where the last one stopped.
    if (m_wordsLeft == 0 && !waitFrame(timeoutMs, err))
        return;
    if (!err.isSuccess() || m_wordsLeft <= 0)
        return;
    int frameStatus = MBX380_FRAME_CONTINUES;
    int count = 0;
    // The request is capped at the rest of the frame so that it does not reach into the next one.
    // With 1000 words left and a size of 600, one call asks for 600 and, if they all arrive, the
    // next for 400.
    receiveValues(qMin(size, m_wordsLeft), timeoutMs, &count, err, [&](const quint32 *words, int *values) {
        return MBX380_ProcessData(&m_handle, words, buf, values, 7, &frameStatus, nullptr);
    });
    if (!err.isSuccess())
        return;
    if (frameStatus == MBX380_FRAME_CONTINUES) {
        m_wordsLeft -= count;
    } else {
        // The library's end status outweighs the count: any remainder is dropped and the next read
        // waits for a new frame.
        m_wordsLeft = 0;
        m_recvStatus.frameFinished = true;
        m_recvStatus.frameValid = frameStatus != MBX380_FRAME_ENDED_INVALID;
        m_recvStatus.code = 0;
    }
    *received = count;
}

} // namespace Acq

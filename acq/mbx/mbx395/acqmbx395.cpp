#include "acq/mbx/mbx395/acqmbx395.h"

#include "acq/core/acqlog.h"
#include "acq/core/acqstderrors.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx395/acqmbx395config.h"
#include "acq/mbx/mbx395/acqmbx395typeinfo.h"

#include <QTextCodec>

namespace Acq {

MBX395::MBX395(MBXCrate *crate, int slot, QObject *parent)
    : MBXModule(crate, slot, MBX_MODULE_MBX395, new MBX395Config(), MBX395Info(), parent)
    , DevAdc(this, MBX395_CHANNELS)
    , DevAdcTare(this)
    , m_receiver(new MBXModuleFrameReceiver(this))
{
    MBX395_Init(&m_handle);
}

MBX395::~MBX395()
{
    MBX395_Close(&m_handle);
}

bool MBX395::isOpened() const
{
    return MBX395_IsOpened(&m_handle) == 0;
}

DevSyncMarksRecv *MBX395::devSyncMarksRecv()
{
    return m_receiver.get();
}

int MBX395::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    const int code = MBX395_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    if (code == 0)
        setDevInfo(
            MBX395Info(MBXApi::text(m_handle.info.serial, sizeof m_handle.info.serial), m_handle.info.fpgaVersion));
    return code;
}

void MBX395::protClose(AcqError &err)
{
    makeError(MBX395_Close(&m_handle), err);
}

int MBX395::moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs)
{
    return MBX395_Recv(&m_handle, data, time, count, int(timeoutMs));
}

QString MBX395::moduleErrorString(int code) const
{
    const char *s = MBX395_GetErrorString(code);
    return s ? AcqError::codec1251()->toUnicode(s) : QString();
}

void MBX395::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX395Config *mcfg = qobject_cast<const MBX395Config *>(cfg.data());
    if (!mcfg) {
        err.keepFirst(StdErrors::invalidConfigType());
        return;
    }
    const MBX395_CONFIG old = m_handle.cfg;
    mcfg->mbx395AdcConfig()->fillLibConfig(&m_handle.cfg, m_handle.info);
    const int code = MBX395_SetADC(&m_handle);
    makeError(code, err);
    if (code != 0)
        m_handle.cfg = old; // the library keeps what it had: so does the handle
}

void MBX395::protAdcPrepare(AcqError &err)
{
    makeError(MBX395_InitMeasParams(&m_handle, MBX395_MEAS_ACQUISITION, 0, 0), err);
}

void MBX395::protAdcStart(AcqError &err)
{
    const int code = MBX395_Start(&m_handle);
    makeError(code, err);
    if (code != 0)
        return;
    m_receiver->start(int(m_handle.state.wordsPerCycle), 2);
}

void MBX395::protAdcStop(AcqError &err)
{
    makeError(MBX395_Stop(&m_handle), err);
    m_receiver->clear();
}

void MBX395::adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err)
{
    const DevAdcConfig *adc = adcConfig();
    const int enabled = adc ? adc->adcEnabledChCnt() : 0;
    if (enabled <= 0) {
        if (err.isSuccess())
            *received = 0;
        return;
    }
    const quint32 *words = nullptr;
    int count = 0;
    m_receiver->recvFrames((size / enabled) * int(m_handle.state.wordsPerCycle), timeoutMs, &words, &count, err);
    int processed = 0;
    if (err.isSuccess() && count > 0) {
        processed = count;
        const int code = MBX395_ProcessData(&m_handle, words, buf, &processed, flags, nullptr, nullptr);
        if (code != 0) {
            makeError(code, err);
            Log::instance()->report(LogLevel::Error, tr("Process data error"), this, err);
        }
    }
    if (err.isSuccess())
        *received = processed;
}

void MBX395::adcTareExec(const DevAdcTareOp *op, const DevAdcTarePoint *point, quint32 chMask, quint32 *doneMask,
                         AcqError &err)
{
    *doneMask = 0;
    const bool zero = point && *point == DevAdcTarePoints::zero();
    const bool scale = point && *point == DevAdcTarePoints::scale();
    if (op && op->id() == MBX395AdcTareOps::externalTare().id() && (zero || scale)) {
        int code = MBX395_InitMeasParams(&m_handle, zero ? MBX395_MEAS_TARE_OFFSET : MBX395_MEAS_TARE_SCALE, 0, 0);
        if (code == 0) {
            uint32_t done = 0;
            code = zero ? MBX395_TareOffset(&m_handle, chMask, &done) : MBX395_TareScale(&m_handle, chMask, &done);
            if (code == 0)
                *doneMask = done;
        }
        if (code != MBX395_ERR_TARE)
            makeError(code, err);
    } else if (op && op->id() == MBX395AdcTareOps::reset().id() && (zero || scale)) {
        for (int ch = 0; ch < MBX395_CHANNELS; ++ch) {
            if (!(chMask & (1u << ch)))
                continue;
            MBX395_TARE_INFO &t = m_handle.info.tare[ch];
            if (zero) {
                t.dacValid = 0;
                t.offsetValid = 0;
                t.dacValue = 0;
                t.offset = 0;
            } else {
                t.scaleValid = 0;
                t.scale = 1.0;
            }
            *doneMask |= 1u << ch;
        }
    } else {
        const bool knownOp =
            op && (op->id() == MBX395AdcTareOps::externalTare().id() || op->id() == MBX395AdcTareOps::reset().id());
        err.keepFirst(knownOp ? StdErrors::invalidTarePoint() : StdErrors::invalidTareOp());
        return;
    }
    if (*doneMask != 0) {
        const int code = MBX395_WriteTareInfo(&m_handle, *doneMask);
        if (code != 0) {
            makeError(code, err);
            *doneMask = 0;
        }
    }
}

void MBX395::adcTareChCoefs(int ch, DevAdcTareCoefs &coefs)
{
    coefs.clear();
    if (ch < 0 || ch >= MBX395_CHANNELS)
        return;
    const MBX395_TARE_INFO &t = m_handle.info.tare[ch];
    coefs.insert(&MBX395AdcTareCoefs::dacValue(), {t.dacValue * 1000, t.dacValid != 0});
    coefs.insert(&MBX395AdcTareCoefs::offsetCoef(), {t.offset * 1000, t.offsetValid != 0});
    coefs.insert(&MBX395AdcTareCoefs::scaleCoef(), {t.scale, t.scaleValid != 0});
}

} // namespace Acq

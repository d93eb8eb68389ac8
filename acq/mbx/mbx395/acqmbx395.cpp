/*
 * Drives an MBX395 module through its C library, with one handle holding the connection,
 * configuration, tare records and running state. The usual path is open, configure, prepare,
 * start, read and stop, and library codes become errors through makeError(). Raw words arrive
 * through the frame receiver and are turned into samples by the library. Tare uses the same
 * handle, changes its records in memory and then writes them to the module.
 */
#include "acq/mbx/mbx395/acqmbx395.h"

#include "acq/core/acqstderrors.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx395/acqmbx395config.h"
#include "acq/mbx/mbx395/acqmbx395typeinfo.h"

#include <algorithm>
#include <iterator>

namespace Acq {

MBX395::MBX395(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX395, new MBX395Config(), MBX395Info(),
                   {MBX395_Init, MBX395_IsOpened, MBX395_Close, MBX395_Recv, MBX395_GetErrorString}, parent)
    , DevAdc(this, MBX395_CHANNELS)
    , DevAdcTare(this)
{}

int MBX395::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    const int code = MBX395_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    // The serial number and FPGA version are taken from the handle after a successful open; on
    // failure the device info stays as it was.
    if (code == 0)
        setDevInfo(
            MBX395Info(MBXApi::text(m_handle.info.serial, sizeof m_handle.info.serial), m_handle.info.fpgaVersion));
    return code;
}

void MBX395::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX395Config *mcfg = configOf<MBX395Config>(cfg, err);
    if (!mcfg)
        return;
    // fillLibConfig() writes straight into the handle, so the previous configuration is saved
    // before the call.
    const MBX395_CONFIG old = m_handle.cfg;
    int code = mcfg->mbx395AdcConfig()->fillLibConfig(&m_handle.cfg, m_handle.info);
    // The module is addressed only if the settings could be translated; either failure ends in the
    // same rollback below.
    if (code == 0)
        code = MBX395_SetADC(&m_handle);
    makeError(code, err);
    if (code != 0)
        m_handle.cfg = old; // the library keeps what it had: so does the handle
}

void MBX395::protAdcPrepare(AcqError &err)
{
    // adcTareExec() sets the same handle up for tare measurements, so acquisition parameters have
    // to be set again before the next start.
    makeError(MBX395_InitMeasParams(&m_handle, MBX395_MEAS_ACQUISITION, 0, 0), err);
}

void MBX395::protAdcStart(AcqError &err)
{
    const int code = MBX395_Start(&m_handle);
    makeError(code, err);
    // The receiver must not be started for a module that failed to start, as no data would come.
    if (code != 0)
        return;
    m_receiver->start(int(m_handle.state.wordsPerCycle), 2);
}

void MBX395::protAdcStop(AcqError &err)
{
    makeError(MBX395_Stop(&m_handle), err);
    // Runs even when the stop call failed, so that leftover words do not turn up in the next
    // acquisition.
    m_receiver->clear();
}

void MBX395::adcGetData(double *buf, int size, int flags, unsigned timeoutMs, int *received, AcqError &err)
{
    // The lambda captures buf and flags by reference, so it must not be kept beyond this call.
    receiveScans(adcConfig(), size, int(m_handle.state.wordsPerCycle), timeoutMs, received, err,
                 [&](const quint32 *words, int *count) {
                     return MBX395_ProcessData(&m_handle, words, buf, count, flags, nullptr, nullptr);
                 });
}

void MBX395::adcTareExec(const DevAdcTareOp *op, const DevAdcTarePoint *point, quint32 chMask, quint32 *doneMask,
                         AcqError &err)
{
    *doneMask = 0;
    // The records as the module keeps them, put back when writing the new ones fails.
    MBX395_TARE_INFO kept[MBX395_CHANNELS];
    std::copy(std::begin(m_handle.info.tare), std::end(m_handle.info.tare), kept);
    // A null point matches neither case and ends in the error branch.
    const bool zero = point && *point == DevAdcTarePoints::zero();
    const bool scale = point && *point == DevAdcTarePoints::scale();
    // Operations are matched by id and not by address, so an equal descriptor from elsewhere works
    // too.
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
        // Reset needs no measurement: it edits the records of the selected channels, and the write
        // below makes this permanent. A mask of 0x05 clears channels 0 and 2 and gives a done mask
        // of 0x05; bits beyond the last channel are ignored.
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
                // A factor of 1.0 leaves readings unscaled.
                t.scale = 1.0;
            }
            *doneMask |= 1u << ch;
        }
    } else {
        // Tells the two mistakes apart: a known operation with an unsupported point is a point
        // error, anything else an operation error.
        const bool knownOp =
            op && (op->id() == MBX395AdcTareOps::externalTare().id() || op->id() == MBX395AdcTareOps::reset().id());
        err.keepFirst(knownOp ? StdErrors::invalidTarePoint() : StdErrors::invalidTareOp());
        return;
    }
    // With no channel done there is nothing to store, so the module is not written.
    if (*doneMask != 0) {
        const int code = MBX395_WriteTareInfo(&m_handle, *doneMask);
        if (code != 0) {
            makeError(code, err);
            *doneMask = 0;
            // The done mask is cleared and the old records return, so that adcTareChCoefs() does
            // not show values the module failed to store.
            std::copy(std::begin(kept), std::end(kept), m_handle.info.tare);
        }
    }
}

void MBX395::adcTareChCoefs(int ch, DevAdcTareCoefs &coefs)
{
    // Cleared before the channel check, so an invalid channel gives an empty set and not the
    // caller's old values.
    coefs.clear();
    if (ch < 0 || ch >= MBX395_CHANNELS)
        return;
    const MBX395_TARE_INFO &t = m_handle.info.tare[ch];
    // DAC value and offset are handed out multiplied by 1000, so a stored 0.0025 appears as 2.5,
    // while the scale is a plain factor. Values are inserted even when not valid; the second
    // member tells which ones count.
    coefs.insert(&MBX395AdcTareCoefs::dacValue(), {t.dacValue * 1000, t.dacValid != 0});
    coefs.insert(&MBX395AdcTareCoefs::offsetCoef(), {t.offset * 1000, t.offsetValid != 0});
    coefs.insert(&MBX395AdcTareCoefs::scaleCoef(), {t.scale, t.scaleValid != 0});
}

} // namespace Acq

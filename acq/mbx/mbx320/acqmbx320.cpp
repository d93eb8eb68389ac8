/*
 * Operates the module through its C library on a shared m_handle, from opening and configuring to
 * reading values. Configuring also settles the processing flags, which later decide whether a zero
 * offset is measured before the start and how received words are converted. The order is open,
 * configure, prepare, start, then read.
 */
#include "acq/mbx/mbx320/acqmbx320.h"

#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx320/acqmbx320config.h"
#include "acq/mbx/mbx320/acqmbx320typeinfo.h"

namespace Acq {

MBX320::MBX320(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX320, new MBX320Config(), MBX320Info(),
                   {MBX320_Init, MBX320_IsOpened, MBX320_Close, MBX320_Recv, MBX320_GetErrorString}, parent)
    , DevAdc(this, MBX320_CHANNELS)
{}

int MBX320::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    const int code = MBX320_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    // The test is on the open state, not on the code: if the module is open although MBX320_Open
    // returned non-zero, the device info is still set and the code is still reported.
    if (MBX320_IsOpened(&m_handle) == 0)
        setDevInfo(MBX320Info(MBXApi::text(m_handle.serial, sizeof m_handle.serial), m_handle.mcuVersion));
    return code;
}

void MBX320::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX320Config *mcfg = configOf<MBX320Config>(cfg, err);
    if (!mcfg)
        return;
    const MBX320_HANDLE old = m_handle;
    const MBX320AdcConfig *adc = mcfg->mbx320AdcConfig();
    makeError(MBX320_FillAdcFreqParams(&m_handle, adc->adcFreq(), nullptr), err);
    m_handle.convMode = quint8(adc->convMode());
    m_handle.startMode = quint8(adc->startMode());
    int n = 0;
    for (int ch = 0; ch < MBX320_CHANNELS; ++ch) {
        if (!adc->adcChEnabled(ch))
            continue;
        const int mode = adc->adcChMode(ch) == DevAdcStdSeq32Config::AdcChModeDiff   ? MBX320_MODE_DIFF
                         : adc->adcChMode(ch) == DevAdcStdSeq32Config::AdcChModeZero ? MBX320_MODE_ZERO
                                                                                     : MBX320_MODE_COMM;
        // n counts table entries and ch is the physical channel: with channels 2 and 9 enabled,
        // they go to entries 0 and 1.
        makeError(MBX320_FillLChannel(&m_handle, n++, ch, mode), err);
    }
    m_handle.lchCount = quint8(n);
    m_handle.bgChCount = quint8(adc->bgChCnt());
    const quint32 flags = adc->procFlags();
    // The flags take effect only once the module has accepted the settings, so data is not
    // processed by rules of a rejected configuration.
    if (applyHandle(MBX320_SetADC, old, old.lchCount > 0, err))
        m_procFlags = flags;
}

void MBX320::protAdcPrepare(AcqError &err)
{
    // The flag is set for both measuring modes, so a zero offset is also taken before a start when
    // background measurement follows.
    if (m_procFlags & MBX320_PROC_ZERO)
        makeError(MBX320_MeasAdcZeroOffset(&m_handle, 0), err);
}

void MBX320::protAdcStart(AcqError &err)
{
    const int code = MBX320_Start(&m_handle);
    makeError(code, err);
    if (code != 0)
        return;
    m_running = true;
    const DevAdcConfig *adc = adcConfig();
    // At least 1 is passed, even if no channel is enabled.
    m_receiver->start(adc ? qMax(1, adc->adcEnabledChCnt()) : 1, 1);
}

void MBX320::protAdcStop(AcqError &err)
{
    makeError(MBX320_Stop(&m_handle), err);
    // Done whatever the library returned, which lets a stopped module drop its remaining data.
    m_running = false;
    m_receiver->clear();
}

void MBX320::adcGetData(double *buf, int size, int, unsigned timeoutMs, int *received, AcqError &err)
{
    receiveValues(size, timeoutMs, received, err, [&](const quint32 *words, int *count) {
        // Uses the flags of the last applied configuration, not those of a configuration still
        // being edited.
        return MBX320_ProcessData(&m_handle, words, buf, count, m_procFlags);
    });
}

} // namespace Acq

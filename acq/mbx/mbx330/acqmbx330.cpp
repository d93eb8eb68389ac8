/*
 * Runs an MBX330 through the MBX330_* library calls, with m_handle carrying the settings and run
 * state from one call to the next. Opening reads the configuration and identity into it, and
 * configuring rewrites its fields and sends them. Starting sizes the receiver by the enabled
 * channels, and reading turns received words into values and channel statuses.
 */
#include "acq/mbx/mbx330/acqmbx330.h"

#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx330/acqmbx330config.h"
#include "acq/mbx/mbx330/acqmbx330typeinfo.h"

namespace Acq {

MBX330::MBX330(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX330, new MBX330Config(), MBX330Info(),
                   {MBX330_Init, MBX330_IsOpened, MBX330_Close, MBX330_Recv, MBX330_GetErrorString}, parent)
    , DevAdc(this, MBX330_CHANNELS)
{}

// Returns the first non-zero code. The device info is set only after the configuration has been
// read, because serial and version come from the handle.
int MBX330::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    int code = MBX330_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    if (code != 0)
        return code;
    code = MBX330_GetConfig(&m_handle);
    if (code == 0)
        setDevInfo(MBX330Info(MBXApi::text(m_handle.serial, sizeof m_handle.serial), m_handle.mcuVersion));
    return code;
}

void MBX330::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX330Config *mcfg = configOf<MBX330Config>(cfg, err);
    if (!mcfg)
        return;
    // Taken before the first field is changed, since applyHandle() needs the previous settings
    // next to the new ones.
    const MBX330_HANDLE old = m_handle;
    const MBX330AdcConfig *adc = mcfg->mbx330AdcConfig();
    makeError(MBX330_FindAdcFreqParams(adc->adcFreq(), &m_handle.rateDivider, &m_handle.rateMult, nullptr), err);
    m_handle.acdc = adc->acMode() == MBX330AdcConfig::AcModeAcdc ? 1 : 0;
    m_handle.zeroMode = adc->zeroModeEnabled() ? 1 : 0;
    m_handle.reserved = 0;
    for (int ch = 0; ch < MBX330_CHANNELS; ++ch) {
        // The handle stores library range codes, not range numbers: range 0 goes in as 4 and range
        // 2 as 0.
        m_handle.rangeCode[ch] = quint8(MBX330AdcConfig::libRangeCode(adc->adcChRangeNum(ch)));
        m_handle.enabled[ch] = adc->adcChEnabled(ch) ? 1 : 0;
    }
    applyHandle(MBX330_SetConfig, old, old.rateDivider != 0, err);
}

void MBX330::protAdcStart(AcqError &err)
{
    const int code = MBX330_StartADC(&m_handle, 0);
    makeError(code, err);
    if (code != 0)
        return;
    int n = 0;
    for (quint8 en : m_handle.enabled)
        n += en ? 1 : 0;
    // With channels 0 and 2 enabled both arguments are 2. With no channel enabled they are still
    // 1, never 0.
    m_receiver->start(qMax(1, n), qMax(1, n));
}

void MBX330::protAdcStop(AcqError &err)
{
    int code = MBX330_StopADC(&m_handle);
    // The library buffer is cleared only after a successful stop, so a stop error is not
    // overwritten by a later code. The receiver is cleared in either case.
    if (code == 0)
        code = MBX330_ClearBuffer(&m_handle, 1);
    m_receiver->clear();
    makeError(code, err);
}

void MBX330::adcGetData(double *buf, int size, int, unsigned timeoutMs, int *received, AcqError &err)
{
    receiveValues(size, timeoutMs, received, err, [&](const quint32 *words, int *count) {
        quint8 overload[MBX330_CHANNELS] = {};
        const int code = MBX330_ProcessDataEx(&m_handle, words, buf, count, 3, overload, nullptr);
        if (code == 0) {
            for (int ch = 0; ch < MBX330_CHANNELS; ++ch) {
                // Disabled channels keep their previous status, and a failed conversion changes no
                // status.
                if (m_handle.enabled[ch])
                    adcSetChStatus(ch, overload[ch] ? 5 : ChStatusOk);
            }
        }
        return code;
    });
}

} // namespace Acq

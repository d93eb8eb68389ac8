/*
 * Drives an MBX370 module through its library, with the library handle as the shared state.
 * Opening fills the handle and the device information, protConfigure translates the configuration
 * into a table of logical channels, frequency settings and a sync code, and start launches the
 * frame receiver with the frame size found in the handle. adcGetData then turns received words
 * into values, using the calibration multiplier remembered from the last accepted configuration.
 */
#include "acq/mbx/mbx370/acqmbx370.h"

#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx370/acqmbx370config.h"
#include "acq/mbx/mbx370/acqmbx370typeinfo.h"

namespace Acq {

MBX370::MBX370(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX370, new MBX370Config(), MBX370Info(),
                   {MBX370_Init, MBX370_IsOpened, MBX370_Close, MBX370_Recv, MBX370_GetErrorString}, parent)
    , DevAdc(this, MBX370_CHANNELS)
{}

// Range 0 is the widest in both modes, yet gives code 0 for voltage and code 2 for resistance.
// Both resistance modes share a table, and a range number outside 0 to 2 is treated as 0.
int MBX370::libRangeCode(int chMode, int rangeNum)
{
    // Voltage codes run from the widest range, resistance codes from the narrowest.
    static const int voltage[] = {0, 1, 2};
    static const int resistance[] = {2, 1, 0};
    const int r = rangeNum >= 0 && rangeNum < 3 ? rangeNum : 0;
    return chMode == MBX370AdcConfig::ChDiff ? voltage[r] : resistance[r];
}

int MBX370::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    int code = MBX370_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    if (code != 0)
        return code;
    code = MBX370_GetConfig(&m_handle);
    // Serial and versions are taken from the handle only after the configuration was read without
    // error.
    if (code == 0)
        setDevInfo(MBX370Info(MBXApi::text(m_handle.serial, sizeof m_handle.serial), m_handle.mcuVersion,
                              m_handle.pldVersion));
    return code;
}

void MBX370::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX370Config *mcfg = configOf<MBX370Config>(cfg, err);
    if (!mcfg)
        return;
    const MBX370AdcConfig *adc = mcfg->mbx370AdcConfig();
    // Copied before the first change, so that a refused configuration can be undone.
    const MBX370_HANDLE old = m_handle;
    const int oldMultiplier = m_cbrMultiplier;

    m_cbrMultiplier = adc->cbrMultiplier();
    int n = 0;
    // The table is filled in channel order, which adcChTimeOffset relies on. Channel 0 as "diff"
    // and channel 1 as "ravg" give three entries: voltage 0, resistance 1 and reversed resistance
    // 1.
    for (int ch = 0; ch < MBX370AdcConfig::channels && n < MBX370_MAX_LCH; ++ch) {
        if (!adc->adcChEnabled(ch))
            continue;
        const MBX370AdcConfig::AdcChMode mode = adc->adcChMode(ch);
        const int range = libRangeCode(mode, adc->adcChRangeNum(ch));
        const int libMode = mode == MBX370AdcConfig::ChDiff ? MBX370_LCH_VOLTAGE : MBX370_LCH_RESISTANCE;
        m_handle.lchTable[n++] = MBX370_CreateLChannel(libMode, ch, range);
        if (mode == MBX370AdcConfig::ChRAvg && n < MBX370_MAX_LCH)
            m_handle.lchTable[n++] = MBX370_CreateLChannel(MBX370_LCH_RESISTANCE_REV, ch, range);
    }
    m_handle.lchCount = quint32(n);
    makeError(MBX370_FindFreqDivider(adc->adcFreq(), &m_handle.divider, nullptr), err);
    makeError(MBX370_FindInterval(adc->adcChFreq(), adc->adcFreq(), n, m_cbrMultiplier, &m_handle.interval, nullptr),
              err);
    // Indexed by SyncMode, so the order must follow the enum: internal, master, external slave.
    static const quint16 syncCodes[] = {MBX370_SYNC_INT, MBX370_SYNC_MASTER, MBX370_SYNC_EXTSLAVE};
    m_handle.syncMode = syncCodes[adc->syncMode()];
    const int code = MBX370_SetADC(&m_handle);
    makeError(code, err);
    if (code != 0) {
        // The library keeps what it had: so does the handle.
        restoreHandle(old, &MBX370_HANDLE::state);
        // adcGetData passes the multiplier to the library, so it has to match the configuration
        // still in force.
        m_cbrMultiplier = oldMultiplier;
    }
}

void MBX370::protAdcPrepare(AcqError &err)
{
    makeError(MBX370_Calibrate(&m_handle), err);
}

void MBX370::protAdcStart(AcqError &err)
{
    const int code = MBX370_Start(&m_handle);
    makeError(code, err);
    if (code != 0)
        return;
    // Reached only after a successful start; a failed one leaves the receiver untouched.
    m_receiver->start(int(m_handle.state.wordsPerFrame), 2);
}

void MBX370::protAdcStop(AcqError &err)
{
    makeError(MBX370_Stop(&m_handle), err);
    // The receiver is cleared even if the library reports an error on stopping.
    m_receiver->clear();
}

void MBX370::adcGetData(double *buf, int size, int, unsigned timeoutMs, int *received, AcqError &err)
{
    receiveScans(adcConfig(), size, int(m_handle.state.wordsPerFrame), timeoutMs, received, err,
                 [&](const quint32 *words, int *count) {
                     return MBX370_ProcessData(&m_handle, words, buf, count, m_cbrMultiplier, 3);
                 });
}

} // namespace Acq

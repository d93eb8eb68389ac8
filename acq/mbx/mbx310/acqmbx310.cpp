/*
 * Drives the module through its C library, with m_handle as the state shared by all steps. Opening
 * fills the handle and the device info, configuring writes the settings into it and applies them
 * with MBX310_SetADC, and starting sets up the frame receiver for the enabled channels. Received
 * words are then converted to values in adcGetData. Configuration has to come before the start,
 * because the start works on the same handle.
 */
#include "acq/mbx/mbx310/acqmbx310.h"

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/mbx/mbx310/acqmbx310config.h"
#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"

namespace Acq {

namespace {
// Modes without a case of their own fall back to common-ground measurement.
int libChMode(DevAdcStdSeq32Config::AdcChMode mode)
{
    switch (mode) {
    case DevAdcStdSeq32Config::AdcChModeDiff:
        return MBX310_MODE_DIFF;
    case DevAdcStdSeq32Config::AdcChModeZero:
        return MBX310_MODE_ZERO;
    default:
        return MBX310_MODE_COMM;
    }
}

int libConvMode(int mode)
{
    switch (mode) {
    case MBX310AdcConfig::SyncExtRise:
        return MBX310_CONV_EXTRISE;
    case MBX310AdcConfig::SyncExtFall:
        return MBX310_CONV_EXTFALL;
    default:
        return MBX310_CONV_INT;
    }
}
} // namespace

MBX310::MBX310(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX310, new MBX310Config(), MBX310Info(),
                   {MBX310_Init, MBX310_IsOpened, MBX310_Close, MBX310_Recv, MBX310_GetErrorString}, parent)
    , DevAdc(this, MBX310_CHANNELS)
{}

int MBX310::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    int code = MBX310_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    if (code != 0)
        return code;
    code = MBX310_GetConfig(&m_handle);
    // Serial number and firmware version are taken from the handle only once MBX310_GetConfig has
    // succeeded; on failure the earlier device info stays.
    if (code == 0)
        setDevInfo(MBX310Info(MBXApi::text(m_handle.serial, sizeof m_handle.serial), m_handle.mcuVersion));
    return code;
}

void MBX310::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX310Config *mcfg = configOf<MBX310Config>(cfg, err);
    if (!mcfg)
        return;
    // A full copy taken before the first change. applyHandle receives it together with a flag
    // telling whether it held a channel table.
    const MBX310_HANDLE old = m_handle;
    const MBX310AdcConfig *adc = mcfg->mbx310AdcConfig();
    makeError(MBX310_FindAdcFreqParams(adc->adcFreq(), &m_handle.ratePrescaler, &m_handle.rateDivider, nullptr), err);
    m_handle.adcMode = 0;
    m_handle.convMode = quint8(libConvMode(adc->convMode()));
    m_handle.startMode = quint8(adc->startMode());
    int n = 0;
    for (int ch = 0; ch < MBX310_CHANNELS; ++ch) {
        // Enabled channels are packed without gaps: with channels 0, 5 and 7 enabled, they take
        // entries 0, 1 and 2 and lchCount becomes 3.
        if (adc->adcChEnabled(ch))
            m_handle.lchTable[n++] = MBX310_CreateLChannel(ch, libChMode(adc->adcChMode(ch)), adc->adcChRangeNum(ch));
    }
    m_handle.lchCount = quint8(n);
    applyHandle(MBX310_SetADC, old, old.lchCount > 0, err);
}

void MBX310::protAdcStart(AcqError &err)
{
    const int code = MBX310_Start(&m_handle);
    makeError(code, err);
    if (code != 0)
        return;
    // Reached only after a successful start, so a failed one leaves the running flag and the
    // receiver untouched.
    m_running = true;
    const DevAdcConfig *adc = adcConfig();
    m_receiver->start(adc ? adc->adcEnabledChCnt() : 1, 1);
}

void MBX310::protAdcStop(AcqError &err)
{
    makeError(MBX310_Stop(&m_handle), err);
    // Flag and receiver are reset even if the library reported an error, so the module counts as
    // stopped either way.
    m_running = false;
    m_receiver->clear();
}

void MBX310::adcGetData(double *buf, int size, int, unsigned timeoutMs, int *received, AcqError &err)
{
    receiveValues(size, timeoutMs, received, err, [&](const quint32 *words, int *count) {
        return MBX310_ProcessData(&m_handle, words, buf, count, 1, 1);
    });
}

} // namespace Acq

/*
 * Runs an MBX340 through the MBX340_* library calls, with the handle as the common state of
 * opening, configuring, starting and reading. Starting also works out how many leading values to
 * throw away, and adcGetData() discards these before it delivers anything. Both the discarding and
 * the real read go through readValues(), which converts the words and updates the channel
 * statuses.
 */
#include "acq/mbx/mbx340/acqmbx340.h"

#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx340/acqmbx340config.h"
#include "acq/mbx/mbx340/acqmbx340typeinfo.h"
#include "acq/mbx/mbx340/acqmbxicphandle.h"

namespace Acq {

namespace {
// Size of the scratch buffer and upper limit of one discarding read. It equals the largest drop
// count, 6 values for each of 4 channels.
constexpr int maxDropPerCall = 24;
} // namespace

MBX340::MBX340(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX340, new MBX340Config(), MBX340Info(),
                   {MBX340_Init, MBX340_IsOpened, MBX340_Close, MBX340_Recv, MBX340_GetErrorString}, parent)
    , DevAdc(this, MBX340_CHANNELS)
{}

int MBX340::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    int code = MBX340_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    if (code != 0)
        return code;
    code = MBX340_GetConfig(&m_handle);
    if (code == 0) {
        const MBX340_DESCR &d = m_handle.descr;
        // The type object follows the ICP support reported by the module, so it is known only
        // after the descriptor has been read.
        setDevInfo(MBX340Info(d.icpSupport ? &MBX340TypeInfo::typeInfo2() : &MBX340TypeInfo::typeInfo1(),
                              MBXApi::text(d.serial, sizeof d.serial), d.pldVersion, (d.flags & 1) != 0));
    }
    return code;
}

void MBX340::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX340Config *mcfg = configOf<MBX340Config>(cfg, err);
    if (!mcfg)
        return;
    const MBX340_HANDLE old = m_handle;
    const MBX340AdcConfig *adc = mcfg->mbx340AdcConfig();
    const MBX340AdcICPConfig *icp = mcfg->mbx340ICPConfig();
    // Fills the handle from the ADC and ICP items first; the test mode and the per-channel fields
    // are then set here.
    mbxIcpFillHandle(m_handle, *adc, *icp);
    m_handle.testMode = adc->testModesEnabled() ? 1 : 0;
    for (int ch = 0; ch < MBX340_CHANNELS; ++ch) {
        MBX340_CH &c = m_handle.ch[ch];
        c.range = quint8(adc->adcChRangeNum(ch));
        c.ac = adc->chAcMode(ch) == MBX340AdcConfig::AcModeAc ? 1 : 0;
        c.icp = adc->chMode(ch) == MBX340AdcConfig::ChModeIcp ? 1 : 0;
    }
    // The phase correction flag is not taken from the handle when reading, so it is stored
    // separately, and only if the settings were applied.
    if (applyHandle(MBX340_SetADC, old, true, err))
        m_phaseCor = icp->phaseCorEnabled();
}

void MBX340::protAdcStart(AcqError &err)
{
    const int code = MBX340_Start(&m_handle);
    makeError(code, err);
    if (code != 0)
        return;
    const int w = mbxIcpScanWords(m_handle);
    // From frequency code 3 upwards six values per enabled channel are discarded: with 3 channels
    // that is 18. Below code 3 nothing is dropped.
    m_drop = m_handle.freqCode >= 3 ? 6 * mbxIcpEnabledCount(m_handle) : 0;
    m_receiver->start(w, w);
}

void MBX340::protAdcStop(AcqError &err)
{
    makeError(MBX340_Stop(&m_handle), err);
    m_receiver->clear();
}

void MBX340::adcGetData(double *buf, int size, int, unsigned timeoutMs, int *received, AcqError &err)
{
    // The discarding may take several calls. If 18 values are due and 10 arrive, 8 remain, the
    // caller gets 0 values and the next call goes on from there.
    if (m_drop > 0) {
        double scratch[maxDropPerCall];
        int dropped = 0;
        readValues(scratch, qMin(m_drop, maxDropPerCall), timeoutMs, &dropped, err);
        if (!err.isSuccess())
            return;
        m_drop -= dropped;
        if (m_drop > 0) {
            *received = 0;
            return;
        }
    }
    readValues(buf, size, timeoutMs, received, err);
}

void MBX340::readValues(double *buf, int size, unsigned timeoutMs, int *received, AcqError &err)
{
    // In the 24-bit format a value takes two words, so 100 values need 200 words.
    const int words = m_handle.fmt24 ? 2 * size : size;
    receiveValues(words, timeoutMs, received, err, [&](const quint32 *data, int *count) {
        // Sized by the word count before the conversion, because the call below may change count
        // to the number of values.
        m_overload.resize(*count);
        // The two flag sets differ only by 16, which is added when phase correction is on.
        const quint32 flags = m_phaseCor ? 27 : 11;
        const int code = MBX340_ProcessData(&m_handle, data, buf, count, flags, m_overload.data());
        if (code == 0) {
            const int values = *count;
            int pos = 0;
            const int n = mbxIcpEnabledCount(m_handle);
            for (int ch = 0; ch < MBX340_CHANNELS; ++ch) {
                if (!m_handle.ch[ch].enabled)
                    continue;
                bool ovl = false;
                if (m_handle.fmt24) {
                    // Values of the enabled channels are interleaved. With channels 0 and 2
                    // enabled n is 2, so channel 2 is checked at positions 1, 3, 5 and so on. One
                    // overloaded value marks the channel for the whole block.
                    for (int i = pos; i < values && !ovl; i += n)
                        ovl = m_overload.at(i) != 0;
                }
                // In the 20-bit format no overload marks are examined, and enabled channels are
                // set to Ok.
                adcSetChStatus(ch, ovl ? 5 : ChStatusOk);
                ++pos;
            }
        }
        return code;
    });
}

} // namespace Acq

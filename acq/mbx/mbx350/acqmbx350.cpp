/*
 * Drives an MBX350 through its C library, with one library handle as the shared state. Opening
 * reads the module description and publishes it as device information; configuring fills the
 * handle and sends it. Starting sizes the receiver from that same handle, and reading turns the
 * received words into values and channel states. Sensor memory is read separately, with its own
 * sensor power mode.
 */
#include "acq/mbx/mbx350/acqmbx350.h"

#include "acq/core/acqstderrors.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx340/acqmbxicphandle.h"
#include "acq/mbx/mbx350/acqmbx350config.h"
#include "acq/mbx/mbx350/acqmbx350typeinfo.h"

namespace Acq {

MBX350::MBX350(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX350, new MBX350Config(), MBX350Info(),
                   {MBX350_Init, MBX350_IsOpened, MBX350_Close, MBX350_Recv, MBX350_GetErrorString}, parent)
    , DevAdc(this, MBX350_CHANNELS)
{}

int MBX350::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    int code = MBX350_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    if (code != 0)
        return code;
    code = MBX350_GetConfig(&m_handle);
    if (code == 0) {
        // The type is picked from the description just read: board revision 2 or higher selects
        // the second-revision form, and bit 0 of the flags becomes the low-frequency band flag.
        const MBX350_DESCR &d = m_handle.descr;
        setDevInfo(MBX350Info(&MBX350TypeInfo::typeInfo(d.industrial != 0, d.boardRev >= 2),
                              MBXApi::text(d.serial, sizeof d.serial), d.pldVersion, d.fpgaVersion, d.boardRev,
                              (d.flags & 1) != 0));
    }
    return code;
}

void MBX350::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX350Config *mcfg = configOf<MBX350Config>(cfg, err);
    if (!mcfg)
        return;
    // The copy must be taken before the fill below overwrites the handle, because applyHandle() is
    // given the previous state as well.
    const MBX350_HANDLE old = m_handle;
    const MBX350AdcConfig *adc = mcfg->mbx350AdcConfig();
    const MBX350AdcICPConfig *icp = mcfg->mbx350ICPConfig();
    mbxIcpFillHandle(m_handle, *adc, *icp);
    // Phase correction is not part of the handle, so it is taken over only once the settings were
    // applied; otherwise reading would mix old settings with a new correction.
    if (applyHandle(MBX350_SetADC, old, true, err))
        m_phaseCor = icp->phaseCorEnabled();
}

void MBX350::protAdcStart(AcqError &err)
{
    const int code = MBX350_Start(&m_handle);
    makeError(code, err);
    if (code != 0)
        return;
    // A scan holds enabled channels only: three channels in the 24-bit format make 6 words, in the
    // 20-bit format 3.
    const int w = mbxIcpScanWords(m_handle);
    m_receiver->start(w, w);
}

void MBX350::protAdcStop(AcqError &err)
{
    makeError(MBX350_Stop(&m_handle), err);
    // Runs even if the stop call reports an error.
    m_receiver->clear();
}

void MBX350::adcGetData(double *buf, int size, int, unsigned timeoutMs, int *received, AcqError &err)
{
    // The caller counts values, the receiver counts words: 100 values need 200 words in the 24-bit
    // format.
    const int words = m_handle.fmt24 ? 2 * size : size;
    receiveValues(words, timeoutMs, received, err, [&](const quint32 *data, int *count) {
        quint8 status[MBX350_CHANNELS] = {};
        const int code = MBX350_ProcessData(&m_handle, data, buf, count, m_phaseCor ? 145 : 129, status);
        if (code == 0) {
            for (int ch = 0; ch < MBX350_CHANNELS; ++ch) {
                if (!m_handle.ch[ch].enabled)
                    continue;
                const int s = status[ch];
                // Translates library states to the numbers of the ADC interface; any state above 2
                // becomes 7. Disabled channels keep their previous status.
                adcSetChStatus(ch, s == 0 ? ChStatusOk : s == 1 ? 4 : s == 2 ? 3 : 7);
            }
        }
        return code;
    });
}

void MBX350::protTedsAccessEnable(quint32, AcqError &err)
{
    // The power mode call takes no channel, so the mask is not used.
    makeError(MBX350_SetSensorsPowerMode(&m_handle, MBX350_POWER_TEDS), err);
}

void MBX350::protTedsAccessDisable(AcqError &err)
{
    makeError(MBX350_SetSensorsPowerMode(&m_handle, MBX350_POWER_MEAS), err);
}

void MBX350::protTedsRead(QByteArray &data, int ch, AcqError &err)
{
    MBX350_TEDS_NODE node{};
    const int code = MBX350_TEDSNodeDetect(&m_handle, ch, &node);
    if (code != 0) {
        // A node that was found but could not be handled is reported by its family; without a node
        // the library code becomes the error.
        if (node.found)
            err.keepFirst(StdErrors::tedsChipNotSupported(node.family));
        else
            makeError(code, err);
        return;
    }
    data.resize(node.dataSize);
    int read = 0;
    const int readCode =
        MBX350_TEDSReadData(&m_handle, ch, reinterpret_cast<uint8_t *>(data.data()), data.size(), &read);
    if (readCode != 0) {
        makeError(readCode, err);
        data.clear();
        return;
    }
    // A short read trims the buffer to the bytes delivered, and a negative count becomes an empty
    // array.
    if (read < data.size())
        data.resize(qMax(0, read));
}

} // namespace Acq

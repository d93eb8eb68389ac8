/*
 * Runs an MBX390 through its C library and also carries out taring, which changes calibration
 * coefficients kept in the module. Configuration, start and reads work on m_handle, where enabled
 * channels are packed into a table. m_clb mirrors the module's user coefficients: opening fills
 * it, taring refreshes it, and adcTareChCoefs reads it without touching the device. Code that
 * writes coefficients must therefore keep m_clb in step.
 */
#include "acq/mbx/mbx390/acqmbx390.h"

#include "acq/core/acqstderrors.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx390/acqmbx390config.h"
#include "acq/mbx/mbx390/acqmbx390typeinfo.h"

#include <cstring>

namespace Acq {

namespace {

// Turns the configuration's range index into the library's scale code: index 0 gives 3 and index 4
// gives 7. The index must lie in 0 to 7.
const int scaleCodes[] = {3, 2, 1, 0, 7, 6, 5, 4}; // b80 b40 b20 b10 u80 u40 u20 u10

// A full bridge has no resistor choice and is 0. A quarter bridge counts from 1 and the remaining
// type from 4, so a resistor value of 1 gives 2 or 5. Resistor values must stay below 3, or the
// quarter codes would run into the others.
int bridgeCode(MBX390AdcConfig::BridgeType type, MBX390AdcConfig::QuarterBridgeResistor res)
{
    if (type == MBX390AdcConfig::BridgeFull)
        return 0;
    return (type == MBX390AdcConfig::BridgeQuarter ? 1 : 4) + int(res);
}

void fillFilter(MBX390_FILTER *rec, const MBX390Filter *f)
{
    // Clearing first makes a null filter a disabled record and leaves no random data in unused
    // coefficients.
    std::memset(rec, 0, sizeof(*rec));
    if (!f)
        return;
    // Coefficients beyond the record's capacity are cut off, which keeps the copy inside its
    // array.
    const int n = qMin(f->coefs.size(), MBX390_MAX_COEFS);
    rec->enabled = 1;
    rec->inputRate = f->inputRate;
    rec->decimation = quint8(f->decimation);
    rec->count = quint8(n);
    for (int i = 0; i < n; ++i)
        rec->coefs[i] = f->coefs.at(i);
}

} // namespace

MBX390::MBX390(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX390, new MBX390Config(), MBX390Info(),
                   {MBX390_Init, MBX390_IsOpened, MBX390_Close, MBX390_Recv, MBX390_GetErrorString}, parent)
    , DevAdc(this, MBX390_CHANNELS)
    , DevAdcTare(this)
{}

// Null when there is no configuration or it has another type, so callers test the result.
const MBX390AdcConfig *MBX390::mbxAdcConfig() const
{
    return qobject_cast<const MBX390AdcConfig *>(adcConfig());
}

int MBX390::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    int code = MBX390_Open(&m_handle, addr, port, crateSerial.constData(), slot, 0);
    // Each step runs only if the one before it succeeded, and the first failing code is returned.
    // m_clb and the device info change only when the whole chain has passed.
    if (code == 0)
        code = MBX390_TestEEPROM(&m_handle);
    MBX390_USR_CLB clb;
    if (code == 0)
        code = MBX390_ReadUSR_Clb(&m_handle, &clb);
    if (code != 0)
        return code;
    m_clb = clb;
    // A module type above MBX390_TYPE_M2 is described as M1.
    MBX390TypeInfo::Modification mod = MBX390TypeInfo::M1;
    if (m_handle.moduleType <= MBX390_TYPE_M2)
        mod = MBX390TypeInfo::Modification(m_handle.moduleType);
    setDevInfo(MBX390Info(&MBX390TypeInfo::modification(mod), MBXApi::text(m_handle.serial, sizeof m_handle.serial),
                          MBXApi::text(m_handle.biosVersion, sizeof m_handle.biosVersion)));
    return 0;
}

void MBX390::protClose(AcqError &err)
{
    MBXLibModule::protClose(err);
    m_running = false;
}

void MBX390::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX390Config *mcfg = configOf<MBX390Config>(cfg, err);
    if (!mcfg)
        return;
    const MBX390AdcConfig *adc = mcfg->mbx390AdcConfig();
    // The handle itself is edited below, so a full copy is needed to go back if the library
    // refuses the settings.
    const MBX390_HANDLE old = m_handle;
    m_handle.acqMode = quint8(adc->adcAcqMode());
    m_handle.refCode = adc->adcRefValue() == MBX390AdcConfig::Ref5 ? 1 : 0;
    m_handle.cbrFlags = adc->adcCbrMode() == MBX390AdcConfig::CbrTare     ? MBX390_CBR_TARE
                        : adc->adcCbrMode() == MBX390AdcConfig::CbrFabric ? MBX390_CBR_FABRIC
                                                                          : 0;
    m_handle.altRef = adc->adcAlternatingRef() ? 1 : 0;
    m_handle.lchCount = 0;
    for (int ch = 0; ch < MBX390AdcConfig::channels; ++ch) {
        if (!adc->adcChEnabled(ch))
            continue;
        // Enabled channels are packed without gaps and the library counts channels from 1. With
        // channels 0 and 3 enabled, the entries 0 and 1 hold channels 1 and 4.
        m_handle.lchTable[m_handle.lchCount++] =
            MBX390_CreateLChannel2(ch + 1, scaleCodes[adc->adcChRange(ch)],
                                   bridgeCode(adc->adcChBridgeType(ch), adc->adcQuarterBridgeResistor()));
    }
    MBX390_FILTER fir;
    MBX390_FILTER iir;
    const bool filters = adc->adcAcqMode() == MBX390AdcConfig::Med4Ch;
    // Outside Med4Ch both records are still passed, but disabled, so filters from an earlier
    // configuration do not stay active.
    fillFilter(&fir, filters ? adc->adcDspFIR() : nullptr);
    fillFilter(&iir, filters ? adc->adcDspIIR() : nullptr);
    const int code = MBX390_SetADCExpFlt(&m_handle, &fir, &iir);
    makeError(code, err);
    if (code != 0)
        restoreHandle(old, &MBX390_HANDLE::running); // the library keeps what it had: so does the handle
}

void MBX390::protAdcStart(AcqError &err)
{
    const int code = MBX390_Start(&m_handle);
    makeError(code, err);
    if (code != 0)
        return;
    m_running = true;
    const int n = qMax(1, int(m_handle.lchCount));
    // Each value takes two words, so one scan of n channels is 2 * n words: 8 for four channels.
    // At least one channel is assumed, which keeps the size above zero.
    m_receiver->start(2 * n, 2 * n);
}

void MBX390::protAdcStop(AcqError &err)
{
    makeError(MBX390_Stop(&m_handle), err);
    m_running = false;
    m_receiver->clear();
}

void MBX390::adcGetData(double *buf, int size, int, unsigned timeoutMs, int *received, AcqError &err)
{
    // size counts values while the receiver counts words, hence the doubling.
    receiveValues(2 * size, timeoutMs, received, err, [&](const quint32 *words, int *count) {
        return MBX390_ProcessData(&m_handle, words, buf, count, 1);
    });
}

// External tare and reset are offered for any point, even a null one. The fabric operation is
// added only if the configuration allows it for the given point.
QList<const DevAdcTareOp *> MBX390::adcTareOps(const DevAdcTarePoint *point) const
{
    QList<const DevAdcTareOp *> ops{&MBX390AdcTareOps::externalTare()};
    const MBX390AdcConfig *adc = mbxAdcConfig();
    if (adc && point) {
        if ((*point == DevAdcTarePoints::scale() && adc->adcFabricScaleCbrAvailable()) ||
            (*point == DevAdcTarePoints::zero() && adc->adcUserCbrAvailable()))
            ops << &MBX390AdcTareOps::fabricCoefs();
    }
    ops << &MBX390AdcTareOps::reset();
    return ops;
}

// Reset writes neutral coefficients itself, while the other operations let the library calibrate
// and then read the result back. doneMask starts at 0 and gets bits only after success, so a
// failure reports no channel as done.
void MBX390::adcTareExec(const DevAdcTareOp *op, const DevAdcTarePoint *point, quint32 chMask, quint32 *doneMask,
                         AcqError &err)
{
    *doneMask = 0;
    if (!op || !point) {
        err.keepFirst(!op ? StdErrors::invalidTareOp() : StdErrors::invalidTarePoint());
        return;
    }
    const bool zero = *point == DevAdcTarePoints::zero();
    const bool scale = *point == DevAdcTarePoints::scale();

    if (op->id() == MBX390AdcTareOps::reset().id()) {
        // Changes go into a copy, and m_clb takes them over only after the module has accepted the
        // write.
        MBX390_USR_CLB clb = m_clb;
        for (int ch = 0; ch < MBX390_CHANNELS; ++ch) {
            if (!(chMask & (1u << ch)))
                continue;
            // Only the coefficients of the chosen point are reset: zero leaves the scale alone,
            // and scale leaves the DAC and offset alone.
            if (zero) {
                clb.dac[ch] = MBX390_DAC_ZERO;
                clb.offset[ch] = MBX390_OFFSET_ZERO;
            } else if (scale) {
                clb.scale[ch] = MBX390_SCALE_UNITY;
            }
        }
        int code = MBX390_WriteUSR_Clb(&m_handle, &clb);
        if (code == 0) {
            m_clb = clb;
            // Writing stores the coefficients and this call loads them. If it fails, m_clb still
            // matches what was written, but no channel is reported as done.
            code = MBX390_Load_Clb(&m_handle);
        }
        makeError(code, err);
        if (code == 0)
            *doneMask = chMask & ((1u << MBX390_CHANNELS) - 1);
        return;
    }

    const bool external = op->id() == MBX390AdcTareOps::externalTare().id();
    if (!external && op->id() != MBX390AdcTareOps::fabricCoefs().id()) {
        err.keepFirst(StdErrors::invalidTareOp());
        return;
    }
    if (!zero && !scale) {
        makeError(MBX_ERR_PARAM, err);
        return;
    }

    // Library bit k: the k-th enabled channel.
    const DevAdcConfig *adc = adcConfig();
    QVector<int> enabled;
    for (int ch = 0; ch < MBX390_CHANNELS; ++ch) {
        if (adc && adc->adcChEnabled(ch))
            enabled << ch;
    }
    quint32 requested = 0;
    // Example: with channels 0 and 2 enabled and chMask 4, channel 2 is the second enabled one, so
    // requested becomes 2. Requested channels that are disabled drop out here.
    for (int k = 0; k < enabled.size(); ++k) {
        if (chMask & (1u << enabled.at(k)))
            requested |= 1u << k;
    }

    uint32_t libMask = requested;
    int code = 0;
    bool calibrate = true;
    // The stored coefficients are loaded first for everything but an external zero, which goes
    // straight to calibration.
    if (!external || scale) {
        code = MBX390_Load_Clb(&m_handle);
        if (code == MBX390_ERR_PARTIAL_CBR) {
            // Counts as done for what was asked.
            code = 0;
            // Skips the calibration; libMask still equals the request, so each requested channel
            // that is enabled is reported as done.
            calibrate = false;
        }
    }
    if (code == 0 && calibrate) {
        const int mode = external ? (zero ? MBX390_CAL_EXT_ZERO : MBX390_CAL_EXT_SCALE)
                                  : (zero ? MBX390_CAL_FABRIC_ZERO : MBX390_CAL_FABRIC_SCALE);
        // libMask is passed by address and its value after the call decides which channels are
        // reported. A partial result is therefore accepted instead of being treated as a failure.
        code = MBX390_Calibrate(&m_handle, &libMask, mode, external && zero ? 1 : 0);
        if (code == MBX390_ERR_PARTIAL_CBR)
            code = 0;
    }
    if (code != 0) {
        makeError(code, err);
        return;
    }
    MBX390_USR_CLB clb;
    // Calibration changes coefficients that m_clb mirrors, so they are read back. Without this,
    // adcTareChCoefs would show old values and a later reset would write them back for other
    // channels.
    code = MBX390_ReadUSR_Clb(&m_handle, &clb);
    makeError(code, err);
    if (code != 0)
        return;
    m_clb = clb;
    for (int k = 0; k < enabled.size(); ++k) {
        // Translates back from positions among the enabled channels to channel numbers: with
        // channels 0 and 2 enabled, library bit 1 sets bit 2 of doneMask.
        if (libMask & (1u << k))
            *doneMask |= 1u << enabled.at(k);
    }
}

void MBX390::adcTareChCoefs(int ch, DevAdcTareCoefs &coefs)
{
    // Cleared before the index check, so an invalid channel yields an empty set and not the
    // previous contents.
    coefs.clear();
    if (ch < 0 || ch >= MBX390_CHANNELS)
        return;
    const MBX390AdcConfig *adc = mbxAdcConfig();
    // The step is halved with the 2.5 reference. A DAC code 4 above MBX390_DAC_ZERO gives 5 there
    // and 10 otherwise, also when there is no configuration.
    const double dacStep = adc && adc->adcRefValue() == MBX390AdcConfig::Ref2p5 ? 1.25 : 2.5;
    coefs.insert(&MBX390AdcTareCoefs::dacValue(), {(int(m_clb.dac[ch]) - MBX390_DAC_ZERO) * dacStep, true});
    // Widened to qint64 before subtracting, so an offset below MBX390_OFFSET_ZERO comes out
    // negative and does not wrap.
    coefs.insert(&MBX390AdcTareCoefs::offsetCoef(), {double(qint64(m_clb.offset[ch]) - MBX390_OFFSET_ZERO), true});
    coefs.insert(&MBX390AdcTareCoefs::scaleCoef(), {m_clb.scale[ch] / double(MBX390_SCALE_UNITY), true});
}

} // namespace Acq

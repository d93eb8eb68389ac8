/*
 * Operates an MBX360 carrier and finds out at open which mezzanines it holds. Opening reads the
 * configuration, then the module and slot descriptions, and builds the device information from
 * them. Configuring sets the frequency divider and remembers the channel mask. Acquisition always
 * transfers full scans, and the mask is applied when the words are processed.
 */
#include "acq/mbx/mbx360/acqmbx360.h"

#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxmoduleframereceiver.h"
#include "acq/mbx/mbx360/acqmbx360config.h"
#include "acq/mbx/mbx360/acqmbx360typeinfo.h"

#include <QTextCodec>

#include <cstring>

namespace Acq {

MBX360::MBX360(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX360, new MBX360Config(), MBX360Info(),
                   {MBX360_Init, MBX360_IsOpened, MBX360_Close, MBX360_Recv, MBX360_GetErrorString}, parent)
    , DevAdc(this, MBX360_CHANNELS)
{}

int MBX360::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    int code = MBX360_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    if (code == 0)
        code = MBX360_GetConfig(&m_handle);
    if (code == 0)
        code = MBX360_GetDescription(&m_handle, MBX360_DESCR_MODULE);
    // The first failure ends the loop through its condition, and the code is returned below. The
    // name compare is bounded by the field size, so a name filling the whole field needs no
    // terminator.
    for (int i = 0; i < MBX360_SLOTS && code == 0; ++i) {
        if (std::strncmp(m_handle.mezz[i].name, "EMPTY", sizeof m_handle.mezz[i].name) != 0)
            code = MBX360_GetDescription(&m_handle, 2 << i);
        else // no description comes for an empty slot: drop what an earlier open read there
            std::memset(&m_handle.descr[i], 0, sizeof m_handle.descr[i]);
    }
    if (code != 0)
        return code;

    MBX360Info::Mezzanines mezzanines;
    for (int i = 0; i < MBX360_SLOTS; ++i) {
        const MBX360_SLOT_DESCR &d = m_handle.descr[i];
        // Copied for every slot, so an empty one gets the zeros written above instead of old
        // values.
        std::memcpy(m_handle.mezz[i].values, d.values, sizeof d.values);
        if (!d.present)
            continue;
        const MBX360MezzanineTypeInfo *type = MBX360MezzanineTypeInfo::fromId(MBXApi::text(d.name, sizeof d.name));
        // A mezzanine with an unknown name does not fail the open; its entry just stays unfilled.
        if (!type)
            continue;
        mezzanines[size_t(i)].type = type;
        mezzanines[size_t(i)].serial = MBXApi::text(d.serial, sizeof d.serial);
        // The revision is a single character, so its length is passed explicitly; a zero byte
        // gives an empty string.
        mezzanines[size_t(i)].revision = AcqError::codec1251()->toUnicode(&d.revision, d.revision ? 1 : 0);
    }
    setDevInfo(MBX360Info(MBXApi::text(m_handle.serial, sizeof m_handle.serial), m_handle.mcuVersion,
                          m_handle.pldVersion, mezzanines));
    return 0;
}

void MBX360::protClose(AcqError &err)
{
    MBXLibModule::protClose(err);
    // Cleared whatever the base reports, so a closed module does not count as running.
    m_running = false;
}

void MBX360::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBX360Config *mcfg = configOf<MBX360Config>(cfg, err);
    if (!mcfg)
        return;
    const MBX360AdcConfig *adc = mcfg->mbx360AdcConfig();
    // The search below writes straight into the handle, so the old divider is kept for both
    // failure paths.
    const quint16 oldDivider = m_handle.divider;
    const int found = MBX360_FindAdcFreqParams(adc->adcFreq(), &m_handle.divider, nullptr);
    makeError(found, err);
    if (found != 0) { // nothing is sent: the module keeps its configuration
        m_handle.divider = oldDivider;
        return;
    }
    const int code = MBX360_SetConfig(&m_handle);
    makeError(code, err);
    if (code != 0)
        m_handle.divider = oldDivider; // the library keeps what it had: so does the handle
    else
        m_chMask = adc->adcChMask();
}

void MBX360::protAdcStart(AcqError &err)
{
    const int code = MBX360_ADCStart(&m_handle);
    makeError(code, err);
    if (code != 0)
        return;
    m_running = true;
    // A scan has one word for each module channel regardless of the mask, so the receiver size
    // does not depend on the configuration.
    m_receiver->start(MBX360_CHANNELS, MBX360_CHANNELS);
}

void MBX360::protAdcStop(AcqError &err)
{
    makeError(MBX360_ADCStop(&m_handle), err);
    // Cleared even if the stop call fails, along with the received data.
    m_running = false;
    m_receiver->clear();
}

void MBX360::adcGetData(double *buf, int size, int, unsigned timeoutMs, int *received, AcqError &err)
{
    receiveScans(adcConfig(), size, MBX360_CHANNELS, timeoutMs, received, err, [&](const quint32 *words, int *count) {
        // Uses the mask of the last accepted configuration, so a rejected one does not change
        // which channels are processed.
        return MBX360_ProcessDataEx(&m_handle, words, buf, count, 3, m_chMask, nullptr);
    });
}

} // namespace Acq

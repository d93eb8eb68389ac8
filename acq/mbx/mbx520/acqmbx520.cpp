/*
 * Runs the output module over its C library: open fills m_handle, protConfigure sends it to the
 * module, and outAsyncDigAll writes the whole output word.
 */
#include "acq/mbx/mbx520/acqmbx520.h"

#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/mbx520/acqmbx520config.h"
#include "acq/mbx/mbx520/acqmbx520typeinfo.h"

namespace Acq {

// The null entry stands where the other modules pass their receive function.
MBX520::MBX520(MBXCrate *crate, int slot, QObject *parent)
    : MBXLibModule(crate, slot, MBX_MODULE_MBX520, new MBX520Config(), MBX520Info(),
                   {MBX520_Init, MBX520_IsOpened, MBX520_Close, nullptr, MBX520_GetErrorString}, parent)
    , DevOutAsyncDigSwMask(0)
{}

int MBX520::protModuleOpen(quint32 addr, quint16 port, const QByteArray &crateSerial, int slot, int)
{
    const int code = MBX520_Open(&m_handle, addr, port, crateSerial.constData(), slot);
    if (code != 0)
        return code;
    setDevInfo(MBX520Info(MBXApi::text(m_handle.serial, sizeof m_handle.serial),
                          MBXApi::text(m_handle.mcuVersion, sizeof m_handle.mcuVersion)));
    return 0;
}

void MBX520::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    // The configuration is only checked here: no setting from it goes into the handle.
    if (!configOf<MBX520Config>(cfg, err))
        return;
    makeError(MBX520_Config(&m_handle), err);
}

void MBX520::outAsyncDigAll(quint32 word, AcqError &err)
{
    makeError(MBX520_WritePort(&m_handle, word), err);
}

} // namespace Acq

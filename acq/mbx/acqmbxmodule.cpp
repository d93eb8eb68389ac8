/*
 * Joins the generic device layer to a model's library for one crate slot. Opening takes the server
 * address, port and crate serial from references held by the module and passes them to the model's
 * protModuleOpen. Word transfers go through the virtual moduleRecv and moduleSend, and their
 * negative codes become errors through makeError. The crate hands its configuration down by
 * signal, and updateParentInfo renews the references.
 */
#include "acq/mbx/acqmbxmodule.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxmoduleref.h"
#include "acq/mbx/acqmbxserviceref.h"

#include <QTextCodec>

namespace Acq {

MBXModule::MBXModule(MBXCrate *crate, int slot, quint16 moduleId, DeviceConfig *cfg, const DeviceInfo &info,
                     QObject *parent)
    : Device(cfg, info, DeviceInterfaces::mbxModule(), parent)
    , m_serverRef(new MBXServiceRef(crate->serverRef()))
    , m_crateRef(static_cast<MBXCrateRef *>(crate->createRef()))
    , m_slot(slot)
    , m_moduleId(moduleId)
{
    // Direct: the crate is configured on other threads than the one that made the module.
    connect(crate, &Device::configChanged, this, &Device::setParentConfig, Qt::DirectConnection);
    // The signal reports later changes only, so the present configuration is handed over here.
    setParentConfig(crate->config());
}

MBXModule::~MBXModule() = default;

QString MBXModule::location() const
{
    return tr("Slot %1").arg(m_slot);
}

DeviceRef *MBXModule::createRef() const
{
    return new MBXModuleRef(*devInfo(), *m_crateRef, m_slot);
}

void MBXModule::makeError(int code, AcqError &err) const
{
    if (code == 0)
        return;
    err.keepFirst(errorFromCode(code));
}

AcqError MBXModule::errorFromCode(int code) const
{
    if (code == 0)
        return AcqError();
    return AcqError(code, moduleErrorString(code), MBXApi::domain());
}

void MBXModule::recvWords(quint32 *data, quint32 *time, int count, unsigned timeoutMs, int *received, AcqError &err)
{
    // A negative result is an error code; zero or more is the number of words moved, so a timeout
    // with 0 words is no error here.
    const int res = moduleRecv(data, time, count, timeoutMs);
    if (res < 0) {
        *received = 0;
        makeError(res, err);
    } else {
        // A library that reports more than was asked for has not written more than count words.
        *received = qMin(res, count);
    }
}

void MBXModule::sendWords(const quint32 *data, int count, unsigned timeoutMs, int *sent, AcqError &err)
{
    const int res = moduleSend(data, count, timeoutMs);
    if (res < 0) {
        *sent = 0;
        makeError(res, err);
    } else {
        *sent = res;
    }
}

void MBXModule::updateParentInfo(const DeviceInfo &crateInfo, const DeviceInfo &serverInfo)
{
    // The server reference gets its new information before it is passed to the crate reference as
    // parent.
    m_serverRef->setDevInfo(serverInfo);
    m_crateRef->setDevInfo(crateInfo);
    m_crateRef->setParentRef(*m_serverRef);
}

void MBXModule::protOpen(int flags, AcqError &err)
{
    const QByteArray serial = MBXApi::encode(m_crateRef->serial());
    const int code = protModuleOpen(m_serverRef->addr(), m_serverRef->effectivePort(), serial, m_slot, flags);
    if (code != 0) {
        // With flags 0 every failure closes. With flags 1 a code of -5 skips protClose and is only
        // reported, while -10 still closes.
        if (!(flags & 1) || code == channelLostCode) {
            // A failure of the close goes to its own error object, so err reports why the open
            // failed.
            AcqError closeErr;
            protClose(closeErr);
        }
        makeError(code, err);
    }
}

int MBXModule::moduleRecv(quint32 *data, quint32 *time, int count, unsigned timeoutMs)
{
    return MBX_Recv(moduleChannel(), data, time, count, int(timeoutMs));
}

int MBXModule::moduleSend(const quint32 *data, int count, unsigned timeoutMs)
{
    return MBX_Send(moduleChannel(), data, count, int(timeoutMs));
}

QString MBXModule::moduleErrorString(int code) const
{
    const char *s = MBX_GetErrorString(code);
    // A code without library text gives a null string, and the error still carries the number.
    return s ? AcqError::codec1251()->toUnicode(s) : QString();
}

} // namespace Acq

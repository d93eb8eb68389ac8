#include "acq/mbx/acqmbxcrate.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxcrateconfig.h"
#include "acq/mbx/acqmbxcrateinfo.h"
#include "acq/mbx/acqmbxcrateref.h"
#include "acq/mbx/acqmbxcratetypeinfo.h"
#include "acq/mbx/acqmbxmodule.h"
#include "acq/mbx/acqmbxmodulefactory.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "acq/core/acqstderrors.h"

#include <cstring>

namespace Acq {

namespace {
int doutCode(MBXCrateSyncConfig::DigOutMode mode)
{
    switch (mode) {
    case MBXCrateSyncConfig::DigOutConst0:
        return MBX_DOUT_CONST0;
    case MBXCrateSyncConfig::DigOutConst1:
        return MBX_DOUT_CONST1;
    case MBXCrateSyncConfig::DigOutDigin1:
        return MBX_DOUT_DIGIN1;
    case MBXCrateSyncConfig::DigOutDigin2:
        return MBX_DOUT_DIGIN2;
    case MBXCrateSyncConfig::DigOutStartMarks:
        return MBX_DOUT_START_MARKS;
    case MBXCrateSyncConfig::DigOutSecMarks:
        return MBX_DOUT_SECOND_MARKS;
    }
    return MBX_DOUT_CONST0;
}

// Source of an input-edge mode; 0 for any other mode.
int startEdgeSource(MBXCrateSyncConfig::StartMarkMode mode)
{
    switch (mode) {
    case MBXCrateSyncConfig::StartMarkDigin1Rise:
        return MBX_MARK_DIGIN1_RISE;
    case MBXCrateSyncConfig::StartMarkDigin1Fall:
        return MBX_MARK_DIGIN1_FALL;
    case MBXCrateSyncConfig::StartMarkDigin2Rise:
        return MBX_MARK_DIGIN2_RISE;
    case MBXCrateSyncConfig::StartMarkDigin2Fall:
        return MBX_MARK_DIGIN2_FALL;
    default:
        return MBX_MARK_OFF;
    }
}

int secondEdgeSource(MBXCrateSyncConfig::SecondMarkMode mode)
{
    switch (mode) {
    case MBXCrateSyncConfig::SecondMarkDigin1Rise:
        return MBX_MARK_DIGIN1_RISE;
    case MBXCrateSyncConfig::SecondMarkDigin1Fall:
        return MBX_MARK_DIGIN1_FALL;
    case MBXCrateSyncConfig::SecondMarkDigin2Rise:
        return MBX_MARK_DIGIN2_RISE;
    case MBXCrateSyncConfig::SecondMarkDigin2Fall:
        return MBX_MARK_DIGIN2_FALL;
    default:
        return MBX_MARK_OFF;
    }
}
} // namespace

MBXCrate::MBXCrate(const MBXServiceRef &server, const QString &serial, const MBX_CRATE_INFO &info, QObject *parent)
    : Device(new MBXCrateConfig(), MBXCrateInfo(MBXCrateTypeInfo::fromTypeCode(info.typeCode), serial),
             ifaceFromCode(info.ifaceCode), parent)
    , m_serverRef(new MBXServiceRef(server))
    , m_crateIface(&ifaceFromCode(info.ifaceCode))
{
    m_modules.resize(MBXCrateTypeInfo::fromTypeCode(info.typeCode).slotCount());
    MBX_Init(&m_channel);
}

MBXCrate::~MBXCrate()
{
    if (isOpened())
        close();
}

const DeviceInterface &MBXCrate::ifaceFromCode(int code)
{
    if (code == MBX_IFACE_USB)
        return DeviceInterfaces::usb();
    if (code == MBX_IFACE_ETH)
        return DeviceInterfaces::ethernet();
    return DeviceInterfaces::unknown();
}

bool MBXCrate::isOpened() const
{
    return MBX_IsOpened(&m_channel) == 0;
}

DeviceRef *MBXCrate::createRef() const
{
    return new MBXCrateRef(*devInfo(), *m_crateIface, *m_serverRef);
}

const MBXCrateTypeInfo &MBXCrate::crateTypeInfo() const
{
    const MBXCrateTypeInfo *t = dynamic_cast<const MBXCrateTypeInfo *>(devTypeInfo());
    return t ? *t : MBXCrateTypeInfo::unknown();
}

QSharedPointer<MBXModule> MBXCrate::module(int slot) const
{
    return slot >= 1 && slot <= m_modules.size() ? m_modules.at(slot - 1) : QSharedPointer<MBXModule>();
}

void MBXCrate::updateInfo(const MBX_CRATE_DESCR &descr, const MBX_CRATE_STAT &stat, const DeviceInfo &serverInfo)
{
    m_serverRef->setDevInfo(serverInfo);
    MBXCrateInfo info(MBXCrateTypeInfo::fromTypeCode(stat.typeCode), MBXApi::text(descr.serial, sizeof descr.serial));
    info.firmwareVer = MBXApi::text(descr.firmwareVer, sizeof descr.firmwareVer);
    info.fpgaVer = MBXApi::text(descr.fpgaVer, sizeof descr.fpgaVer);
    info.bootldrVer = MBXApi::text(descr.bootloaderVer, sizeof descr.bootloaderVer);
    info.boardRev = MBXApi::text(descr.boardRev, sizeof descr.boardRev);
    setDevInfo(info);
    m_crateIface = &ifaceFromCode(stat.ifaceCode);
    for (const QSharedPointer<MBXModule> &m : qAsConst(m_modules)) {
        if (m)
            m->updateParentInfo(info, serverInfo);
    }
}

void MBXCrate::assignModules(const MBX_MODULE_STAT *stats)
{
    quint16 ids[MBX_MAX_SLOTS];
    for (int i = 0; i < MBX_MAX_SLOTS; ++i)
        ids[i] = stats[i].moduleId;
    assignModuleIds(ids);
}

void MBXCrate::assignModuleIds(const quint16 *ids)
{
    const int n = qMin(m_modules.size(), int(MBX_MAX_SLOTS));
    for (int i = 0; i < n; ++i) {
        const quint16 id = ids[i];
        QSharedPointer<MBXModule> &entry = m_modules[i];
        if (id == MBX_MODULE_NONE || id == MBX_MODULE_EMPTY) {
            entry.reset();
        } else if (!entry || entry->moduleId() != id) {
            entry = MBXModuleFactory::createModule(this, i + 1, id);
        }
    }
}

void MBXCrate::refreshModules(AcqError &err)
{
    bool openedHere = false;
    if (!isOpened()) {
        open(err);
        openedHere = err.isSuccess() && isOpened();
    }
    if (isOpened()) {
        quint16 ids[MBX_MAX_SLOTS] = {};
        int code = MBX_GetCrateModules(&m_channel, ids);
        if (code != 0) {
            close();
            AcqError reopenErr;
            open(reopenErr);
            code = MBX_GetCrateModules(&m_channel, ids);
        }
        if (code == 0)
            assignModuleIds(ids);
        MBXApi::record(code, err);
    }
    if (openedHere)
        close();
}

void MBXCrate::dropModules()
{
    for (QSharedPointer<MBXModule> &m : m_modules)
        m.reset();
}

DeviceList MBXCrate::getDevList(const DeviceRefList &, int)
{
    DeviceList list;
    for (const QSharedPointer<MBXModule> &m : qAsConst(m_modules)) {
        if (m)
            list.append(m);
    }
    return list;
}

QList<QSharedPointer<MBXModule>> MBXCrate::modules(const DeviceValidator &validator) const
{
    QList<QSharedPointer<MBXModule>> list;
    for (const QSharedPointer<MBXModule> &m : m_modules) {
        if (m && validator.isDeviceValid(m.data()))
            list.append(m);
    }
    return list;
}

const MBXCrateSyncConfig *MBXCrate::syncConfig() const
{
    const MBXCrateConfig *cfg = qobject_cast<const MBXCrateConfig *>(config().data());
    return cfg ? cfg->syncConfig() : nullptr;
}

void MBXCrate::startMaster(AcqError &err)
{
    const MBXCrateSyncConfig *sync = syncConfig();
    if (!sync)
        return;
    if (sync->secondMarkMode() == MBXCrateSyncConfig::SecondMarkPeriodicTmr) {
        MBXApi::record(MBX_StartSecondMark(&m_channel, MBX_MARK_INTERNAL), err);
        if (!err.isSuccess())
            return;
    }
    if (sync->startMarkMode() == MBXCrateSyncConfig::StartMarkOnStart)
        MBXApi::record(MBX_MakeStartMark(&m_channel, MBX_MARK_INTERNAL), err);
}

void MBXCrate::startSlave(AcqError &err)
{
    const MBXCrateSyncConfig *sync = syncConfig();
    if (!sync)
        return;
    const int secondSrc = secondEdgeSource(sync->secondMarkMode());
    if (secondSrc != MBX_MARK_OFF) {
        MBXApi::record(MBX_StartSecondMark(&m_channel, secondSrc), err);
        if (!err.isSuccess())
            return;
    }
    const int startSrc = startEdgeSource(sync->startMarkMode());
    if (startSrc != MBX_MARK_OFF)
        MBXApi::record(MBX_MakeStartMark(&m_channel, startSrc), err);
}

void MBXCrate::stop(AcqError &err)
{
    const int code = MBX_MakeStartMark(&m_channel, MBX_MARK_OFF);
    MBXApi::record(code, err);
    if (code == 0)
        MBXApi::record(MBX_StopSecondMark(&m_channel), err);
}

void MBXCrate::makeManualStartMark(AcqError &err)
{
    const MBXCrateSyncConfig *sync = syncConfig();
    if (sync && sync->startMarkMode() == MBXCrateSyncConfig::StartMarkManual)
        MBXApi::record(MBX_MakeStartMark(&m_channel, MBX_MARK_INTERNAL), err);
}

void MBXCrate::protOpen(int, AcqError &err)
{
    const QByteArray serial = MBXApi::encode(this->serial());
    MBXApi::record(
        MBX_OpenCrate(&m_channel, m_serverRef->addr(), m_serverRef->effectivePort(), m_openIface, serial.constData()),
        err);
}

void MBXCrate::protClose(AcqError &err)
{
    MBXApi::record(MBX_Close(&m_channel), err);
}

void MBXCrate::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBXCrateConfig *crateCfg = qobject_cast<const MBXCrateConfig *>(cfg.data());
    if (!crateCfg) {
        err.keepFirst(StdErrors::invalidConfigType());
        return;
    }
    const MBXCrateSyncConfig *sync = crateCfg->syncConfig();
    if (!crateTypeInfo().generatesMarks() || !sync->isEnabled())
        return;
    stop(err);
    if (!err.isSuccess())
        return;
    MBX_CRATE_CONFIG rec;
    std::memset(&rec, 0, sizeof rec);
    rec.doutMode[0] = quint16(doutCode(sync->doutMode(0)));
    rec.doutMode[1] = quint16(doutCode(sync->doutMode(1)));
    rec.doutEnable = sync->doutsEnabled() ? 1 : 0;
    MBXApi::record(MBX_Config(&m_channel, &rec), err);
}

} // namespace Acq

/*
 * Holds a control channel to a crate server and turns the server's crate reports into MBXCrate
 * objects. Opening reads the server version, and refreshCrates() picks the listing call by it.
 * Both listings get their objects from takeCrate(), which reuses a known crate and strikes it from
 * the old list; crates still in that list afterwards lose their modules. m_crates is replaced
 * after a successful listing, so a failure leaves the previous crates in place. getDevList() runs
 * the same refresh and, for a whole tree, adds what the crates themselves list.
 */
#include "acq/mbx/acqmbxservice.h"

#include "acq/devices/acqdeviceinterface.h"
#include "acq/mbx/acqmbxapi.h"
#include "acq/mbx/acqmbxcrate.h"
#include "acq/mbx/acqmbxserviceconfig.h"
#include "acq/mbx/acqmbxserviceinfo.h"
#include "acq/mbx/acqmbxserviceref.h"
#include "acq/core/acqstderrors.h"

#include <cstring>
#include <vector>

namespace Acq {

namespace {
// A struct around the array, because a vector cannot hold bare arrays as elements. The texts still
// lie one after another, as the listing call expects.
struct SerialText
{
    char text[MBX_SERIAL_SIZE];
};
} // namespace

MBXService::MBXService(const MBXServiceRef &ref, QObject *parent)
    : Device(new MBXServiceConfig(), MBXServiceInfo(0),
             ref.isLocalDefault() ? DeviceInterfaces::local() : DeviceInterfaces::ethernet(), parent)
    , m_ref(new MBXServiceRef(ref))
{
    // Has to come before any other use of the channel, including the close() in the destructor.
    MBX_Init(&m_channel);
}

MBXService::~MBXService()
{
    // Done here and not left to the base destructor, where virtual calls no longer reach
    // protClose().
    close();
}

bool MBXService::isOpened() const
{
    // The library answers with a code, and 0 means the channel is open.
    return MBX_IsOpened(&m_channel) == 0;
}

bool MBXService::checkConnection()
{
    // Asks the server for its version as a round trip, since an open channel alone does not prove
    // that the server still answers.
    quint32 version = 0;
    return isOpened() && MBX_GetServerVersion(&m_channel, &version) == 0;
}

DeviceRef *MBXService::createRef() const
{
    return new MBXServiceRef(*m_ref);
}

quint32 MBXService::serverVersion() const
{
    const QSharedPointer<const DeviceInfo> info = devInfo();
    const MBXServiceInfo *svcInfo = dynamic_cast<const MBXServiceInfo *>(info.data());
    return svcInfo ? svcInfo->version() : 0;
}

void MBXService::protOpen(int, AcqError &err)
{
    int code = MBX_OpenSvcControl(&m_channel, m_ref->addr(), m_ref->effectivePort());
    if (code == 0) {
        quint32 version = 0;
        code = MBX_GetServerVersion(&m_channel, &version);
        if (code == 0) {
            const MBXServiceInfo info(version);
            // The version goes to two places: the device information, which serverVersion() reads,
            // and the own reference, which createRef() copies.
            setDevInfo(info);
            m_ref->setDevInfo(info);
        }
    }
    MBXApi::record(code, err);
}

void MBXService::protClose(AcqError &err)
{
    MBXApi::record(MBX_Close(&m_channel), err);
}

void MBXService::protConfigure(QSharedPointer<DeviceConfig> cfg, AcqError &err)
{
    const MBXServiceConfig *svcCfg = qobject_cast<const MBXServiceConfig *>(cfg.data());
    if (!svcCfg) {
        err.keepFirst(StdErrors::invalidConfigType());
        return;
    }
    const MBXServiceModuleBufConfig *bufs = svcCfg->moduleBufConfig();
    // While disabled, the server is told nothing and its buffer sizes stay as they are.
    if (!bufs->isEnabled())
        return;
    const qint32 recvSize = bufs->recvBufSize();
    int code = MBX_SetServerParameter(&m_channel, MBX_PARAM_MODULE_RECV_BUF, &recvSize, sizeof recvSize);
    // A failure on the receive size skips the send size, so the recorded code is that of the first
    // failure.
    if (code == 0) {
        const qint32 sendSize = bufs->sendBufSize();
        code = MBX_SetServerParameter(&m_channel, MBX_PARAM_MODULE_SEND_BUF, &sendSize, sizeof sendSize);
    }
    MBXApi::record(code, err);
}

QSharedPointer<MBXCrate> MBXService::crateBySerial(const QString &serial, const DeviceInterface &iface) const
{
    const bool anyIface = iface == DeviceInterfaces::unknown();
    for (const QSharedPointer<MBXCrate> &c : m_crates) {
        if (c->serial() == serial && (anyIface || c->crateIface() == iface))
            return c;
    }
    return QSharedPointer<MBXCrate>();
}

QSharedPointer<MBXCrate> MBXService::takeCrate(const QString &serial, const MBX_CRATE_INFO &info,
                                               QList<QSharedPointer<MBXCrate>> &old)
{
    // Searches by serial alone, so a crate now reached over another interface keeps its object.
    // The search covers m_crates, the list of the last successful refresh.
    QSharedPointer<MBXCrate> crate = crateBySerial(serial, DeviceInterfaces::unknown());
    if (crate)
        old.removeAll(crate);
    else
        crate.reset(new MBXCrate(*m_ref, serial, info));
    return crate;
}

int MBXService::listCratesEx(QList<QSharedPointer<MBXCrate>> &list, QList<QSharedPointer<MBXCrate>> &old)
{
    int found = 0;
    int returned = 0;
    // A first call with room for 0 crates just asks how many there are.
    int code = MBX_GetCratesEx(&m_channel, 0, 0, &found, &returned, nullptr, nullptr);
    if (code != 0)
        return code;
    // A broken or hostile server may report any count: list at most this many crates rather than try to
    // allocate whatever it claims.
    const int maxListedCrates = 1024;
    const int max = qBound(0, found, maxListedCrates);
    // One element more than needed, so that data() points to real storage even when max is 0.
    std::vector<SerialText> serials(size_t(max) + 1);
    std::vector<MBX_CRATE_INFO> infos(size_t(max) + 1);
    std::memset(serials.data(), 0, serials.size() * sizeof(SerialText));
    std::memset(infos.data(), 0, infos.size() * sizeof(MBX_CRATE_INFO));
    returned = 0;
    code = MBX_GetCratesEx(&m_channel, max, 0, &found, &returned,
                           reinterpret_cast<char(*)[MBX_SERIAL_SIZE]>(serials.data()), infos.data());
    if (code != 0)
        return code;
    // The server may report more crates than there was room for.
    const int cnt = qBound(0, returned, max);
    for (int i = 0; i < cnt; ++i) {
        const char *serial = serials[size_t(i)].text;
        const MBX_CRATE_INFO &info = infos[size_t(i)];
        MBX_CRATE_DESCR descr;
        MBX_CRATE_STAT stat;
        // Zeroed for each crate, so nothing of the previous crate shows through in fields the
        // server leaves unset.
        std::memset(&descr, 0, sizeof descr);
        std::memset(&stat, 0, sizeof stat);
        code = MBX_GetCrateDescr(&m_channel, info.ifaceCode, serial, &descr, sizeof descr);
        if (code == 0)
            code = MBX_GetCrateStatistic(&m_channel, info.ifaceCode, serial, &stat, sizeof stat);
        // A lost control connection fails the whole list; any other failure skips only this crate.
        if (code == MBX_ERR_CONN_LOST)
            return code;
        // A skipped crate stays in the old list, so if it was known before, refreshCrates() drops
        // its modules.
        if (code != 0)
            continue;
        MBX_MODULE_STAT modStats[MBX_MAX_SLOTS];
        std::memset(modStats, 0, sizeof modStats);
        // The reported slot count may exceed the slots a statistic holds.
        const int slotCnt = qMin(int(stat.slotCount), int(MBX_MAX_SLOTS));
        for (int s = 0; s < slotCnt; ++s) {
            // Array index s starts at 0 while the server counts slots from 1: moduleIds[0] belongs
            // to slot 1, hence s + 1 in the call below. Slots without a module keep their zeroed
            // statistic.
            const quint16 id = stat.moduleIds[s];
            if (id == MBX_MODULE_NONE || id == MBX_MODULE_EMPTY)
                continue;
            code = MBX_GetModuleStatistic(&m_channel, info.ifaceCode, serial, s + 1, &modStats[s], sizeof modStats[s]);
            if (code == MBX_ERR_CONN_LOST)
                return code;
        }
        // Like a failed crate, one that is not ready is left out of the new list and remains in
        // the old one.
        if (stat.state != MBX_CRATE_STATE_READY)
            continue;
        const QSharedPointer<MBXCrate> crate = takeCrate(MBXApi::text(serial, MBX_SERIAL_SIZE), info, old);
        // The crate gets its description and state before its modules are assigned from the
        // statistics.
        crate->updateInfo(descr, stat, *devInfo());
        crate->assignModules(modStats);
        list.append(crate);
    }
    return 0;
}

int MBXService::listCratesOld(QList<QSharedPointer<MBXCrate>> &list, QList<QSharedPointer<MBXCrate>> &old)
{
    char serials[MBX_MAX_CRATES][MBX_SERIAL_SIZE];
    std::memset(serials, 0, sizeof serials);
    // This call yields serials alone, in a fixed table where an empty text marks a free place. The
    // crate information has to be fetched over a separate channel to the crate.
    const int code = MBX_GetCrates(&m_channel, serials);
    if (code != 0)
        return code;
    for (int i = 0; i < MBX_MAX_CRATES; ++i) {
        const QString serial = MBXApi::text(serials[i], MBX_SERIAL_SIZE);
        if (serial.isEmpty())
            continue;
        MBX_CHANNEL tmp;
        MBX_Init(&tmp);
        std::memcpy(tmp.crateSerial, serials[i], MBX_SERIAL_SIZE);
        // Guarantees an end of text even if the server filled the whole field.
        tmp.crateSerial[MBX_SERIAL_SIZE - 1] = '\0';
        tmp.channelCode = 0;
        MBX_CRATE_INFO info;
        std::memset(&info, 0, sizeof info);
        int rc = MBX_Open(&tmp);
        if (rc == 0)
            rc = MBX_GetCrateInfo(&tmp, &info);
        // Closed on success and failure alike, before the result is looked at, so no path leaves
        // the temporary channel open.
        MBX_Close(&tmp);
        if (rc != 0)
            continue;
        const QSharedPointer<MBXCrate> crate = takeCrate(serial, info, old);
        // A local error: trouble with the modules neither removes the crate from the list nor
        // fails the refresh.
        AcqError modErr;
        crate->refreshModules(modErr);
        list.append(crate);
    }
    return 0;
}

QList<QSharedPointer<MBXCrate>> MBXService::refreshCrates(AcqError &err)
{
    // Remembers whether the connection was opened for this call, so that one opened by the caller
    // is still open afterwards.
    bool openedHere = false;
    if (!isOpened()) {
        open(err);
        openedHere = err.isSuccess();
    }
    // The channel may count as open although the server has gone; closing and opening it again
    // replaces the dead connection.
    if (err.isSuccess() && !checkConnection()) {
        close();
        open(err);
    }
    if (err.isSuccess()) {
        // Starts as a copy of all known crates; the listing removes those it meets again, and what
        // is left has disappeared.
        QList<QSharedPointer<MBXCrate>> old = m_crates;
        QList<QSharedPointer<MBXCrate>> list;
        const int code = serverVersion() >= cratesExVersion ? listCratesEx(list, old) : listCratesOld(list, old);
        MBXApi::record(code, err);
        if (code == 0) {
            if (list != m_crates)
                m_crates = list;
            // Others may still hold a shared pointer to such a crate, so it is emptied of modules
            // rather than just forgotten.
            for (const QSharedPointer<MBXCrate> &gone : qAsConst(old))
                gone->dropModules();
        }
    }
    if (openedHere)
        close();
    return m_crates;
}

DeviceList MBXService::getDevList(const DeviceRefList &refs, int flags)
{
    // The error ends here: after a failed refresh the caller gets the crates of the last good one.
    AcqError err;
    const QList<QSharedPointer<MBXCrate>> crates = refreshCrates(err);
    DeviceList list;
    for (const QSharedPointer<MBXCrate> &c : crates)
        list.append(c);
    if (flags & WholeTree) {
        for (const QSharedPointer<MBXCrate> &c : crates)
            list.append(c->getDevList(refs, flags));
    }
    return list;
}

} // namespace Acq

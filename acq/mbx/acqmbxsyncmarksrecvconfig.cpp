/*
 * Keeps a module's wishes for the START and SECOND marks of its crate and for waiting on the START
 * mark. The stored flags belong to the module; the queries about waiting and availability combine
 * them or the enabled channels with the sync settings of the parent crate, which
 * protUpdateParentConfig has to supply first. Until then those queries answer false. Setters emit
 * configChanged only on a real change, and changes of the crate are passed on through the
 * connection kept in m_parentConn. The reception frequency is set by the owning module
 * configuration and is not saved.
 */
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/input/acqdevindigconfig.h"
#include "acq/core/acqfuzzycompare.h"
#include "acq/mbx/acqmbxcrateconfig.h"
#include "acq/mbx/acqmbxsyncmarktypes.h"
#include "acq/core/acqstdconfigkeys.h"

namespace Acq {

namespace {
const QLatin1String startMarkWaitKey("StartMarkWait");
const QLatin1String enKey("En");
const QLatin1String recvEnKey("RecvEn");
} // namespace

MBXSyncMarksRecvConfig::MBXSyncMarksRecvConfig(QObject *parent)
    : DevSyncMarksRecvConfig(parent)
{}

// The crate pointer and its connection are left out on purpose of the copy: the new item answers
// false to crate-dependent queries until protUpdateParentConfig is called on it. It also has no
// QObject parent, so the caller must give it an owner.
MBXSyncMarksRecvConfig::MBXSyncMarksRecvConfig(const MBXSyncMarksRecvConfig &other)
    : DevSyncMarksRecvConfig(nullptr)
    , m_startWait(other.m_startWait)
    , m_recvStart(other.m_recvStart)
    , m_recvSecond(other.m_recvSecond)
    , m_recvFreq(other.m_recvFreq)
{}

MBXSyncMarksRecvConfig::~MBXSyncMarksRecvConfig()
{
    QObject::disconnect(m_parentConn);
}

QString MBXSyncMarksRecvConfig::key() const
{
    return QStringLiteral("SyncMarksRecv");
}

bool MBXSyncMarksRecvConfig::startMarkWaitEnabled() const
{
    // The QPointer turns null when the crate configuration is destroyed, so the pointer is fetched
    // and tested on each call.
    const MBXCrateConfig *p = m_parent.data();
    if (!p || p->syncConfig()->startMarkMode() == MBXCrateSyncConfig::StartMarkOff)
        return false;
    // The crate can impose the wait: with m_startWait false and childrenSyncStartActive() true the
    // result is still true.
    return m_startWait || p->syncConfig()->childrenSyncStartActive();
}

bool MBXSyncMarksRecvConfig::markRecvEnabled(const DevSyncMarkType *type) const
{
    // Comparing addresses is enough because start() and second() return the same static object on
    // each call.
    if (type == &MBXSyncMarkTypes::start())
        return m_recvStart;
    if (type == &MBXSyncMarkTypes::second())
        return m_recvSecond;
    return false;
}

bool MBXSyncMarksRecvConfig::markRecvAvailable(const DevSyncMarkType *type) const
{
    const DeviceConfig *owner = config();
    if (!owner)
        return false;
    const DevAdcConfig *adc = owner->adcConfig();
    const DevInDigConfig *inDig = owner->inDigConfig();
    // Either source will do: one enabled ADC channel or one enabled digital input channel makes
    // marks possible, provided the crate generates them.
    const bool hasData = (adc && adc->adcEnabledChCnt() > 0) || (inDig && inDig->inDigEnabledChCnt() > 0);
    if (!hasData)
        return false;
    const MBXCrateConfig *p = m_parent.data();
    if (!p)
        return false;
    if (type == &MBXSyncMarkTypes::start())
        return p->syncConfig()->startMarkMode() != MBXCrateSyncConfig::StartMarkOff;
    if (type == &MBXSyncMarkTypes::second())
        return p->syncConfig()->secondMarkMode() != MBXCrateSyncConfig::SecondMarkOff;
    return false;
}

const MBXCrateConfig *MBXSyncMarksRecvConfig::parentCrateConfig() const
{
    return m_parent.data();
}

bool MBXSyncMarksRecvConfig::parentMarksGenEnabled() const
{
    const MBXCrateConfig *p = m_parent.data();
    return p && p->syncConfig()->startMarkMode() != MBXCrateSyncConfig::StartMarkOff;
}

bool MBXSyncMarksRecvConfig::parentChildrenSyncStart() const
{
    const MBXCrateConfig *p = m_parent.data();
    return p && p->syncConfig()->childrenSyncStartActive();
}

void MBXSyncMarksRecvConfig::setMarkRecvEnabled(const DevSyncMarkType *type, bool en)
{
    bool *flag = nullptr;
    if (type == &MBXSyncMarkTypes::start())
        flag = &m_recvStart;
    else if (type == &MBXSyncMarkTypes::second())
        flag = &m_recvSecond;
    // A mark type other than the two known ones leaves the pointer null and the call has no
    // effect.
    if (!flag || *flag == en)
        return;
    *flag = en;
    emit configChanged();
}

void MBXSyncMarksRecvConfig::setStartMarkWaitEnabled(bool en)
{
    if (m_startWait == en)
        return;
    m_startWait = en;
    emit configChanged();
}

void MBXSyncMarksRecvConfig::setRecvFreq(double freq)
{
    // Module configurations call this from protUpdate. Should the signals below lead to another
    // update, the equal value ends the round here.
    if (fuzzyEqual(freq, m_recvFreq))
        return;
    m_recvFreq = freq;
    emit syncMarksRecvFreqChanged();
    emit configChanged();
}

void MBXSyncMarksRecvConfig::protSave(QJsonObject &obj) const
{
    QJsonObject wait;
    wait[enKey] = m_startWait;
    obj[startMarkWaitKey] = wait;
    QJsonObject start;
    start[recvEnKey] = m_recvStart;
    QJsonObject second;
    second[recvEnKey] = m_recvSecond;
    QJsonObject marks;
    marks[StdConfigKeys::start()] = start;
    marks[StdConfigKeys::second()] = second;
    obj[StdConfigKeys::marks()] = marks;
}

void MBXSyncMarksRecvConfig::protLoad(const QJsonObject &obj)
{
    // A missing key yields an empty object and in the end false, so older or partial data loads as
    // "off". No signal is emitted here.
    m_startWait = obj.value(startMarkWaitKey).toObject().value(enKey).toBool(false);
    const QJsonObject marks = obj.value(StdConfigKeys::marks()).toObject();
    m_recvStart = marks.value(StdConfigKeys::start()).toObject().value(recvEnKey).toBool(false);
    m_recvSecond = marks.value(StdConfigKeys::second()).toObject().value(recvEnKey).toBool(false);
}

void MBXSyncMarksRecvConfig::protUpdateParentConfig(const DeviceConfig *parentCfg)
{
    // The former crate must be cut off first, otherwise its changes would still be reported here.
    // Disconnecting an empty connection does nothing.
    QObject::disconnect(m_parentConn);
    m_parentConn = QMetaObject::Connection();
    // A null parent or one that is not a crate gives null, which leaves the item without a crate
    // and without a connection.
    const MBXCrateConfig *crateCfg = qobject_cast<const MBXCrateConfig *>(parentCfg);
    m_parent = crateCfg;
    if (crateCfg) {
        m_parentConn = connect(const_cast<MBXCrateConfig *>(crateCfg), &DeviceConfig::configChanged, this,
                               &DeviceConfigItem::notifyConfigChanged);
    }
    // Sent even without a crate, since the answers of the crate-dependent queries may have
    // changed.
    emit configChanged();
}

} // namespace Acq

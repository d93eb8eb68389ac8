/*
 * Describes the settings of an MBX310: an ADC item with start and conversion modes, and an item
 * for mark reception. The ADC item rounds a requested frequency to one the library can set and
 * stores its modes as text ids. The module configuration owns both items and, on each update,
 * passes the ADC frequency on to the mark item.
 */
#include "acq/mbx/mbx310/acqmbx310config.h"

#include "acq/mbx/mbx310/acqmbx310typeinfo.h"
#include "acq/mbx/acqmbxsyncmarksrecvconfig.h"
#include "acq/core/acqstdconfigkeys.h"
#include "platform/hwsim/mbx/mbx310api.h"

namespace Acq {

namespace {
// Indexed by SyncMode, so the order must follow the enum. The ids are written to saved
// configurations; changing one makes old data load as internal.
const char *const syncModeIds[] = {"int", "extrise", "extfall"};
} // namespace

MBX310AdcConfig::MBX310AdcConfig()
    : DevAdcStdSeq32Config(&MBX310TypeInfo::defaultTypeInfo())
{}

MBX310AdcConfig::MBX310AdcConfig(const MBX310AdcConfig &other)
    : DevAdcStdSeq32Config(other)
    , m_startMode(other.m_startMode)
    , m_convMode(other.m_convMode)
{}

bool MBX310AdcConfig::adcExtSyncUsed() const
{
    return m_startMode != SyncInt || m_convMode != SyncInt;
}

void MBX310AdcConfig::adcAdjustFreq(double *adcFreq, double *chFreq) const
{
    double result = *adcFreq;
    // On a non-zero code the requested frequency is kept as it is.
    if (MBX310_FindAdcFreqParams(*adcFreq, nullptr, nullptr, &result) == 0)
        *adcFreq = result;
    const int enabled = adcEnabledChCnt();
    // At 10000 Hz with 4 enabled channels each gets 2500 Hz. With none enabled the division is
    // skipped and chFreq keeps the caller's value.
    if (enabled > 0)
        *chFreq = *adcFreq / enabled;
}

QString MBX310AdcConfig::syncModeId(int mode)
{
    return mode >= 0 && mode <= SyncExtFall ? QString::fromLatin1(syncModeIds[mode]) : QString();
}

int MBX310AdcConfig::syncModeFromId(const QString &id)
{
    for (int i = 0; i <= SyncExtFall; ++i) {
        if (id == QLatin1String(syncModeIds[i]))
            return i;
    }
    return SyncInt;
}

void MBX310AdcConfig::setStartMode(int mode)
{
    // Rejecting other values here keeps the stored mode a valid index for syncModeIds.
    if (mode < SyncInt || mode > SyncExtFall || mode == m_startMode)
        return;
    m_startMode = mode;
    emit configChanged();
}

void MBX310AdcConfig::setConvMode(int mode)
{
    if (mode < SyncInt || mode > SyncExtFall || mode == m_convMode)
        return;
    m_convMode = mode;
    emit configChanged();
}

void MBX310AdcConfig::protSave(QJsonObject &obj) const
{
    DevAdcStdSeq32Config::protSave(obj);
    obj[StdConfigKeys::syncStartMode()] = syncModeId(m_startMode);
    obj[StdConfigKeys::syncConvMode()] = syncModeId(m_convMode);
}

void MBX310AdcConfig::protLoad(const QJsonObject &obj)
{
    DevAdcStdSeq32Config::protLoad(obj);
    // A missing key gives an empty string, which matches no id and so selects SyncInt.
    m_startMode = syncModeFromId(obj.value(StdConfigKeys::syncStartMode()).toString());
    m_convMode = syncModeFromId(obj.value(StdConfigKeys::syncConvMode()).toString());
}

MBX310Config::MBX310Config(QObject *parent)
    : DeviceConfig(parent)
    , m_adc(new MBX310AdcConfig())
    , m_syncRecv(new MBXSyncMarksRecvConfig(this))
{
    // The Qt parent takes ownership; this class has no destructor that deletes the items.
    m_adc->setParent(this);
    init();
}

MBX310Config::MBX310Config(const MBX310Config &other)
    : DeviceConfig(nullptr)
    , m_adc(new MBX310AdcConfig(*other.m_adc))
    , m_syncRecv(new MBXSyncMarksRecvConfig(*other.m_syncRecv))
{
    m_adc->setParent(this);
    // The copied mark item starts without a parent, so ownership has to be set here before init()
    // runs.
    m_syncRecv->setParent(this);
    init();
}

DevAdcConfig *MBX310Config::adcConfig() const
{
    return m_adc;
}

DevSyncMarksRecvConfig *MBX310Config::syncMarksRecvConfig() const
{
    return m_syncRecv;
}

QString MBX310Config::typeName() const
{
    return MBX310TypeInfo::defaultTypeInfo().typeName();
}

DeviceConfig *MBX310Config::clone() const
{
    // The result has no QObject parent and belongs to the caller.
    return new MBX310Config(*this);
}

void MBX310Config::protUpdate()
{
    m_syncRecv->setRecvFreq(m_adc->adcFreq());
}

} // namespace Acq

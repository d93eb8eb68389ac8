#include "hl/config/devices/hlconfigdevice.h"

#include "acq/devices/adc/acqdevadcconfig.h"
#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicetypeinfo.h"
#include "acq/devices/input/acqdevincntrconfig.h"
#include "acq/devices/input/acqdevindigconfig.h"
#include "acq/devices/output/acqdevoutconfig.h"
#include "acq/devices/output/acqdevoutinfo.h"
#include "acq/devices/acqdevsyncmarks.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/core/hlerrorssource.h"

#include <QJsonArray>

namespace {

const QString &llKey()
{
    static const QString key = QStringLiteral("ll");
    return key;
}
const QString &frameGenKey()
{
    static const QString key = QStringLiteral("FrameGen");
    return key;
}
const QString &marksTypeKey()
{
    static const QString key = QStringLiteral("MarksType");
    return key;
}

template <class Channel> void loadArray(const QJsonArray &array, const QList<Channel *> &channels, AcqError &err)
{
    for (int i = 0; i < array.size() && i < channels.size(); ++i)
        channels.at(i)->load(array.at(i).toObject(), err);
}

template <class Channel> int countEnabled(const QList<Channel *> &channels)
{
    int n = 0;
    for (const Channel *ch : channels) {
        if (ch->isAvailable() && ch->isEnabled())
            ++n;
    }
    return n;
}

} // namespace

// --- frame request generator

HLConfigDeviceFrameReqGen::HLConfigDeviceFrameReqGen(HLConfigDevice *device)
    : HLConfigObject(device->root(), device)
{
    HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(root());
    if (channels && channels->eventChannelsRef()) {
        m_input = new HLConfigInputSingleChannel(channels->eventChannelsRef(), this);
        connect(m_input, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    }
}

void HLConfigDeviceFrameReqGen::loadConfig(const QJsonObject &json, AcqError &err)
{
    if (m_input)
        HLStoredItem::loadChild(json, m_input, HLConfigKeys::input(), err);
}

void HLConfigDeviceFrameReqGen::saveConfig(QJsonObject &json)
{
    if (m_input)
        HLStoredItem::saveChild(json, m_input, HLConfigKeys::input());
}

// --- state

HLConfigDeviceStateRef::HLConfigDeviceStateRef(const Acq::DeviceRef &ref, const AcqError &err)
    : m_ref(ref.clone())
    , m_err(err)
{}

HLConfigDeviceStateRef::~HLConfigDeviceStateRef() = default;

bool HLConfigDeviceStateRef::isSameDevice(const Acq::DeviceRef &ref) const
{
    return m_ref->isSameDevice(ref);
}

bool HLConfigDeviceStateRef::isSameLocation(const Acq::DeviceRef &ref) const
{
    return m_ref->isSameLocation(ref);
}

// --- device

HLConfigDevice::HLConfigDevice(HLConfig *root, const HLDevicePlugin *plugin, Acq::DeviceRef *ref)
    : HLConfigInstanceIDObject(root ? root->idRegister() : nullptr, QStringLiteral("Device"), root)
    , m_plugin(plugin)
    , m_devConfig(plugin ? plugin->createDeviceConfig() : nullptr)
    , m_source(new HLConfigDeviceChannelSource(this))
    , m_errors(new HLErrorsSource(this))
{
    setDeviceRef(ref);
    if (m_devConfig) {
        m_devConfig->update();
        createChannels();
        connect(m_devConfig.data(), &Acq::DeviceConfig::configChanged, this, &HLStoredObject::setObjectModified);
    }
}

HLConfigDevice::~HLConfigDevice()
{
    // The channels go with their source before the configuration they read.
    delete m_source;
}

void HLConfigDevice::createChannels()
{
    Acq::DeviceConfig *cfg = m_devConfig.data();
    if (Acq::DevAdcConfig *adc = cfg->adcConfig()) {
        for (int i = 0; i < adc->adcChannelsCnt(); ++i) {
            m_adc.append(new HLConfigChannelAdc(this, i));
            m_source->addChannel(m_adc.last());
        }
        if (adc->adcFrameReqSupported()) {
            m_frameReqGen = new HLConfigDeviceFrameReqGen(this);
            connect(m_frameReqGen, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
        }
    }
    if (Acq::DevOutConfig *out = cfg->outConfig()) {
        const Acq::DevOutInfo *info = out->outInfo();
        const int dacCnt = info ? info->outDacChannelsCnt() : 0;
        const int digCnt = info ? info->outDigChannelsCnt() : 0;
        for (int i = 0; i < dacCnt; ++i) {
            m_dac.append(new HLConfigChannelDac(this, i));
            m_source->addChannel(m_dac.last());
        }
        for (int i = 0; i < digCnt; ++i) {
            m_digOut.append(new HLConfigChannelDigOut(this, i));
            m_source->addChannel(m_digOut.last());
        }
    }
    if (Acq::DevInDigConfig *dig = cfg->inDigConfig()) {
        for (int i = 0; i < dig->inDigChannelsCnt(); ++i) {
            m_digIn.append(new HLConfigChannelDigIn(this, i));
            m_source->addChannel(m_digIn.last());
        }
    }
    if (Acq::DevInCntrConfig *cntr = cfg->inCntrConfig()) {
        for (int i = 0; i < cntr->inCntrChannelsCnt(); ++i) {
            m_cntrIn.append(new HLConfigChannelCntrIn(this, i));
            m_source->addChannel(m_cntrIn.last());
        }
    }
    if (cfg->syncMarksRecvConfig()) {
        const Acq::DeviceTypeInfo *type = m_ref->devInfo().typeInfo();
        const Acq::DevSyncMarksRecvInfo *recv = type ? type->syncMarksRecvInfo() : nullptr;
        const Acq::DevSyncMarkTypeList types = recv ? recv->syncMarkTypes() : Acq::DevSyncMarkTypeList();
        for (int i = 0; i < types.size(); ++i) {
            m_syncMarks.append(new HLConfigChannelSyncMarks(this, i, *types.at(i)));
            m_source->addChannel(m_syncMarks.last());
        }
    }
}

void HLConfigDevice::loadInstConfig(const QJsonObject &json, AcqError &err)
{
    if (m_devConfig)
        m_devConfig->load(json.value(llKey()).toObject());
    const QJsonObject channels = json.value(HLConfigKeys::channels()).toObject();
    if (channels.isEmpty()) {
        loadArray(json.value(QLatin1String("AdcChannels")).toArray(), m_adc, err);
        loadArray(json.value(QLatin1String("DacChannels")).toArray(), m_dac, err);
    } else {
        loadArray(channels.value(QLatin1String("Adc")).toArray(), m_adc, err);
        loadArray(channels.value(QLatin1String("Dac")).toArray(), m_dac, err);
        loadArray(channels.value(QLatin1String("DigIn")).toArray(), m_digIn, err);
        loadArray(channels.value(QLatin1String("DigOut")).toArray(), m_digOut, err);
        loadArray(channels.value(QLatin1String("CntrIn")).toArray(), m_cntrIn, err);
        const QJsonArray marks = channels.value(QLatin1String("SyncMarks")).toArray();
        for (const QJsonValue &value : marks) {
            const QJsonObject obj = value.toObject();
            const QString type = obj.value(marksTypeKey()).toString();
            for (HLConfigChannelSyncMarks *ch : qAsConst(m_syncMarks)) {
                if (ch->markType().id() == type) {
                    ch->load(obj, err);
                    break;
                }
            }
        }
    }
    m_customName = json.value(HLConfigKeys::customName()).toString();
    setEnabled(json.value(HLConfigKeys::enabled()).toBool(true));
    if (m_frameReqGen)
        HLStoredItem::loadChild(json, m_frameReqGen, frameGenKey(), err);
}

void HLConfigDevice::saveInstConfig(QJsonObject &json)
{
    if (m_devConfig) {
        QJsonObject ll;
        m_devConfig->save(ll);
        json.insert(llKey(), ll);
    }
    QJsonObject channels;
    if (!m_adc.isEmpty())
        channels.insert(QLatin1String("Adc"), HLStoredItem::saveList(m_adc));
    if (!m_dac.isEmpty())
        channels.insert(QLatin1String("Dac"), HLStoredItem::saveList(m_dac));
    if (!m_digIn.isEmpty())
        channels.insert(QLatin1String("DigIn"), HLStoredItem::saveList(m_digIn));
    if (!m_digOut.isEmpty())
        channels.insert(QLatin1String("DigOut"), HLStoredItem::saveList(m_digOut));
    if (!m_cntrIn.isEmpty())
        channels.insert(QLatin1String("CntrIn"), HLStoredItem::saveList(m_cntrIn));
    if (!m_syncMarks.isEmpty()) {
        QJsonArray marks;
        for (HLConfigChannelSyncMarks *ch : qAsConst(m_syncMarks)) {
            QJsonObject obj;
            ch->save(obj);
            obj.insert(marksTypeKey(), ch->markType().id());
            marks.append(obj);
        }
        channels.insert(QLatin1String("SyncMarks"), marks);
    }
    json.insert(HLConfigKeys::channels(), channels);
    json.insert(HLConfigKeys::customName(), m_customName);
    json.insert(HLConfigKeys::enabled(), m_enabled);
    if (m_frameReqGen)
        HLStoredItem::saveChild(json, m_frameReqGen, frameGenKey());
}

void HLConfigDevice::setCustomName(const QString &name)
{
    if (name == m_customName)
        return;
    m_customName = name;
    emit customNameChanged(name);
}

void HLConfigDevice::setEnabled(bool en)
{
    if (en == m_enabled)
        return;
    m_enabled = en;
    emit enableStateChanged(en);
    setModified();
}

void HLConfigDevice::setDeviceRef(Acq::DeviceRef *ref)
{
    std::unique_ptr<Acq::DeviceRef> previous = std::move(m_ref);
    m_ref.reset(ref);
    if (m_devConfig && ref)
        m_devConfig->setDevTypeInfo(ref->devInfo().typeInfo());
    emit deviceRefChanged(ref, previous.get());
    if (m_stateRef) {
        m_stateRef.reset();
        emit stateRefChanged();
    }
}

int HLConfigDevice::appendChild(HLConfigDevice *child)
{
    int idx = 0;
    const int pos = child->ref()->position();
    while (idx < m_children.size() && m_children.at(idx)->ref()->position() <= pos)
        ++idx;
    m_children.insert(idx, child);
    child->m_parent = this;
    if (m_devConfig && child->m_devConfig)
        child->m_devConfig->setParentConfig(m_devConfig.data());
    emit childDeviceAppend(child);
    return idx;
}

void HLConfigDevice::removeChild(HLConfigDevice *child)
{
    if (!m_children.removeOne(child))
        return;
    child->m_parent = nullptr;
    emit childDeviceRemoved(child);
}

HLConfigChannel *HLConfigDevice::findChannel(const QString &configKey) const
{
    for (HLConfigChannel *ch : m_source->channels()) {
        if (ch->configKey() == configKey)
            return ch;
    }
    return nullptr;
}

int HLConfigDevice::enabledAdcChannelsCount() const
{
    return countEnabled(m_adc);
}

int HLConfigDevice::enabledDacChannelsCount() const
{
    return countEnabled(m_dac);
}

int HLConfigDevice::enabledDigOutChannelsCount() const
{
    return countEnabled(m_digOut);
}

int HLConfigDevice::enabledDigInChannelsCount() const
{
    return countEnabled(m_digIn);
}

int HLConfigDevice::enabledCntrInChannelsCount() const
{
    return countEnabled(m_cntrIn);
}

int HLConfigDevice::enabledSyncMarksChannelsCount() const
{
    return countEnabled(m_syncMarks);
}

bool HLConfigDevice::hasFrameReqGen() const
{
    Acq::DevAdcConfig *adc = m_devConfig ? m_devConfig->adcConfig() : nullptr;
    return m_frameReqGen && adc && adc->adcFrameReqUsed();
}

QString HLConfigDevice::deviceTypeName() const
{
    if (!m_ref)
        return QString();
    if (!m_plugin)
        return m_ref->displayText();
    // The plugin sees the reference without taking it.
    return m_plugin->refDisplayName(QSharedPointer<const Acq::DeviceRef>(m_ref.get(), [](const Acq::DeviceRef *) {}));
}

QString HLConfigDevice::defaultName() const
{
    return m_parent ? m_parent->defaultName() + QLatin1String(", ") + deviceTypeName() : deviceTypeName();
}

QString HLConfigDevice::displayName() const
{
    return m_customName.isEmpty() ? defaultName() : m_customName;
}

QString HLConfigDevice::customOrTypeName() const
{
    return m_customName.isEmpty() ? deviceTypeName() : m_customName;
}

QString HLConfigDevice::treeName() const
{
    return m_parent ? m_parent->treeName() + QLatin1String(", ") + customOrTypeName() : customOrTypeName();
}

void HLConfigDevice::setDevStateRef(QSharedPointer<HLConfigDeviceStateRef> stateRef)
{
    m_stateRef = stateRef;
    emit stateRefChanged();
}

void HLConfigDevice::onllConfigChanged()
{
    setModified();
}

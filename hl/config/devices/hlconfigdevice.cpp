/*
 * Keeps one configured device: its reference, the device library's configuration, the channels
 * built from that and its place in the device tree. Construction applies the reference to the
 * configuration first and then creates the channels kind by kind from a table, which loading and
 * saving walk as well. Changes of the type or of the parent's settings make the channels check
 * again whether they are usable. The frame request generator exists only for devices whose ADC
 * configuration supports it, and a detected device is attached through a state reference that a
 * new device reference discards.
 */
#include "hl/config/devices/hlconfigdevice.h"

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/adc/acqdevadcconfig.h"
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
// Loads the stored list of one kind: item i into channel i, or, for a kind whose items carry an id, each item
// into the channel of that id.
void loadList(const HLDeviceChannelKind &kind, const QJsonArray &array, const QList<HLConfigDeviceChannel *> &channels,
              AcqError &err)
{
    // Without an id key the position decides, up to the shorter of the two: 4 stored items for 2
    // channels load items 0 and 1, while 2 items for 4 channels leave channels 2 and 3 as they
    // were.
    if (!kind.itemIdKey) {
        for (int i = 0; i < array.size() && i < channels.size(); ++i)
            channels.at(i)->load(array.at(i).toObject(), err);
        return;
    }
    for (const QJsonValue &value : array) {
        const QJsonObject obj = value.toObject();
        const QString id = obj.value(kind.itemIdKey()).toString();
        for (HLConfigDeviceChannel *ch : channels) {
            // An item whose id no channel has is skipped. If two items share an id, both load into
            // the same channel, the later one last.
            if (ch->listItemId() == id) {
                ch->load(obj, err);
                break;
            }
        }
    }
}

QJsonArray saveKindList(const HLDeviceChannelKind &kind, const QList<HLConfigDeviceChannel *> &channels)
{
    QJsonArray array;
    for (HLConfigDeviceChannel *ch : channels) {
        QJsonObject obj;
        ch->save(obj);
        // Inserted after the channel's own data so that this value stands under the key;
        // loadList() finds the channel by it.
        if (kind.itemIdKey)
            obj.insert(kind.itemIdKey(), ch->listItemId());
        array.append(obj);
    }
    return array;
}

} // namespace

// --- frame request generator

HLConfigDeviceFrameReqGen::HLConfigDeviceFrameReqGen(HLConfigDevice *device)
    : HLConfigObject(device->root(), device)
{
    HLConfigChannelsCtl *channels = HLConfigChannelsCtl::fromRoot(root());
    // Without event channels m_input stays null, and loading and saving then do nothing.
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

HLConfigDeviceStateRef::HLConfigDeviceStateRef(const Acq::DeviceRef &ref, const AcqError &err,
                                               const QSharedPointer<Acq::Device> &device)
    : m_ref(ref.clone())
    , m_err(err)
    , m_device(device)
{}

HLConfigDeviceStateRef::~HLConfigDeviceStateRef() = default;

bool HLConfigDeviceStateRef::isSameDevice(const Acq::DeviceRef &ref) const
{
    // Only an exact match of the device object settles it; anything less, or no device object,
    // falls through to comparing the references.
    if (m_device && ref.deviceMatch(m_device.data()) == Acq::DeviceRef::Matches)
        return true;
    return m_ref->isSameDevice(ref);
}

bool HLConfigDeviceStateRef::isSameLocation(const Acq::DeviceRef &ref) const
{
    // As above: a device object at another location does not yet mean no, since the stored
    // reference is asked next.
    if (m_device && ref.isDeviceLocation(m_device.data()))
        return true;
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
    // The reference comes first, so the configuration knows the device type before it is updated
    // and channels are made from it. The channel check inside setDeviceRef() finds empty lists at
    // this point.
    setDeviceRef(ref);
    if (m_devConfig) {
        m_devConfig->update();
        createChannels();
        // Connected last, so configuration changes during construction do not mark the device as
        // modified. A device without a plugin has no configuration and therefore no channels.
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
    // Announced together once all are made.
    QList<HLConfigChannel *> all;
    for (const HLDeviceChannelKind &kind : HLDeviceChannelKind::all()) {
        // The kind's id is the index into the array, which is sized by SyncMarks as the highest
        // id. A kind with a higher id needs a larger array, or at() throws.
        QList<HLConfigDeviceChannel *> &list = m_channels.at(size_t(kind.id));
        const int count = kind.count(*this);
        for (int i = 0; i < count; ++i) {
            // Channel i lands at index i of its list, which loading by position relies on.
            list.append(kind.create(this, i));
            all.append(list.last());
        }
    }
    m_source->addChannels(all);
    // Decided once, here: the generator is made if the ADC configuration supports frame requests,
    // whether or not they are in use. hasFrameReqGen() tests the use.
    Acq::DevAdcConfig *adc = m_devConfig->adcConfig();
    if (adc && adc->adcFrameReqSupported()) {
        m_frameReqGen = new HLConfigDeviceFrameReqGen(this);
        connect(m_frameReqGen, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    }
}

void HLConfigDevice::loadInstConfig(const QJsonObject &json, AcqError &err)
{
    // The library's configuration is loaded before the channel lists, as the channels read it.
    if (m_devConfig)
        m_devConfig->load(json.value(llKey()).toObject());
    // A document before "Channels" has the lists of the kinds with a legacy key at the top level.
    const QJsonObject channels = json.value(HLConfigKeys::channels()).toObject();
    for (const HLDeviceChannelKind &kind : HLDeviceChannelKind::all()) {
        // A missing and an empty object both select the legacy lists. A kind without a legacy key
        // then gets a null value, which becomes an empty array and leaves its channels unchanged.
        const QJsonValue list = channels.isEmpty()
                                    ? (kind.legacyListKey ? json.value(kind.legacyListKey()) : QJsonValue())
                                    : channels.value(kind.listKey());
        loadList(kind, list.toArray(), m_channels.at(size_t(kind.id)), err);
    }
    m_customName = json.value(HLConfigKeys::customName()).toString();
    // A document without the key leaves the device enabled.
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
    for (const HLDeviceChannelKind &kind : HLDeviceChannelKind::all()) {
        const QList<HLConfigDeviceChannel *> &list = m_channels.at(size_t(kind.id));
        // Kinds of which the device has no channel are left out; on loading, the absent list reads
        // as an empty array.
        if (!list.isEmpty())
            channels.insert(kind.listKey(), saveKindList(kind, list));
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
    // Stored before the signal, so a listener that asks isEnabled() gets the new state. The early
    // return above keeps an unchanged value from marking the device as modified.
    m_enabled = en;
    emit enableStateChanged(en);
    setModified();
}

void HLConfigDevice::setDeviceRef(Acq::DeviceRef *ref)
{
    // The old reference is kept until the end of the method so that listeners can still read it in
    // deviceRefChanged; it is freed on return, so they must not store the pointer. Never pass the
    // reference already held: it would be deleted here while m_ref still points to it.
    std::unique_ptr<Acq::DeviceRef> previous = std::move(m_ref);
    m_ref.reset(ref);
    if (m_devConfig && ref) {
        // The type information must reach the configuration before the channels check themselves
        // against it. A null reference leaves the former type information in place.
        m_devConfig->setDevTypeInfo(ref->devInfo().typeInfo());
        checkChannelsEnabled();
    }
    emit deviceRefChanged(ref, previous.get());
    // The state belonged to a device matched to the old reference, so it is dropped; the signal is
    // sent only if there was one.
    if (m_stateRef) {
        m_stateRef.reset();
        emit stateRefChanged();
    }
}

int HLConfigDevice::appendChild(HLConfigDevice *child, int at)
{
    // Finds the range of indexes that keeps the children sorted by position. For positions 1, 2,
    // 2, 3 and a new 2, first is 1 and idx becomes 3: an at of 1 or 2 is honoured, while 0 or the
    // default -1 gives 3.
    int first = 0;
    const int pos = child->ref()->position();
    while (first < m_children.size() && m_children.at(first)->ref()->position() < pos)
        ++first;
    int idx = first;
    while (idx < m_children.size() && m_children.at(idx)->ref()->position() <= pos)
        ++idx;
    // Among the children of an equal position any index keeps the order.
    if (at >= first && at < idx)
        idx = at;
    m_children.insert(idx, child);
    child->m_parent = this;
    if (m_devConfig && child->m_devConfig) {
        // The child's configuration must know its parent before its channels are checked, since
        // the parent's settings take part in the result.
        child->m_devConfig->setParentConfig(m_devConfig.data());
        child->checkChannelsEnabled();
        // The parent's settings (a crate's marks) decide which channels of the child exist.
        connect(m_devConfig.data(), &Acq::DeviceConfig::configChanged, child,
                [child] { child->checkChannelsEnabled(); });
    }
    // Sent after the child is in the list, has its parent and has checked its channels, so
    // listeners see the finished state.
    emit childDeviceAppend(child);
    return idx;
}

void HLConfigDevice::removeChild(HLConfigDevice *child)
{
    // A device that is not a direct child is ignored, without a signal. A removed one is not
    // deleted here.
    if (!m_children.removeOne(child))
        return;
    child->m_parent = nullptr;
    // Removes the lambda connected in appendChild(); otherwise the former parent's changes would
    // go on triggering channel checks in the child.
    if (m_devConfig)
        disconnect(m_devConfig.data(), &Acq::DeviceConfig::configChanged, child, nullptr);
    emit childDeviceRemoved(child);
}

void HLConfigDevice::checkChannelsEnabled()
{
    // The type and the parent's settings decide which channels exist on the device, without a change signal.
    for (const QList<HLConfigDeviceChannel *> &list : m_channels) {
        for (HLConfigDeviceChannel *ch : list)
            ch->checkEnabled();
    }
}

HLConfigChannel *HLConfigDevice::findChannel(const QString &configKey) const
{
    // Searches the channels of all kinds through the source; the first with the key wins, and null
    // means none has it.
    for (HLConfigChannel *ch : m_source->channels()) {
        if (ch->configKey() == configKey)
            return ch;
    }
    return nullptr;
}

int HLConfigDevice::enabledChannelsCount(HLDeviceChannelKindId kind) const
{
    int n = 0;
    for (const HLConfigDeviceChannel *ch : channels(kind)) {
        // Both are needed: a channel can be switched on in the settings while the device as it is
        // now does not offer it.
        if (ch->isAvailable() && ch->isEnabled())
            ++n;
    }
    return n;
}

bool HLConfigDevice::hasFrameReqGen() const
{
    Acq::DevAdcConfig *adc = m_devConfig ? m_devConfig->adcConfig() : nullptr;
    // The generator may exist while frame requests are not in use, so the current ADC setting is
    // asked each time.
    return m_frameReqGen && adc && adc->adcFrameReqUsed();
}

QString HLConfigDevice::deviceTypeName() const
{
    if (!m_ref)
        return QString();
    // Without a plugin the reference's own text has to do. With one, the reference is passed in a
    // shared pointer whose deleter does nothing, so m_ref stays the owner; a copy kept beyond the
    // call would dangle once the reference is replaced.
    if (!m_plugin)
        return m_ref->displayText();
    // The plugin sees the reference without taking it.
    return m_plugin->refDisplayName(QSharedPointer<const Acq::DeviceRef>(m_ref.get(), [](const Acq::DeviceRef *) {}));
}

QString HLConfigDevice::defaultName() const
{
    // Built from type names up to the root, ignoring custom names. For a parent of type A named X
    // and a child of type B, this gives "A, B", while treeName() gives "X, B".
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
    // Each level contributes its custom name if it has one, else its type name.
    return m_parent ? m_parent->treeName() + QLatin1String(", ") + customOrTypeName() : customOrTypeName();
}

void HLConfigDevice::setDevStateRef(QSharedPointer<HLConfigDeviceStateRef> stateRef)
{
    // Not compared with the present one, so each call sends the signal; a null pointer clears the
    // state.
    m_stateRef = stateRef;
    emit stateRefChanged();
}

void HLConfigDevice::onllConfigChanged()
{
    setModified();
}

/*
 * Gives each input channel of a module a second channel, chosen in settings kept per first
 * channel. setPairInput() builds the settings list over the input and must run before loadInput()
 * or saveInput(), which use the list unchecked. The list creates one settings object per channel
 * and repeats the base's signals with the pair type; when settings appear, rebindOutputs() hands
 * their second channel pointer to the outputs already made for that first channel.
 */
#include "hl/config/proc/hlprocchmodulepairconfig.h"

#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/proc/hlconfigproccalcparam.h"

#include <QJsonObject>

namespace {
const QLatin1String secondChKey("SecondCh");
const QLatin1String pairChannelsKey("PairChannels");
} // namespace

HLProcChModulePairChannelConfig::HLProcChModulePairChannelConfig(const HLConfigChannelMappedPtr &ptr,
                                                                 HLProcChModulePairConfig *module)
    : HLConfigChannelMapped(ptr)
    , m_module(module)
{
    // The module supplies the candidates for the second channel. This reference comes first
    // because the pointer is built on it; both become children of the settings and are deleted
    // with them.
    m_secondRef = module->createSecondChannelsRef(this);
    m_secondRef->setParent(this);
    m_second = new HLConfigChannelPtr(m_secondRef, true);
    m_second->setParent(this);
    // The second channel coming or going counts as a modification of these settings, as does a
    // change in the pointer itself.
    connect(m_second, &HLConfigChannelPtr::channelAppend, this, &HLStoredObject::setObjectModified);
    connect(m_second, &HLConfigChannelPtr::channelRemoved, this, &HLStoredObject::setObjectModified);
    connect(m_second, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLProcChModulePairChannelConfig::~HLProcChModulePairChannelConfig() = default;

// Without a "SecondCh" entry the pointer is loaded from an empty object.
void HLProcChModulePairChannelConfig::loadMappedConfig(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json.value(secondChKey).toObject(), *m_second, HLConfigKeys::channelPtr(), err);
}

void HLProcChModulePairChannelConfig::saveMappedConfig(QJsonObject &json)
{
    QJsonObject obj;
    HLStoredItem::saveChild(obj, *m_second, HLConfigKeys::channelPtr());
    json.insert(secondChKey, obj);
}

HLProcChModulePairChannelsConfig::HLProcChModulePairChannelsConfig(HLProcChModulePairConfig *module)
    : HLConfigChannelsMappedCachedInstConfig(module->root(), module)
    , m_module(module)
{
    // The base signals carry the general mapped type; the slots below cast it and emit the pair
    // signals, so that listeners can call secondChannel() directly.
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigAppend, this,
            &HLProcChModulePairChannelsConfig::onChMappedConfigAppend);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved, this,
            &HLProcChModulePairChannelsConfig::onChMappedConfigRemoved);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigChanged, this,
            &HLProcChModulePairChannelsConfig::onChMappedConfigChanged);
}

HLProcChModulePairChannelsConfig::~HLProcChModulePairChannelsConfig() = default;

// The index is ignored: the settings depend on the channel and the module alone.
HLConfigChannelMapped *HLProcChModulePairChannelsConfig::createMapped(const HLConfigChannelMappedPtr &ptr, int)
{
    return new HLProcChModulePairChannelConfig(ptr, m_module);
}

QString HLProcChModulePairChannelsConfig::listKey() const
{
    return pairChannelsKey;
}

HLProcChModulePairChannelConfig *HLProcChModulePairChannelsConfig::pairConfig(const HLConfigChannel *first) const
{
    // The cast passes null through, so a channel without settings gives null, which
    // secondChannelPtr() tests for.
    return qobject_cast<HLProcChModulePairChannelConfig *>(chConfig(first));
}

void HLProcChModulePairChannelsConfig::onChMappedConfigAppend(HLConfigChannelMapped *chMappedCfg)
{
    if (auto *c = qobject_cast<HLProcChModulePairChannelConfig *>(chMappedCfg))
        emit secondChannelAppend(c);
}

void HLProcChModulePairChannelsConfig::onChMappedConfigRemoved(HLConfigChannelMapped *chMappedCfg)
{
    if (auto *c = qobject_cast<HLProcChModulePairChannelConfig *>(chMappedCfg))
        emit secondChannelRemoved(c);
}

void HLProcChModulePairChannelsConfig::onChMappedConfigChanged(HLConfigChannelMapped *chMappedCfg)
{
    if (auto *c = qobject_cast<HLProcChModulePairChannelConfig *>(chMappedCfg))
        emit secondChannelConfigChanged(c);
}

// No input is set here, so the module has no pair settings until setPairInput() is called.
HLProcChModulePairConfig::HLProcChModulePairConfig(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigProcChModuleInstPerCh(root, plugin)
{}

void HLProcChModulePairConfig::setPairInput(HLConfigChannelsRef *candidates)
{
    // The settings follow the input before the outputs are made, so that a new output finds its pair.
    setInputRefs(candidates, false);
    m_channels = new HLProcChModulePairChannelsConfig(this);
    m_channels->setChannelsRef(input());
    connect(m_channels, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    // Covers outputs that exist before their settings do: they are bound as soon as the settings
    // appear.
    connect(m_channels, &HLProcChModulePairChannelsConfig::secondChannelAppend, this,
            &HLProcChModulePairConfig::rebindOutputs);
    // Connected last, since Qt calls slots in the order of connection: whatever setChannelsRef()
    // has connected to the input runs before the outputs are made or removed.
    connect(input(), &HLConfigInput::channelsAppend, this, &HLConfigProcChModuleInstPerCh::onInChannelsAppend);
    connect(input(), &HLConfigInput::channelsRemoved, this, &HLConfigProcChModuleInstPerCh::onInChannelsRemoved);
}

HLProcChModulePairConfig::~HLProcChModulePairConfig() = default;

// Null before setPairInput() and for a channel without settings. A pointer that is not null may
// still have no channel, so callers of secondChannel() must expect null in that case too.
HLConfigChannelPtr *HLProcChModulePairConfig::secondChannelPtr(const HLConfigChannel *first) const
{
    HLProcChModulePairChannelConfig *c = m_channels ? m_channels->pairConfig(first) : nullptr;
    return c ? c->secondChannel() : nullptr;
}

HLConfigChannel *HLProcChModulePairConfig::secondChannel(const HLConfigChannel *first) const
{
    HLConfigChannelPtr *p = secondChannelPtr(first);
    return p ? p->channel() : nullptr;
}

void HLProcChModulePairConfig::rebindOutputs(HLProcChModulePairChannelConfig *settings)
{
    // The loop goes on after a match, so every output with this first channel is bound; channels
    // of another type are skipped. An output receives the pointer object and not the channel it
    // holds at the moment.
    for (HLConfigChannel *ch : channelsSource()->channels()) {
        auto *out = qobject_cast<HLConfigProcChannelPairIn *>(ch);
        if (out && out->first() == settings->channel())
            out->setSecondChannelPtr(settings->secondChannel());
    }
}

void HLProcChModulePairConfig::loadInput(const QJsonObject &json, AcqError &err)
{
    // The input first: the settings then find their channels in it.
    HLConfigProcChModuleInstPerCh::loadInput(json, err);
    HLStoredItem::loadChild(json, *m_channels, HLConfigKeys::channels(), err);
}

void HLProcChModulePairConfig::saveInput(QJsonObject &json)
{
    // The settings go into the module's own JSON object under the channels key, where loadInput()
    // looks for them.
    HLStoredItem::saveChild(json, *m_channels, HLConfigKeys::channels());
    HLConfigProcChModuleInstPerCh::saveInput(json);
}

/*
 * Builds the configuration of a processing module that offers one calculated parameter,
 * "integral", for the analog input channels. The module ties its input to a list of per-channel
 * entries and to the output handling of its base class, in that order, so the sequence in its
 * constructor matters. The parameter owns one manual range and hands its address to the data
 * description of each output channel it makes. Changes to the range or to the entry list are
 * passed up as modifications of the object that owns them, and the entries are loaded and saved
 * ahead of the input.
 */
#include "hl/config/proc/hlprocchmoduletimeintegrationconfig.h"

#include "acq/core/acqunitsstorage.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {
// The analog input channels of the configuration, without the module's own outputs.
class HLProcChModuleTimeIntegrationInChannelsParentRef final : public HLConfigProcChModuleInChannelParentRef
{
public:
    // analogInputs is static because it runs before the base class is constructed, when no member
    // of this object may be used yet.
    explicit HLProcChModuleTimeIntegrationInChannelsParentRef(HLConfigProcChModule *module)
        : HLConfigProcChModuleInChannelParentRef(module, analogInputs(module))
    {}

private:
    static HLConfigChannelsRef *analogInputs(HLConfigProcChModule *module)
    {
        // The controller is looked up through the module's root. Without a controller the base
        // class gets a null reference list.
        HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(module->root());
        return ctl ? ctl->analogInChannelsRef() : nullptr;
    }
};

// The input's data with the parameter's manual range and unit.
class HLProcChModuleTimeIntegrationParamConfigDataDescr final : public HLConfigChannelDataDescrInChannelManualRange
{
public:
    using HLConfigChannelDataDescrInChannelManualRange::HLConfigChannelDataDescrInChannelManualRange;

    // The output is described as unframed whatever the input channel is. frameDescr and eventDescr
    // return null to match, so a caller has to test them before use.
    bool isFramed() const override { return false; }
    const HLConfigChannelDataFrameDescr *frameDescr() const override { return nullptr; }
    HLConfigEventDescr *eventDescr() const override { return nullptr; }
};

// Stateless descriptor shared by all modules of this kind. createParam makes a new parameter for a
// given module, and plugin() of that parameter leads back to this one instance.
class HLProcChModuleTimeIntegrationParamConfigPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    static const HLProcChModuleTimeIntegrationParamConfigPlugin &instance()
    {
        // A local static is built on first use and lives until the program ends, so the addresses
        // given out by plugin() and calcParamPlugins() stay valid.
        static const HLProcChModuleTimeIntegrationParamConfigPlugin plugin;
        return plugin;
    }
    QString paramId() const override { return QStringLiteral("integral"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleTimeIntegrationParamConfigPlugin", "Integral");
    }
    QString description() const override
    {
        // The text is taken from the module kind, so both show the same description. It is empty
        // when no plugin is found under that id.
        const HLProcChModulePlugin *kind = HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::timeIntegrationId());
        return kind ? kind->description() : QString();
    }
    bool isOptional() const override { return false; }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        // Each call makes a separate object with its own manual range, so modules do not share
        // range settings.
        return new HLProcChModuleTimeIntegrationParamConfig(module);
    }

private:
    HLProcChModuleTimeIntegrationParamConfigPlugin() = default;
};
} // namespace

HLProcChModuleTimeIntegrationChannelConfig::HLProcChModuleTimeIntegrationChannelConfig(
    HLProcChModuleTimeIntegrationConfig *module, const HLConfigChannelMappedPtr &ptr, QObject *parent)
    : HLConfigChannelMapped(ptr, parent)
    , m_module(module)
{}

HLProcChModuleTimeIntegrationChannelConfig::~HLProcChModuleTimeIntegrationChannelConfig() = default;

// The entry adds no values of its own to the JSON, so load and save are both empty. A field added
// to this class has to be handled in both.
void HLProcChModuleTimeIntegrationChannelConfig::loadMappedConfig(const QJsonObject &, AcqError &) {}

void HLProcChModuleTimeIntegrationChannelConfig::saveMappedConfig(QJsonObject &) {}

HLProcChModuleTimeIntegrationChannelsConfig::HLProcChModuleTimeIntegrationChannelsConfig(
    HLProcChModuleTimeIntegrationConfig *module)
    : HLConfigChannelsMappedCachedInstConfig(module->root(), module)
    , m_module(module)
{
    // The base class signals carry the general entry type. These slots send them on with the
    // module's own entry type, so listeners need no cast.
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigAppend, this,
            &HLProcChModuleTimeIntegrationChannelsConfig::onChMappedConfigAppend);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved, this,
            &HLProcChModuleTimeIntegrationChannelsConfig::onChMappedConfigRemoved);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigChanged, this,
            &HLProcChModuleTimeIntegrationChannelsConfig::onChMappedConfigChanged);
}

HLProcChModuleTimeIntegrationChannelsConfig::~HLProcChModuleTimeIntegrationChannelsConfig() = default;

// The index is not used, since an entry does not depend on its position. The list passes itself as
// the parent of the new entry.
HLConfigChannelMapped *HLProcChModuleTimeIntegrationChannelsConfig::createMapped(const HLConfigChannelMappedPtr &ptr,
                                                                                 int)
{
    return new HLProcChModuleTimeIntegrationChannelConfig(m_module, ptr, this);
}

void HLProcChModuleTimeIntegrationChannelsConfig::onChMappedConfigAppend(HLConfigChannelMapped *chMappedCfg)
{
    // The static_cast does no check at run time. It relies on createMapped making entries of
    // exactly this type, as do the casts in the next two slots.
    emit TimeIntegrationChannelAppend(static_cast<HLProcChModuleTimeIntegrationChannelConfig *>(chMappedCfg));
}

void HLProcChModuleTimeIntegrationChannelsConfig::onChMappedConfigRemoved(HLConfigChannelMapped *chMappedCfg)
{
    emit TimeIntegrationChannelRemoved(static_cast<HLProcChModuleTimeIntegrationChannelConfig *>(chMappedCfg));
}

void HLProcChModuleTimeIntegrationChannelsConfig::onChMappedConfigChanged(HLConfigChannelMapped *chMappedCfg)
{
    emit TimeIntegrationChannelConfigChanged(static_cast<HLProcChModuleTimeIntegrationChannelConfig *>(chMappedCfg));
}

HLProcChModuleTimeIntegrationParamConfig::HLProcChModuleTimeIntegrationParamConfig(HLConfigProcChModule *module)
    : HLConfigProcChModuleInstPerChCalcParam(module)
    , m_range(
          std::make_unique<HLConfigDataManualValueRange>(module->root(), Acq::UnitsStorage::allUnits(), 0.0, 1000.0))
{
    // Forwarding the signal makes an edit of the range count as a modification of the parameter,
    // since the range is a separate object.
    connect(m_range.get(), &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLProcChModuleTimeIntegrationParamConfig::~HLProcChModuleTimeIntegrationParamConfig() = default;

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleTimeIntegrationParamConfig::plugin() const
{
    return &HLProcChModuleTimeIntegrationParamConfigPlugin::instance();
}

HLConfigChannel *HLProcChModuleTimeIntegrationParamConfig::createOutChannel(HLConfigChannel *inChannel)
{
    // The description gets the raw pointer while the parameter keeps ownership, so it must not use
    // the range once the parameter is gone.
    return new HLConfigProcChannelSingleIn(
        this, inChannel, new HLProcChModuleTimeIntegrationParamConfigDataDescr(inChannel, m_range.get()));
}

bool HLProcChModuleTimeIntegrationParamConfig::isEqual(const HLConfigProcChModuleCalcParam *other) const
{
    // The cast gives null for another parameter class and for a null pointer. The chain below then
    // ends in false before same is dereferenced.
    const auto *same = qobject_cast<const HLProcChModuleTimeIntegrationParamConfig *>(other);
    return same && HLConfigProcChModuleCalcParam::isEqual(other) && m_range->isEqual(*same->m_range);
}

void HLProcChModuleTimeIntegrationParamConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigProcChModuleCalcParam::loadConfig(json, err);
    // The range lies in a child object of the same JSON that the base class reads. saveConfig has
    // to use the same key, or a saved range would not come back.
    HLStoredItem::loadChild(json, *m_range, HLConfigKeys::manualRange(), err);
}

void HLProcChModuleTimeIntegrationParamConfig::saveConfig(QJsonObject &json)
{
    HLConfigProcChModuleCalcParam::saveConfig(json);
    HLStoredItem::saveChild(json, *m_range, HLConfigKeys::manualRange());
}

HLProcChModuleTimeIntegrationConfig::HLProcChModuleTimeIntegrationConfig(HLConfig *root,
                                                                         const HLProcChModulePlugin &plugin)
    : HLConfigProcChModuleInstPerCh(root, plugin)
{
    // The entries follow a new input channel before its outputs are made.
    setInputRefs(new HLProcChModuleTimeIntegrationInChannelsParentRef(this), false);
    m_channels = new HLProcChModuleTimeIntegrationChannelsConfig(this);
    // This has to stay ahead of the channelsAppend connection below. Qt calls directly connected
    // slots in the order they were connected, so for a channel added later the entry list reacts
    // first and onInChannelsAppend second.
    m_channels->setChannelsRef(input());
    connect(m_channels, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(input(), &HLConfigInput::channelsAppend, this, &HLConfigProcChModuleInstPerCh::onInChannelsAppend);
    connect(input(), &HLConfigInput::channelsRemoved, this, &HLConfigProcChModuleInstPerCh::onInChannelsRemoved);
    // Virtual calls reach the overrides of this class, such as calcParamPlugins, only from this
    // constructor on, not from a base class constructor.
    createDefaultCalcParams();
}

// The body runs before any base class destructor, whereas QObject deletes leftover children only
// in its own. A QObject deleted early also leaves its parent's child list, so it is not deleted
// twice.
HLProcChModuleTimeIntegrationConfig::~HLProcChModuleTimeIntegrationConfig()
{
    // The entries follow the input: they go before it.
    delete m_channels;
}

QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModuleTimeIntegrationConfig::calcParamPlugins() const
{
    // This is the same address that plugin() of the parameter returns, so the two can be matched
    // by pointer.
    return {&HLProcChModuleTimeIntegrationParamConfigPlugin::instance()};
}

void HLProcChModuleTimeIntegrationConfig::loadInput(const QJsonObject &json, AcqError &err)
{
    // The list keeps entries by key while their channel is away, so entries read here can wait for
    // the channels that the input brings in.
    HLStoredItem::loadChild(json, *m_channels, HLConfigKeys::channels(), err);
    HLConfigProcChModuleInstPerCh::loadInput(json, err);
}

void HLProcChModuleTimeIntegrationConfig::saveInput(QJsonObject &json)
{
    // QJsonObject keeps its keys sorted, so the order of these two calls does not show in the
    // stored text.
    HLStoredItem::saveChild(json, *m_channels, HLConfigKeys::channels());
    HLConfigProcChModuleInstPerCh::saveInput(json);
}

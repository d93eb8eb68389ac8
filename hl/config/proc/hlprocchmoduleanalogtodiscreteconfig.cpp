/*
 * Configures a module that turns analog input channels into discrete outputs, with a start level
 * and two thresholds kept per input. The module constructor wires its parts in a fixed order:
 * input reference, settings collection over that input, input signals, then the default parameter.
 * That parameter builds the output of an input channel, whose data description copies the input's
 * except for type, range and unit. Edits go through the setters, which mark the channel's settings
 * as modified, and the module takes over the modified signal of the collection. Loading writes the
 * fields directly, past the setters.
 */
#include "hl/config/proc/hlprocchmoduleanalogtodiscreteconfig.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {
// The analog input channels of the configuration, without the module's own outputs.
class HLProcChModuleAnalogToDiscreteInChannelsParentRef final : public HLConfigProcChModuleInChannelParentRef
{
public:
    explicit HLProcChModuleAnalogToDiscreteInChannelsParentRef(HLConfigProcChModule *module)
        : HLConfigProcChModuleInChannelParentRef(module, analogInputs(module))
    {}

private:
    // Static because its result is an argument of the base constructor, which runs before the
    // members of this object may be used.
    static HLConfigChannelsRef *analogInputs(HLConfigProcChModule *module)
    {
        HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(module->root());
        // Without a channels controller in the root, the base gets a null source.
        return ctl ? ctl->analogInChannelsRef() : nullptr;
    }
};

// The output of one input channel: discrete data, 0...1 in logical levels, the input's step, frames and events.
class HLProcChModuleAnalogToDiscreteParamConfigDataDescr final : public HLConfigChannelDataDescrInChannelCopy
{
public:
    using HLConfigChannelDataDescrInChannelCopy::HLConfigChannelDataDescrInChannelCopy;

    // Returns the shared type object itself: the event counter settings recognise a discrete
    // channel by the address of its type, so an equal copy would not pass there.
    const HLChannelDataType &dataType() const override { return HLChannelDataTypes::discrete(); }
    double maxValue() const override { return 1; }
    double minValue() const override { return 0; }
    const Acq::Unit &valueUnit() const override { return Acq::Units::Discrete::logicalLevel(); }
};

class HLProcChModuleAnalogToDiscreteParamConfig final : public HLConfigProcChModuleInstPerChCalcParam
{
public:
    using HLConfigProcChModuleInstPerChCalcParam::HLConfigProcChModuleInstPerChCalcParam;

    // Defined below the plugin class, because the two need each other: the plugin creates this
    // parameter, and the parameter returns the plugin.
    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override
    {
        return new HLConfigProcChannelSingleIn(this, inChannel,
                                               new HLProcChModuleAnalogToDiscreteParamConfigDataDescr(inChannel));
    }
};

class HLProcChModuleAnalogToDiscreteParamConfigPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    // The plugin has no state, so one object can serve several modules. It is built on the first
    // call and lives until the program ends, so pointers to it may be kept without owning them.
    static const HLProcChModuleAnalogToDiscreteParamConfigPlugin &instance()
    {
        static const HLProcChModuleAnalogToDiscreteParamConfigPlugin plugin;
        return plugin;
    }
    QString paramId() const override { return QStringLiteral("discrete"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleAnalogToDiscreteParamConfigPlugin", "Discrete");
    }
    QString description() const override
    {
        // The text is looked up in the module's own plugin on each call, so both show the same
        // description; if that plugin is not found, the result is an empty string.
        const HLProcChModulePlugin *kind = HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::analogToDiscreteId());
        return kind ? kind->description() : QString();
    }
    // This is the module's one parameter, so it is not left to the user to remove it.
    bool isOptional() const override { return false; }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        return new HLProcChModuleAnalogToDiscreteParamConfig(module);
    }

private:
    HLProcChModuleAnalogToDiscreteParamConfigPlugin() = default;
};

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleAnalogToDiscreteParamConfig::plugin() const
{
    return &HLProcChModuleAnalogToDiscreteParamConfigPlugin::instance();
}
} // namespace

HLProcChModuleAnalogToDiscreteChannelConfig::HLProcChModuleAnalogToDiscreteChannelConfig(
    HLProcChModuleAnalogToDiscreteConfig *module, const HLConfigChannelMappedPtr &ptr, QObject *parent)
    : HLConfigChannelMapped(ptr, parent)
    , m_module(module)
{}

HLProcChModuleAnalogToDiscreteChannelConfig::~HLProcChModuleAnalogToDiscreteChannelConfig() = default;

// Reports no error: a missing key or a value of the wrong type takes the fallback given here, not
// the member's initial value. With only an upper value of 2.5 stored, the result is upper 2.5 and
// lower 0.0, although a new entry starts with lower 1.0.
void HLProcChModuleAnalogToDiscreteChannelConfig::loadMappedConfig(const QJsonObject &json, AcqError &)
{
    m_initValue = json.value(HLConfigKeys::initValue()).toBool(false);
    const QJsonObject threshold = json.value(HLConfigKeys::threshold()).toObject();
    m_upper = threshold.value(HLConfigKeys::upper()).toDouble(0.0);
    m_lower = threshold.value(HLConfigKeys::lower()).toDouble(0.0);
}

void HLProcChModuleAnalogToDiscreteChannelConfig::saveMappedConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::initValue(), m_initValue);
    json.insert(HLConfigKeys::threshold(),
                QJsonObject{{HLConfigKeys::upper(), m_upper}, {HLConfigKeys::lower(), m_lower}});
}

// Returns early on an equal value, so writing back what is already set does not mark the
// configuration as changed.
void HLProcChModuleAnalogToDiscreteChannelConfig::setInitValue(bool value)
{
    if (value == m_initValue)
        return;
    m_initValue = value;
    setModified();
}

void HLProcChModuleAnalogToDiscreteChannelConfig::setUpperThreshold(double value)
{
    if (Acq::fuzzyEqual(value, m_upper))
        return;
    m_upper = value;
    setModified();
}

void HLProcChModuleAnalogToDiscreteChannelConfig::setLowerThreshold(double value)
{
    if (Acq::fuzzyEqual(value, m_lower))
        return;
    m_lower = value;
    setModified();
}

HLProcChModuleAnalogToDiscreteChannelsConfig::HLProcChModuleAnalogToDiscreteChannelsConfig(
    HLProcChModuleAnalogToDiscreteConfig *module)
    : HLConfigChannelsMappedCachedInstConfig(module->root(), module)
    , m_module(module)
{
    // The base signals carry the base type; the slots send them on with the type of this module's
    // settings, so listeners need no cast. The connections exist before the module calls
    // setChannelsRef, so entries announced during that call are relayed too.
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigAppend, this,
            &HLProcChModuleAnalogToDiscreteChannelsConfig::onChMappedConfigAppend);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved, this,
            &HLProcChModuleAnalogToDiscreteChannelsConfig::onChMappedConfigRemoved);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigChanged, this,
            &HLProcChModuleAnalogToDiscreteChannelsConfig::onChMappedConfigChanged);
}

HLProcChModuleAnalogToDiscreteChannelsConfig::~HLProcChModuleAnalogToDiscreteChannelsConfig() = default;

HLConfigChannelMapped *HLProcChModuleAnalogToDiscreteChannelsConfig::createMapped(const HLConfigChannelMappedPtr &ptr,
                                                                                  int)
{
    // The index is not needed, as the settings do not depend on the channel's position.
    return new HLProcChModuleAnalogToDiscreteChannelConfig(m_module, ptr, this);
}

HLProcChModuleAnalogToDiscreteChannelConfig *
HLProcChModuleAnalogToDiscreteChannelsConfig::channelConfig(const HLConfigChannel *ch) const
{
    // The static cast relies on createMapped, which makes entries of this type; a null result
    // stays null through it.
    return static_cast<HLProcChModuleAnalogToDiscreteChannelConfig *>(findByChannel(ch));
}

void HLProcChModuleAnalogToDiscreteChannelsConfig::onChMappedConfigAppend(HLConfigChannelMapped *cfg)
{
    emit analogToDiscreteChannelAppend(static_cast<HLProcChModuleAnalogToDiscreteChannelConfig *>(cfg));
}

void HLProcChModuleAnalogToDiscreteChannelsConfig::onChMappedConfigRemoved(HLConfigChannelMapped *cfg)
{
    emit analogToDiscreteChannelRemoved(static_cast<HLProcChModuleAnalogToDiscreteChannelConfig *>(cfg));
}

void HLProcChModuleAnalogToDiscreteChannelsConfig::onChMappedConfigChanged(HLConfigChannelMapped *cfg)
{
    emit analogToDiscreteChannelConfigChanged(static_cast<HLProcChModuleAnalogToDiscreteChannelConfig *>(cfg));
}

HLProcChModuleAnalogToDiscreteConfig::HLProcChModuleAnalogToDiscreteConfig(HLConfig *root,
                                                                           const HLProcChModulePlugin &plugin)
    : HLConfigProcChModuleInstPerCh(root, plugin)
{
    // Comes first, because the settings and the connections below use input().
    setInputRefs(new HLProcChModuleAnalogToDiscreteInChannelsParentRef(this), false);
    m_channels = new HLProcChModuleAnalogToDiscreteChannelsConfig(this);
    m_channels->setChannelsRef(input());
    connect(m_channels, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    // Connected after setChannelsRef. Qt runs the slots of a signal in the order they were
    // connected, so whatever the settings hooked to the input there runs before the outputs are
    // changed.
    connect(input(), &HLConfigInput::channelsAppend, this, &HLConfigProcChModuleInstPerCh::onInChannelsAppend);
    connect(input(), &HLConfigInput::channelsRemoved, this, &HLConfigProcChModuleInstPerCh::onInChannelsRemoved);
    connect(input(), &HLConfigInput::channelsMoved, this, &HLConfigProcChModuleInstPerCh::onInChannelsMoved);
    // Belongs in this constructor: while a base constructor runs, a virtual call would not yet
    // reach the calcParamPlugins of this class.
    createDefaultCalcParams();
}

// A QObject deleted by hand leaves its parent's list of children, so the explicit delete does not
// lead to a second one in the base destructor.
HLProcChModuleAnalogToDiscreteConfig::~HLProcChModuleAnalogToDiscreteConfig()
{
    // The settings follow the input: they go before it.
    delete m_channels;
}

QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModuleAnalogToDiscreteConfig::calcParamPlugins() const
{
    return {&HLProcChModuleAnalogToDiscreteParamConfigPlugin::instance()};
}

void HLProcChModuleAnalogToDiscreteConfig::loadInput(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json, *m_channels, HLConfigKeys::channels(), err);
    HLConfigProcChModuleInstPerCh::loadInput(json, err);
}

void HLProcChModuleAnalogToDiscreteConfig::saveInput(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_channels, HLConfigKeys::channels());
    HLConfigProcChModuleInstPerCh::saveInput(json);
}

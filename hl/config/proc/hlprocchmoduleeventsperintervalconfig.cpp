/*
 * Keeps the stored settings of a module that counts weighted events in consecutive intervals: one
 * fixed parameter for the interval and output range, and one settings object per input channel.
 * The module's constructor sets the input first, then binds the per-channel container to that
 * input, then creates the parameter. The container supplies the settings objects through
 * createMapped() and repeats the base class's generic signals with the concrete type. Loading
 * follows the same order, input before channel settings, while a setter that really changes a
 * value marks its object as modified.
 */
#include "hl/config/proc/hlprocchmoduleeventsperintervalconfig.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/config/values/hlconfigedgetypes.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {
// The private constructor leaves instance() as the one source of this object, so plugin() and
// calcParamPlugins() hand out the same address.
class HLProcChModuleEventsPerIntervalParamConfigPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    static const HLProcChModuleEventsPerIntervalParamConfigPlugin &instance()
    {
        // Built on the first call, so it does not depend on the initialization order of other
        // static objects.
        static const HLProcChModuleEventsPerIntervalParamConfigPlugin plugin;
        return plugin;
    }
    QString paramId() const override { return QStringLiteral("counter"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleEventsPerIntervalParamConfigPlugin", "Counter");
    }
    QString description() const override
    {
        // The text is borrowed from the module's own plugin entry; if no entry is found under that
        // id, the description is empty.
        const HLProcChModulePlugin *kind =
            HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::eventsPerIntervalId());
        return kind ? kind->description() : QString();
    }
    bool isOptional() const override { return false; }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        return new HLProcChModuleEventsPerIntervalParamConfig(module);
    }

private:
    HLProcChModuleEventsPerIntervalParamConfigPlugin() = default;
};
} // namespace

// The count starts again with each interval, so the range passed to the base begins at 0 and has
// no negative half.
HLProcChModuleEventsPerIntervalParamConfig::HLProcChModuleEventsPerIntervalParamConfig(HLConfigProcChModule *module)
    : HLConfigProcIntervalParam(module, 0.0, 1000.0)
{}

HLProcChModuleEventsPerIntervalParamConfig::~HLProcChModuleEventsPerIntervalParamConfig() = default;

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleEventsPerIntervalParamConfig::plugin() const
{
    return &HLProcChModuleEventsPerIntervalParamConfigPlugin::instance();
}

// m_edge points to a shared edge object and is set from the start, because edgeType() dereferences
// it without a null check.
HLProcChModuleEventsPerIntervalChannelConfig::HLProcChModuleEventsPerIntervalChannelConfig(
    const HLConfigChannelMappedPtr &ptr, HLProcChModuleEventsPerIntervalConfig *module)
    : HLConfigChannelMapped(ptr)
    , m_module(module)
    , m_edge(&HLConfigEdgeTypes::rise())
{}

HLProcChModuleEventsPerIntervalChannelConfig::~HLProcChModuleEventsPerIntervalChannelConfig() = default;

QList<const HLConfigEdgeType *> HLProcChModuleEventsPerIntervalChannelConfig::edgeTypes()
{
    return HLConfigEdgeTypes::all();
}

void HLProcChModuleEventsPerIntervalChannelConfig::setValueStep(double step)
{
    // Written as !(step > 0) so that NaN is refused too; step <= 0 would let it through. With a
    // current step of 1.0, the values 0, -2 and 1.0 change nothing, while 2.5 is stored and marks
    // the object as modified.
    if (!(step > 0) || HLConfigProcIntervalParam::fuzzyEqual(step, m_valueStep))
        return;
    m_valueStep = step;
    setModified();
}

void HLProcChModuleEventsPerIntervalChannelConfig::setEdgeType(const HLConfigEdgeType &edge)
{
    // Edge types are compared by address, not by id. Only the address is kept, so the object
    // passed in must outlive these settings.
    if (&edge == m_edge)
        return;
    m_edge = &edge;
    setModified();
}

void HLProcChModuleEventsPerIntervalChannelConfig::loadMappedConfig(const QJsonObject &json, AcqError &)
{
    // The members are written directly instead of through the setters, so loading does not mark
    // the object as modified. A missing or non-numeric step becomes 1.0.
    m_valueStep = json.value(HLConfigKeys::valueStep()).toDouble(1.0);
    const HLConfigEdgeType *edge = findEnumValue(json.value(HLConfigKeys::edge()).toString(), edgeTypes());
    // An id that matches none of the edge types falls back to rise, which keeps m_edge from
    // becoming null.
    m_edge = edge ? edge : &HLConfigEdgeTypes::rise();
}

void HLProcChModuleEventsPerIntervalChannelConfig::saveMappedConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::valueStep(), m_valueStep);
    json.insert(HLConfigKeys::edge(), m_edge->id());
}

HLProcChModuleEventsPerIntervalChannelsConfig::HLProcChModuleEventsPerIntervalChannelsConfig(
    HLProcChModuleEventsPerIntervalConfig *module)
    : HLConfigChannelsMappedCachedInstConfig(module->root(), module)
    , m_module(module)
{
    // The three relays below narrow the base class's HLConfigChannelMapped pointer, so listeners
    // need no cast of their own.
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigAppend, this,
            &HLProcChModuleEventsPerIntervalChannelsConfig::onChMappedConfigAppend);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved, this,
            &HLProcChModuleEventsPerIntervalChannelsConfig::onChMappedConfigRemoved);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigChanged, this,
            &HLProcChModuleEventsPerIntervalChannelsConfig::onChMappedConfigChanged);
}

HLProcChModuleEventsPerIntervalChannelsConfig::~HLProcChModuleEventsPerIntervalChannelsConfig() = default;

// The index is ignored because maxInstances() allows one settings object per channel.
HLConfigChannelMapped *
HLProcChModuleEventsPerIntervalChannelsConfig::createMapped(const HLConfigChannelMappedPtr &ptr, int)
{
    return new HLProcChModuleEventsPerIntervalChannelConfig(ptr, m_module);
}

HLProcChModuleEventsPerIntervalChannelConfig *
HLProcChModuleEventsPerIntervalChannelsConfig::intervalConfig(const HLConfigChannel *ch) const
{
    // Gives null when the channel has no settings here, so callers must test the result.
    return qobject_cast<HLProcChModuleEventsPerIntervalChannelConfig *>(chConfig(ch));
}

void HLProcChModuleEventsPerIntervalChannelsConfig::onChMappedConfigAppend(HLConfigChannelMapped *cfg)
{
    // An object of another type is dropped without a signal, so listeners never receive null.
    if (auto *c = qobject_cast<HLProcChModuleEventsPerIntervalChannelConfig *>(cfg))
        emit eventsPerIntervalChannelAppend(c);
}

void HLProcChModuleEventsPerIntervalChannelsConfig::onChMappedConfigRemoved(HLConfigChannelMapped *cfg)
{
    if (auto *c = qobject_cast<HLProcChModuleEventsPerIntervalChannelConfig *>(cfg))
        emit eventsPerIntervalChannelRemoved(c);
}

void HLProcChModuleEventsPerIntervalChannelsConfig::onChMappedConfigChanged(HLConfigChannelMapped *cfg)
{
    if (auto *c = qobject_cast<HLProcChModuleEventsPerIntervalChannelConfig *>(cfg))
        emit eventsPerIntervalChannelConfigChanged(c);
}

HLProcChModuleEventsPerIntervalConfig::HLProcChModuleEventsPerIntervalConfig(HLConfig *root,
                                                                             const HLProcChModulePlugin &plugin)
    : HLConfigProcChModuleInstPerCh(root, plugin)
{
    setInputRefs(new HLConfigProcCountedInChannelsRef(this));
    m_channels = new HLProcChModuleEventsPerIntervalChannelsConfig(this);
    // Needs input() to be set already and the container to be fully constructed, since the
    // settings are made by its virtual createMapped().
    m_channels->setChannelsRef(input());
    connect(m_channels, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    // Called in this constructor because a base constructor would not reach this class's
    // calcParamPlugins().
    createDefaultCalcParams();
}

HLProcChModuleEventsPerIntervalConfig::~HLProcChModuleEventsPerIntervalConfig() = default;

QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModuleEventsPerIntervalConfig::calcParamPlugins() const
{
    return {&HLProcChModuleEventsPerIntervalParamConfigPlugin::instance()};
}

HLProcChModuleEventsPerIntervalParamConfig *HLProcChModuleEventsPerIntervalConfig::counterParam() const
{
    // The first parameter of the right type wins; null means that the list holds none.
    for (HLConfigProcChModuleCalcParam *p : calcParams()) {
        if (auto *c = qobject_cast<HLProcChModuleEventsPerIntervalParamConfig *>(p))
            return c;
    }
    return nullptr;
}

void HLProcChModuleEventsPerIntervalConfig::loadInput(const QJsonObject &json, AcqError &err)
{
    // The input first: the settings then find their channels in it.
    HLConfigProcChModuleInstPerCh::loadInput(json, err);
    HLStoredItem::loadChild(json, *m_channels, HLConfigKeys::channels(), err);
}

void HLProcChModuleEventsPerIntervalConfig::saveInput(QJsonObject &json)
{
    // The order does not matter when saving, because each part writes under its own key.
    HLStoredItem::saveChild(json, *m_channels, HLConfigKeys::channels());
    HLConfigProcChModuleInstPerCh::saveInput(json);
}

/*
 * Configures counters over input channels: per channel a start value, the edge to count and
 * optional channels for direction, reset and enable; per module one parameter with the value
 * interval and the step. The module constructor sets the counted input first, then lays the
 * settings collection over it and creates the parameter. Changes travel upwards: the three channel
 * pointers mark their channel's settings as modified, and the module takes over the modified
 * signal of the collection. Loading runs in the order input, then settings, and replaces missing
 * or unknown values with defaults.
 */
#include "hl/config/proc/hlprocchmoduleeventcounterconfig.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/events/hlconfigeventdiginchannelsref.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/config/values/hlconfigedgetypes.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {
// Names of the stored objects for the direction, reset and enable channels. Configurations already
// saved use them, so a changed name would make those pointers load as missing.
const QLatin1String dirChKey("DirCh");
const QLatin1String resetChKey("RstCh");
const QLatin1String enableChKey("EnCh");

class HLProcChModuleEventCounterParamConfigPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    static const HLProcChModuleEventCounterParamConfigPlugin &instance()
    {
        // One stateless object, created on first use and kept until the program ends; parameters
        // return its address without owning it.
        static const HLProcChModuleEventCounterParamConfigPlugin plugin;
        return plugin;
    }
    QString paramId() const override { return QStringLiteral("Counter"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleEventCounterParamConfigPlugin", "Counter");
    }
    QString description() const override
    {
        const HLProcChModulePlugin *kind = HLProcChModulePlugin::findPlugin(HLProcChModulePlugin::eventCounterId());
        return kind ? kind->description() : QString();
    }
    // The counter is the module's one parameter, so without it there would be nothing to hold the
    // interval and the step.
    bool isOptional() const override { return false; }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        return new HLProcChModuleEventCounterParamConfig(module);
    }

private:
    HLProcChModuleEventCounterParamConfigPlugin() = default;
};
} // namespace

HLProcChModuleEventCounterParamConfig::HLProcChModuleEventCounterParamConfig(HLConfigProcChModule *module)
    : HLConfigProcIntervalParam(module, -1000.0, 1000.0)
{}

HLProcChModuleEventCounterParamConfig::~HLProcChModuleEventCounterParamConfig() = default;

// Defined here and not in the class, because the plugin type is local to this source file.
const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleEventCounterParamConfig::plugin() const
{
    return &HLProcChModuleEventCounterParamConfigPlugin::instance();
}

// The interval is loaded by the base, the step here. A missing step becomes 1.0, and the field is
// set directly, so loading it does not mark a change.
void HLProcChModuleEventCounterParamConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigProcIntervalParam::loadConfig(json, err);
    m_valueStep = json.value(HLConfigKeys::valueStep()).toDouble(1.0);
}

void HLProcChModuleEventCounterParamConfig::saveConfig(QJsonObject &json)
{
    HLConfigProcIntervalParam::saveConfig(json);
    json.insert(HLConfigKeys::valueStep(), m_valueStep);
}

void HLProcChModuleEventCounterParamConfig::setValueStep(double step)
{
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // steps: NaN > 0 is false, while a test for step <= 0 would let it through. A refused step,
    // such as -0.5, leaves the old one in place without a signal.
    if (!(step > 0) || fuzzyEqual(step, m_valueStep))
        return;
    m_valueStep = step;
    setModified();
}

// The base and m_module must be set before the body runs, because newPtr reads the counted channel
// from the one and the root from the other.
HLProcChModuleEventCounterChannelConfig::HLProcChModuleEventCounterChannelConfig(
    const HLConfigChannelMappedPtr &ptr, HLProcChModuleEventCounterConfig *module)
    : HLConfigChannelMapped(ptr)
    , m_module(module)
    , m_edge(&HLConfigEdgeTypes::rise())
{
    // Direction and enable take level signals, reset also momentary events; never the counted channel.
    m_dir = newPtr(1);
    // The mask 3 is 1 plus 2: the level signals that the other two accept, and momentary events in
    // addition.
    m_reset = newPtr(3);
    m_enable = newPtr(1);
}

HLProcChModuleEventCounterChannelConfig::~HLProcChModuleEventCounterChannelConfig() = default;

// Builds a chain of references: the enabled channels, limited by stateMask, then without the
// counted channel, then a pointer that selects from the rest. Without a channels controller the
// chain starts from null.
HLConfigChannelPtr *HLProcChModuleEventCounterChannelConfig::newPtr(int stateMask)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(m_module->root());
    auto *source = new HLConfigEventDigInChannelsRef(ctl ? ctl->enabledChannelsRef() : nullptr, stateMask, this);
    // The filter is built from the counted channel's own pointer, which is dereferenced here, so
    // the mapping must already have one.
    auto *ref = new HLConfigProcChModuleInChannelParentRef(
        m_module, source, {new HLConfigChannelsFilterExcludeChannel(*mappedPtr().channelPtr())}, this);
    auto *ptr = new HLConfigChannelPtr(ref, true);
    // The constructor call names no parent, so ownership is set here; the pointer is then deleted
    // with these settings.
    ptr->setParent(this);
    // A selected channel that appears or disappears counts as a change of these settings, just
    // like a change of the pointer itself.
    connect(ptr, &HLConfigChannelPtr::channelAppend, this, &HLStoredObject::setObjectModified);
    connect(ptr, &HLConfigChannelPtr::channelRemoved, this, &HLStoredObject::setObjectModified);
    connect(ptr, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    return ptr;
}

QList<const HLConfigEdgeType *> HLProcChModuleEventCounterChannelConfig::edgeTypes()
{
    return HLConfigEdgeTypes::all();
}

// Compares addresses, since a data type is represented by one shared object. A channel that is
// gone or has no data description yields false.
bool HLProcChModuleEventCounterChannelConfig::isCountedChannelDiscrete() const
{
    const HLConfigChannel *ch = channel();
    return ch && ch->dataDescr() && &ch->dataDescr()->dataType() == &HLChannelDataTypes::discrete();
}

void HLProcChModuleEventCounterChannelConfig::setInitValue(double value)
{
    if (HLConfigProcIntervalParam::fuzzyEqual(value, m_initValue))
        return;
    m_initValue = value;
    setModified();
}

// Edge types are shared objects too, so the address decides equality. The address is also what is
// stored: the argument must outlive these settings, as the entries of edgeTypes() do.
void HLProcChModuleEventCounterChannelConfig::setEdgeType(const HLConfigEdgeType &edge)
{
    if (&edge == m_edge)
        return;
    m_edge = &edge;
    setModified();
}

void HLProcChModuleEventCounterChannelConfig::loadMappedConfig(const QJsonObject &json, AcqError &err)
{
    m_initValue = json.value(HLConfigKeys::initValue()).toDouble(0.0);
    const HLConfigEdgeType *edge = findEnumValue(json.value(HLConfigKeys::edge()).toString(), edgeTypes());
    // An id that is not found falls back to the rising edge. With the constructor and the setter,
    // which takes a reference, this keeps m_edge from being null, and saveMappedConfig
    // dereferences it unchecked.
    m_edge = edge ? edge : &HLConfigEdgeTypes::rise();
    // A missing key gives an empty object, so loadChild is still called for the pointer and is not
    // skipped.
    HLStoredItem::loadChild(json.value(dirChKey).toObject(), *m_dir, HLConfigKeys::channelPtr(), err);
    HLStoredItem::loadChild(json.value(resetChKey).toObject(), *m_reset, HLConfigKeys::channelPtr(), err);
    HLStoredItem::loadChild(json.value(enableChKey).toObject(), *m_enable, HLConfigKeys::channelPtr(), err);
}

void HLProcChModuleEventCounterChannelConfig::saveMappedConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::initValue(), m_initValue);
    json.insert(HLConfigKeys::edge(), m_edge->id());
    const QList<QPair<QLatin1String, HLConfigChannelPtr *>> ptrs{
        {dirChKey, m_dir}, {resetChKey, m_reset}, {enableChKey, m_enable}};
    // Each pointer gets an object of its own, because all three are saved under the same inner key
    // and would overwrite each other in a shared one.
    for (const auto &p : ptrs) {
        QJsonObject obj;
        HLStoredItem::saveChild(obj, *p.second, HLConfigKeys::channelPtr());
        json.insert(p.first, obj);
    }
}

HLProcChModuleEventCounterChannelsConfig::HLProcChModuleEventCounterChannelsConfig(
    HLProcChModuleEventCounterConfig *module)
    : HLConfigChannelsMappedCachedInstConfig(module->root(), module)
    , m_module(module)
{
    // Connected before the module calls setChannelsRef, so entries announced during that call
    // already reach the typed signals.
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigAppend, this,
            &HLProcChModuleEventCounterChannelsConfig::onChMappedConfigAppend);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved, this,
            &HLProcChModuleEventCounterChannelsConfig::onChMappedConfigRemoved);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigChanged, this,
            &HLProcChModuleEventCounterChannelsConfig::onChMappedConfigChanged);
}

HLProcChModuleEventCounterChannelsConfig::~HLProcChModuleEventCounterChannelsConfig() = default;

HLConfigChannelMapped *HLProcChModuleEventCounterChannelsConfig::createMapped(const HLConfigChannelMappedPtr &ptr,
                                                                              int)
{
    // The settings get the module and not this collection, because they need its root and its
    // input rules to build their pointers.
    return new HLProcChModuleEventCounterChannelConfig(ptr, m_module);
}

HLProcChModuleEventCounterChannelConfig *
HLProcChModuleEventCounterChannelsConfig::counterConfig(const HLConfigChannel *ch) const
{
    // Gives null for a null entry as well as for one of another type, so callers have to test the
    // result.
    return qobject_cast<HLProcChModuleEventCounterChannelConfig *>(chConfig(ch));
}

void HLProcChModuleEventCounterChannelsConfig::onChMappedConfigAppend(HLConfigChannelMapped *cfg)
{
    // An entry of another type is passed over silently; the typed signal is sent with a valid
    // pointer or not at all.
    if (auto *c = qobject_cast<HLProcChModuleEventCounterChannelConfig *>(cfg))
        emit eventCounterChannelAppend(c);
}

void HLProcChModuleEventCounterChannelsConfig::onChMappedConfigRemoved(HLConfigChannelMapped *cfg)
{
    // The cast needs the entry to be still intact: once its own destructor has finished, a QObject
    // no longer passes as the derived type, and no signal would be sent.
    if (auto *c = qobject_cast<HLProcChModuleEventCounterChannelConfig *>(cfg))
        emit eventCounterChannelRemoved(c);
}

void HLProcChModuleEventCounterChannelsConfig::onChMappedConfigChanged(HLConfigChannelMapped *cfg)
{
    if (auto *c = qobject_cast<HLProcChModuleEventCounterChannelConfig *>(cfg))
        emit eventCounterChannelConfigChanged(c);
}

HLProcChModuleEventCounterConfig::HLProcChModuleEventCounterConfig(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigProcChModuleInstPerCh(root, plugin)
{
    // Must precede setChannelsRef, which takes the input that is set here.
    setInputRefs(new HLConfigProcCountedInChannelsRef(this));
    m_channels = new HLProcChModuleEventCounterChannelsConfig(this);
    m_channels->setChannelsRef(input());
    connect(m_channels, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    // Called in this constructor because calcParamPlugins is virtual and does not reach this class
    // while the base is being built.
    createDefaultCalcParams();
}

HLProcChModuleEventCounterConfig::~HLProcChModuleEventCounterConfig() = default;

QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModuleEventCounterConfig::calcParamPlugins() const
{
    return {&HLProcChModuleEventCounterParamConfigPlugin::instance()};
}

// Searches by type and not by position, so it does not depend on the order of the parameters. The
// result is null if there is no counter parameter, as before createDefaultCalcParams has run.
HLProcChModuleEventCounterParamConfig *HLProcChModuleEventCounterConfig::counterParam() const
{
    for (HLConfigProcChModuleCalcParam *p : calcParams()) {
        if (auto *c = qobject_cast<HLProcChModuleEventCounterParamConfig *>(p))
            return c;
    }
    return nullptr;
}

void HLProcChModuleEventCounterConfig::loadInput(const QJsonObject &json, AcqError &err)
{
    // The input first: the settings then find their channels in it.
    HLConfigProcChModuleInstPerCh::loadInput(json, err);
    HLStoredItem::loadChild(json, *m_channels, HLConfigKeys::channels(), err);
}

// The order need not mirror loadInput: a QJsonObject sorts its keys, so the order in which
// different keys are inserted leaves no trace in the result.
void HLProcChModuleEventCounterConfig::saveInput(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_channels, HLConfigKeys::channels());
    HLConfigProcChModuleInstPerCh::saveInput(json);
}

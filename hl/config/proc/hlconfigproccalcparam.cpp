/*
 * Implements the output kinds of a processing module, the switchable parameters made from them and
 * the channels those parameters compute. A parameter takes its key, name and default state from
 * its plugin; a channel takes its enabled state, id and texts from its parameter and its inputs.
 * Changes travel by signal from parameter to channel. A channel holds its parameter through a
 * guarded pointer and still answers, as disabled, once the parameter is gone. Inputs are plain
 * pointers, so the module has to drop an output when an input leaves, and it finds such outputs
 * with isComputedFrom.
 */
#include "hl/config/proc/hlconfigproccalcparam.h"

#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/proc/hlconfigprocchmodule.h"

#include <QJsonObject>

HLConfigProcChModuleCalcParamPlugin::~HLConfigProcChModuleCalcParamPlugin() = default;

QString HLConfigProcChModuleCalcParamPlugin::shortName() const
{
    return displayName();
}

bool HLConfigProcChModuleCalcParamPlugin::isDefaultEnabled() const
{
    return true;
}

bool HLConfigProcChModuleCalcParamPlugin::isOptional() const
{
    return true;
}

int HLConfigProcChModuleCalcParamPlugin::maxParamCount() const
{
    return 1;
}

bool HLConfigProcChModuleCalcParamPlugin::hasParamConfigWidget() const
{
    return false;
}

HLConfigProcChModuleCalcParam::HLConfigProcChModuleCalcParam(HLConfigProcChModule *module)
    : HLConfigObject(module->root(), module)
    , m_module(module)
{}

HLConfigProcChModuleCalcParam::~HLConfigProcChModuleCalcParam() = default;

// A missing or non-boolean value falls back to the kind's default, so a stored 1 counts as absent.
// No error is reported from here. Listeners hear of a change only if the state really differs.
void HLConfigProcChModuleCalcParam::loadConfig(const QJsonObject &json, AcqError &)
{
    // The stored flag is ignored for a kind that can't be switched off; m_enabled then keeps its
    // initial true.
    if (!plugin()->isOptional())
        return;
    const QJsonValue v = json.value(HLConfigKeys::enabled());
    const bool en = v.isBool() ? v.toBool() : defaultEnabled();
    if (en == m_enabled)
        return;
    m_enabled = en;
    emit enableStateChanged(en);
    setModified();
}

void HLConfigProcChModuleCalcParam::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::enabled(), m_enabled);
}

// Has no effect on a kind that is not optional, whatever en is. The new state is stored before the
// signal, because the slots read it back through isEnabled.
void HLConfigProcChModuleCalcParam::setEnabled(bool en)
{
    if (!plugin()->isOptional() || en == m_enabled)
        return;
    m_enabled = en;
    emit enableStateChanged(en);
    setModified();
}

// One key per kind is enough while a module holds one parameter of it. A kind with a higher
// maxParamCount must override this, or addCalcParam refuses the second one as a duplicate.
QString HLConfigProcChModuleCalcParam::key() const
{
    return plugin()->paramId();
}

// Two parameters of the same kind give false in both directions; addCalcParam relies on that to
// find the block of equal kinds. A kind missing from the list has index -1 and so sorts ahead of
// the listed ones.
bool HLConfigProcChModuleCalcParam::orderedBefore(const HLConfigProcChModuleCalcParam *other) const
{
    const auto plugins = m_module->calcParamPlugins();
    const int mine = plugins.indexOf(plugin());
    const int theirs = plugins.indexOf(other->plugin());
    return mine < theirs;
}

QString HLConfigProcChModuleCalcParam::displayText() const
{
    const QString text = paramText();
    // Both texts go into one arg call, so a percent sign inside the name is not taken for a place
    // marker.
    return text.isEmpty() ? displayName() : QStringLiteral("%1, %2").arg(displayName(), text);
}

QString HLConfigProcChModuleCalcParam::paramText() const
{
    return QString();
}

QString HLConfigProcChModuleCalcParam::displayName() const
{
    return plugin()->displayName();
}

// Compares key and enabled state; a kind with settings of its own has to compare those in an
// override. Null is unequal.
bool HLConfigProcChModuleCalcParam::isEqual(const HLConfigProcChModuleCalcParam *other) const
{
    return other && key() == other->key() && m_enabled == other->m_enabled;
}

bool HLConfigProcChModuleCalcParam::defaultEnabled() const
{
    return plugin()->isDefaultEnabled();
}

// The parameter must not be null: its module supplies both the channels source and the parent.
HLConfigProcChannel::HLConfigProcChannel(HLConfigProcChModuleCalcParam *param, HLConfigChannelDataDescr *descr)
    : HLConfigChannel(param->module()->channelsSource(), param->module())
    , m_module(param->module())
    , m_param(param)
    , m_paramKey(param->key())
    , m_descr(descr)
{
    // The description becomes a child of the channel and is deleted with it.
    if (m_descr)
        m_descr->setParent(this);
    // QObject clears guarded pointers before it emits destroyed, so isEnabled already returns
    // false when the second connection below fires.
    connect(param, &HLConfigProcChModuleCalcParam::enableStateChanged, this,
            &HLConfigChannel::notifyEnableStateChanged);
    // Without its parameter the channel is no longer enabled.
    connect(param, &QObject::destroyed, this, &HLConfigChannel::notifyEnableStateChanged);
    connect(param, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigProcChannel::~HLConfigProcChannel() = default;

QString HLConfigProcChannel::typeKey() const
{
    return QStringLiteral("ProcCh");
}

const HLConfigChannelDirection &HLConfigProcChannel::direction() const
{
    return HLConfigChannelDirections::input();
}

bool HLConfigProcChannel::isEnabled() const
{
    return m_param && m_param->isEnabled();
}

QString HLConfigProcChannel::idText() const
{
    // The two-argument arg fills the lowest-numbered markers first, so %2 gets the parameter key
    // and %3 the inputs: key "avg" with inputs "in_5" gives "param_avg_in_5". The saved key keeps
    // the id unchanged after the parameter has gone.
    return QStringLiteral("param_%2_%3").arg(m_param ? m_param->key() : m_paramKey, inputsIdText());
}

QString HLConfigProcChannel::defaultName() const
{
    return QStringLiteral("%1 (%2)").arg(m_param ? m_param->displayName() : QString(), inputsDisplayText());
}

QString HLConfigProcChannel::fullName() const
{
    QString name = m_module->customName();
    const QString param = m_param ? m_param->displayName() : QString();
    // Without a parameter its separator is left out too, and the name goes straight from module to
    // inputs.
    if (!param.isEmpty())
        name += originSeparator() + param;
    return name + nameSeparator() + inputsFullName();
}

QString HLConfigProcChannel::shortDisplayName() const
{
    const QString cn = customName();
    if (!cn.isEmpty())
        return cn;
    return m_param ? m_param->plugin()->displayName() : QString();
}

QString HLConfigProcChannel::paramShortName() const
{
    return m_param ? m_param->plugin()->shortName() : QString();
}

// One shared channel is enough, since an output can't be computed with part of its inputs gone.
bool HLConfigProcChannel::isComputedFrom(const QSet<HLConfigChannel *> &chs) const
{
    const QList<HLConfigChannel *> ins = inputChannels();
    for (HLConfigChannel *in : ins) {
        if (chs.contains(in))
            return true;
    }
    return false;
}

HLConfigProcChannelSingleIn::HLConfigProcChannelSingleIn(HLConfigProcChModuleCalcParam *param, HLConfigChannel *input,
                                                         HLConfigChannelDataDescr *descr)
    : HLConfigProcChannel(param, descr)
    , m_input(input)
{}

HLConfigProcChannelSingleIn::~HLConfigProcChannelSingleIn() = default;

QList<HLConfigChannel *> HLConfigProcChannelSingleIn::inputChannels() const
{
    return {m_input};
}

// The input is used unchecked in these texts, so it must be set and still alive.
QString HLConfigProcChannelSingleIn::inputsDisplayText() const
{
    return m_input->displayFullName();
}

QString HLConfigProcChannelSingleIn::inputsFullName() const
{
    return m_input->fullName();
}

QString HLConfigProcChannelSingleIn::inputsIdText() const
{
    return QStringLiteral("in_") + m_input->configKey();
}

HLConfigProcChannelPairIn::HLConfigProcChannelPairIn(HLConfigProcChModuleCalcParam *param, HLConfigChannel *first,
                                                     HLConfigChannelPtr *second, HLConfigChannelDataDescr *descr)
    : HLConfigProcChannel(param, descr)
    , m_first(first)
    , m_second(second)
{}

HLConfigProcChannelPairIn::~HLConfigProcChannelPairIn() = default;

HLConfigChannelPtr *HLConfigProcChannelPairIn::secondChannelPtr() const
{
    return m_second;
}

// Swaps the pointer without any signal; the channel does not own it.
void HLConfigProcChannelPairIn::setSecondChannelPtr(HLConfigChannelPtr *second)
{
    m_second = second;
}

// The second input is listed only while its pointer exists and resolves to a channel, so callers
// must cope with one entry or two.
QList<HLConfigChannel *> HLConfigProcChannelPairIn::inputChannels() const
{
    HLConfigChannel *second = m_second ? m_second->channel() : nullptr;
    if (second)
        return {m_first, second};
    return {m_first};
}

QString HLConfigProcChannelPairIn::inputsDisplayText() const
{
    HLConfigChannel *second = m_second ? m_second->channel() : nullptr;
    return second ? m_first->displayFullName() + QStringLiteral(", ") + second->displayFullName()
                  : m_first->displayFullName();
}

QString HLConfigProcChannelPairIn::inputsFullName() const
{
    HLConfigChannel *second = m_second ? m_second->channel() : nullptr;
    return second ? m_first->fullName() + QStringLiteral(", ") + second->fullName() : m_first->fullName();
}

// Built from the first input alone, so the id stays the same when another second channel is
// chosen.
QString HLConfigProcChannelPairIn::inputsIdText() const
{
    return QStringLiteral("in_") + m_first->configKey();
}

bool HLConfigProcChannelPairIn::isComputedFrom(const QSet<HLConfigChannel *> &chs) const
{
    if (chs.contains(m_first))
        return true;
    if (!m_second)
        return false;
    // While the pointer still resolves, its present channel decides and the search below is not
    // needed.
    if (HLConfigChannel *second = m_second->channel())
        return chs.contains(second);
    // The pointer may have dropped its channel before this removal reached the module.
    for (HLConfigChannel *ch : chs) {
        if (m_second->refersTo(ch))
            return true;
    }
    return false;
}

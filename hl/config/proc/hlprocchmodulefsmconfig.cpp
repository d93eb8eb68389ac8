/*
 * Keeps the configuration of a state machine whose states are the parameters of the module. Each
 * state has a number, an event output channel, transitions chosen per input event channel, and a
 * minimum and maximum time with a timeout target. Targets are stored as state numbers and resolved
 * to pointers as states are added or removed, so a target may be loaded before its state exists.
 * The module starts with two states and places output channels in the order of the states.
 * Generated output keys are renewed once the module's id is known, before stored output settings
 * are looked up.
 */
#include "hl/config/proc/hlprocchmodulefsmconfig.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {
// Used for both reading and writing inside the duration object; changing it would lose the timeout
// target of stored configurations.
const QString timeoutStateKey = QStringLiteral("TimeoutState");

class HLProcChModuleFSMStatePlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    static const HLProcChModuleFSMStatePlugin &instance()
    {
        static const HLProcChModuleFSMStatePlugin plugin;
        return plugin;
    }
    QString paramId() const override { return QStringLiteral("fsm_state"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleFSMStatePlugin", "FSM State");
    }
    QString description() const override { return displayName(); }
    bool isDefaultEnabled() const override { return true; }
    // A state cannot be switched off.
    bool isOptional() const override { return false; }
    int maxParamCount() const override { return 100; }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        // A state needs the concrete module for its number and name, so any other kind of module
        // yields null.
        auto *fsm = qobject_cast<HLProcChModuleFSMConfig *>(module);
        return fsm ? new HLProcChModuleFSMStateConfig(fsm) : nullptr;
    }
    bool hasParamConfigWidget() const override { return false; }

private:
    HLProcChModuleFSMStatePlugin() = default;
};

// Candidate inputs of a state's transitions: the enabled input event channels, without the module's outputs.
HLConfigChannelsRef *transitionCandidates(HLProcChModuleFSMStateConfig *state)
{
    // Called while the state is still under construction, so it may use just root() and fsm(),
    // which are set by then. Without a channel controller the candidates are built on a null
    // reference.
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(state->root());
    return new HLConfigProcChModuleInChannelParentRef(state->fsm(), ctl ? ctl->eventChannelsRef() : nullptr, {}, state);
}
} // namespace

HLProcChModuleFSMStateRefConfig::HLProcChModuleFSMStateRefConfig(HLProcChModuleFSMConfig *module, QObject *parent)
    : HLConfigObject(module->root(), parent)
    , m_module(module)
{
    // Both signals are followed for the whole life of the reference, because its number can be
    // known before the state exists and can outlast it.
    connect(module, &HLConfigProcChModule::calcParameterAppend, this, &HLProcChModuleFSMStateRefConfig::onParamAppend);
    connect(module, &HLConfigProcChModule::calcParameterRemoved, this,
            &HLProcChModuleFSMStateRefConfig::onParamRemoved);
}

HLProcChModuleFSMStateRefConfig::~HLProcChModuleFSMStateRefConfig() = default;

void HLProcChModuleFSMStateRefConfig::loadConfig(const QJsonObject &json, AcqError &)
{
    // A missing number reads as -1, which stands for no target. Any other negative number is
    // brought to -1 as well, so that saveConfig() writes a single value for this case.
    m_num = json.value(HLConfigKeys::instanceNum()).toInt(-1);
    if (m_num < 0) {
        m_num = -1;
        m_state = nullptr;
        return;
    }
    // A number no state has yet stays unbound: the state may be added later.
    bind(m_module->stateByNum(m_num));
}

void HLProcChModuleFSMStateRefConfig::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::instanceNum(), m_num);
}

void HLProcChModuleFSMStateRefConfig::setState(HLProcChModuleFSMStateConfig *state)
{
    const int num = state ? state->number() : -1;
    // Compared before m_state is overwritten. Number and pointer are tracked separately: if the
    // reference already holds 3 and is given the state numbered 3 for the first time,
    // statePtrUpdated is sent but nothing is marked as modified, since the stored form stays the
    // same.
    const bool changed = state != m_state;
    m_state = state;
    if (num != m_num) {
        m_num = num;
        setModified();
    }
    if (changed)
        emit statePtrUpdated(state);
}

// Changes the pointer alone. The number is what gets stored, so resolving or losing a target does
// not count as a modification.
void HLProcChModuleFSMStateRefConfig::bind(HLProcChModuleFSMStateConfig *state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit statePtrUpdated(state);
}

void HLProcChModuleFSMStateRefConfig::onParamAppend(HLConfigProcChModuleCalcParam *param)
{
    auto *state = qobject_cast<HLProcChModuleFSMStateConfig *>(param);
    // The state's number is compared at the moment of the signal, so it must be final before the
    // state is added.
    if (state && m_num >= 0 && state->number() == m_num)
        bind(state);
}

void HLProcChModuleFSMStateRefConfig::onParamRemoved(HLConfigProcChModuleCalcParam *param)
{
    // The number stays: a state added later with it (an undone removal) is bound again.
    if (param && param == m_state)
        bind(nullptr);
}

// The descriptions are created inside the call to the base constructor and fetched back through
// dataDescr(); the static cast holds because exactly that type was passed in. m_num is a copy for
// inputsIdText() to use when state() gives null.
HLProcChModuleFSMStateEventChannelConfig::HLProcChModuleFSMStateEventChannelConfig(HLProcChModuleFSMStateConfig *state)
    : HLConfigProcChannel(state, new HLConfigEventChannelDataDescr(new HLConfigEventDescr(
                                     state->root(), HLProcChModuleFSMConfigEventTypes::state(), 0)))
    , m_eventDescr(static_cast<HLConfigEventChannelDataDescr *>(dataDescr())->eventDescr())
    , m_num(state->number())
{
    // The event description is made before the data description that takes it, so its parent can
    // be set only now. From here on it is deleted together with that parent.
    m_eventDescr->setParent(dataDescr());
}

HLProcChModuleFSMStateEventChannelConfig::~HLProcChModuleFSMStateEventChannelConfig() = default;

void HLProcChModuleFSMStateEventChannelConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigProcChannel::loadConfig(json, err);
    // From now on renewGeneratedKey() leaves the key alone, so a key that came from storage is not
    // replaced by a generated one.
    m_keyLoaded = true;
}

void HLProcChModuleFSMStateEventChannelConfig::renewGeneratedKey()
{
    if (m_keyLoaded)
        return;
    const QString key = generateConfigKey();
    if (configKey() == key)
        return;
    AcqError ignored;
    // Calls the base version on purpose: this class's loadConfig() would set m_keyLoaded and block
    // later renewals. The present custom name is passed along so that setting the key does not
    // drop it.
    HLConfigProcChannel::loadConfig(
        QJsonObject{{QStringLiteral("ConfigKey"), key}, {HLConfigKeys::customName(), customName()}}, ignored);
}

HLProcChModuleFSMStateConfig *HLProcChModuleFSMStateEventChannelConfig::state() const
{
    return qobject_cast<HLProcChModuleFSMStateConfig *>(param());
}

QString HLProcChModuleFSMStateEventChannelConfig::inputsDisplayText() const
{
    HLProcChModuleFSMStateConfig *s = state();
    return s ? s->customName()->text() : QString();
}

QString HLProcChModuleFSMStateEventChannelConfig::inputsFullName() const
{
    return inputsDisplayText();
}

QString HLProcChModuleFSMStateEventChannelConfig::inputsIdText() const
{
    HLProcChModuleFSMStateConfig *s = state();
    return QString::number(s ? s->number() : m_num);
}

HLProcChModuleFSMTransitionConfig::HLProcChModuleFSMTransitionConfig(HLProcChModuleFSMStateConfig *state,
                                                                     QObject *parent)
    : HLConfigObject(state->root(), parent)
    , m_state(state)
    , m_target(new HLProcChModuleFSMStateRefConfig(state->fsm(), this))
{
    // Choosing another target changes the reference, not the transition, so the change has to be
    // forwarded for the owner to notice it.
    connect(m_target, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLProcChModuleFSMTransitionConfig::~HLProcChModuleFSMTransitionConfig() = default;

void HLProcChModuleFSMTransitionConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json, *m_target, HLConfigKeys::targetState(), err);
}

void HLProcChModuleFSMTransitionConfig::saveConfig(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_target, HLConfigKeys::targetState());
}

// The base holds the input event channel and m_transition holds where that event leads; the
// transition is a child object and is deleted with this one.
HLProcChModuleFSMEventTransitionConfig::HLProcChModuleFSMEventTransitionConfig(const HLConfigChannelMappedPtr &ptr,
                                                                               HLProcChModuleFSMStateConfig *state,
                                                                               QObject *parent)
    : HLConfigChannelMapped(ptr, parent)
    , m_transition(new HLProcChModuleFSMTransitionConfig(state, this))
{
    connect(m_transition, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLProcChModuleFSMEventTransitionConfig::~HLProcChModuleFSMEventTransitionConfig() = default;

void HLProcChModuleFSMEventTransitionConfig::loadMappedConfig(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json, *m_transition, HLConfigKeys::transition(), err);
}

void HLProcChModuleFSMEventTransitionConfig::saveMappedConfig(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_transition, HLConfigKeys::transition());
}

HLProcChModuleFSMEventsTransitionSelectionConfig::HLProcChModuleFSMEventsTransitionSelectionConfig(
    HLProcChModuleFSMStateConfig *state)
    : HLConfigEventsSelector(state->root(), transitionCandidates(state), state)
    , m_state(state)
{
    // Here, not in the base: the settings are made by this class's createMapped.
    setChannelsRef(selectorInput());
}

HLProcChModuleFSMEventsTransitionSelectionConfig::~HLProcChModuleFSMEventsTransitionSelectionConfig() = default;

HLConfigChannelMapped *
HLProcChModuleFSMEventsTransitionSelectionConfig::createMapped(const HLConfigChannelMappedPtr &ptr, int)
{
    // m_state is already set when the constructor calls setChannelsRef(), so settings created at
    // once for existing channels get a valid state.
    return new HLProcChModuleFSMEventTransitionConfig(ptr, m_state, this);
}

// Name and number are requested before this state is in the module's list, so it does not count
// itself. In an empty module it becomes number 0 with the name "Default State", and the next one
// becomes number 1 with the name "State 2".
HLProcChModuleFSMStateConfig::HLProcChModuleFSMStateConfig(HLProcChModuleFSMConfig *module)
    : HLConfigProcChModuleCalcParam(module)
    , m_fsm(module)
    , m_name(new HLConfigTextValue(module->root(), module->newStateName(), this))
    , m_num(module->nextStateNum())
{
    // The parts are created in the body because their constructors read the number, root and
    // module of this state.
    m_channel = new HLProcChModuleFSMStateEventChannelConfig(this);
    m_transitions = new HLProcChModuleFSMEventsTransitionSelectionConfig(this);
    m_minTime = new HLConfigTimeOptionalLen(module->root(), HLRelTime(0), false, this);
    m_maxTime = new HLConfigTimeOptionalLen(module->root(), HLRelTime(0), false, this);
    m_timeoutState = new HLProcChModuleFSMStateRefConfig(module, this);
    for (HLStoredObject *part :
         std::initializer_list<HLStoredObject *>{m_name, m_transitions, m_minTime, m_maxTime, m_timeoutState})
        connect(part, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    // The shown text is derived from the name, so a renamed state must announce both changes.
    connect(m_name, &HLStoredObject::modified, this, &HLConfigProcChModuleCalcParam::displayTextChanged);
}

HLProcChModuleFSMStateConfig::~HLProcChModuleFSMStateConfig()
{
    // An output channel never added to the module (a state dropped on load) goes with its state, through the
    // event loop as removed outputs do.
    HLConfigChannelsSource *src = m_fsm->channelsSource();
    // A channel that the source still lists is left to it; deleting it here as well would leave
    // the source with a dangling pointer.
    if (m_channel && (!src || !src->channels().contains(m_channel)))
        m_channel->deleteLater();
}

void HLProcChModuleFSMStateConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigProcChModuleCalcParam::loadConfig(json, err);
    // Replaces the number given by the constructor, so references and key() follow the stored one.
    m_num = json.value(HLConfigKeys::instanceNum()).toInt(0);
    HLStoredItem::loadChild(json, *m_name, HLConfigKeys::customName(), err);
    HLStoredItem::loadChild(json, *m_transitions, HLConfigKeys::transitions(), err);
    // An error up to this point, even one the caller passed in, leaves the times and the timeout
    // target as they were.
    if (!err.isSuccess())
        return;
    // A missing duration reads as an empty object, in which none of the three keys below is
    // present.
    const QJsonObject duration = json.value(HLConfigKeys::duration()).toObject();
    HLStoredItem::loadChild(duration, *m_minTime, HLConfigKeys::minValue(), err);
    HLStoredItem::loadChild(duration, *m_maxTime, HLConfigKeys::maxValue(), err);
    HLStoredItem::loadChild(duration, *m_timeoutState, timeoutStateKey, err);
}

void HLProcChModuleFSMStateConfig::saveConfig(QJsonObject &json)
{
    HLConfigProcChModuleCalcParam::saveConfig(json);
    json.insert(HLConfigKeys::instanceNum(), m_num);
    HLStoredItem::saveChild(json, *m_name, HLConfigKeys::customName());
    HLStoredItem::saveChild(json, *m_transitions, HLConfigKeys::transitions());
    QJsonObject duration;
    HLStoredItem::saveChild(duration, *m_minTime, HLConfigKeys::minValue());
    HLStoredItem::saveChild(duration, *m_maxTime, HLConfigKeys::maxValue());
    HLStoredItem::saveChild(duration, *m_timeoutState, timeoutStateKey);
    // Inserted last because QJsonObject is a value type: parts added to the local object
    // afterwards would not reach json.
    json.insert(HLConfigKeys::duration(), duration);
}

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleFSMStateConfig::plugin() const
{
    return &HLProcChModuleFSMStatePlugin::instance();
}

QString HLProcChModuleFSMStateConfig::key() const
{
    // State 3 gets the key "fsm_state3"; keys are distinct only as long as the state numbers are.
    return plugin()->paramId() + QString::number(m_num);
}

QString HLProcChModuleFSMStateConfig::displayText() const
{
    return displayName();
}

QString HLProcChModuleFSMStateConfig::displayName() const
{
    const QString &name = m_name->text();
    // A state without a name is shown by its number, for example "<State 3>", so it can still be
    // told apart in lists.
    return name.isEmpty() ? tr("<State %1>").arg(m_num) : name;
}

HLProcChModuleFSMConfig::HLProcChModuleFSMConfig(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigProcChModule(root, plugin)
{
    // Done in this constructor so that adding a state reaches this class's onParamAppend() and its
    // channel is registered. Each state is added before the next is built, which gives them the
    // numbers 0 and 1.
    for (int i = 0; i < 2; ++i) {
        AcqError ignored;
        addCalcParam(new HLProcChModuleFSMStateConfig(this), ignored);
    }
}

HLProcChModuleFSMConfig::~HLProcChModuleFSMConfig() = default;

const HLConfigProcChModuleCalcParamPlugin &HLProcChModuleFSMConfig::statePlugin()
{
    return HLProcChModuleFSMStatePlugin::instance();
}

QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModuleFSMConfig::calcParamPlugins() const
{
    static const QList<const HLConfigProcChModuleCalcParamPlugin *> plugins{&HLProcChModuleFSMStatePlugin::instance()};
    return plugins;
}

void HLProcChModuleFSMConfig::renewGeneratedKeys()
{
    for (HLProcChModuleFSMStateConfig *s : states()) {
        // Safe to repeat: a channel with a loaded key, or whose key is already up to date, is
        // skipped.
        if (s->outChannel())
            s->outChannel()->renewGeneratedKey();
    }
}

void HLProcChModuleFSMConfig::loadNamedConfig(const QJsonObject &json, AcqError &err)
{
    // The id is read by now: the outputs' stored settings are found by keys made with it.
    renewGeneratedKeys();
    HLConfigProcChModule::loadNamedConfig(json, err);
}

void HLProcChModuleFSMConfig::registerInstance(AcqError &err)
{
    HLConfigProcChModule::registerInstance(err);
    // Runs after the base call, because registering may settle the id that the generated keys
    // contain.
    renewGeneratedKeys();
}

// Loading and saving the input are empty because input events are chosen per state and stored with
// its transitions.
void HLProcChModuleFSMConfig::loadInput(const QJsonObject &, AcqError &) {}

void HLProcChModuleFSMConfig::saveInput(QJsonObject &) {}

void HLProcChModuleFSMConfig::onParamAppend(int pos, HLConfigProcChModuleCalcParam *param)
{
    // The channels follow the states' order: a state put back at its place gets its channel back at its place.
    auto *state = qobject_cast<HLProcChModuleFSMStateConfig *>(param);
    // The position counts parameters and may exceed the number of channels, so it is capped:
    // position 3 with 2 channels present appends at 2. The cast gives std::min two arguments of
    // the same type.
    if (state && state->outChannel())
        channelsSource()->addChannel(state->outChannel(), std::min(pos, int(channelsSource()->channels().size())));
}

void HLProcChModuleFSMConfig::onParamRemove(HLConfigProcChModuleCalcParam *param)
{
    auto *state = qobject_cast<HLProcChModuleFSMStateConfig *>(param);
    if (state && state->outChannel())
        channelsSource()->removeChannel(state->outChannel());
}

QList<HLProcChModuleFSMStateConfig *> HLProcChModuleFSMConfig::states() const
{
    // Built anew on each call in the order of calcParams(), so callers may change the module while
    // walking through their copy.
    QList<HLProcChModuleFSMStateConfig *> list;
    for (HLConfigProcChModuleCalcParam *p : calcParams()) {
        if (auto *s = qobject_cast<HLProcChModuleFSMStateConfig *>(p))
            list.append(s);
    }
    return list;
}

int HLProcChModuleFSMConfig::nextStateNum() const
{
    int next = 0;
    // One above the highest number in use, so gaps are not filled: 0, 1 and 4 give 5, and no
    // states give 0. A reference still waiting for the removed state 2 is therefore not bound to
    // an unrelated new one.
    for (HLProcChModuleFSMStateConfig *s : states())
        next = std::max(next, s->number() + 1);
    return next;
}

QString HLProcChModuleFSMConfig::newStateName() const
{
    QStringList taken;
    const QList<HLProcChModuleFSMStateConfig *> list = states();
    for (HLProcChModuleFSMStateConfig *s : list)
        taken << s->customName()->text();
    // The search starts at the count plus one and moves up past names in use. If "Default State"
    // and "State 3" remain, the count of 2 first gives "State 3", which is taken, and then "State
    // 4".
    int index = list.size() + 1;
    QString name = index == 1 ? tr("Default State") : tr("State") + QLatin1Char(' ') + QString::number(index);
    while (taken.contains(name)) {
        ++index;
        name = tr("State") + QLatin1Char(' ') + QString::number(index);
    }
    return name;
}

HLProcChModuleFSMStateConfig *HLProcChModuleFSMConfig::stateByNum(int num) const
{
    const int idx = stateIndexByNum(num);
    // The index is valid for a second states() call because nothing changes the parameters in
    // between.
    return idx < 0 ? nullptr : states().at(idx);
}

int HLProcChModuleFSMConfig::stateIndexByNum(int num) const
{
    const QList<HLProcChModuleFSMStateConfig *> list = states();
    for (int i = 0; i < list.size(); ++i) {
        // With equal numbers the first state in the list wins; -1 reports that none matches.
        if (list.at(i)->number() == num)
            return i;
    }
    return -1;
}

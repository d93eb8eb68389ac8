/*
 * Configures alarm setpoints for analog input channels and keeps one condition for each pairing of
 * channel and setpoint. The module hands an added or removed setpoint to its channel list, which
 * passes it on to the settings of every listed channel. Setpoints and conditions are tied by
 * instance number alone, not by pointer, so a condition can outlive its setpoint and be found
 * again after an undo. Entries without a place in the live lists wait in set-aside lists or, for
 * channels that left the input, in caches by channel key. A new instance number must therefore be
 * higher than those in all of these places.
 */
#include "hl/config/proc/hlprocchmodulesetpointconfig.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/setpoints/hlconfigsetpointcondition.h"
#include "hl/config/setpoints/hlconfigsetpointlevel.h"
#include "hl/core/hlerrors.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {
// Part of the stored format, returned by listKey(): conditions saved under this name are not found
// again once it changes.
const QLatin1String setpointsKey("Setpoints");

// Describes the setpoint parameter to the generic parameter code. It holds no state, so one shared
// object serves all modules and setpoints.
class HLProcChModuleSetpointConfigParamPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    // The local static is built on first use and keeps one address, so plugin() and
    // calcParamPlugins() hand out the same pointer.
    static const HLProcChModuleSetpointConfigParamPlugin &instance()
    {
        static const HLProcChModuleSetpointConfigParamPlugin plugin;
        return plugin;
    }
    QString paramId() const override { return QStringLiteral("setpoint_alarm"); }
    QString displayName() const override { return tr_(QT_TRANSLATE_NOOP("HLProcChModuleSetpointConfigParamPlugin", "Alarm")); }
    QString description() const override
    {
        return tr_(QT_TRANSLATE_NOOP("HLProcChModuleSetpointConfigParamPlugin",
                                     "Alarm event on failed setpoint condition"));
    }
    bool isDefaultEnabled() const override { return false; }
    bool isOptional() const override { return true; }
    int maxParamCount() const override { return 20; }
    // Goes through the constructor that takes the next free instance number from the module. A
    // module of another kind yields null, so callers have to check the result.
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        auto *setpoints = qobject_cast<HLProcChModuleSetpointConfig *>(module);
        return setpoints ? new HLProcChModuleSetpointConfigParam(setpoints) : nullptr;
    }
    bool hasParamConfigWidget() const override { return true; }

private:
    // The class has no Q_OBJECT and thus no tr() of its own. The context given here must equal the
    // one in the QT_TRANSLATE_NOOP markers, or the lookup falls back to the source text.
    static QString tr_(const char *text)
    {
        return QCoreApplication::translate("HLProcChModuleSetpointConfigParamPlugin", text);
    }
    HLProcChModuleSetpointConfigParamPlugin() = default;
};

// Null when the root has no channels controller; the result goes straight into the input reference
// of the module.
HLConfigChannelsRef *analogInputs(HLConfigProcChModule *module)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(module->root());
    return ctl ? ctl->analogInChannelsRef() : nullptr;
}
} // namespace

// ---- setpoint

HLProcChModuleSetpointConfigParam::HLProcChModuleSetpointConfigParam(HLProcChModuleSetpointConfig *module)
    : HLConfigProcChModuleInstPerChCalcParam(module)
    , m_eventDescr(new HLConfigEventDescr(module->root(), HLConfigSetpointEventTypes::alarm(), 0, this))
    , m_level(new HLConfigSetpointLevel(module->root(), this))
    , m_instanceNum(module->nextInstanceNum())
{
    // Connecting comes last because it needs both children. The severity the level starts with is
    // not signalled to the descriptor, which is why the initializers pass one explicitly.
    connectLevel();
}

HLProcChModuleSetpointConfigParam::HLProcChModuleSetpointConfigParam(HLProcChModuleSetpointConfig *module,
                                                                     const HLConfigSetpointLevelType &type,
                                                                     int instanceNum)
    : HLConfigProcChModuleInstPerChCalcParam(module)
    , m_eventDescr(
          new HLConfigEventDescr(module->root(), HLConfigSetpointEventTypes::alarm(), type.defaultSeverity(), this))
    , m_level(new HLConfigSetpointLevel(module->root(), type, this))
    , m_instanceNum(instanceNum)
{
    connectLevel();
}

HLProcChModuleSetpointConfigParam::~HLProcChModuleSetpointConfigParam() = default;

// Keeps the event descriptor in step with the level and reports level edits as edits of the
// setpoint. The display text contains the level's name and severity, so any modification of the
// level also announces a new text.
void HLProcChModuleSetpointConfigParam::connectLevel()
{
    connect(m_level, &HLConfigSetpointLevel::severityChanged, m_eventDescr, &HLConfigEventDescr::setSeverity);
    connect(m_level, &HLStoredObject::modified, this, [this] {
        setModified();
        emit displayTextChanged();
    });
}

QString HLProcChModuleSetpointConfigParam::keyPrefix()
{
    return QStringLiteral("setpoint_alarm");
}

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleSetpointConfigParam::plugin() const
{
    return &HLProcChModuleSetpointConfigParamPlugin::instance();
}

// Follows the instance number, not the position in the list: number 2 gives "setpoint_alarm2"
// wherever the setpoint is sorted. Loading another number changes the key.
QString HLProcChModuleSetpointConfigParam::key() const
{
    return keyPrefix() + QString::number(m_instanceNum);
}

// The comparison is strict, so neither of two setpoints with equal severity comes before the
// other; a parameter of another type gives false.
bool HLProcChModuleSetpointConfigParam::orderedBefore(const HLConfigProcChModuleCalcParam *other) const
{
    const auto *o = qobject_cast<const HLProcChModuleSetpointConfigParam *>(other);
    return o && m_level->severity() < o->m_level->severity();
}

QString HLProcChModuleSetpointConfigParam::displayText() const
{
    return QStringLiteral("%1: %2 (%3)").arg(plugin()->displayName(), m_level->displayName()).arg(m_level->severity());
}

QString HLProcChModuleSetpointConfigParam::displayName() const
{
    return m_level->displayName();
}

QString HLProcChModuleSetpointConfigParam::detailsText() const
{
    // The separating blank belongs to the custom part, so a predefined level leaves no gap before
    // the bracket: severity 3 with the custom name Hot ends in "(3 Hot)", without one in "(3)".
    const QString custom = m_level->type().isCustom() ? QLatin1Char(' ') + m_level->customName() : QString();
    // The custom name is filled in last, so a "%1" typed by the user is not taken for a
    // placeholder by a later arg().
    return QCoreApplication::translate("HLProcChModuleSetpointConfigParam", "Level %1 (%2%3)")
        .arg(m_level->type().displayName())
        .arg(m_level->severity())
        .arg(custom);
}

// Compares the base settings and the level. Instance numbers are not compared here, so two
// setpoints may be equal under different numbers.
bool HLProcChModuleSetpointConfigParam::isEqual(const HLConfigProcChModuleCalcParam *other) const
{
    const auto *o = qobject_cast<const HLProcChModuleSetpointConfigParam *>(other);
    return o && HLConfigProcChModuleInstPerChCalcParam::isEqual(other) && m_level->isEqual(*o->m_level);
}

// All outputs of a setpoint are built from its one event descriptor, the object that
// connectLevel() keeps at the level's severity.
HLConfigChannel *HLProcChModuleSetpointConfigParam::createOutChannel(HLConfigChannel *inChannel)
{
    return new HLConfigProcChannelSingleIn(this, inChannel, new HLConfigEventChannelDataDescr(m_eventDescr));
}

void HLProcChModuleSetpointConfigParam::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigProcChModuleInstPerChCalcParam::loadConfig(json, err);
    m_instanceNum = json.value(HLConfigKeys::instanceNum()).toInt(0);
    HLStoredItem::loadChild(json, *m_level, HLConfigKeys::level(), err);
    // Set directly, so the descriptor matches the loaded level even if loading it did not emit
    // severityChanged.
    m_eventDescr->setSeverity(m_level->severity());
}

void HLProcChModuleSetpointConfigParam::saveConfig(QJsonObject &json)
{
    HLConfigProcChModuleInstPerChCalcParam::saveConfig(json);
    json.insert(HLConfigKeys::instanceNum(), m_instanceNum);
    HLStoredItem::saveChild(json, *m_level, HLConfigKeys::level());
}

// ---- per-channel entry

HLProcChModuleSetpointChannelParamConfig::HLProcChModuleSetpointChannelParamConfig(
    HLProcChModuleSetpointChannelConfig *owner)
    : HLConfigObject(owner->root(), owner)
    , m_owner(owner)
    , m_condition(new HLConfigSetpointCondition(owner->root(), this))
{
    // First link of the chain that carries an edited condition upwards: from here to the channel's
    // settings, which listen to their listed entries.
    connect(m_condition, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLProcChModuleSetpointChannelParamConfig::~HLProcChModuleSetpointChannelParamConfig() = default;

void HLProcChModuleSetpointChannelParamConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // A missing number would read as 0 here, but the channel settings skip stored entries without
    // a valid number before they load one.
    m_instanceNum = json.value(HLConfigKeys::instanceNum()).toInt(0);
    HLStoredItem::loadChild(json, *m_condition, HLConfigKeys::condition(), err);
}

void HLProcChModuleSetpointChannelParamConfig::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::instanceNum(), m_instanceNum);
    HLStoredItem::saveChild(json, *m_condition, HLConfigKeys::condition());
}

// Takes over the number only and keeps no pointer to the setpoint, so the entry stays valid after
// the setpoint is deleted.
void HLProcChModuleSetpointChannelParamConfig::bindParam(const HLProcChModuleSetpointConfigParam *param)
{
    m_instanceNum = param->instanceNum();
}

// The comparison comes first so that applying an unchanged condition does not mark the
// configuration as modified.
void HLProcChModuleSetpointChannelParamConfig::setCondition(const HLConfigSetpointCondition &condition)
{
    if (m_condition->isEqual(condition))
        return;
    m_condition->assign(condition);
    setModified();
}

// ---- per-channel settings

HLProcChModuleSetpointChannelConfig::HLProcChModuleSetpointChannelConfig(const HLConfigChannelMappedPtr &ptr,
                                                                         HLProcChModuleSetpointConfig *module)
    : HLConfigChannelMapped(ptr)
    , m_module(module)
{}

HLProcChModuleSetpointChannelConfig::~HLProcChModuleSetpointChannelConfig() = default;

HLProcChModuleSetpointChannelParamConfig *HLProcChModuleSetpointChannelConfig::paramEntry(int instanceNum) const
{
    for (HLProcChModuleSetpointChannelParamConfig *e : m_entries) {
        if (e->instanceNum() == instanceNum)
            return e;
    }
    return nullptr;
}

// Listing and connecting belong together: code that takes an entry out of m_entries also
// disconnects it, so an entry that comes back is connected once and reports each change once.
void HLProcChModuleSetpointChannelConfig::appendEntry(HLProcChModuleSetpointChannelParamConfig *entry)
{
    m_entries.append(entry);
    connect(entry, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

// Looks in three places in turn. A listed entry, perhaps a stale one from a stored document, is
// adopted with its condition; a set-aside one returns to the list; otherwise a new entry starts
// with the default condition. If setpoint 2 is removed and the removal undone, its entry goes to
// m_setAside and back with the condition intact.
void HLProcChModuleSetpointChannelConfig::addParamEntry(const HLProcChModuleSetpointConfigParam *param)
{
    if (HLProcChModuleSetpointChannelParamConfig *e = paramEntry(param->instanceNum())) {
        e->bindParam(param);
        return;
    }
    const auto aside = std::find_if(m_setAside.begin(), m_setAside.end(), [param](const auto *e) {
        return e->instanceNum() == param->instanceNum();
    });
    HLProcChModuleSetpointChannelParamConfig *entry = nullptr;
    if (aside != m_setAside.end()) {
        // Read before erase(), which invalidates the iterator.
        entry = *aside;
        m_setAside.erase(aside);
    } else {
        entry = new HLProcChModuleSetpointChannelParamConfig(this);
    }
    entry->bindParam(param);
    appendEntry(entry);
}

void HLProcChModuleSetpointChannelConfig::removeParamEntry(const HLProcChModuleSetpointConfigParam *param, bool keep)
{
    HLProcChModuleSetpointChannelParamConfig *e = paramEntry(param->instanceNum());
    if (!e || keep)
        return;
    m_entries.removeOne(e);
    // Changes to a set-aside entry must not mark the settings as modified, and appendEntry()
    // connects it again if it returns.
    disconnect(e, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    m_setAside.append(e);
}

int HLProcChModuleSetpointChannelConfig::highestInstanceNum() const
{
    int highest = -1;
    for (const auto *list : {&m_entries, &m_setAside}) {
        for (const HLProcChModuleSetpointChannelParamConfig *e : *list)
            highest = std::max(highest, e->instanceNum());
    }
    return highest;
}

// The stored forms are independent copies, so they can outlive these settings and be applied to a
// rebuilt object.
QList<QJsonObject> HLProcChModuleSetpointChannelConfig::saveSetAside()
{
    QList<QJsonObject> stored;
    for (HLProcChModuleSetpointChannelParamConfig *e : qAsConst(m_setAside)) {
        QJsonObject json;
        e->save(json);
        stored.append(json);
    }
    return stored;
}

// With stored numbers 2 and 5 and only setpoint 2 present, the listed entry 2 loads its old
// condition while 5 becomes a set-aside entry, ready for a later addParamEntry(). Objects without
// a number or with a negative one are skipped.
void HLProcChModuleSetpointChannelConfig::restoreSetAside(const QList<QJsonObject> &stored)
{
    for (const QJsonObject &json : stored) {
        const int num = json.value(HLConfigKeys::instanceNum()).toInt(-1);
        if (num < 0)
            continue;
        // Local to one entry and not passed on: an unreadable set-aside entry is dropped without
        // failing the restore or affecting the next one.
        AcqError err;
        HLProcChModuleSetpointChannelParamConfig *entry = paramEntry(num);
        const QList<HLProcChModuleSetpointConfigParam *> &params = m_module->channelsConfig()->params();
        // Asks the channel list's own setpoints, which addParam() and removeParam() maintain,
        // since a listed entry alone does not prove that its setpoint exists.
        const bool held =
            std::any_of(params.begin(), params.end(), [num](const auto *p) { return p->instanceNum() == num; });
        if (entry && held) {
            entry->load(json, err);
            continue;
        }
        if (entry) {
            // No setpoint holds it (a module rebuilt from its stored form keeps the entries of the setpoints it
            // was made with): the set-aside form takes its place.
            m_entries.removeOne(entry);
            disconnect(entry, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
        } else {
            entry = new HLProcChModuleSetpointChannelParamConfig(this);
        }
        entry->load(json, err);
        if (err.isSuccess())
            m_setAside.append(entry);
        else
            delete entry;
    }
}

// Merges by number instead of replacing the list: a listed entry is loaded in place, an unknown
// number gets a new entry, and entries the array does not mention stay as they are. If a number
// occurs twice, the later element is loaded over the earlier one.
void HLProcChModuleSetpointChannelConfig::loadMappedConfig(const QJsonObject &json, AcqError &err)
{
    const QJsonArray params = json.value(HLConfigKeys::params()).toArray();
    for (const QJsonValue &v : params) {
        const QJsonObject el = v.toObject();
        const int num = el.value(HLConfigKeys::instanceNum()).toInt(-1);
        if (num < 0)
            continue;
        if (HLProcChModuleSetpointChannelParamConfig *e = paramEntry(num)) {
            e->load(el, err);
            continue;
        }
        auto *entry = new HLProcChModuleSetpointChannelParamConfig(this);
        // A separate error decides whether this entry is kept. Testing err instead would discard
        // good entries after an earlier failure.
        AcqError entryErr;
        entry->load(el, entryErr);
        if (entryErr.isSuccess())
            appendEntry(entry);
        else
            delete entry;
        err.keepFirst(entryErr);
    }
}

void HLProcChModuleSetpointChannelConfig::saveMappedConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::params(), HLStoredItem::saveList(m_entries));
}

// ---- per-channel list

HLProcChModuleSetpointChannelsConfig::HLProcChModuleSetpointChannelsConfig(HLProcChModuleSetpointConfig *module)
    : HLConfigChannelsMappedCachedInstConfig(module->root(), module)
    , m_module(module)
{
    // Both handlers react to signals of the object's own base class, which moves channel settings
    // in and out of the list as the input changes.
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigRemoved, this,
            &HLProcChModuleSetpointChannelsConfig::onConfigRemoved);
    connect(this, &HLConfigChannelsMappedCachedInstConfig::channelMappedConfigAppend, this,
            &HLProcChModuleSetpointChannelsConfig::onConfigAppend);
}

HLProcChModuleSetpointChannelsConfig::~HLProcChModuleSetpointChannelsConfig() = default;

QString HLProcChModuleSetpointChannelsConfig::listKey() const
{
    return setpointsKey;
}

// Settings created after setpoints were added get their entries here; setpoints added later reach
// existing settings through addParam(). Together they give every listed channel an entry for every
// setpoint.
HLConfigChannelMapped *HLProcChModuleSetpointChannelsConfig::createMapped(const HLConfigChannelMappedPtr &ptr, int)
{
    auto *cfg = new HLProcChModuleSetpointChannelConfig(ptr, m_module);
    for (const HLProcChModuleSetpointConfigParam *p : qAsConst(m_params))
        cfg->addParamEntry(p);
    return cfg;
}

// Null when the channel has no settings in the list.
HLProcChModuleSetpointChannelConfig *HLProcChModuleSetpointChannelsConfig::setpointConfig(const HLConfigChannel *ch) const
{
    return qobject_cast<HLProcChModuleSetpointChannelConfig *>(chConfig(ch));
}

void HLProcChModuleSetpointChannelsConfig::onConfigRemoved(HLConfigChannelMapped *cfg)
{
    auto *s = qobject_cast<HLProcChModuleSetpointChannelConfig *>(cfg);
    if (!s)
        return;
    // Converted to stored form now because the settings object is leaving the list; its live
    // entries are not part of this copy.
    const QList<QJsonObject> stored = s->saveSetAside();
    if (!stored.isEmpty())
        m_setAsideCache.insert(cfg->mappedPtr().channelKey(), stored);
}

void HLProcChModuleSetpointChannelsConfig::onConfigAppend(HLConfigChannelMapped *cfg)
{
    auto *s = qobject_cast<HLProcChModuleSetpointChannelConfig *>(cfg);
    if (!s || m_setAsideCache.isEmpty())
        return;
    // take() also empties the cache slot, so the entries are not held both there and in the
    // settings.
    const QList<QJsonObject> stored = m_setAsideCache.take(cfg->mappedPtr().channelKey());
    if (!stored.isEmpty())
        s->restoreSetAside(stored);
}

// Scans two caches of different shape. removedCache() holds whole channel settings, with the
// entries nested below config and params, while m_setAsideCache holds the entries directly. With 4
// as the highest in the first and 6 in the second, the result is 6.
int HLProcChModuleSetpointChannelsConfig::highestCachedInstanceNum() const
{
    int highest = -1;
    const auto scan = [&highest](const QJsonArray &entries) {
        for (const QJsonValue &v : entries)
            highest = std::max(highest, v.toObject().value(HLConfigKeys::instanceNum()).toInt(-1));
    };
    for (const QList<QJsonObject> &stored : removedCache()) {
        for (const QJsonObject &json : stored)
            scan(json.value(HLConfigKeys::config()).toObject().value(HLConfigKeys::params()).toArray());
    }
    for (const QList<QJsonObject> &stored : m_setAsideCache) {
        for (const QJsonObject &json : stored)
            highest = std::max(highest, json.value(HLConfigKeys::instanceNum()).toInt(-1));
    }
    return highest;
}

QHash<QString, QList<QJsonObject>> HLProcChModuleSetpointChannelsConfig::saveSetAside()
{
    // Starts from the entries of channels outside the input, then adds those of the listed
    // channels under their own keys.
    QHash<QString, QList<QJsonObject>> stored = m_setAsideCache;
    for (HLConfigChannelMapped *c : configs()) {
        auto *s = qobject_cast<HLProcChModuleSetpointChannelConfig *>(c);
        const QList<QJsonObject> entries = s ? s->saveSetAside() : QList<QJsonObject>();
        if (!entries.isEmpty())
            stored.insert(c->mappedPtr().channelKey(), entries);
    }
    return stored;
}

void HLProcChModuleSetpointChannelsConfig::restoreSetAside(const QHash<QString, QList<QJsonObject>> &stored)
{
    QHash<QString, HLProcChModuleSetpointChannelConfig *> listed;
    for (HLConfigChannelMapped *c : configs()) {
        if (auto *s = qobject_cast<HLProcChModuleSetpointChannelConfig *>(c))
            listed.insert(c->mappedPtr().channelKey(), s);
    }
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        // A channel back in the input takes its entries at once. For one still away they join the
        // cache, where onConfigAppend() finds them when the channel returns.
        if (HLProcChModuleSetpointChannelConfig *s = listed.value(it.key()))
            s->restoreSetAside(it.value());
        else
            m_setAsideCache[it.key()].append(it.value());
    }
}

void HLProcChModuleSetpointChannelsConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Cleared before the base class loads, so that channels appended during loading do not take
    // back set-aside entries of the previous state.
    m_setAsideCache.clear();
    HLConfigChannelsMappedCachedInstConfig::loadConfig(json, err);
}

// The setpoint is recorded first, so settings created from now on include it as well; the loop
// covers those already listed.
void HLProcChModuleSetpointChannelsConfig::addParam(HLProcChModuleSetpointConfigParam *param)
{
    m_params.append(param);
    for (HLConfigChannelMapped *c : configs()) {
        if (auto *s = qobject_cast<HLProcChModuleSetpointChannelConfig *>(c))
            s->addParamEntry(param);
    }
}

// Once out of m_params, the number no longer counts as held in restoreSetAside(), and new channel
// settings get no entry for it.
void HLProcChModuleSetpointChannelsConfig::removeParam(HLProcChModuleSetpointConfigParam *param, bool keepEntries)
{
    m_params.removeOne(param);
    for (HLConfigChannelMapped *c : configs()) {
        if (auto *s = qobject_cast<HLProcChModuleSetpointChannelConfig *>(c))
            s->removeParamEntry(param, keepEntries);
    }
}

// ---- module

HLProcChModuleSetpointConfig::HLProcChModuleSetpointConfig(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigProcChModuleInstPerCh(root, plugin)
{
    // The order matters: the channel list takes its channels from input(), so the input reference
    // is set first, and the list must exist before setpoints are added because onParamAppend()
    // uses it without a null check.
    setInputRefs(new HLConfigProcChModuleInChannelParentRef(this, analogInputs(this)));
    m_channels = new HLProcChModuleSetpointChannelsConfig(this);
    m_channels->setChannelsRef(input());
    connect(m_channels, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    AcqError ignored;
    // The numbers are given explicitly and become part of the keys: danger is 0 and alert is 1,
    // whatever their order by severity.
    addCalcParam(new HLProcChModuleSetpointConfigParam(this, HLConfigSetpointLevelTypes::danger(), 0), ignored);
    addCalcParam(new HLProcChModuleSetpointConfigParam(this, HLConfigSetpointLevelTypes::alert(), 1), ignored);
}

HLProcChModuleSetpointConfig::~HLProcChModuleSetpointConfig() = default;

QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModuleSetpointConfig::calcParamPlugins() const
{
    return {&HLProcChModuleSetpointConfigParamPlugin::instance()};
}

void HLProcChModuleSetpointConfig::loadInput(const QJsonObject &json, AcqError &err)
{
    // The input first: the settings then find their channels in it.
    HLConfigProcChModuleInstPerCh::loadInput(json, err);
    HLStoredItem::loadChild(json, *m_channels, HLConfigKeys::channels(), err);
}

// Writing the channels before the input is harmless, as JSON members are found by key; only
// loadInput() depends on the order.
void HLProcChModuleSetpointConfig::saveInput(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_channels, HLConfigKeys::channels());
    HLConfigProcChModuleInstPerCh::saveInput(json);
}

// The channel entries are made before the base class handles the setpoint, so its conditions can
// already be looked up by then.
void HLProcChModuleSetpointConfig::onParamAppend(int pos, HLConfigProcChModuleCalcParam *param)
{
    if (auto *sp = qobject_cast<HLProcChModuleSetpointConfigParam *>(param))
        m_channels->addParam(sp);
    HLConfigProcChModuleInstPerCh::onParamAppend(pos, param);
}

void HLProcChModuleSetpointConfig::onParamRemove(HLConfigProcChModuleCalcParam *param)
{
    // A setpoint dropped while the module loads leaves its stored entries as they were read.
    if (auto *sp = qobject_cast<HLProcChModuleSetpointConfigParam *>(param))
        m_channels->removeParam(sp, isLoading());
    HLConfigProcChModuleInstPerCh::onParamRemove(param);
}

// Tests toCheck against the module's other setpoints; param is the listed one it stands for and is
// skipped, so an edited setpoint does not clash with its own old values.
void HLProcChModuleSetpointConfig::checkCalcParam(const HLConfigProcChModuleCalcParam *toCheck,
                                                  const HLConfigProcChModuleCalcParam *param, AcqError &err) const
{
    const auto *candidate = qobject_cast<const HLProcChModuleSetpointConfigParam *>(toCheck);
    if (!candidate)
        return;
    const HLConfigSetpointLevel *level = candidate->level();
    // simplified() strips white space, so a name made only of blanks counts as empty.
    if (level->type().isCustom() && level->customName().simplified().isEmpty()) {
        err.keepFirst(HLErrors::setpointCustomNameEmpty());
        return;
    }
    // After an earlier error the comparisons are skipped, since keepFirst() would retain that
    // error anyway.
    if (!err.isSuccess())
        return;
    for (const HLConfigProcChModuleCalcParam *p : calcParams()) {
        const auto *other = qobject_cast<const HLProcChModuleSetpointConfigParam *>(p);
        if (!other || p == param)
            continue;
        // Severity 0 is exempt, so several setpoints may share it, but they still need different
        // names: two with severity 3 fail here, two with severity 0 go on to the name check.
        if (level->severity() > 0 && level->severity() == other->level()->severity()) {
            err.keepFirst(HLErrors::setpointSeverityDuplicate());
            return;
        }
        if (level->displayName() == other->level()->displayName()) {
            err.keepFirst(HLErrors::setpointLevelDuplicate());
            return;
        }
    }
}

// Gaps are not filled, because addParamEntry() would give a reused number the old condition. With
// setpoints 0 and 1 and a set-aside entry 4 in some channel, the result is 5. Nothing is reserved:
// a number counts as used once a listed setpoint or an entry holds it.
int HLProcChModuleSetpointConfig::nextInstanceNum() const
{
    int highest = -1;
    for (const HLConfigProcChModuleCalcParam *p : calcParams()) {
        if (const auto *sp = qobject_cast<const HLProcChModuleSetpointConfigParam *>(p))
            highest = std::max(highest, sp->instanceNum());
    }
    // The constructor's own setpoints come before the list exists.
    if (m_channels) {
        highest = std::max(highest, m_channels->highestCachedInstanceNum());
        for (const HLConfigChannelMapped *c : m_channels->configs()) {
            if (const auto *s = qobject_cast<const HLProcChModuleSetpointChannelConfig *>(c))
                highest = std::max(highest, s->highestInstanceNum());
        }
    }
    return highest + 1;
}

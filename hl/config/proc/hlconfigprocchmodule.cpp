/*
 * Implements a processing module: a list of calculated parameters, a source holding the output
 * channels they compute and, in the per-channel variant, an input that tells which channels to
 * compute from. Parameters stand in the order of calcParamPlugins; outputs are grouped by input,
 * with the parameters in list order inside a group. Adding or removing a parameter reaches the
 * outputs through the onParamAppend and onParamRemove hooks, while input changes arrive as
 * signals, and both edit the same source. Loading therefore runs in the order input, parameters,
 * output settings.
 */
#include "hl/config/proc/hlconfigprocchmodule.h"

#include "hl/config/channels/hlconfigchannelscachedconfig.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/hlconfiglog.h"
#include "hl/config/hlconfigobjectsidtracker.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/core/hlerrors.h"

#include <QJsonArray>
#include <QSet>

// The source has no state of its own: it reads everything from the module and passes the module's
// signals on as its own notifications. It must not outlive the module.
HLConfigProcChModuleChannelsSource::HLConfigProcChModuleChannelsSource(HLConfigProcChModule *module)
    : HLConfigChannelsSource(module->root())
    , m_module(module)
{
    connect(module, &HLConfigProcChModule::enableStateChanged, this,
            &HLConfigChannelsSource::notifyEnabledStateChanged);
    connect(module, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
            &HLConfigChannelsSource::notifyDisplayTextChanged);
}

HLConfigProcChModuleChannelsSource::~HLConfigProcChModuleChannelsSource() = default;

bool HLConfigProcChModuleChannelsSource::isEnabled() const
{
    return m_module->isEnabled();
}

QString HLConfigProcChModuleChannelsSource::typeKey() const
{
    return QStringLiteral("proc");
}

QString HLConfigProcChModuleChannelsSource::sourceKey() const
{
    return m_module->instanceKey();
}

QString HLConfigProcChModuleChannelsSource::name() const
{
    return m_module->customName();
}

// The plugin is kept by address and must outlive the module. The source is built before m_outputs,
// which needs its channels ref.
HLConfigProcChModule::HLConfigProcChModule(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigInstanceIDNamedObject(root->idRegister(), QStringLiteral("Procm") + plugin.typeId(), QString(), root)
    , m_plugin(&plugin)
    , m_source(std::make_unique<HLConfigProcChModuleChannelsSource>(this))
{
    m_outputs = new HLConfigChannelsCachedConfig(m_source->allChannelsRef(), this);
}

HLConfigProcChModule::~HLConfigProcChModule()
{
    // The output channels go with their source, before the parameters they point at.
    delete m_outputs;
    m_source.reset();
    // The member list is emptied before the parameters are deleted, so a lookup made during their
    // destruction finds no half-deleted entry.
    const QList<HLConfigProcChModuleCalcParam *> params = m_params;
    m_params.clear();
    qDeleteAll(params);
}

void HLConfigProcChModule::unregisterInstance()
{
    HLConfigInstanceIDNamedObject::unregisterInstance();
    // The search covers children at every depth, so event pointers held by parameters or other
    // nested settings are cleared as well.
    const QList<HLConfigEventPtr *> ptrs = findChildren<HLConfigEventPtr *>();
    for (HLConfigEventPtr *ptr : ptrs)
        ptr->removeEvent();
}

// Returns an empty string when the key is missing or not a string.
QString HLConfigProcChModule::typeKeyFromJson(const QJsonObject &json)
{
    return json.value(HLConfigKeys::typeKey()).toString();
}

QString HLConfigProcChModule::typeKey() const
{
    return m_plugin->typeId();
}

// The default accepts every parameter and leaves the error value as it came.
void HLConfigProcChModule::checkCalcParam(const HLConfigProcChModuleCalcParam *, const HLConfigProcChModuleCalcParam *,
                                          AcqError &) const
{}

void HLConfigProcChModule::onParamAppend(int, HLConfigProcChModuleCalcParam *) {}

void HLConfigProcChModule::onParamRemove(HLConfigProcChModuleCalcParam *) {}

void HLConfigProcChModule::setEnabled(bool en)
{
    if (en == m_enabled)
        return;
    // State and modified mark are set before the signal, so slots that ask the module, such as the
    // one of its channels source, see the new value.
    m_enabled = en;
    setModified();
    emit enableStateChanged(en);
}

// Takes ownership of param in every case: a refused one is deleted here, so the caller must not
// touch it after an error. Null is ignored without an error. The wish in at is honoured only
// inside the block of parameters of the same kind; otherwise the new one goes to the end of that
// block.
void HLConfigProcChModule::addCalcParam(HLConfigProcChModuleCalcParam *param, AcqError &err, int at)
{
    if (!param)
        return;
    int first = -1;
    int pos = -1;
    for (int i = 0; i < m_params.size(); ++i) {
        if (m_params.at(i)->key() == param->key()) {
            err.keepFirst(HLErrors::calcParamAlreadyAppended());
            delete param;
            return;
        }
        // first becomes the start of the block of this kind and pos the index just after it. With
        // kinds A, B, B, C held and another B coming in, first is 1 and pos is 3.
        if (first < 0 && !m_params.at(i)->orderedBefore(param))
            first = i;
        if (pos < 0 && param->orderedBefore(m_params.at(i)))
            pos = i;
    }
    int held = 0;
    for (const HLConfigProcChModuleCalcParam *p : m_params) {
        if (p->plugin() == param->plugin())
            ++held;
    }
    if (param->plugin() && held >= param->plugin()->maxParamCount()) {
        err.keepFirst(HLErrors::calcParamCountExceeded());
        delete param;
        return;
    }
    // No later kind is held, so the parameter goes to the end of the list.
    if (pos < 0)
        pos = m_params.size();
    if (first < 0)
        first = pos;
    // In the example above, at 1 or 2 is taken as given, while 0 or -1 leaves the position at 3.
    if (at >= first && at < pos)
        pos = at;
    m_params.insert(pos, param);
    // The hook runs after the insertion, because it counts the parameters, and before the signals,
    // so that listeners find the new outputs in place.
    onParamAppend(pos, param);
    connect(param, &HLConfigProcChModuleCalcParam::enableStateChanged, this,
            &HLConfigProcChModule::onParamEnableStateChanged);
    connect(param, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    emit calcParameterAppend(param);
    // Listeners that follow just the enabled parameters get their own signal, after the general
    // one; removal announces the two in reverse order.
    if (param->isEnabled())
        emit enabledCalcParameterAppend(param);
    setModified();
}

// The index must be valid. The parameter leaves the list first but stays alive through the hook
// and both signals, since onParamRemove matches outputs by its address and slots may still read
// it.
void HLConfigProcChModule::removeParamAt(int idx)
{
    HLConfigProcChModuleCalcParam *param = m_params.at(idx);
    disconnect(param, &HLConfigProcChModuleCalcParam::enableStateChanged, this,
               &HLConfigProcChModule::onParamEnableStateChanged);
    disconnect(param, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    m_params.removeAt(idx);
    onParamRemove(param);
    if (param->isEnabled())
        emit enabledCalcParameterRemoved(param);
    emit calcParameterRemoved(param);
    delete param;
    setModified();
}

void HLConfigProcChModule::removeCalcParam(const QString &key)
{
    for (int i = 0; i < m_params.size(); ++i) {
        if (m_params.at(i)->key() == key) {
            removeParamAt(i);
            // Keys are unique in the list, so the first hit is the only one; the indices have also
            // shifted by now.
            return;
        }
    }
}

HLConfigProcChModuleCalcParam *HLConfigProcChModule::findCalcParam(const QString &key) const
{
    for (HLConfigProcChModuleCalcParam *p : m_params) {
        if (p->key() == key)
            return p;
    }
    return nullptr;
}

// The parameter is handed out even when it is switched off; the out value is null only if the key
// is unknown.
bool HLConfigProcChModule::isCalcParamEnabled(const QString &key, HLConfigProcChModuleCalcParam **param) const
{
    HLConfigProcChModuleCalcParam *p = findCalcParam(key);
    if (param)
        *param = p;
    return p && p->isEnabled();
}

QList<HLConfigProcChModuleCalcParam *> HLConfigProcChModule::enabledCalcParams() const
{
    QList<HLConfigProcChModuleCalcParam *> list;
    for (HLConfigProcChModuleCalcParam *p : m_params) {
        if (p->isEnabled())
            list.append(p);
    }
    return list;
}

int HLConfigProcChModule::enabledCalcParamsCount() const
{
    return enabledCalcParams().size();
}

// Counts enabled parameters only: with A on, B off and C on, C has index 1 and B has -1. Null or a
// parameter of another module gives -1 too.
int HLConfigProcChModule::enabledParamIndex(const HLConfigProcChModuleCalcParam *param) const
{
    return param && param->isEnabled() ? enabledCalcParams().indexOf(const_cast<HLConfigProcChModuleCalcParam *>(param))
                                       : -1;
}

// Lists the kinds that still have room, in plugin order. A kind with a maximum of 1 drops out as
// soon as one is held.
QList<const HLConfigProcChModuleCalcParamPlugin *> HLConfigProcChModule::availableCalcParamPlugins() const
{
    QList<const HLConfigProcChModuleCalcParamPlugin *> list;
    for (const HLConfigProcChModuleCalcParamPlugin *kind : calcParamPlugins()) {
        int held = 0;
        for (const HLConfigProcChModuleCalcParam *p : m_params) {
            if (p->plugin() == kind)
                ++held;
        }
        if (held < kind->maxParamCount())
            list.append(kind);
    }
    return list;
}

void HLConfigProcChModule::onParamEnableStateChanged(bool en)
{
    // The signal carries just the flag, so the parameter comes from sender(); a direct call has no
    // sender and does nothing.
    auto *param = qobject_cast<HLConfigProcChModuleCalcParam *>(sender());
    if (!param)
        return;
    if (en)
        emit enabledCalcParameterAppend(param);
    else
        emit enabledCalcParameterRemoved(param);
}

// Merges the stored list into the present one: parameters with a known key are loaded in place and
// keep their address, new ones are created, and those not mentioned are removed. A missing array
// therefore empties the list.
void HLConfigProcChModule::loadNamedConfig(const QJsonObject &json, AcqError &err)
{
    // The input comes first, so that parameters added below find its channels and build their
    // outputs for them.
    loadInput(json, err);

    // Taken before the loop, so parameters created during this load are not in it and can't be
    // removed at the end.
    QSet<HLConfigProcChModuleCalcParam *> unconfirmed(m_params.cbegin(), m_params.cend());
    const QList<const HLConfigProcChModuleCalcParamPlugin *> kinds = calcParamPlugins();
    const QJsonArray items = json.value(HLConfigKeys::calcParams()).toArray();
    for (const QJsonValue &v : items) {
        // Each element with its own error value: a failing one is dropped, the others load.
        AcqError itemErr;
        const QJsonObject item = v.toObject();
        const QString key = item.value(HLConfigKeys::instanceId()).toString();
        const QString typeId = item.value(HLConfigKeys::typeId()).toString();
        if (HLConfigProcChModuleCalcParam *existing = findCalcParam(key)) {
            existing->load(item, itemErr);
            // Being mentioned is enough: a parameter already held stays even if its load reports
            // an error.
            unconfirmed.remove(existing);
        } else {
            const HLConfigProcChModuleCalcParamPlugin *kind = nullptr;
            for (const HLConfigProcChModuleCalcParamPlugin *k : kinds) {
                if (k->paramId() == typeId) {
                    kind = k;
                    break;
                }
            }
            // An entry of an unknown kind is skipped without an error.
            if (!kind)
                continue;
            HLConfigProcChModuleCalcParam *param = kind->createParam(this);
            if (!param)
                continue;
            // Loaded before it is added, so that addCalcParam announces it with its stored enabled
            // state. If the add is refused, addCalcParam deletes it.
            param->load(item, itemErr);
            if (itemErr.isSuccess()) {
                addCalcParam(param, itemErr);
            } else {
                qCWarning(lcHlConfig, "module %s: parameter %s dropped", qUtf8Printable(customName()),
                          qUtf8Printable(key));
                delete param;
            }
        }
        err.keepFirst(itemErr);
    }
    // Runs backwards because each removal shifts the entries behind it.
    for (int i = m_params.size() - 1; i >= 0; --i) {
        if (unconfirmed.contains(m_params.at(i)))
            removeParamAt(i);
    }

    // Comes last, as the output channels exist only once input and parameters are in place.
    HLStoredItem::loadChild(json, *m_outputs, HLConfigKeys::outputs(), err);
}

void HLConfigProcChModule::saveNamedConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::typeKey(), typeKey());
    saveInput(json);
    QJsonArray items;
    for (HLConfigProcChModuleCalcParam *p : qAsConst(m_params)) {
        QJsonObject item;
        // The type and instance ids written here are what loadNamedConfig uses to find or create
        // the parameter.
        item.insert(HLConfigKeys::typeId(), p->plugin()->paramId());
        item.insert(HLConfigKeys::instanceId(), p->key());
        p->save(item);
        items.append(item);
    }
    json.insert(HLConfigKeys::calcParams(), items);
    HLStoredItem::saveChild(json, *m_outputs, HLConfigKeys::outputs());
}

HLConfigProcChModuleInstPerCh::HLConfigProcChModuleInstPerCh(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigProcChModule(root, plugin)
{}

HLConfigProcChModuleInstPerCh::~HLConfigProcChModuleInstPerCh()
{
    // The input is destroyed after this body, while its signals would still be connected to the
    // slots; cutting them keeps its teardown from editing the outputs.
    if (m_input)
        disconnect(m_input.get(), nullptr, this, nullptr);
}

// Replaces the input. Without connectInput the module doesn't follow its channel list, but changes
// still mark the module modified. Outputs are neither built nor dropped here.
void HLConfigProcChModuleInstPerCh::setInputRefs(HLConfigChannelsRef *candidates, bool connectInput)
{
    auto input = std::make_unique<HLConfigInput>(candidates);
    if (connectInput) {
        connect(input.get(), &HLConfigInput::channelsAppend, this, &HLConfigProcChModuleInstPerCh::onInChannelsAppend);
        connect(input.get(), &HLConfigInput::channelsRemoved, this,
                &HLConfigProcChModuleInstPerCh::onInChannelsRemoved);
        connect(input.get(), &HLConfigInput::channelsMoved, this, &HLConfigProcChModuleInstPerCh::onInChannelsMoved);
    }
    connect(input.get(), &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    // The old input is cut off before the assignment below destroys it, so nothing it emits on the
    // way out reaches the module.
    if (m_input)
        disconnect(m_input.get(), nullptr, this, nullptr);
    m_input = std::move(input);
}

void HLConfigProcChModuleInstPerCh::createDefaultCalcParams()
{
    for (const HLConfigProcChModuleCalcParamPlugin *kind : calcParamPlugins()) {
        if (!kind->isDefaultEnabled())
            continue;
        // A kind that is already held is refused and its new parameter deleted, which is no
        // failure when filling in defaults.
        AcqError ignored;
        addCalcParam(kind->createParam(this), ignored);
    }
}

void HLConfigProcChModuleInstPerCh::loadInput(const QJsonObject &json, AcqError &err)
{
    // A module whose input was never set has nothing to load or save for it.
    if (m_input)
        HLStoredItem::loadChild(json, *m_input, HLConfigKeys::instInput(), err);
}

void HLConfigProcChModuleInstPerCh::saveInput(QJsonObject &json)
{
    if (m_input)
        HLStoredItem::saveChild(json, *m_input, HLConfigKeys::instInput());
}

// Walks all inputs in order, with p as the matching place in the outputs. With two parameters and
// b inserted between a and c, the outputs a1 a2 c1 c2 take p to 2 at a; b1 and b2 are collected,
// and on reaching c they go in at 2 and p moves to 4. The input must already list the new
// channels.
void HLConfigProcChModuleInstPerCh::onInChannelsAppend(const QList<HLConfigChannel *> &chs)
{
    if (!m_input || chs.isEmpty())
        return;
    const QSet<HLConfigChannel *> added(chs.cbegin(), chs.cend());
    HLConfigChannelsSource *src = channelsSource();
    const QList<HLConfigChannel *> inputs = m_input->channels();
    // The outputs of consecutive new inputs go in together, one announcement per run.
    QList<HLConfigChannel *> run;
    int p = 0;
    for (HLConfigChannel *in : inputs) {
        if (added.contains(in)) {
            for (HLConfigProcChModuleCalcParam *param : calcParams()) {
                auto *perCh = qobject_cast<HLConfigProcChModuleInstPerChCalcParam *>(param);
                // Parameters of another type, or ones with no output for this channel, add
                // nothing.
                if (HLConfigChannel *out = perCh ? perCh->createOutChannel(in) : nullptr)
                    run.append(out);
            }
        } else {
            if (!run.isEmpty()) {
                src->addChannels(run, p);
                p += run.size();
                run.clear();
            }
            const QList<HLConfigChannel *> &outs = src->channels();
            // Steps over the outputs that belong to this older input.
            while (p < outs.size() && outs.at(p)->inputChannels().contains(in))
                ++p;
        }
    }
    if (!run.isEmpty())
        src->addChannels(run, p);
}

// Collects first and removes in one call, so the list is not changed while it is being walked. A
// pair output goes when either of its inputs is gone.
void HLConfigProcChModuleInstPerCh::onInChannelsRemoved(const QList<HLConfigChannel *> &chs)
{
    const QSet<HLConfigChannel *> gone(chs.cbegin(), chs.cend());
    HLConfigChannelsSource *src = channelsSource();
    QList<HLConfigChannel *> drop;
    for (HLConfigChannel *out : src->channels()) {
        auto *pc = qobject_cast<HLConfigProcChannel *>(out);
        if (pc && pc->isComputedFrom(gone))
            drop.append(out);
    }
    src->removeChannels(drop);
}

// Reordering the inputs does not rearrange the outputs.
void HLConfigProcChModuleInstPerCh::onInChannelsMoved(const QList<HLConfigChannel *> &) {}

void HLConfigProcChModuleInstPerCh::onParamAppend(int pos, HLConfigProcChModuleCalcParam *param)
{
    auto *perCh = qobject_cast<HLConfigProcChModuleInstPerChCalcParam *>(param);
    if (!perCh || !m_input)
        return;
    // The count already includes the new parameter, which makes it the group size after the
    // insertion. With 3 parameters, position 1 and 2 inputs, the outputs go in at 1 and 4; the
    // first insertion has by then shifted the second group into place.
    const int n = calcParams().size();
    const QList<HLConfigChannel *> inputs = m_input->channels();
    for (int k = 0; k < inputs.size(); ++k) {
        if (HLConfigChannel *out = perCh->createOutChannel(inputs.at(k)))
            channelsSource()->addChannel(out, pos + k * n);
    }
}

void HLConfigProcChModuleInstPerCh::onParamRemove(HLConfigProcChModuleCalcParam *param)
{
    HLConfigChannelsSource *src = channelsSource();
    QList<HLConfigChannel *> drop;
    for (HLConfigChannel *out : src->channels()) {
        auto *pc = qobject_cast<HLConfigProcChannel *>(out);
        // Works only while the parameter is alive, as the channel's guarded pointer turns null on
        // deletion.
        if (pc && pc->param() == param)
            drop.append(out);
    }
    src->removeChannels(drop);
}

// If no parent is given, the module takes that role.
HLConfigProcChModuleInChannelParentRef::HLConfigProcChModuleInChannelParentRef(
    HLConfigProcChModule *module, HLConfigChannelsRef *source, const QList<HLConfigChannelsFilter *> &extraFilters,
    QObject *parent)
    : HLConfigChannelsRefNoSourceCycle(module->channelsSource(), source, extraFilters, parent ? parent : module)
{}

HLConfigProcChModuleInChannelParentRef::~HLConfigProcChModuleInChannelParentRef() = default;

namespace {
// A free function because it runs while the base class arguments are still being worked out. It
// returns null if the root has no channels controller.
HLConfigChannelsRef *analogInputs(HLConfigProcChModule *module)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(module->root());
    return ctl ? ctl->analogInChannelsRef() : nullptr;
}
} // namespace

// Offers the analog inputs narrowed by two extra filters; with no parent passed, the ref belongs
// to the module.
HLConfigProcChModuleFramedInChannelsRef::HLConfigProcChModuleFramedInChannelsRef(HLConfigProcChModule *module)
    : HLConfigProcChModuleInChannelParentRef(
          module, analogInputs(module), {new HLConfigChannelsFilterFramed(true), new HLConfigChannelsFilterFrameDescr})
{}

HLConfigProcChModuleFramedInChannelsRef::~HLConfigProcChModuleFramedInChannelsRef() = default;

/*
 * Implements the converters that stand for the chain of a dictionary item, a transducer or a
 * transducer type. The shared base resolves the item's chain through the virtual itemChain() and
 * points a stable output descriptor at that chain's output. Signals of the dictionary reference
 * lead back to updateOutData() when the item is chosen or dropped. The transducer kind also keeps
 * the transducer's assigned channel in step with the channel owning the converter, and its filter
 * limits the choice accordingly. A reference must be wired by connectRef() before its changes are
 * followed, which is why clone() runs it again after replacing the reference.
 */
#include "hl/config/converters/hldataconvtransducerconfig.h"

#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/config/dicts/hlconfigtransducertype.h"

#include <QJsonObject>

namespace {
// Compares by context key. A null context matches no key, so the applicableIn() checks built on
// this permit a converter that has no context.
bool contextIsOneOf(const HLConfigDataConverterContext *context, std::initializer_list<QString> keys)
{
    if (!context)
        return false;
    const QString key = context->contextKey();
    for (const QString &k : keys) {
        if (k == key)
            return true;
    }
    return false;
}
} // namespace

// ---- filter

HLDataConvTransducerFilter::HLDataConvTransducerFilter(HLDataConvTransducerConfig *conv)
    : HLConfigTransducerFilter(conv)
    , m_conv(conv)
{
    // What it accepts changes with every transducer's channel: a picker re-filters on modified.
    HLConfigDictionariesCtl *dicts = HLConfigDictionariesCtl::fromRoot(conv->root());
    // Without the dictionaries there is nothing to watch; check() still works, since it looks at
    // the transducer it is given.
    HLConfigTransducers *list = dicts ? dicts->transducers() : nullptr;
    if (!list)
        return;
    for (HLConfigTransducer *transducer : list->transducers())
        watch(transducer);
    // Transducers added later need the same watch as those present now. With this as the context
    // object, the connection ends when the filter is destroyed.
    connect(list, &HLConfigTransducers::transducerAppend, this,
            [this](HLConfigTransducer &transducer, int) { watch(&transducer); });
}

void HLDataConvTransducerFilter::watch(HLConfigTransducer *transducer)
{
    // Forwards the signal straight to modified. The unique connection keeps a second watch of the
    // same transducer from announcing each change twice.
    connect(transducer, &HLConfigTransducer::assignedChannelChanged, this, &HLConfigTransducerFilter::modified,
            Qt::UniqueConnection);
}

bool HLDataConvTransducerFilter::check(const HLConfigTransducer &transducer) const
{
    HLConfigChannel *assigned = transducer.assignedChannel();
    // The channel's own transducer must pass as well, or the current choice would drop out of the
    // list as soon as it is attached. A converter without an owner channel accepts free
    // transducers only.
    return !assigned || (m_conv->ownerChannel() && assigned == m_conv->ownerChannel());
}

// ---- common part

HLDataConvDictionaryConfig::HLDataConvDictionaryConfig(const QString &typeId, HLConfigChannelDataDescr *in,
                                                       HLConfigDataConverterContext *context)
    : HLConfigChannelDataConverter(in, context)
    , m_typeId(typeId)
    , m_itemOut(new HLConfigChannelDataDescrPointer(in->root(), this))
    , m_out(new HLConfigChannelDataDescrRangeOverride(input(), m_itemOut, this))
{}

HLConfigChannelDataDescr *HLDataConvDictionaryConfig::outDataDescr() const
{
    // The same object for the converter's whole life: a change of item retargets m_itemOut beneath
    // it, so the descriptor handed out here stays in place.
    return m_out;
}

QString HLDataConvDictionaryConfig::typeKey() const
{
    return m_typeId;
}

void HLDataConvDictionaryConfig::loadConvConfig(const QJsonObject &json, AcqError &err)
{
    // The derived class supplies the reference, so one routine serves both kinds. The output is
    // refreshed even if loading reported an error, and then follows whatever the reference
    // resolves to.
    HLStoredItem::loadChild(json, *dictionaryRef(), refKey(), err);
    updateOutData();
}

void HLDataConvDictionaryConfig::saveConvConfig(QJsonObject &json)
{
    QJsonObject ref;
    dictionaryRef()->save(ref);
    json.insert(refKey(), ref);
}

bool HLDataConvDictionaryConfig::isEqual(const HLConfigChannelDataConverter &other) const
{
    const auto *o = qobject_cast<const HLDataConvDictionaryConfig *>(&other);
    // The type id is compared first, so references of different kinds are never compared with each
    // other. The comparison is of the references, not of the contents of the chains.
    return o && o->typeKey() == typeKey() && dictionaryRef()->isEqual(*o->dictionaryRef());
}

QString HLDataConvDictionaryConfig::refKey()
{
    return QStringLiteral("TransTypeRef");
}

void HLDataConvDictionaryConfig::updateOutData()
{
    // An unresolved item or a forbidden context gives a null chain and so clears the target
    // instead of leaving the output on the previous item. The text is announced even if the target
    // stays the same.
    HLConfigChannelDataConvertersChain *chain = itemChain();
    m_itemOut->setTarget(chain ? chain->outDataDescr() : nullptr);
    emit displayTextChanged();
}

// ---- transducer

HLDataConvTransducerConfig::HLDataConvTransducerConfig(HLConfigChannelDataDescr *in,
                                                       HLConfigDataConverterContext *context)
    : HLDataConvDictionaryConfig(HLDataConverterPlugin::transducerId(), in, context)
    , m_filter(new HLDataConvTransducerFilter(this))
    , m_ref(new HLConfigTransducerRef(in->root(), this))
{
    // The output has no target yet: it gets one from loading, cloning or a signal of the
    // reference. The base constructor could not set it, itemChain() being pure virtual there.
    connectRef();
}

HLDataConvTransducerConfig::~HLDataConvTransducerConfig()
{
    // Deleted with its chain (its channel's device removed, a chain reloaded): the transducer is free again.
    HLConfigTransducer *transducer = m_ref->transducer();
    // m_ref is a child object and is still alive in this body. The channel is compared because the
    // transducer may have been assigned to another channel meanwhile, and that assignment must
    // survive.
    if (transducer && ownerChannel() && transducer->assignedChannel() == ownerChannel())
        transducer->clearAssignedChannel();
}

bool HLDataConvTransducerConfig::applicableIn(const HLConfigDataConverterContext *context)
{
    // A transducer may stand neither in another transducer's chain nor in a type's chain, which
    // keeps transducers from containing each other.
    return !contextIsOneOf(context, {HLConfigTransducerDataConverterContext::key(),
                                     HLConfigTransducerTypeDataConverterContext::key()});
}

bool HLDataConvTransducerConfig::isApplicableIn(const HLConfigDataConverterContext *context) const
{
    return applicableIn(context);
}

void HLDataConvTransducerConfig::connectRef()
{
    // Run once by the constructor and again by clone() for the copied reference. Context and
    // filter are set before the signals are connected, so setting them cannot trigger the slots
    // below.
    m_ref->setContext(input(), context());
    m_ref->setFilter(m_filter);
    connect(m_ref, &HLConfigTransducerRef::transducerAppend, this, &HLDataConvTransducerConfig::onTransducerAppend);
    connect(m_ref, &HLConfigTransducerRef::transducerRemoved, this, &HLDataConvTransducerConfig::onTransducerRemoved);
    // Also follows the transducer's switch between its chains.
    connect(m_ref, &HLConfigTransducerRef::transducerParamsChanged, this, &HLDataConvDictionaryConfig::updateOutData);
}

void HLDataConvTransducerConfig::onTransducerAppend(HLConfigTransducer &transducer)
{
    // Attaches the chosen transducer to the owner channel; a converter that belongs to no channel
    // leaves it unassigned.
    if (ownerChannel())
        transducer.setAssignedChannel(ownerChannel());
    else
        transducer.clearAssignedChannel();
    updateOutData();
    setModified();
}

void HLDataConvTransducerConfig::onTransducerRemoved(HLConfigTransducer &transducer)
{
    // Frees the transducer only while it is still assigned to this channel, the same test as in
    // the destructor.
    if (ownerChannel() && transducer.assignedChannel() == ownerChannel())
        transducer.clearAssignedChannel();
    updateOutData();
    setModified();
}

const HLDataConverterPlugin *HLDataConvTransducerConfig::plugin() const
{
    return HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::transducerId());
}

HLConfigChannelDataConverter *HLDataConvTransducerConfig::clone(HLConfigChannelDataDescr *in,
                                                                HLConfigDataConverterContext *ctx) const
{
    // The constructor makes an empty reference of its own, which is replaced by a copy of this
    // one's; deleting it also drops its connections. The copied reference is wired only
    // afterwards, so copying it does not run onTransducerAppend() and the transducer's assignment
    // is not touched here.
    auto *copy = new HLDataConvTransducerConfig(in, ctx);
    copy->setCustomName(customName());
    delete copy->m_ref;
    copy->m_ref = new HLConfigTransducerRef(*m_ref, copy);
    copy->connectRef();
    // Its own item's output, never this converter's (which may go first).
    copy->updateOutData();
    return copy;
}

void HLDataConvTransducerConfig::ownerChannelChanged(HLConfigChannel *channel)
{
    // The chosen transducer moves with the converter: a chain given to a channel claims it, and a
    // chain taken from its channel (null) releases it.
    if (HLConfigTransducer *transducer = m_ref->transducer()) {
        if (channel)
            transducer->setAssignedChannel(channel);
        else
            transducer->clearAssignedChannel();
    }
    // The picker offers the transducers of the new channel.
    emit m_filter->modified();
}

HLConfigDictionaryRef *HLDataConvTransducerConfig::dictionaryRef() const
{
    return m_ref;
}

QString HLDataConvTransducerConfig::defaultName() const
{
    return tr("Dictionary transducer: %1").arg(m_ref->displayText());
}

HLConfigChannelDataConvertersChain *HLDataConvTransducerConfig::itemChain() const
{
    HLConfigTransducer *transducer = m_ref->transducer();
    // The context is checked here as well as when a converter is offered, so a nested one that was
    // loaded anyway yields null. The active chain is read at each call, hence updateOutData() must
    // run after the transducer switches chains.
    return transducer && applicableIn(context()) ? transducer->activeChain() : nullptr;
}

// ---- transducer type

HLDataConvTransducerTypeConfig::HLDataConvTransducerTypeConfig(HLConfigChannelDataDescr *in,
                                                               HLConfigDataConverterContext *context)
    : HLDataConvDictionaryConfig(HLDataConverterPlugin::transducerTypeId(), in, context)
    , m_ref(new HLConfigTransducerTypeRef(in->root(), this))
{
    connectRef();
}

HLDataConvTransducerTypeConfig::~HLDataConvTransducerTypeConfig() = default;

bool HLDataConvTransducerTypeConfig::applicableIn(const HLConfigDataConverterContext *context)
{
    // Looser than the transducer's rule: a type may stand in a transducer's chain, but not in that
    // of another type. The deepest nesting is therefore channel, transducer, type.
    return !contextIsOneOf(context, {HLConfigTransducerTypeDataConverterContext::key()});
}

bool HLDataConvTransducerTypeConfig::isApplicableIn(const HLConfigDataConverterContext *context) const
{
    return applicableIn(context);
}

void HLDataConvTransducerTypeConfig::connectRef()
{
    // No filter and no channel assignment here: unlike a transducer, a type is not claimed by one
    // channel.
    m_ref->setContext(input(), context());
    connect(m_ref, &HLConfigTransducerTypeRef::typeAppend, this, &HLDataConvDictionaryConfig::updateOutData);
    connect(m_ref, &HLConfigTransducerTypeRef::typeRemoved, this, &HLDataConvDictionaryConfig::updateOutData);
    // A change of the type's parameters refreshes the text alone; the output target is not looked
    // up again.
    connect(m_ref, &HLConfigTransducerTypeRef::typeParamsChanged, this, &HLConfigChannelDataConverter::displayTextChanged);
}

const HLDataConverterPlugin *HLDataConvTransducerTypeConfig::plugin() const
{
    return HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::transducerTypeId());
}

HLConfigChannelDataConverter *HLDataConvTransducerTypeConfig::clone(HLConfigChannelDataDescr *in,
                                                                    HLConfigDataConverterContext *ctx) const
{
    auto *copy = new HLDataConvTransducerTypeConfig(in, ctx);
    copy->setCustomName(customName());
    // The reference is swapped as for the transducer: delete the constructor's own, copy, wire,
    // then resolve the output for the copy's own context.
    delete copy->m_ref;
    copy->m_ref = new HLConfigTransducerTypeRef(*m_ref, copy);
    copy->connectRef();
    copy->updateOutData();
    return copy;
}

HLConfigDictionaryRef *HLDataConvTransducerTypeConfig::dictionaryRef() const
{
    return m_ref;
}

QString HLDataConvTransducerTypeConfig::defaultName() const
{
    return tr("Dictionary transducer type: %1").arg(m_ref->displayText());
}

HLConfigChannelDataConvertersChain *HLDataConvTransducerTypeConfig::itemChain() const
{
    HLConfigTransducerType *type = m_ref->type();
    // Null for an unresolved type or inside another type's chain; updateOutData() then clears the
    // output target.
    return type && applicableIn(context()) ? type->converterChain() : nullptr;
}

/*
 * Keeps two conversion chains per transducer, one built from its type and one custom, both fed
 * from the electrical side of the type. A flag picks the active chain, and a single output pointer
 * is aimed at that chain's result, so users of the output need not follow the switch. The type is
 * held through a reference that can lose and regain its target, and its signals refresh the
 * chains' input and the displayed name. The list creates transducers while loading and names them
 * after their type; the filter compares types for pickers.
 */
#include "hl/config/dicts/hlconfigtransducer.h"

#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconvtransducerconfig.h"
#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducerref.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/hlconfigobjectsidtracker.h"

#include <QJsonObject>

namespace {
const QString &keyTypeRef()
{
    static const QString key = QStringLiteral("TypeRef");
    return key;
}
const QString &keyCustomConverters()
{
    static const QString key = QStringLiteral("CustomConverters");
    return key;
}
} // namespace

// Looked up on each call, so a type that is set or removed later changes the answer without a new
// context.
const HLConfigChannelDirection &HLConfigTransducerDataConverterContext::direction() const
{
    HLConfigTransducerType *type = m_transducer->type();
    return type ? type->direction() : HLConfigChannelDirections::input();
}

QString HLConfigTransducerDataConverterContext::key()
{
    return QStringLiteral("ctx_transducer");
}

// The type must not be null, as the base class arguments already go through it. init() has to run
// before setType(), because taking the type emits typeAppend, whose handler feeds both chains.
HLConfigTransducer::HLConfigTransducer(HLConfigTransducerType *type, HLObjectInstanceId initialId)
    : HLConfigInstanceIDNamedObject(type->root()->idRegister(), objectType(), QString(),
                                    type->types()->dictionaries()->transducers(), initialId)
    , m_context(this)
{
    init(type->types()->dictionaries()->transducers());
    m_typeRef->setType(type);
    AcqError err;
    setChainsInput(err);
    rebuildTypeChain();
    applyActiveChain();
}

HLConfigTransducer::HLConfigTransducer(HLConfigTransducers *list)
    : HLConfigInstanceIDNamedObject(list->root()->idRegister(), objectType(), QString(), list)
    , m_context(this)
{
    init(list);
    // No type is known yet: the output is aimed at the type chain, and the chains get their input
    // later, from loadNamedConfig() or from typeAppend.
    applyActiveChain();
}

void HLConfigTransducer::init(HLConfigTransducers *list)
{
    m_list = list;
    // Created before the chains, because the context they receive finds its direction through
    // type(), which dereferences this pointer.
    m_typeRef = new HLConfigTransducerTypeRef(root(), this);
    m_typeChain = new HLConfigChannelDataConvertersChain(root(), &m_context, this);
    m_customChain = new HLConfigChannelDataConvertersChain(root(), &m_context, this);
    m_out = new HLConfigChannelDataDescrPointer(root(), this);
    // The type chain is left out on purpose of the saved form: it is rebuilt from the type, so its
    // own changes are not forwarded as changes of the transducer.
    connect(m_typeRef, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_customChain, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    // A type that comes back (an undone removal) feeds the chains again; the name follows the type.
    connect(m_typeRef, &HLConfigTransducerTypeRef::typeAppend, this, [this]() {
        AcqError err;
        setChainsInput(err);
        emit displayTextChanged();
    });
    connect(m_typeRef, &HLConfigTransducerTypeRef::typeRemoved, this, &HLConfigInstanceIDNamedObject::displayTextChanged);
    connect(m_typeRef, &HLConfigTransducerTypeRef::typeParamsChanged, this,
            &HLConfigInstanceIDNamedObject::displayTextChanged);
}

// Deleting in this body matters, since the QObject base destructor runs only after m_context has
// been destroyed.
HLConfigTransducer::~HLConfigTransducer()
{
    // The chains' members use the context, a member of this object.
    delete m_typeChain;
    delete m_customChain;
}

QString HLConfigTransducer::objectType()
{
    return QStringLiteral("transducer");
}

QString HLConfigTransducer::defaultName() const
{
    return m_list ? m_list->defaultObjectName(this) : QString();
}

HLConfigTransducerType *HLConfigTransducer::type() const
{
    return m_typeRef->type();
}

void HLConfigTransducer::setSerial(const QString &serial)
{
    // Setting the same serial again does not mark the configuration modified.
    if (serial == m_serial)
        return;
    m_serial = serial;
    setModified();
}

void HLConfigTransducer::setCustomDataConvertersEn(bool en)
{
    if (en == m_customEn)
        return;
    m_customEn = en;
    setModified();
    // The output is re-aimed before the signal goes out, so a listener already finds the new chain
    // behind activeChain() and outputDescr().
    applyActiveChain();
    emit convertersChainChanged();
}

HLConfigChannelDataConvertersChain *HLConfigTransducer::activeChain() const
{
    return m_customEn ? m_customChain : m_typeChain;
}

// This is one pointer object for the transducer's whole life. Switching chains changes only its
// target, so a user may keep it across the switch.
HLConfigChannelDataDescr *HLConfigTransducer::outputDescr() const
{
    return m_out;
}

// Only the active chain is told about the channel; applyActiveChain() hands it over when the other
// chain becomes active.
void HLConfigTransducer::setAssignedChannel(HLConfigChannel *channel)
{
    if (channel == m_assigned)
        return;
    m_assigned = channel;
    activeChain()->setOwnerChannel(channel);
    emit assignedChannelChanged();
}

void HLConfigTransducer::clearAssignedChannel()
{
    if (!m_assigned)
        return;
    activeChain()->setOwnerChannel(nullptr);
    m_assigned = nullptr;
    emit assignedChannelChanged();
}

bool HLConfigTransducer::isApplicable(const HLConfigDataConverterContext *context,
                                      const HLConfigChannelDataDescr *input) const
{
    HLConfigTransducerType *t = type();
    if (!t || (context && context->contextKey() == HLConfigTransducerDataConverterContext::key()))
        return false;
    // A null context skips the key test above and is passed on to the type.
    return t->isApplicable(context, input);
}

// The inactive chain is fed too, so switching chains needs no new input. Without a type both
// chains keep the input they had.
void HLConfigTransducer::setChainsInput(AcqError &err)
{
    HLConfigTransducerType *t = type();
    if (!t)
        return;
    HLConfigChannelDataDescr *in = t->electricalIface()->dataDescr();
    m_typeChain->setInput(in, err);
    m_customChain->setInput(in, err);
}

// The reset comes first so that repeated calls do not stack converters. Without a type nothing is
// inserted, and if the insert does not yield a transducer type converter, the cast gives null and
// no type is bound.
void HLConfigTransducer::rebuildTypeChain()
{
    m_typeChain->resetForLoad();
    HLConfigTransducerType *t = type();
    if (!t)
        return;
    AcqError err;
    auto *conv = qobject_cast<HLDataConvTransducerTypeConfig *>(m_typeChain->insertConverter(
        HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::transducerTypeId()), 0, err));
    if (conv)
        conv->ref()->setType(t);
}

// Example: with a channel assigned and m_customEn just turned true, the type chain first gets a
// null owner, then the custom chain gets the channel. The inactive chain thus gives up the channel
// before the active one takes it.
void HLConfigTransducer::applyActiveChain()
{
    m_out->setTarget(activeChain()->outDataDescr());
    if (m_assigned) {
        (m_customEn ? m_typeChain : m_customChain)->setOwnerChannel(nullptr);
        activeChain()->setOwnerChannel(m_assigned);
    }
}

void HLConfigTransducer::loadNamedConfig(const QJsonObject &json, AcqError &err)
{
    // The type reference is read first, since the chains' input and the type chain derive from it.
    // The custom chain below then loads with its input already set.
    HLStoredItem::loadChild(json, *m_typeRef, keyTypeRef(), err);
    if (type()) {
        setChainsInput(err);
        rebuildTypeChain();
    }
    // A missing object reads as an empty one, which leaves custom converters off. The flag is
    // written directly, so neither the setter's modified mark nor its signal is raised.
    const QJsonObject custom = json.value(keyCustomConverters()).toObject();
    m_customEn = custom.value(HLConfigKeys::enabled()).toBool(false);
    HLStoredItem::loadChild(custom, *m_customChain, HLConfigKeys::converter(), err);
    // Needed because the flag was written without the setter: until this call the output still
    // points at the chain chosen before the load.
    applyActiveChain();
    m_serial = json.value(HLConfigKeys::serial()).toString();
}

void HLConfigTransducer::saveNamedConfig(QJsonObject &json)
{
    QJsonObject ref;
    m_typeRef->save(ref);
    json.insert(keyTypeRef(), ref);
    // The custom chain is stored even while it is switched off, so it is still there when the user
    // turns it on after a reload.
    QJsonObject chain;
    m_customChain->save(chain);
    json.insert(keyCustomConverters(),
                QJsonObject{{HLConfigKeys::enabled(), m_customEn}, {HLConfigKeys::converter(), chain}});
    json.insert(HLConfigKeys::serial(), m_serial);
}

// ---- list

HLConfigTransducers::HLConfigTransducers(HLConfigDictionariesCtl *dicts)
    : HLConfigInstanceIDNamedObjectList(dicts->root(), dicts)
    , m_dicts(dicts)
{
    // Passes the base list's signals on with the concrete class. The casts rely on this list
    // holding nothing but HLConfigTransducer objects, the class createObject() makes.
    connect(this, &HLConfigInstanceIDNamedObjectList::objInstanceAppend, this,
            [this](HLConfigInstanceIDNamedObject &obj, int pos) {
                emit transducerAppend(static_cast<HLConfigTransducer &>(obj), pos);
            });
    connect(this, &HLConfigInstanceIDNamedObjectList::objInstanceRemoved, this,
            [this](HLConfigInstanceIDNamedObject &obj) {
                emit transducerRemoved(static_cast<HLConfigTransducer &>(obj));
            });
}

HLConfigTransducers::~HLConfigTransducers() = default;

QList<HLConfigTransducer *> HLConfigTransducers::transducers() const
{
    QList<HLConfigTransducer *> list;
    for (HLConfigInstanceIDNamedObject *o : objects())
        list.append(static_cast<HLConfigTransducer *>(o));
    return list;
}

HLConfigInstanceIDNamedObject *HLConfigTransducers::createObject(const QJsonObject &json, AcqError &err)
{
    // The object is returned whatever err reports, so the caller has to look at err itself.
    auto *transducer = new HLConfigTransducer(this);
    transducer->load(json, err);
    return transducer;
}

QString HLConfigTransducers::defaultObjectName(const HLConfigInstanceIDNamedObject *obj) const
{
    // A type named Strain gives "Transducer 'Strain'". With no live type, or an object of another
    // class, the placeholder is used: "Transducer '<Not specified!>'".
    const auto *transducer = qobject_cast<const HLConfigTransducer *>(obj);
    const QString typeName = transducer ? transducer->typeRef()->displayText() : HLConfigDictionaryRef::notSpecifiedText();
    return tr("Transducer '%1'").arg(typeName);
}

// ---- filters

HLConfigTransducerFilter::HLConfigTransducerFilter(QObject *parent)
    : QObject(parent)
{}

HLConfigTransducerFilter::~HLConfigTransducerFilter() = default;

HLConfigTransducerFilterTransType::HLConfigTransducerFilterTransType(HLConfigTransducerType *type, QObject *parent)
    : HLConfigTransducerFilter(parent)
    , m_type(type)
{}

bool HLConfigTransducerFilterTransType::check(const HLConfigTransducer &transducer) const
{
    // Compares addresses and never dereferences m_type; a filter made with a null type accepts the
    // transducers that have none.
    return transducer.type() == m_type;
}

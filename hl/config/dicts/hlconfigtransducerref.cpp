/*
 * Links a configuration object to a dictionary entry by two things: a stored record that
 * identifies the entry, and a pointer to the live object when it exists. The record outlives the
 * object, so an entry that is removed and later put back, or that appears after loading, is found
 * again. The base class does the binding and calls notify hooks; the two derived classes connect
 * it to their dictionary and turn the hooks into typed signals.
 */
#include "hl/config/dicts/hlconfigtransducerref.h"

#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/dicts/hlconfigtransducertype.h"
#include "hl/config/hlconfig.h"

#include <QCoreApplication>

// The list may be null when the configuration has no dictionaries module; loading then keeps the
// record without looking for a target.
HLConfigDictionaryRef::HLConfigDictionaryRef(HLConfig *root, HLConfigInstanceIDNamedObjectList *list,
                                             const QString &objType, QObject *parent)
    : HLConfigObject(root, parent)
    , m_list(list)
    , m_record(objType, HLConfig::idScope(), true)
{}

HLConfigDictionaryRef::~HLConfigDictionaryRef() = default;

QString HLConfigDictionaryRef::notSpecifiedText()
{
    return QLatin1Char('<') + QCoreApplication::translate("HLConfigDictionaryRef", "Not specified!") +
           QLatin1Char('>');
}

// A record whose object is currently missing also shows the placeholder, because only the live
// target has a name to show.
QString HLConfigDictionaryRef::displayText() const
{
    return m_target ? m_target->displayName() : notSpecifiedText();
}

// Meant for a newly built reference, as in the copy constructors below: it does not drop an
// earlier target or its connection, and it sends no notifications. The copy makes its own
// connection to the target, independent of the source's.
void HLConfigDictionaryRef::copyFrom(const HLConfigDictionaryRef &other)
{
    m_record = other.m_record;
    if (other.m_target) {
        m_target = other.m_target;
        m_targetConnection =
            connect(m_target.data(), &HLStoredObject::modified, this, [this]() { notifyParamsChanged(); });
    }
}

// The caller must have dropped any earlier target, or its connection would stay alive. The pointer
// is set before the hooks run, so listeners can already read the new target.
void HLConfigDictionaryRef::take(HLConfigInstanceIDNamedObject *obj)
{
    m_target = obj;
    m_targetConnection = connect(obj, &HLStoredObject::modified, this, [this]() { notifyParamsChanged(); });
    notifyAppend(*obj);
    notifyParamsChanged();
}

// Leaves m_record alone, which lets onItemAppend() bind the same entry again later. The pointer is
// cleared before the hook runs, so listeners see an empty reference while still receiving the old
// object.
void HLConfigDictionaryRef::drop()
{
    if (!m_target)
        return;
    HLConfigInstanceIDNamedObject *old = m_target;
    m_target = nullptr;
    disconnect(m_targetConnection);
    notifyRemoved(*old);
}

void HLConfigDictionaryRef::setTargetObject(HLConfigInstanceIDNamedObject *obj)
{
    if (!obj) {
        clearTarget(true);
        return;
    }
    if (obj == m_target)
        return;
    // Example for a change from A to B: the removed hook runs for A, the record then names B, and
    // the append and params hooks run for B. The record is set before take(), so listeners do not
    // meet B together with A's record.
    drop();
    m_record = obj->instanceRef();
    take(obj);
    setModified();
}

void HLConfigDictionaryRef::clearTarget(bool modified)
{
    if (!m_target)
        return;
    // A fresh record of the same object type replaces the old one. This separates clearing from a
    // removal in the dictionary, after which the record stays and can match again.
    m_record = HLObjectInstanceRef(m_record.objType(), HLConfig::idScope(), true);
    drop();
    if (modified)
        setModified();
}

// Binds only while the reference waits for its target, and only to the entry its record names. The
// stored form does not change, so nothing is marked modified.
void HLConfigDictionaryRef::onItemAppend(HLConfigInstanceIDNamedObject &obj)
{
    if (m_record.isValid() && !m_target && obj.instanceRef() == m_record)
        take(&obj);
}

// Compared by address, so the removal of other entries has no effect here. The record is kept and
// the reference is not marked modified.
void HLConfigDictionaryRef::onItemRemoved(HLConfigInstanceIDNamedObject &obj)
{
    if (&obj == m_target)
        drop();
}

void HLConfigDictionaryRef::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The old target goes before the record is overwritten, so its listeners get their removed
    // signal. If the lookup finds nothing, the new record stays and onItemAppend() can complete
    // the binding later.
    drop();
    m_record.load(json, err);
    HLConfigInstanceIDNamedObject *found = m_list && m_record.isValid() ? m_list->findByInstanceRef(m_record) : nullptr;
    if (found)
        take(found);
}

void HLConfigDictionaryRef::saveConfig(QJsonObject &json)
{
    // Written from the record and not from the target, so a reference whose entry is missing
    // survives a load and save unchanged.
    m_record.save(json);
}

// ---- type reference

namespace {
// A free function because the constructor below needs the list while it is still initializing its
// base class.
HLConfigTransducerTypes *typesOf(HLConfig *root)
{
    HLConfigDictionariesCtl *dicts = HLConfigDictionariesCtl::fromRoot(root);
    return dicts ? dicts->transducerTypes() : nullptr;
}

HLConfigTransducers *transducersOf(HLConfig *root)
{
    HLConfigDictionariesCtl *dicts = HLConfigDictionariesCtl::fromRoot(root);
    return dicts ? dicts->transducers() : nullptr;
}
} // namespace

HLConfigTransducerTypeRef::HLConfigTransducerTypeRef(HLConfig *root, QObject *parent)
    : HLConfigDictionaryRef(root, typesOf(root), HLConfigTransducerType::objectType(), parent)
{
    // The base class knows the list only by its general type, so the typed signals are connected
    // here. Without a dictionary the reference can still load and save its record.
    if (HLConfigTransducerTypes *types = typesOf(root)) {
        connect(types, &HLConfigTransducerTypes::typeAppend, this, &HLConfigTransducerTypeRef::onTypeAppend);
        connect(types, &HLConfigTransducerTypes::typeRemoved, this, &HLConfigTransducerTypeRef::onTypeRemoved);
    }
}

// The delegated constructor connects the copy to the dictionary, so it follows removals by itself.
// The input and context given to setContext() are not taken over.
HLConfigTransducerTypeRef::HLConfigTransducerTypeRef(const HLConfigTransducerTypeRef &other, QObject *parent)
    : HLConfigTransducerTypeRef(other.root(), parent)
{
    copyFrom(other);
}

HLConfigTransducerTypeRef::~HLConfigTransducerTypeRef() = default;

HLConfigTransducerType *HLConfigTransducerTypeRef::type() const
{
    // The cast holds because targets come only from setType(), the types list or another reference
    // of this class.
    return static_cast<HLConfigTransducerType *>(targetObject());
}

void HLConfigTransducerTypeRef::setType(HLConfigTransducerType *type)
{
    setTargetObject(type);
}

void HLConfigTransducerTypeRef::clear()
{
    clearTarget(true);
}

HLConfigTransducerTypes *HLConfigTransducerTypeRef::types() const
{
    return typesOf(root());
}

// Stores the pair without a signal or a modified mark.
void HLConfigTransducerTypeRef::setContext(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context)
{
    m_input = input;
    m_context = context;
}

void HLConfigTransducerTypeRef::onTypeAppend(HLConfigTransducerType &type)
{
    onItemAppend(type);
}

void HLConfigTransducerTypeRef::onTypeRemoved(HLConfigTransducerType &type)
{
    onItemRemoved(type);
}

void HLConfigTransducerTypeRef::notifyAppend(HLConfigInstanceIDNamedObject &obj)
{
    emit typeAppend(static_cast<HLConfigTransducerType &>(obj));
}

void HLConfigTransducerTypeRef::notifyRemoved(HLConfigInstanceIDNamedObject &obj)
{
    emit typeRemoved(static_cast<HLConfigTransducerType &>(obj));
}

// Runs when a target is taken and again each time that target emits modified().
void HLConfigTransducerTypeRef::notifyParamsChanged()
{
    emit typeParamsChanged();
}

// ---- transducer reference

HLConfigTransducerRef::HLConfigTransducerRef(HLConfig *root, QObject *parent)
    : HLConfigDictionaryRef(root, transducersOf(root), HLConfigTransducer::objectType(), parent)
{
    // Same wiring as the type reference, but on the transducers list: a removed transducer empties
    // the reference, and one put back with the same instance reference fills it again.
    if (HLConfigTransducers *list = transducersOf(root)) {
        connect(list, &HLConfigTransducers::transducerAppend, this, &HLConfigTransducerRef::onTransducerAppend);
        connect(list, &HLConfigTransducers::transducerRemoved, this, &HLConfigTransducerRef::onTransducerRemoved);
    }
}

// As with the type reference, the record and target are copied, while the input and context are
// not.
HLConfigTransducerRef::HLConfigTransducerRef(const HLConfigTransducerRef &other, QObject *parent)
    : HLConfigTransducerRef(other.root(), parent)
{
    copyFrom(other);
}

HLConfigTransducerRef::~HLConfigTransducerRef() = default;

HLConfigTransducer *HLConfigTransducerRef::transducer() const
{
    return static_cast<HLConfigTransducer *>(targetObject());
}

void HLConfigTransducerRef::setTransducer(HLConfigTransducer *transducer)
{
    setTargetObject(transducer);
}

void HLConfigTransducerRef::clear()
{
    // Marked modified like the type reference: a cleared reference is a change to save.
    clearTarget(true);
}

void HLConfigTransducerRef::setContext(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context)
{
    m_input = input;
    m_context = context;
}

void HLConfigTransducerRef::onTransducerAppend(HLConfigTransducer &transducer)
{
    onItemAppend(transducer);
}

// Reaches drop(), which emits transducerRemoved through the hook below only if this was the
// referenced transducer.
void HLConfigTransducerRef::onTransducerRemoved(HLConfigTransducer &transducer)
{
    onItemRemoved(transducer);
}

void HLConfigTransducerRef::notifyAppend(HLConfigInstanceIDNamedObject &obj)
{
    emit transducerAppend(static_cast<HLConfigTransducer &>(obj));
}

void HLConfigTransducerRef::notifyRemoved(HLConfigInstanceIDNamedObject &obj)
{
    emit transducerRemoved(static_cast<HLConfigTransducer &>(obj));
}

void HLConfigTransducerRef::notifyParamsChanged()
{
    emit transducerParamsChanged();
}

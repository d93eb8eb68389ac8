/*
 * Holds the dictionary of transducer types and works out, from each type's electrical settings,
 * the analog signal its converter chain takes as input. A change to the manual range, the maximum
 * frequency or a special mode marks the electrical interface modified; its descriptor then
 * recomputes unit, range and step, and the type is marked modified too. Loading bypasses that
 * signal path, so the interface refreshes the descriptor directly. The interface must exist, and
 * be loaded, before the chain, because the chain is built on the interface's descriptor.
 */
#include "hl/config/dicts/hlconfigtransducertype.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/dicts/hlconfigtransducer.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/hlconfigobjectsidtracker.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigfrequnitvalue.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// The key strings are function-local statics, built on first use, so they do not depend on the
// order in which static objects are initialised.
const QString &keyElecIface()
{
    static const QString key = QStringLiteral("ElecIface");
    return key;
}
const QString &keyMaxSigFreq()
{
    static const QString key = QStringLiteral("MaxSigFreq");
    return key;
}
const QString &keySpecModes()
{
    static const QString key = QStringLiteral("SpecModes");
    return key;
}
} // namespace

// ---- electrical data descriptor

HLConfigTransducerElectricalDataDescr::HLConfigTransducerElectricalDataDescr(HLConfigTransducerElectricalIface *iface)
    : HLConfigChannelDataDescr(iface->root(), iface)
    , m_iface(iface)
    , m_unit(&Acq::Units::Special::unknown())
{
    // The interface's modified signal covers range, frequency and modes alike, so this one
    // connection is enough to keep the derived values current.
    connect(iface, &HLStoredObject::modified, this, &HLConfigTransducerElectricalDataDescr::updateOutParams);
    connect(iface, &HLConfigTransducerElectricalIface::specModesParamsChanged, this,
            &HLConfigChannelDataDescr::specModesParamsChanged);
    // Fills the values for the first time. It reads the interface's range and frequency, so both
    // must exist before the descriptor is created.
    updateOutParams();
}

HLConfigTransducerElectricalDataDescr::~HLConfigTransducerElectricalDataDescr() = default;

const HLChannelDataType &HLConfigTransducerElectricalDataDescr::dataType() const
{
    return HLChannelDataTypes::analog();
}

const Acq::Unit &HLConfigTransducerElectricalDataDescr::dxUnit() const
{
    return Acq::Units::Time::s();
}

const QList<HLConfigDataSpecMeasMode *> &HLConfigTransducerElectricalDataDescr::specModes() const
{
    return m_iface->specModes();
}

// Unit and range are looked up separately, so they can come from different modes: if the first
// mode has only a unit and the second only a range, the result combines both. Whatever no mode
// supplies comes from the manual range. Each signal is sent only on a real change, and unit goes
// first: a slot of valueUnitChanged still reads the old range and step.
void HLConfigTransducerElectricalDataDescr::updateOutParams()
{
    const HLConfigDataManualValueRange *range = m_iface->manualRange();
    const Acq::Unit *unit = range->unit() ? range->unit() : &Acq::Units::Special::unknown();
    for (const HLConfigDataSpecMeasMode *mode : m_iface->specModes()) {
        if (mode->hasValueUnit()) {
            unit = &mode->valueUnit();
            break;
        }
    }
    // Units are compared by address, so a unit counts as the same only when it is the same shared
    // object.
    if (unit != m_unit) {
        m_unit = unit;
        emit valueUnitChanged(m_unit);
    }

    double min = range->minValue();
    double max = range->maxValue();
    for (const HLConfigDataSpecMeasMode *mode : m_iface->specModes()) {
        if (mode->hasValueRange()) {
            min = mode->minValue();
            max = mode->maxValue();
            break;
        }
    }
    // The fuzzy comparison keeps rounding noise from being announced as a new range.
    if (!Acq::fuzzyEqual(min, m_min) || !Acq::fuzzyEqual(max, m_max)) {
        m_min = min;
        m_max = max;
        emit valueRangeChanged(m_min, m_max);
    }

    const double freq = m_iface->maxSigFreq()->baseValue();
    // Two samples per period of the highest frequency: 1000 Hz gives 1 / 2000 = 0.0005 s. A
    // frequency of zero or below gives a step of 0 instead of a division by zero.
    const double dx = freq > 0 ? 1.0 / (2.0 * freq) : 0.0;
    if (!Acq::fuzzyEqual(dx, m_dx)) {
        m_dx = dx;
        emit dxChanged(m_dx);
    }
}

// ---- electrical interface

HLConfigTransducerElectricalIface::HLConfigTransducerElectricalIface(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_range(new HLConfigDataManualValueRange(root, Acq::UnitsStorage::valueUnits(), 0, 10, &Acq::Units::Voltage::V()))
    , m_maxFreq(new HLConfigFreqUnitValue(root, 1000, Acq::Units::Frequency::Hz(), this))
{
    // The range is created without a parent, so ownership is taken here.
    m_range->setParent(this);
    connect(m_range, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_maxFreq, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    // Closes the path for edits inside a mode: its modified signal raises specModesParamsChanged,
    // which marks the interface modified, and that updates the descriptor.
    connect(this, &HLConfigTransducerElectricalIface::specModesParamsChanged, this,
            &HLStoredObject::setObjectModified);
    // Must stay after the range and frequency are created, since the descriptor's constructor
    // reads both.
    m_descr = new HLConfigTransducerElectricalDataDescr(this);
}

HLConfigTransducerElectricalIface::~HLConfigTransducerElectricalIface() = default;

void HLConfigTransducerElectricalIface::addSpecMode(HLConfigDataSpecMeasMode *mode)
{
    // A duplicate is recognised by pointer, not by type key. Letting one through would connect its
    // signal twice and list it twice.
    if (!mode || m_modes.contains(mode))
        return;
    mode->setParent(this);
    m_modes.append(mode);
    connect(mode, &HLStoredObject::modified, this, &HLConfigTransducerElectricalIface::specModesParamsChanged);
    emit modeAppend(*mode);
    setModified();
    // A load does not announce modified: the descriptor follows the new mode at once.
    m_descr->updateOutParams();
}

void HLConfigTransducerElectricalIface::removeSpecMode(HLConfigDataSpecMeasMode *mode)
{
    // A mode that is not in the list, null included, is left alone and not deleted.
    if (!m_modes.removeOne(mode))
        return;
    disconnect(mode, nullptr, this, nullptr);
    emit modeRemoved(*mode);
    setModified();
    // With the mode gone from the list, unit and range fall back to the next mode that has them,
    // or to the manual range.
    m_descr->updateOutParams();
    // Deferred deletion keeps the pointer valid for slots that received modeRemoved and for
    // callers still on the stack.
    mode->deleteLater();
}

HLConfigDataSpecMeasMode *HLConfigTransducerElectricalIface::findSpecMode(const QString &typeKey) const
{
    for (HLConfigDataSpecMeasMode *mode : m_modes) {
        if (mode->typeKey() == typeKey)
            return mode;
    }
    return nullptr;
}

void HLConfigTransducerElectricalIface::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json, *m_range, HLConfigKeys::manualRange(), err);
    HLStoredItem::loadChild(json, *m_maxFreq, keyMaxSigFreq(), err);
    const QJsonArray modes = json.value(keySpecModes()).toArray();
    for (const QJsonValue &value : modes) {
        // Entries for which no mode can be created are skipped. The array order is kept, and it
        // matters: the first mode with a unit or range decides the output.
        HLConfigDataSpecMeasMode *mode = HLDataSpecMeasModePlugin::createConfig(value.toObject(), root(), err);
        if (mode)
            addSpecMode(mode);
    }
    // Needed even though addSpecMode updates too: with no modes stored, nothing else would pick up
    // the loaded range and frequency.
    m_descr->updateOutParams();
}

void HLConfigTransducerElectricalIface::saveConfig(QJsonObject &json)
{
    QJsonObject range;
    m_range->save(range);
    json.insert(HLConfigKeys::manualRange(), range);
    QJsonObject freq;
    m_maxFreq->save(freq);
    json.insert(keyMaxSigFreq(), freq);
    if (!m_modes.isEmpty())
        json.insert(keySpecModes(), HLStoredItem::saveList(m_modes));
}

// ---- type

const HLConfigChannelDirection &HLConfigTransducerTypeDataConverterContext::direction() const
{
    return m_type->direction();
}

QString HLConfigTransducerTypeDataConverterContext::key()
{
    return QStringLiteral("ctx_transducer_type");
}

// The initialisation order counts: direction, interface and context are ready before the chain,
// which receives the descriptor and the context's address.
HLConfigTransducerType::HLConfigTransducerType(HLConfigTransducerTypes *types, const QString &customName,
                                               HLObjectInstanceId initialId)
    : HLConfigInstanceIDNamedObject(types->root()->idRegister(), objectType(), customName, types, initialId)
    , m_types(types)
    , m_direction(&HLConfigChannelDirections::input())
    , m_iface(new HLConfigTransducerElectricalIface(types->root(), this))
    , m_context(this)
    , m_chain(new HLConfigChannelDataConvertersChain(m_iface->dataDescr(), &m_context, this))
{
    connect(m_iface, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_chain, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigTransducerType::~HLConfigTransducerType()
{
    // The chain's members use the context, a member of this object.
    delete m_chain;
}

QString HLConfigTransducerType::objectType()
{
    return QStringLiteral("transducer_type");
}

void HLConfigTransducerType::setDirection(const HLConfigChannelDirection &direction)
{
    if (&direction == m_direction)
        return;
    m_direction = &direction;
    setModified();
}

bool HLConfigTransducerType::isApplicable(const HLConfigDataConverterContext *context,
                                          const HLConfigChannelDataDescr *input) const
{
    // Keeps a type's own chain from converting through a type, which could otherwise lead back to
    // itself.
    if (context && context->contextKey() == HLConfigTransducerTypeDataConverterContext::key())
        return false;
    // Needs the very same unit object; no conversion between units is tried.
    if (!input || &input->valueUnit() != &m_iface->dataDescr()->valueUnit())
        return false;
    // The input may have more modes than the type: one with modes A and B fits a type with A, but
    // not the reverse. A type without modes accepts any input of its unit.
    for (const HLConfigDataSpecMeasMode *mode : m_iface->specModes()) {
        if (!input->findSpecModeByName(mode->typeKey()))
            return false;
    }
    return true;
}

QList<HLConfigTransducer *> HLConfigTransducerType::transducers() const
{
    QList<HLConfigTransducer *> list;
    HLConfigTransducers *all = m_types->dictionaries()->transducers();
    // The filter takes a non-const type, hence the cast. The list is built anew on each call, so
    // it reflects the dictionary at that moment.
    HLConfigTransducerFilterTransType filter(const_cast<HLConfigTransducerType *>(this));
    for (HLConfigTransducer *t : all->transducers()) {
        if (filter.check(*t))
            list.append(t);
    }
    return list;
}

void HLConfigTransducerType::loadNamedConfig(const QJsonObject &json, AcqError &err)
{
    // Any text other than the output id, or none, reads as input. The member is set directly, so
    // loading does not mark the type modified as setDirection would.
    m_direction = json.value(HLConfigKeys::direction()).toString() == HLConfigChannelDirections::output().id()
                      ? &HLConfigChannelDirections::output()
                      : &HLConfigChannelDirections::input();
    // The interface loads first so that the chain's converters find their input's unit, range and
    // modes in place.
    HLStoredItem::loadChild(json, *m_iface, keyElecIface(), err);
    HLStoredItem::loadChild(json, *m_chain, HLConfigKeys::converter(), err);
}

void HLConfigTransducerType::saveNamedConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::direction(), m_direction->id());
    QJsonObject iface;
    m_iface->save(iface);
    json.insert(keyElecIface(), iface);
    QJsonObject chain;
    m_chain->save(chain);
    json.insert(HLConfigKeys::converter(), chain);
}

// ---- types list

HLConfigTransducerTypes::HLConfigTransducerTypes(HLConfigDictionariesCtl *dicts)
    : HLConfigInstanceIDNamedObjectList(dicts->root(), dicts)
    , m_dicts(dicts)
{
    // The casts here and in types() rely on the list holding only transducer types, as
    // createObject makes them.
    connect(this, &HLConfigInstanceIDNamedObjectList::objInstanceAppend, this,
            [this](HLConfigInstanceIDNamedObject &obj, int pos) {
                emit typeAppend(static_cast<HLConfigTransducerType &>(obj), pos);
            });
    connect(this, &HLConfigInstanceIDNamedObjectList::objInstanceRemoved, this,
            [this](HLConfigInstanceIDNamedObject &obj) { emit typeRemoved(static_cast<HLConfigTransducerType &>(obj)); });
}

HLConfigTransducerTypes::~HLConfigTransducerTypes() = default;

QList<HLConfigTransducerType *> HLConfigTransducerTypes::types() const
{
    QList<HLConfigTransducerType *> list;
    for (HLConfigInstanceIDNamedObject *o : objects())
        list.append(static_cast<HLConfigTransducerType *>(o));
    return list;
}

QString HLConfigTransducerTypes::newTypeName() const
{
    return uniqueObjectName(tr("Transducer type"));
}

// The type is returned even if loading reported a problem, so callers learn of failure from err,
// not from a null result.
HLConfigInstanceIDNamedObject *HLConfigTransducerTypes::createObject(const QJsonObject &json, AcqError &err)
{
    auto *type = new HLConfigTransducerType(this);
    type->load(json, err);
    return type;
}

QString HLConfigTransducerTypes::defaultObjectName(const HLConfigInstanceIDNamedObject *) const
{
    return tr("Transducer type");
}

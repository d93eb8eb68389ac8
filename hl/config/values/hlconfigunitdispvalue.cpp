/*
 * Keeps a number in the base unit its subclass fixes, next to the unit it is shown in, and stores
 * both as JSON. The number is converted in two places: for the display text, and on loading when
 * the file names another base unit. Units and the default value come from virtual calls, so the
 * constructors cannot check the display unit against the offered ones; the setter and loading do.
 */
#include "hl/config/values/hlconfigunitdispvalue.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunitsstorage.h"

#include <cmath>

// Only the unit's address is kept, so the unit must outlive this object.
HLConfigUnitDispValue::HLConfigUnitDispValue(HLConfig *root, double baseValue, const Acq::Unit &dispUnit,
                                             QObject *parent)
    : HLConfigObject(root, parent)
    , m_baseValue(baseValue)
    , m_dispUnit(&dispUnit)
{}

HLConfigUnitDispValue::HLConfigUnitDispValue(const HLConfigUnitDispValue &other)
    : HLConfigObject(other.root(), nullptr)
    , m_baseValue(other.m_baseValue)
    , m_dispUnit(other.m_dispUnit)
{}

HLConfigUnitDispValue::~HLConfigUnitDispValue() = default;

const Acq::Unit &HLConfigUnitDispValue::defaultDispUnit() const
{
    return baseUnit();
}

QString HLConfigUnitDispValue::baseValueKey() const
{
    return QStringLiteral("BaseValue");
}

QString HLConfigUnitDispValue::dispUnitKey() const
{
    return QStringLiteral("DispUnit");
}

QString HLConfigUnitDispValue::baseUnitKey() const
{
    return QStringLiteral("BaseUnit");
}

void HLConfigUnitDispValue::setBaseValue(double value)
{
    // A change within the fuzzy tolerance keeps the old number and does not mark the configuration
    // modified.
    if (Acq::fuzzyEqual(value, m_baseValue))
        return;
    m_baseValue = value;
    setModified();
}

void HLConfigUnitDispValue::setDispUnit(const Acq::Unit &unit)
{
    // Units are matched by address, so an equal copy of an offered unit is ignored too.
    if (&unit == m_dispUnit || !dispUnits().contains(&unit))
        return;
    m_dispUnit = &unit;
    setModified();
}

bool HLConfigUnitDispValue::isEqual(const HLConfigUnitDispValue &other) const
{
    return m_dispUnit == other.m_dispUnit && Acq::fuzzyEqual(m_baseValue, other.m_baseValue);
}

QString HLConfigUnitDispValue::displayText() const
{
    const double v = Acq::Unit::convert(m_baseValue, baseUnit(), *m_dispUnit);
    return QStringLiteral("%1 %2").arg(v).arg(m_dispUnit->symbol());
}

void HLConfigUnitDispValue::loadConfig(const QJsonObject &json, AcqError &)
{
    m_baseValue = json.value(baseValueKey()).toDouble(defaultValue());

    const Acq::Unit &disp = Acq::UnitsStorage::loadUnit(json.value(dispUnitKey()).toObject(), defaultDispUnit());
    // Loading assigns the members directly, without setModified; a unit that is not offered gives
    // way to the default one.
    m_dispUnit = dispUnits().contains(&disp) ? &disp : &defaultDispUnit();

    const Acq::Unit &stored = Acq::UnitsStorage::loadUnit(json.value(baseUnitKey()).toObject(), baseUnit());
    if (stored != baseUnit()) {
        // A value written in another base unit keeps its meaning; one of another kind cannot be converted.
        const double v = Acq::Unit::convert(m_baseValue, stored, baseUnit());
        m_baseValue = std::isnan(v) ? defaultValue() : v;
    }
}

void HLConfigUnitDispValue::saveConfig(QJsonObject &json)
{
    json.insert(baseValueKey(), m_baseValue);
    QJsonObject disp;
    Acq::UnitsStorage::saveUnit(disp, *m_dispUnit);
    json.insert(dispUnitKey(), disp);
    // The base unit is written with the number so that loading can convert it should baseUnit
    // differ by then.
    QJsonObject base;
    Acq::UnitsStorage::saveUnit(base, baseUnit());
    json.insert(baseUnitKey(), base);
}

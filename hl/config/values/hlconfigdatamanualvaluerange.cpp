/*
 * Keeps a minimum, a maximum and a unit, and tells listeners when one of them changes. Each setter
 * ignores an equal value, otherwise stores it, marks the object modified and only then emits its
 * signal. Loading goes through the same setters, so it too can mark the object modified and emit.
 */
#include "hl/config/values/hlconfigdatamanualvaluerange.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/config/hlconfigkeys.h"

#include <QJsonObject>

HLConfigDataManualValueRange::HLConfigDataManualValueRange(HLConfig *root,
                                                           const QList<const Acq::Unit *> &supportedUnits, double min,
                                                           double max, const Acq::Unit *unit)
    : HLConfigObject(root, nullptr)
    , m_supportedUnits(supportedUnits)
    , m_min(min)
    , m_max(max)
    , m_unit(unit)
{
    // With no unit given and an empty list the unit stays null, which displayText() and
    // saveConfig() allow for.
    if (!m_unit && !m_supportedUnits.isEmpty())
        m_unit = m_supportedUnits.first();
}

HLConfigDataManualValueRange::~HLConfigDataManualValueRange() = default;

bool HLConfigDataManualValueRange::isEqual(const HLConfigDataManualValueRange &other) const
{
    // Units are compared by address; the supported units take no part.
    return m_unit == other.m_unit && Acq::fuzzyEqual(m_max, other.m_max) && Acq::fuzzyEqual(m_min, other.m_min);
}

QString HLConfigDataManualValueRange::displayText() const
{
    // Six significant digits: 0 and 1234567 give "0...1.23457e+06".
    QString text = QString::number(m_min, 'g', 6) + QStringLiteral("...") + QString::number(m_max, 'g', 6);
    if (m_unit && !m_unit->symbol().isEmpty())
        text += QLatin1Char(' ') + m_unit->symbol();
    return text;
}

void HLConfigDataManualValueRange::setUnit(const Acq::Unit *unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    setModified();
    emit unitChanged();
}

void HLConfigDataManualValueRange::setMinValue(double value)
{
    if (Acq::fuzzyEqual(value, m_min))
        return;
    m_min = value;
    setModified();
    emit rangeChanged();
}

void HLConfigDataManualValueRange::setMaxValue(double value)
{
    if (Acq::fuzzyEqual(value, m_max))
        return;
    m_max = value;
    setModified();
    emit rangeChanged();
}

void HLConfigDataManualValueRange::loadConfig(const QJsonObject &json, AcqError &)
{
    // The first supported unit serves as the fallback for loadUnit(), so with an empty list the
    // current unit is kept.
    if (!m_supportedUnits.isEmpty()) {
        const Acq::Unit &u =
            Acq::UnitsStorage::loadUnit(json.value(HLConfigKeys::unit()).toObject(), *m_supportedUnits.first());
        setUnit(&u);
    }
    // Missing limits load as 0, not as the constructor's values. Going from 1...5 to 8...10, the
    // first signal shows 1...10 and the second 8...10.
    setMaxValue(json.value(HLConfigKeys::maxValue()).toDouble(0));
    setMinValue(json.value(HLConfigKeys::minValue()).toDouble(0));
}

void HLConfigDataManualValueRange::saveConfig(QJsonObject &json)
{
    if (m_unit) {
        QJsonObject u;
        Acq::UnitsStorage::saveUnit(u, *m_unit);
        json.insert(HLConfigKeys::unit(), u);
    }
    json.insert(HLConfigKeys::maxValue(), m_max);
    json.insert(HLConfigKeys::minValue(), m_min);
}

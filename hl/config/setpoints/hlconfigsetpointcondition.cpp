/*
 * Defines five kinds of setpoint condition and the object that combines one of them with two
 * thresholds, a hysteresis and two delays. Each kind is a single constant object that tells which
 * thresholds count, writes the condition as text and makes the matching run-time check. A
 * condition stores only a pointer to its kind, so kinds are compared by address. The setters
 * report a modification only when a value really changes, while loading writes the fields
 * directly. A threshold the current kind does not use is still kept and stored, so it is there
 * again after a change of kind.
 */
#include "hl/config/setpoints/hlconfigsetpointcondition.h"

#include "acq/core/acqfuzzycompare.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/setpoints/hldatasetpointconditioncheck.h"
#include "hl/config/values/hlconfigenumvalues.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/core/qtranslationswitch.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <cmath>

namespace {

// QT_TRANSLATE_NOOP only marks a literal for the translation tools, and the lookup happens here on
// each call, so the texts follow a change of language. The context must match the one in the
// macros, or the lookup finds no translation.
QString trType(const char *text)
{
    return QCoreApplication::translate("HLConfigSetpointConditionTypes", text);
}

// Uses neither threshold, which is also how displayText recognises that there is nothing to add
// about hysteresis or delays.
class HLConfigSetpointConditionTypeDisabled final : public HLConfigSetpointConditionType
{
public:
    QString id() const override { return QStringLiteral("sptype_dis"); }
    QString displayName() const override { return trType(QT_TRANSLATE_NOOP("HLConfigSetpointConditionTypes", "Disabled")); }
    bool usesUpper() const override { return false; }
    bool usesLower() const override { return false; }
    QString conditionText(const QString &, const QString &, const QString &) const override
    {
        return trType(QT_TRANSLATE_NOOP("HLConfigSetpointConditionTypes", "Disabled"));
    }
    HLDataSetpointConditionCheck *createCheck(double, double, double) const override
    {
        return new HLDataSetpointConditionCheckDisabled;
    }
};

// Only the upper threshold counts, and the lower one is ignored in both text and check. With the
// variable X and the upper text 5 the result is "X > 5".
class HLConfigSetpointConditionTypeAbove final : public HLConfigSetpointConditionType
{
public:
    QString id() const override { return QStringLiteral("sptype_above"); }
    QString displayName() const override { return trType(QT_TRANSLATE_NOOP("HLConfigSetpointConditionTypes", "Above")); }
    bool usesUpper() const override { return true; }
    bool usesLower() const override { return false; }
    QString conditionText(const QString &var, const QString &, const QString &upper) const override
    {
        return var + QLatin1String(" > ") + upper;
    }
    HLDataSetpointConditionCheck *createCheck(double, double upper, double hyst) const override
    {
        return new HLDataSetpointConditionCheckAbove(upper, hyst);
    }
};

// The mirror of the kind above: only the lower threshold counts. With X and the lower text 2 the
// result is "X < 2".
class HLConfigSetpointConditionTypeBelow final : public HLConfigSetpointConditionType
{
public:
    QString id() const override { return QStringLiteral("sptype_below"); }
    QString displayName() const override { return trType(QT_TRANSLATE_NOOP("HLConfigSetpointConditionTypes", "Below")); }
    bool usesUpper() const override { return false; }
    bool usesLower() const override { return true; }
    QString conditionText(const QString &var, const QString &lower, const QString &) const override
    {
        return var + QLatin1String(" < ") + lower;
    }
    HLDataSetpointConditionCheck *createCheck(double lower, double, double hyst) const override
    {
        return new HLDataSetpointConditionCheckBelow(lower, hyst);
    }
};

class HLConfigSetpointConditionTypeOutOfBand final : public HLConfigSetpointConditionType
{
public:
    QString id() const override { return QStringLiteral("sptype_outofband"); }
    QString displayName() const override
    {
        return trType(QT_TRANSLATE_NOOP("HLConfigSetpointConditionTypes", "Out of Band"));
    }
    bool usesUpper() const override { return true; }
    bool usesLower() const override { return true; }
    QString conditionText(const QString &var, const QString &lower, const QString &upper) const override
    {
        // %1 occurs twice because the variable stands in both halves, and %4 is the translated
        // "or". The arg call with several texts fills all places in one pass, so a percent sign
        // inside a text is not replaced again. X, 2 and 8 give "(X < 2) or (X > 8)".
        return QStringLiteral("(%1 < %2) %4 (%1 > %3)")
            .arg(var, lower, upper, trType(QT_TRANSLATE_NOOP("HLConfigSetpointConditionTypes", "or")));
    }
    HLDataSetpointConditionCheck *createCheck(double lower, double upper, double hyst) const override
    {
        return new HLDataSetpointConditionCheckOutOfBand(lower, upper, hyst);
    }
};

class HLConfigSetpointConditionTypeInBand final : public HLConfigSetpointConditionType
{
public:
    QString id() const override { return QStringLiteral("sptype_inband"); }
    QString displayName() const override { return trType(QT_TRANSLATE_NOOP("HLConfigSetpointConditionTypes", "In Band")); }
    bool usesUpper() const override { return true; }
    bool usesLower() const override { return true; }
    QString conditionText(const QString &var, const QString &lower, const QString &upper) const override
    {
        // The lower threshold comes first, so X, 2 and 8 give "2 < X < 8".
        return lower + QLatin1String(" < ") + var + QLatin1String(" < ") + upper;
    }
    HLDataSetpointConditionCheck *createCheck(double lower, double upper, double hyst) const override
    {
        return new HLDataSetpointConditionCheckInBand(lower, upper, hyst);
    }
};

QString numberText(double value)
{
    // Keeps six significant digits, so 0.12345678 is shown as 0.123457 with the decimal sign of
    // the locale. This is for display only; saveConfig writes the full double.
    return QTranslationSwitch::instance()->locale().toString(value, 'g', 6);
}

} // namespace

const HLConfigSetpointConditionType &HLConfigSetpointConditionTypes::disabled()
{
    // There is one object per kind for the whole run. setType and isEqual compare addresses and
    // depend on this, as do the other four functions of this sort.
    static const HLConfigSetpointConditionTypeDisabled t;
    return t;
}

const HLConfigSetpointConditionType &HLConfigSetpointConditionTypes::above()
{
    static const HLConfigSetpointConditionTypeAbove t;
    return t;
}

const HLConfigSetpointConditionType &HLConfigSetpointConditionTypes::below()
{
    static const HLConfigSetpointConditionTypeBelow t;
    return t;
}

const HLConfigSetpointConditionType &HLConfigSetpointConditionTypes::outOfBand()
{
    static const HLConfigSetpointConditionTypeOutOfBand t;
    return t;
}

const HLConfigSetpointConditionType &HLConfigSetpointConditionTypes::inBand()
{
    static const HLConfigSetpointConditionTypeInBand t;
    return t;
}

QList<const HLConfigSetpointConditionType *> HLConfigSetpointConditionTypes::all()
{
    // fromJson picks from this list, so a new kind has to be added here before it can be loaded.
    return {&disabled(), &above(), &below(), &outOfBand(), &inBand()};
}

const HLConfigSetpointConditionType &HLConfigSetpointConditionTypes::fromJson(const QJsonValue &value,
                                                                              const HLConfigSetpointConditionType &def)
{
    return enumValueFromJson(value, def, all());
}

HLConfigSetpointCondition::HLConfigSetpointCondition(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_type(&HLConfigSetpointConditionTypes::disabled())
    , m_activateDelay(new HLConfigTimeOptionalLen(root, HLRelTime(), false, this))
    , m_deactivateDelay(new HLConfigTimeOptionalLen(root, HLRelTime(), false, this))
{
    connectDelays();
}

// The delays are copied into new objects, because sharing the pointers would let an edit in one
// condition change the other. The root comes from the other condition, but the parent does not.
// Signal connections are not copied either, so connectDelays has to run here too.
HLConfigSetpointCondition::HLConfigSetpointCondition(const HLConfigSetpointCondition &other, QObject *parent)
    : HLConfigObject(other.root(), parent)
    , m_type(other.m_type)
    , m_upper(other.m_upper)
    , m_lower(other.m_lower)
    , m_hyst(other.m_hyst)
    , m_activateDelay(new HLConfigTimeOptionalLen(*other.m_activateDelay, this))
    , m_deactivateDelay(new HLConfigTimeOptionalLen(*other.m_deactivateDelay, this))
{
    connectDelays();
}

HLConfigSetpointCondition::~HLConfigSetpointCondition() = default;

// Needs both delay objects to exist, so the constructors call it from their bodies. Afterwards an
// edit made directly on a delay marks the condition as modified, just as a setter does.
void HLConfigSetpointCondition::connectDelays()
{
    connect(m_activateDelay, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_deactivateDelay, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

void HLConfigSetpointCondition::setType(const HLConfigSetpointConditionType &type)
{
    if (&type == m_type)
        return;
    // Only the address is kept, so the kind must outlive this condition, as the static objects
    // above do.
    m_type = &type;
    setModified();
}

void HLConfigSetpointCondition::setUpperThreshold(double value)
{
    // A value within the tolerance of the comparison counts as unchanged: the old number stays and
    // no modification is reported. The next two setters work the same way.
    if (Acq::fuzzyEqual(value, m_upper))
        return;
    m_upper = value;
    setModified();
}

void HLConfigSetpointCondition::setLowerThreshold(double value)
{
    if (Acq::fuzzyEqual(value, m_lower))
        return;
    m_lower = value;
    setModified();
}

void HLConfigSetpointCondition::setHyst(double value)
{
    // The value is the full width of the hysteresis; displayText shows half of it on each side.
    if (Acq::fuzzyEqual(value, m_hyst))
        return;
    m_hyst = value;
    setModified();
}

// Copies the delay values into the existing delay objects. Pointers obtained from activateDelay()
// and deactivateDelay() stay valid, and so do the connections made by connectDelays.
void HLConfigSetpointCondition::assign(const HLConfigSetpointCondition &other)
{
    if (&other == this)
        return;
    m_type = other.m_type;
    m_upper = other.m_upper;
    m_lower = other.m_lower;
    m_hyst = other.m_hyst;
    *m_activateDelay = *other.m_activateDelay;
    *m_deactivateDelay = *other.m_deactivateDelay;
    // Reported even when all values were equal already, unlike in the setters. A caller that wants
    // to avoid this can ask isEqual first.
    setModified();
}

bool HLConfigSetpointCondition::isEqual(const HLConfigSetpointCondition &other) const
{
    if (m_type != other.m_type)
        return false;
    // The kinds are the same from here on, so m_type speaks for both sides. Two "above" conditions
    // with upper 5 but lower 1 and 2 are equal, because that kind does not use the lower
    // threshold.
    if (m_type->usesLower() && !Acq::fuzzyEqual(m_lower, other.m_lower))
        return false;
    if (m_type->usesUpper() && !Acq::fuzzyEqual(m_upper, other.m_upper))
        return false;
    return Acq::fuzzyEqual(m_hyst, other.m_hyst) && *m_activateDelay == *other.m_activateDelay &&
           *m_deactivateDelay == *other.m_deactivateDelay;
}

QString HLConfigSetpointCondition::displayText() const
{
    QString text = m_type->conditionText(QStringLiteral("X"), numberText(m_lower), numberText(m_upper));
    // True only for the disabled kind, whose text stays without hysteresis and delays even if they
    // are set.
    if (!m_type->usesUpper() && !m_type->usesLower())
        return text;
    // Sizes up to 1e-12 are taken as zero and left out. The stored width is halved for the
    // plus-minus form, so 0.2 is shown as ±0.1.
    if (std::fabs(m_hyst) > 1e-12)
        text += QLatin1Char(' ') + QChar(0x00B1) + numberText(m_hyst * 0.5);
    // The up arrow stands for the activation delay and the down arrow for the deactivation delay.
    // A delay that is not enabled leaves no trace in the text.
    if (m_activateDelay->isEnabled())
        text += QLatin1String("; ") + QChar(0x2191) + m_activateDelay->displayText();
    if (m_deactivateDelay->isEnabled())
        text += QLatin1String("; ") + QChar(0x2193) + m_deactivateDelay->displayText();
    return text;
}

void HLConfigSetpointCondition::loadConfig(const QJsonObject &json, AcqError &err)
{
    m_type = &HLConfigSetpointConditionTypes::fromJson(json.value(HLConfigKeys::type()),
                                                       HLConfigSetpointConditionTypes::disabled());
    // A missing or wrongly typed "Threshold" becomes an empty object, and each number then falls
    // back to 0. Values held before the load therefore do not survive it.
    const QJsonObject threshold = json.value(HLConfigKeys::threshold()).toObject();
    m_upper = threshold.value(HLConfigKeys::upper()).toDouble(0);
    m_lower = threshold.value(HLConfigKeys::lower()).toDouble(0);
    m_hyst = threshold.value(HLConfigKeys::hysteresis()).toDouble(0);
    // The delay lies one level deeper, inside "Activate" or "Deactivate". If that outer object is
    // missing, loadChild is given an empty one.
    HLStoredItem::loadChild(json.value(HLConfigKeys::activate()).toObject(), *m_activateDelay, HLConfigKeys::delay(),
                            err);
    HLStoredItem::loadChild(json.value(HLConfigKeys::deactivate()).toObject(), *m_deactivateDelay,
                            HLConfigKeys::delay(), err);
}

void HLConfigSetpointCondition::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::type(), enumValueToJson(*m_type));
    json.insert(HLConfigKeys::threshold(), QJsonObject{{HLConfigKeys::upper(), m_upper},
                                                       {HLConfigKeys::lower(), m_lower},
                                                       {HLConfigKeys::hysteresis(), m_hyst}});
    // insert stores a copy of the value, so the objects are filled from the inside out. Writing to
    // delay after its insert would not reach json.
    QJsonObject activate;
    QJsonObject delay;
    m_activateDelay->save(delay);
    activate.insert(HLConfigKeys::delay(), delay);
    json.insert(HLConfigKeys::activate(), activate);
    QJsonObject deactivate;
    QJsonObject delay2;
    m_deactivateDelay->save(delay2);
    deactivate.insert(HLConfigKeys::delay(), delay2);
    json.insert(HLConfigKeys::deactivate(), deactivate);
}

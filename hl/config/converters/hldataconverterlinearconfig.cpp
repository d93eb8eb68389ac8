/*
 * Turns a linear scaling, entered either as coefficients or as two points, into one pair (k, b).
 * The setters change the stored values, mark the converter modified and, when the changed set is
 * the active one, announce new display text and have the output range refreshed. That range comes
 * from calcAutoOutRange, which gets its line from effectiveCoefs, so both entry methods share one
 * path from there on. Loading, saving and comparing work on the raw entered values instead of the
 * derived pair.
 */
#include "hl/config/converters/hldataconverterlinearconfig.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconverterplugin.h"

#include <QJsonArray>

#include <cmath>

namespace {
// An absolute limit, not scaled to the values: a B, a k or a distance between the points'
// originals of 1e-13 counts as zero.
constexpr double zeroLimit = 1e-12;

// These three keys are part of the stored format; after a rename, existing configurations would
// load with the defaults of loadParams.
QString modeKey() { return QStringLiteral("Mode"); }
QString coefsKey() { return QStringLiteral("Coefs"); }
QString pointsKey() { return QStringLiteral("Points"); }
} // namespace

HLDataConverterLinearConfig::HLDataConverterLinearConfig(HLConfigChannelDataDescr *in,
                                                         HLConfigDataConverterContext *context)
    : HLConfigChannelDataConverterManualOut(in, context)
{
    wire();
    // Done here, with the members already set: a virtual call made during the base constructor
    // would not reach this class's calcAutoOutRange.
    outAutoRangeUpdate();
}

// Copies both the coefficients and the points, so the inactive set survives cloning too. Signal
// connections are not copied with an object, hence the new one is wired to its own input and
// output.
HLDataConverterLinearConfig::HLDataConverterLinearConfig(const HLDataConverterLinearConfig &other,
                                                         HLConfigChannelDataDescr *in,
                                                         HLConfigDataConverterContext *context)
    : HLConfigChannelDataConverterManualOut(in, context, other)
    , m_coefK(other.m_coefK)
    , m_coefB(other.m_coefB)
    , m_bToInput(other.m_bToInput)
    , m_kDivisor(other.m_kDivisor)
    , m_points{other.m_points[0], other.m_points[1]}
    , m_pointsMethod(other.m_pointsMethod)
{
    wire();
    outAutoRangeUpdate();
}

void HLDataConverterLinearConfig::wire()
{
    connect(input(), &HLConfigChannelDataDescr::valueUnitChanged, this, &HLDataConverterLinearConfig::onUnitsChanged);
    connect(outDataDescr(), &HLConfigChannelDataDescr::valueUnitChanged, this,
            &HLDataConverterLinearConfig::onUnitsChanged);
}

// Resolved by id in the registered list, so it depends on HLDataConverterPlugin::registerKinds
// having run.
const HLDataConverterPlugin *HLDataConverterLinearConfig::plugin() const
{
    return HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::linearId());
}

HLConfigChannelDataConverter *HLDataConverterLinearConfig::clone(HLConfigChannelDataDescr *in,
                                                                 HLConfigDataConverterContext *context) const
{
    return new HLDataConverterLinearConfig(*this, in, context);
}

QString HLDataConverterLinearConfig::defaultName() const
{
    if (m_pointsMethod) {
        // arg() fills the lowest-numbered marker left, so the sixth value lands in %7 although
        // there is no %6. %2 and %4 occur twice and take the input and output unit in both halves.
        // Points 4 to 0 and 20 to 100 with units mA and bar read "4 mA -> 0 bar, 20 mA -> 100
        // bar".
        return QStringLiteral("%1 %2 -> %3 %4, %5 %2 -> %7 %4")
            .arg(m_points[0].original)
            .arg(input()->valueUnit().symbol())
            .arg(m_points[0].result)
            .arg(outUnit().symbol())
            .arg(m_points[1].original)
            .arg(m_points[1].result);
    }
    // The sign is made part of the text and the number shown positive, so B = -3 gives "x - 3" and
    // not "x + -3".
    QString b;
    if (m_coefB < 0)
        b = QStringLiteral(" - %1").arg(-m_coefB);
    else if (m_coefB > 0)
        b = QStringLiteral(" + %1").arg(m_coefB);
    const bool noB = std::fabs(m_coefB) <= zeroLimit;
    QString text;
    if (!m_kDivisor)
        text = noB ? QStringLiteral("%1 * x") : m_bToInput ? QStringLiteral("%1 * (x%2)") : QStringLiteral("%1 * x%2");
    else
        text = noB ? QStringLiteral("x/%1") : m_bToInput ? QStringLiteral("(x%2)/%1") : QStringLiteral("x/%1%2");
    // K must be filled in before b, since arg() replaces the lowest marker first. K = 2 and B = -3
    // with B at the input and K as divisor give "(x - 3)/2". Without B the template has no %2, so
    // the second arg() is left out.
    return noB ? text.arg(m_coefK) : text.arg(m_coefK).arg(b);
}

bool HLDataConverterLinearConfig::autoOutRangeSupported() const
{
    return true;
}

bool HLDataConverterLinearConfig::autoOutRangeSwitchable() const
{
    return true;
}

// A straight line has its extremes at the ends of the input range, so two evaluations suffice. A
// negative k swaps them: input -10 to 10 with k = -2 and b = 1 gives 21 and -19, returned as min
// -19 and max 21.
void HLDataConverterLinearConfig::calcAutoOutRange(double &min, double &max) const
{
    const QPair<double, double> kb = effectiveCoefs();
    const double e1 = kb.first * input()->minValue() + kb.second;
    const double e2 = kb.first * input()->maxValue() + kb.second;
    min = std::min(e1, e2);
    max = std::max(e1, e2);
}

void HLDataConverterLinearConfig::loadParams(const QJsonObject &json, AcqError &)
{
    // Any mode other than "points", a missing one included, selects the coefficients. With
    // everything absent the result is K = 1 and B = 0, that is y = x.
    m_pointsMethod = json.value(modeKey()).toString() == QLatin1String("points");
    const QJsonObject coefs = json.value(coefsKey()).toObject();
    m_coefK = coefs.value(QStringLiteral("K")).toDouble(1.0);
    m_coefB = coefs.value(QStringLiteral("B")).toDouble(0.0);
    m_bToInput = coefs.value(QStringLiteral("BToIn")).toBool(true);
    m_kDivisor = coefs.value(QStringLiteral("KDiv")).toBool(false);
    const QJsonArray points = json.value(pointsKey()).toArray();
    for (int i = 0; i < 2; ++i) {
        // at() beyond the end of the array yields an undefined value and thus an empty object, so
        // missing points become 0 to 0.
        const QJsonObject point = points.at(i).toObject();
        m_points[i].result = point.value(QStringLiteral("Phy")).toDouble(0.0);
        m_points[i].original = point.value(QStringLiteral("El")).toDouble(0.0);
    }
}

void HLDataConverterLinearConfig::saveParams(QJsonObject &json)
{
    json.insert(modeKey(), m_pointsMethod ? QStringLiteral("points") : QStringLiteral("coefs"));
    // Coefficients are written in both modes, points just in points mode; a load without them sets
    // both points to zero.
    json.insert(coefsKey(), QJsonObject{{QStringLiteral("K"), m_coefK},
                                        {QStringLiteral("B"), m_coefB},
                                        {QStringLiteral("BToIn"), m_bToInput},
                                        {QStringLiteral("KDiv"), m_kDivisor}});
    if (m_pointsMethod) {
        QJsonArray points;
        for (const Point &point : m_points)
            points.append(QJsonObject{{QStringLiteral("Phy"), point.result}, {QStringLiteral("El"), point.original}});
        json.insert(pointsKey(), points);
    }
}

// Compares the active method alone: two converters in points mode are equal even if their unused
// coefficients differ.
bool HLDataConverterLinearConfig::paramsEqual(const HLConfigChannelDataConverterManualOut &other) const
{
    const auto *o = qobject_cast<const HLDataConverterLinearConfig *>(&other);
    if (!o || o->m_pointsMethod != m_pointsMethod)
        return false;
    if (m_pointsMethod) {
        for (int i = 0; i < 2; ++i) {
            if (!Acq::fuzzyEqual(o->m_points[i].original, m_points[i].original)
                || !Acq::fuzzyEqual(o->m_points[i].result, m_points[i].result))
                return false;
        }
        return true;
    }
    return Acq::fuzzyEqual(o->m_coefB, m_coefB) && Acq::fuzzyEqual(o->m_coefK, m_coefK)
           && o->m_bToInput == m_bToInput && o->m_kDivisor == m_kDivisor;
}

// Coefficients are saved in either mode, so a change always marks the converter modified; text and
// range depend on them just in coefficient mode.
void HLDataConverterLinearConfig::coefChanged()
{
    setModified();
    if (!m_pointsMethod) {
        emit displayTextChanged();
        outAutoRangeUpdate();
    }
}

void HLDataConverterLinearConfig::setCoefK(double value)
{
    if (Acq::fuzzyEqual(value, m_coefK))
        return;
    m_coefK = value;
    coefChanged();
}

void HLDataConverterLinearConfig::setCoefB(double value)
{
    if (Acq::fuzzyEqual(value, m_coefB))
        return;
    m_coefB = value;
    coefChanged();
}

void HLDataConverterLinearConfig::setBToInput(bool value)
{
    if (value == m_bToInput)
        return;
    m_bToInput = value;
    coefChanged();
}

void HLDataConverterLinearConfig::setKDivisor(bool value)
{
    if (value == m_kDivisor)
        return;
    m_kDivisor = value;
    coefChanged();
}

// An index other than 0 or 1 is ignored, whereas point() masks its index to that range.
void HLDataConverterLinearConfig::setPointValue(bool result, int index, double value)
{
    if (index < 0 || index > 1)
        return;
    double &target = result ? m_points[index].result : m_points[index].original;
    if (Acq::fuzzyEqual(value, target))
        return;
    target = value;
    if (m_pointsMethod) {
        emit displayTextChanged();
        outAutoRangeUpdate();
    }
    setModified();
}

// Neither set of values is touched, so switching back brings the earlier entries into effect
// again.
void HLDataConverterLinearConfig::setPointsMethod(bool value)
{
    if (value == m_pointsMethod)
        return;
    m_pointsMethod = value;
    setModified();
    emit displayTextChanged();
    outAutoRangeUpdate();
}

QPair<double, double> HLDataConverterLinearConfig::effectiveCoefs() const
{
    if (m_pointsMethod) {
        // Points 4 to 0 and 20 to 100 give dx = 16, k = 6.25 and b = 0 - 4 * 6.25 = -25. Two
        // points with the same original define no slope; the constant 0 is returned instead of
        // dividing by zero.
        const double dx = m_points[1].original - m_points[0].original;
        if (std::fabs(dx) <= zeroLimit)
            return {0.0, 0.0};
        const double k = (m_points[1].result - m_points[0].result) / dx;
        return {k, m_points[0].result - m_points[0].original * k};
    }
    // A divisor near zero is not inverted but used as k itself, which keeps the result finite.
    const double k = m_kDivisor && std::fabs(m_coefK) > zeroLimit ? 1.0 / m_coefK : m_coefK;
    if (!m_bToInput)
        return {k, m_coefB};
    // B added to the input is scaled along with it, k * (x + B) = k * x + k * B. With K = 4 as
    // divisor and B = 8, k is 0.25 and b is 2.
    return {k, std::fabs(k) <= zeroLimit ? 0.0 : m_coefB * k};
}

// Unit symbols appear just in the points text. The entered numbers are not converted to the new
// unit.
void HLDataConverterLinearConfig::onUnitsChanged()
{
    if (m_pointsMethod)
        emit displayTextChanged();
}

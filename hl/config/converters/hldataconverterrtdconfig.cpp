/*
 * Describes four resistance thermometer types and the converter configuration that pairs one of
 * them with a nominal resistance R0. Each type is a shared static object over constants: its
 * limits and a curve of pieces that turns the ratio W = R / R0 into degrees. The configuration
 * points to such an object and stores only its id, so loading goes through find() and equality
 * compares addresses. Changes to R0 pass through setNominalR(), which informs the views and the
 * output description and marks the configuration as modified.
 */
#include "hl/config/converters/hldataconverterrtdconfig.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/hlconfigkeys.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {
// Must equal the context literals in the QT_TRANSLATE_NOOP macros below. Those only mark the texts
// for extraction; the lookup at run time uses this string, and with a different context it would
// find no translation.
const char typesContext[] = "HLDataConverterRTDTypes";

QString rtdKey()
{
    return QStringLiteral("RTD");
}
QString nominalRKey()
{
    return QStringLiteral("NominalR");
}

// Inverse functions t(W) of the standard for thermometers of resistance ratio W = R / R0.
const double copperLow[] = {233.87, 7.937, -2.0062, -0.3953};
// Slope of W = 1 + 0.00428 t, so W = 1.428 is 100 degrees.
const double copperHigh[] = {0.00428};
// A and B of W = 1 + A t + B t², solved for t by the quadratic root. At 100 degrees W = 1 +
// 0.54963 + 0.067556 = 1.6172, which is where the nickel curve changes to its second piece.
const double nickelLow[] = {0.0054963, 6.7556e-6};
const double nickelHigh[] = {144.096, -25.502, 4.4876};
const double pt385Low[] = {255.819, 9.1455, -2.92363, 1.7909};
// With these, W at 850 degrees is 1 + 3.322055 - 0.417244 = 3.9048: the upper end of the curve and
// the type's maxRatio.
const double pt385High[] = {0.0039083, -5.775e-7};
const double pt391Low[] = {251.903, 8.80035, -2.91506, 1.67611};
const double pt391High[] = {0.003969, -5.841e-7};

// Each row holds the bounds in W, the function, its coefficients and their number, which must
// match the array's length. A row starts where the one before ends, and the row of zeros and nulls
// ends the table, as a plain pointer to it carries no length.
const HLCurvePiece copperCurve[] = {
    {0.1, 1.0, rtdPolynomial, copperLow, 4}, {1.0, 2.0, rtdLinearInverse, copperHigh, 1}, {0, 0, nullptr, nullptr, 0}};
// Unlike the other three curves, this one does not change pieces at W = 1 (0 degrees): the
// quadratic serves both sides of it, up to 1.6172.
const HLCurvePiece nickelCurve[] = {{0.1, 1.6172, rtdQuadraticRoot, nickelLow, 2},
                                    {1.6172, 2.5, rtdNickelPolynomial, nickelHigh, 3},
                                    {0, 0, nullptr, nullptr, 0}};
const HLCurvePiece pt385Curve[] = {
    {0.1, 1.0, rtdPolynomial, pt385Low, 4}, {1.0, 3.9048, rtdQuadraticRoot, pt385High, 2}, {0, 0, nullptr, nullptr, 0}};
const HLCurvePiece pt391Curve[] = {
    {0.1, 1.0, rtdPolynomial, pt391Low, 4}, {1.0, 3.9516, rtdQuadraticRoot, pt391High, 2}, {0, 0, nullptr, nullptr, 0}};

// The prefixes' source text is one blank: translations give them their wording.
struct RTDTypeData
{
    const char *id;
    const char *name;
    struct
    {
        const char *source;
        const char *disambiguation;
    } prefix;
    // The ratio limits repeat the first and last bounds of the curve; change them together.
    double minRatio;
    double maxRatio;
    double minTemperature;
    double maxTemperature;
    const HLCurvePiece *curve;
};

class HLDataConverterRTDTypeTable final : public HLDataConverterRTDType
{
public:
    explicit HLDataConverterRTDTypeTable(const RTDTypeData &data)
        : m_data(data)
    {}
    QString id() const override { return QLatin1String(m_data.id); }
    QString prefix() const override
    {
        // The four prefixes share the same source text, so the disambiguation alone tells the
        // translations apart.
        return QCoreApplication::translate(typesContext, m_data.prefix.source, m_data.prefix.disambiguation);
    }
    QString displayName() const override { return QCoreApplication::translate(typesContext, m_data.name); }
    double minRatio() const override { return m_data.minRatio; }
    double maxRatio() const override { return m_data.maxRatio; }
    double minTemperature() const override { return m_data.minTemperature; }
    double maxTemperature() const override { return m_data.maxTemperature; }
    const HLCurvePiece *curve() const override { return m_data.curve; }

private:
    // A copy of the record, but its pointers lead to literals and tables of static lifetime, so
    // nothing here needs releasing.
    RTDTypeData m_data;
};
} // namespace

HLDataConverterRTDType::~HLDataConverterRTDType() = default;

QString HLDataConverterRTDType::fullName() const
{
    // The prefix keeps its blanks, so a translation can bring its own space before the name.
    return prefix() + displayName().trimmed();
}

const HLDataConverterRTDType *HLDataConverterRTDTypes::copper()
{
    // Built on the first call and the same object from then on, which is what makes comparison by
    // address valid.
    static const HLDataConverterRTDTypeTable type({"rtd_copper", QT_TRANSLATE_NOOP("HLDataConverterRTDTypes", "Copper"),
                                                   QT_TRANSLATE_NOOP3("HLDataConverterRTDTypes", " ", "Copper Prefix"),
                                                   0.1, 2.0, -180.0, 200.0, copperCurve});
    return &type;
}

const HLDataConverterRTDType *HLDataConverterRTDTypes::nickel()
{
    static const HLDataConverterRTDTypeTable type({"rtd_nickel", QT_TRANSLATE_NOOP("HLDataConverterRTDTypes", "Nickel"),
                                                   QT_TRANSLATE_NOOP3("HLDataConverterRTDTypes", " ", "Nickel Prefix"),
                                                   0.1, 2.5, -60.0, 180.0, nickelCurve});
    return &type;
}

const HLDataConverterRTDType *HLDataConverterRTDTypes::platinum0385()
{
    static const HLDataConverterRTDTypeTable type(
        {"rtd_platinum0385", QT_TRANSLATE_NOOP("HLDataConverterRTDTypes", "Platinum (0.00385)"),
         QT_TRANSLATE_NOOP3("HLDataConverterRTDTypes", " ", "Platinum (0.00385) Prefix"), 0.1, 3.9048, -200.0, 850.0,
         pt385Curve});
    return &type;
}

const HLDataConverterRTDType *HLDataConverterRTDTypes::platinum0391()
{
    static const HLDataConverterRTDTypeTable type(
        {"rtd_platinum0391", QT_TRANSLATE_NOOP("HLDataConverterRTDTypes", "Platinum (0.00391)"),
         QT_TRANSLATE_NOOP3("HLDataConverterRTDTypes", " ", "Platinum (0.00391) Prefix"), 0.1, 3.9516, -200.0, 850.0,
         pt391Curve});
    return &type;
}

const QList<const HLDataConverterRTDType *> &HLDataConverterRTDTypes::list()
{
    static const QList<const HLDataConverterRTDType *> types{copper(), nickel(), platinum0385(), platinum0391()};
    return types;
}

const HLDataConverterRTDType *HLDataConverterRTDTypes::find(const QString &id)
{
    // The ids are matched exactly, case included.
    for (const HLDataConverterRTDType *type : list()) {
        if (type->id() == id)
            return type;
    }
    return nullptr;
}

HLDataConverterRTDConfig::HLDataConverterRTDConfig(HLConfigChannelDataDescr *in, HLConfigDataConverterContext *context)
    : HLDataConverterTempSensorConfig(in, context)
    , m_type(HLDataConverterRTDTypes::copper())
{
    // Must come before the connect, which needs the output description as receiver. m_type is
    // already set by now, so minTemperature() and maxTemperature() can be called.
    makeOutDataDescr();
    connect(this, &HLDataConverterRTDConfig::nominalRChanged, outDataDescr(),
            &HLConfigChannelDataDescr::notifyValueRangeChange);
}

const HLDataConverterPlugin *HLDataConverterRTDConfig::plugin() const
{
    return HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::rtdId());
}

HLConfigChannelDataConverter *HLDataConverterRTDConfig::clone(HLConfigChannelDataDescr *in,
                                                              HLConfigDataConverterContext *context) const
{
    auto *copy = new HLDataConverterRTDConfig(in, context);
    // Set directly and not through the setters, so the new object sends no signals and is not
    // marked as modified for taking over these values.
    copy->m_type = m_type;
    copy->m_nominalR = m_nominalR;
    return copy;
}

double HLDataConverterRTDConfig::minTemperature() const
{
    return m_type->minTemperature();
}

double HLDataConverterRTDConfig::maxTemperature() const
{
    return m_type->maxTemperature();
}

void HLDataConverterRTDConfig::loadConvConfig(const QJsonObject &json, AcqError &)
{
    const QJsonObject rtd = json.value(rtdKey()).toObject();
    // A missing "RTD" object or type reads as copper's id. An id that find() does not know gives
    // null and also ends as copper, without an error.
    const HLDataConverterRTDType *type = HLDataConverterRTDTypes::find(
        rtd.value(HLConfigKeys::type()).toString(HLDataConverterRTDTypes::copper()->id()));
    setType(type ? type : HLDataConverterRTDTypes::copper());
    // A missing value, or one that is not a number, becomes 100 ohms.
    setNominalR(rtd.value(nominalRKey()).toDouble(100.0));
}

void HLDataConverterRTDConfig::saveConvConfig(QJsonObject &json)
{
    json.insert(rtdKey(), QJsonObject{{HLConfigKeys::type(), m_type->id()}, {nominalRKey(), m_nominalR}});
}

bool HLDataConverterRTDConfig::isEqual(const HLConfigChannelDataConverter &other) const
{
    const auto *o = qobject_cast<const HLDataConverterRTDConfig *>(&other);
    // The cast gives null for a converter of another kind, which then counts as different. Types
    // are singletons, so their addresses suffice.
    return o && o->m_type == m_type && Acq::fuzzyEqual(o->m_nominalR, m_nominalR);
}

QString HLDataConverterRTDConfig::defaultName() const
{
    // The numbered places let a translation reorder the parts. Copper at 100 ohms, untranslated,
    // gives "100 Ω Copper RTD": the blank prefix is trimmed away. All three are filled in one
    // call, so a percent sign in a translated name is not taken for a place.
    return tr("%2%3 Ω %1 RTD")
        .arg(m_type->displayName(), m_type->prefix().trimmed(), QString::number(m_nominalR, 'g', 6));
}

void HLDataConverterRTDConfig::setType(const HLDataConverterRTDType *type)
{
    changeType(m_type, type);
}

void HLDataConverterRTDConfig::setNominalR(double r)
{
    if (Acq::fuzzyEqual(r, m_nominalR))
        return;
    // Stored before the signals, so that a slot reading nominalR() gets the new value. The display
    // text is announced too because defaultName() contains R0.
    m_nominalR = r;
    emit displayTextChanged();
    emit nominalRChanged();
    setModified();
}

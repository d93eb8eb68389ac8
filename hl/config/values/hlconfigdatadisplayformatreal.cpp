/*
 * Holds the settings for showing a real number and moves them to and from JSON in three layers: a
 * base format, a variant that adds a unit flag, and a channel object that nests the variant as a
 * child. The setters skip equal values, then store and call setModified(), while the loads write
 * the fields directly without that call. A change in the nested format reaches the channel object
 * through a signal connection.
 */
#include "hl/config/values/hlconfigdatadisplayformatreal.h"

#include "hl/config/values/hlconfigenumvalues.h"
#include "hl/config/hlconfigkeys.h"

#include <cmath>

namespace {
QString keyFmtType()
{
    return QStringLiteral("FmtType");
}
QString keyDecPoint()
{
    return QStringLiteral("DecPoint");
}
QString keyUnitDisplay()
{
    return QStringLiteral("UnitDisplay");
}
QString keyAnalog()
{
    return QStringLiteral("Analog");
}

// Takes a double so that a number from a document is limited before it becomes an int: 1e300 gives
// 99, -5 gives 0 and 2.7 gives 2. NaN fails both comparisons and would reach the cast, which is
// undefined for it, so callers must filter it out first.
int clampPrecision(double p)
{
    if (p < HLConfigDataDisplayFormatReal::minPrecision)
        return HLConfigDataDisplayFormatReal::minPrecision;
    if (p > HLConfigDataDisplayFormatReal::maxPrecision)
        return HLConfigDataDisplayFormatReal::maxPrecision;
    return int(p);
}
} // namespace

// The current precision is copied from the clamped default, which relies on m_defaultPrecision
// being declared before m_precision. The address of defaultFmtType is kept, so the type must
// outlive this object.
HLConfigDataDisplayFormatReal::HLConfigDataDisplayFormatReal(HLConfig *root,
                                                             const HLConfigRealValueFormatType &defaultFmtType,
                                                             int defaultPrecision, bool decPointUsed, QObject *parent)
    : HLConfigObject(root, parent)
    , m_defaultFmtType(&defaultFmtType)
    , m_defaultPrecision(clampPrecision(defaultPrecision))
    , m_decPointUsed(decPointUsed)
    , m_precision(m_defaultPrecision)
    , m_fmtType(&defaultFmtType)
    , m_decPoint(&HLConfigDecimalPointSymbols::system())
{}

HLConfigDataDisplayFormatReal::HLConfigDataDisplayFormatReal(HLConfig *root, QObject *parent)
    : HLConfigDataDisplayFormatReal(root, HLConfigRealValueFormatTypes::f(), 3, true, parent)
{}

HLConfigDataDisplayFormatReal::~HLConfigDataDisplayFormatReal() = default;

void HLConfigDataDisplayFormatReal::setPrecision(int precision)
{
    // Clamping comes before the comparison, so asking for 150 while the precision is already 99 is
    // no change.
    precision = clampPrecision(precision);
    if (precision == m_precision)
        return;
    m_precision = precision;
    setModified();
}

void HLConfigDataDisplayFormatReal::setFmtType(const HLConfigRealValueFormatType &type)
{
    // Compares addresses, not ids, which works because the predefined types are single shared
    // objects. A temporary must not be passed, since its address would be stored.
    if (&type == m_fmtType)
        return;
    m_fmtType = &type;
    setModified();
}

void HLConfigDataDisplayFormatReal::setDecPointSym(const HLConfigDecimalPointSymbol &sym)
{
    if (&sym == m_decPoint)
        return;
    m_decPoint = &sym;
    setModified();
}

void HLConfigDataDisplayFormatReal::loadConfig(const QJsonObject &json, AcqError &)
{
    const double p = json.value(HLConfigKeys::precision()).toDouble(m_defaultPrecision);
    // NaN takes the default here because clampPrecision() cannot handle it.
    m_precision = std::isnan(p) ? m_defaultPrecision : clampPrecision(p);
    // A missing or unknown id gives the default passed to the constructor, not the current type.
    m_fmtType = enumValueFromJson(json.value(keyFmtType()), m_defaultFmtType, HLConfigRealValueFormatTypes::all());
    // When the symbol is not used, its key is neither read nor written and m_decPoint keeps its
    // value.
    if (m_decPointUsed) {
        m_decPoint = enumValueFromJson(json.value(keyDecPoint()), &HLConfigDecimalPointSymbols::system(),
                                       HLConfigDecimalPointSymbols::all());
    }
}

void HLConfigDataDisplayFormatReal::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::precision(), m_precision);
    json.insert(keyFmtType(), enumValueToJson(*m_fmtType));
    if (m_decPointUsed)
        json.insert(keyDecPoint(), enumValueToJson(*m_decPoint));
}

HLConfigDataDisplayFormatRealMeas::HLConfigDataDisplayFormatRealMeas(HLConfig *root, QObject *parent)
    : HLConfigDataDisplayFormatReal(root, parent)
{}

HLConfigDataDisplayFormatRealMeas::~HLConfigDataDisplayFormatRealMeas() = default;

void HLConfigDataDisplayFormatRealMeas::setUnitDispEn(bool en)
{
    if (en == m_unitDispEn)
        return;
    m_unitDispEn = en;
    setModified();
}

void HLConfigDataDisplayFormatRealMeas::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigDataDisplayFormatReal::loadConfig(json, err);
    // A missing or mistyped "UnitDisplay" reads as an empty object, so the flag ends up false.
    m_unitDispEn = json.value(keyUnitDisplay()).toObject().value(HLConfigKeys::enabled()).toBool(false);
}

void HLConfigDataDisplayFormatRealMeas::saveConfig(QJsonObject &json)
{
    HLConfigDataDisplayFormatReal::saveConfig(json);
    QJsonObject unitDisp;
    unitDisp.insert(HLConfigKeys::enabled(), m_unitDispEn);
    json.insert(keyUnitDisplay(), unitDisp);
}

HLConfigChannelValueDisplayFormat::HLConfigChannelValueDisplayFormat(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_analog(new HLConfigDataDisplayFormatRealMeas(root, this))
{
    // Without this link an edit made through analogFormat() would not mark this object as
    // modified.
    connect(m_analog, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigChannelValueDisplayFormat::~HLConfigChannelValueDisplayFormat() = default;

void HLConfigChannelValueDisplayFormat::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, *m_analog, keyAnalog(), err);
}

void HLConfigChannelValueDisplayFormat::saveConfig(QJsonObject &json)
{
    saveChild(json, *m_analog, keyAnalog());
}

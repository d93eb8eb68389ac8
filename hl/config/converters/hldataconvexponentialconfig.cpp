/*
 * Configures a conversion that raises a constant base to the power of the input value. The base
 * determines the display name and, together with the input's limits, the automatic output range.
 * Editing the base recomputes that range before listeners are told, while loading only stores the
 * value.
 */
#include "hl/config/converters/hldataconvexponentialconfig.h"

#include "acq/core/acqfuzzycompare.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconverterplugin.h"

#include <cmath>

namespace {
QString baseKey() { return QStringLiteral("BaseVal"); }
} // namespace

HLDataConvExponentialConfig::HLDataConvExponentialConfig(HLConfigChannelDataDescr *in,
                                                         HLConfigDataConverterContext *context)
    : HLConfigChannelDataConverterManualOut(in, context)
{
    // Called here because calcAutoOutRange() is overridden in this class and needs m_base: a
    // virtual call from the base constructor would not reach the override.
    outAutoRangeUpdate();
}

HLDataConvExponentialConfig::HLDataConvExponentialConfig(const HLDataConvExponentialConfig &other,
                                                         HLConfigChannelDataDescr *in,
                                                         HLConfigDataConverterContext *context)
    : HLConfigChannelDataConverterManualOut(in, context, other)
    , m_base(other.m_base)
{
    outAutoRangeUpdate();
}

const HLDataConverterPlugin *HLDataConvExponentialConfig::plugin() const
{
    return HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::exponentialId());
}

HLConfigChannelDataConverter *HLDataConvExponentialConfig::clone(HLConfigChannelDataDescr *in,
                                                                 HLConfigDataConverterContext *context) const
{
    return new HLDataConvExponentialConfig(*this, in, context);
}

QString HLDataConvExponentialConfig::defaultName() const
{
    // A base of 2.5 gives "2.5 ^ x".
    return QStringLiteral("%1 ^ x").arg(m_base);
}

const Acq::Unit &HLDataConvExponentialConfig::defaultOutUnit() const
{
    return input()->valueUnit();
}

bool HLDataConvExponentialConfig::autoOutRangeSupported() const
{
    return true;
}

bool HLDataConvExponentialConfig::autoOutRangeSwitchable() const
{
    return true;
}

void HLDataConvExponentialConfig::calcAutoOutRange(double &min, double &max) const
{
    // The input's limits become exponents: base 10 with an input of -1 to 2 gives 0.1 to 100.
    min = std::pow(m_base, input()->minValue());
    max = std::pow(m_base, input()->maxValue());
}

void HLDataConvExponentialConfig::loadParams(const QJsonObject &json, AcqError &)
{
    // A missing or non-numeric member gives base 10 and reports no error. The field is set
    // directly, without the range update and signals of setBaseValue().
    m_base = json.value(baseKey()).toDouble(10.0);
}

void HLDataConvExponentialConfig::saveParams(QJsonObject &json)
{
    json.insert(baseKey(), m_base);
}

bool HLDataConvExponentialConfig::paramsEqual(const HLConfigChannelDataConverterManualOut &other) const
{
    // The cast gives null for a converter of another class, which then counts as unequal.
    const auto *o = qobject_cast<const HLDataConvExponentialConfig *>(&other);
    return o && Acq::fuzzyEqual(o->m_base, m_base);
}

void HLDataConvExponentialConfig::setBaseValue(double value)
{
    // A fuzzy-equal value is dropped entirely, so re-entering the current base does not mark the
    // configuration modified.
    if (Acq::fuzzyEqual(value, m_base))
        return;
    m_base = value;
    // Comes before the signal, so that listeners find the range already matching the new base.
    outAutoRangeUpdate();
    emit displayTextChanged();
    setModified();
}

// Follows the same steps as setBaseValue() but has no equality check, so each call marks the
// configuration modified.
void HLDataConvExponentialConfig::onOutRangeParamsChanged()
{
    outAutoRangeUpdate();
    emit displayTextChanged();
    setModified();
}

/*
 * Configures the conversion of a measured shunt voltage into a current by dividing it by a
 * resistance. The resistance is either entered directly or derived from a nominal voltage and
 * current, and m_method selects which. All three values are child objects whose changes lead to
 * one slot, which recomputes the automatic output range, announces the new display text and marks
 * the converter modified. The base class keeps the range and output unit and gets the computed
 * limits from calcAutoOutRange().
 */
#include "hl/config/converters/hldataconvertercurrentshuntconfig.h"

#include "acq/core/acqerror.h"
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/core/hlerrors.h"

namespace {
QString rKey()
{
    return QStringLiteral("R");
}
QString uNomKey()
{
    return QStringLiteral("Unom");
}
QString iNomKey()
{
    return QStringLiteral("Inom");
}
QString modeKey()
{
    return QStringLiteral("Mode");
}
QString uiNomMode()
{
    return QStringLiteral("UInom");
}
} // namespace

using Ohm = Acq::Units::Resistance;

HLDataConverterCurrentShuntConfig::RUnitValue::RUnitValue(HLConfig *root, QObject *parent)
    : HLConfigUnitDispValue(root, 1000.0, Ohm::ohm(), parent)
{}

const Acq::Unit &HLDataConverterCurrentShuntConfig::RUnitValue::baseUnit() const
{
    return Ohm::ohm();
}

QList<const Acq::Unit *> HLDataConverterCurrentShuntConfig::RUnitValue::dispUnits() const
{
    return {&Ohm::kohm(), &Ohm::ohm(), &Ohm::mohm(), &Ohm::uohm()};
}

QString HLDataConverterCurrentShuntConfig::RUnitValue::baseValueKey() const
{
    return QStringLiteral("ohm");
}

QString HLDataConverterCurrentShuntConfig::RUnitValue::dispUnitKey() const
{
    return QStringLiteral("Unit");
}

HLDataConverterCurrentShuntConfig::UUnitValue::UUnitValue(HLConfig *root, QObject *parent)
    : HLConfigUnitDispValue(root, 0.075, Acq::Units::Voltage::mV(), parent)
{}

const Acq::Unit &HLDataConverterCurrentShuntConfig::UUnitValue::baseUnit() const
{
    return Acq::Units::Voltage::V();
}

const Acq::Unit &HLDataConverterCurrentShuntConfig::UUnitValue::defaultDispUnit() const
{
    return Acq::Units::Voltage::mV();
}

QList<const Acq::Unit *> HLDataConverterCurrentShuntConfig::UUnitValue::dispUnits() const
{
    return {&Acq::Units::Voltage::V(), &Acq::Units::Voltage::mV(), &Acq::Units::Voltage::uV()};
}

HLDataConverterCurrentShuntConfig::IUnitValue::IUnitValue(HLConfig *root, QObject *parent)
    : HLConfigUnitDispValue(root, 75.0, Acq::Units::Current::A(), parent)
{}

const Acq::Unit &HLDataConverterCurrentShuntConfig::IUnitValue::baseUnit() const
{
    return Acq::Units::Current::A();
}

QList<const Acq::Unit *> HLDataConverterCurrentShuntConfig::IUnitValue::dispUnits() const
{
    return {&Acq::Units::Current::A(), &Acq::Units::Current::mA()};
}

HLDataConverterCurrentShuntConfig::HLDataConverterCurrentShuntConfig(HLConfigChannelDataDescr *in,
                                                                     HLConfigDataConverterContext *context)
    : HLConfigChannelDataConverterManualOut(in, context, &Acq::Units::Current::A())
    , m_r(new RUnitValue(root(), this))
    , m_uNom(new UUnitValue(root(), this))
    , m_iNom(new IUnitValue(root(), this))
{
    // Must come after the three values exist, because the range computation reads them through
    // effectiveR().
    wire();
}

HLDataConverterCurrentShuntConfig::HLDataConverterCurrentShuntConfig(const HLDataConverterCurrentShuntConfig &other,
                                                                     HLConfigChannelDataDescr *in,
                                                                     HLConfigDataConverterContext *context)
    : HLConfigChannelDataConverterManualOut(in, context, other)
    , m_method(other.m_method)
    , m_r(new RUnitValue(*other.m_r))
    , m_uNom(new UUnitValue(*other.m_uNom))
    , m_iNom(new IUnitValue(*other.m_iNom))
{
    // The copies were created without naming a parent; this makes the new converter their owner,
    // so that they're deleted with it.
    for (HLConfigUnitDispValue *value :
         {static_cast<HLConfigUnitDispValue *>(m_r), static_cast<HLConfigUnitDispValue *>(m_uNom),
          static_cast<HLConfigUnitDispValue *>(m_iNom)})
        value->setParent(this);
    wire();
}

// Computes the range once, then connects the values. This can't be left to the base constructor,
// where virtual calls don't yet reach this class and its values aren't built.
void HLDataConverterCurrentShuntConfig::wire()
{
    outAutoRangeUpdate();
    for (HLConfigUnitDispValue *value :
         {static_cast<HLConfigUnitDispValue *>(m_r), static_cast<HLConfigUnitDispValue *>(m_uNom),
          static_cast<HLConfigUnitDispValue *>(m_iNom)})
        connect(value, &HLConfigUnitDispValue::modified, this,
                &HLDataConverterCurrentShuntConfig::onOutRangeParamsChanged);
}

const HLDataConverterPlugin *HLDataConverterCurrentShuntConfig::plugin() const
{
    return HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::currentShuntId());
}

HLConfigChannelDataConverter *HLDataConverterCurrentShuntConfig::clone(HLConfigChannelDataDescr *in,
                                                                       HLConfigDataConverterContext *context) const
{
    return new HLDataConverterCurrentShuntConfig(*this, in, context);
}

// Accepts just inputs whose unit converts to volts, since calcAutoOutRange() starts with that
// conversion. A null input is refused with the same error.
void HLDataConverterCurrentShuntConfig::checkInput(HLConfigChannelDataDescr *in, AcqError &err)
{
    if (!in || !Acq::Unit::isConvertible(in->valueUnit(), Acq::Units::Voltage::V()))
        err.keepFirst(HLErrors::converterUnitUnsupported(displayName()));
}

// The text shows only the values the current method uses, which is why setMethod() and every value
// change emit displayTextChanged().
QString HLDataConverterCurrentShuntConfig::defaultName() const
{
    if (m_method) {
        return tr("Current shunt %1 %2").arg(m_uNom->displayText(), m_iNom->displayText());
    }
    return tr("Current shunt %1").arg(m_r->displayText());
}

QList<const Acq::Unit *> HLDataConverterCurrentShuntConfig::supportedOutUnits() const
{
    return {&Acq::Units::Current::A(), &Acq::Units::Current::mA()};
}

const Acq::Unit &HLDataConverterCurrentShuntConfig::defaultOutUnit() const
{
    return Acq::Units::Current::A();
}

bool HLDataConverterCurrentShuntConfig::autoOutRangeSupported() const
{
    return true;
}

bool HLDataConverterCurrentShuntConfig::autoOutRangeSwitchable() const
{
    return true;
}

void HLDataConverterCurrentShuntConfig::calcAutoOutRange(double &min, double &max) const
{
    // Same line as the run-time converter: the input's volts to the output unit's amperes, over R.
    const Acq::UnitConverter line(Acq::UnitConverter(input()->valueUnit(), Acq::Units::Voltage::V()),
                                  Acq::UnitConverter(Acq::Units::Current::A(), outUnit()));
    const double r = effectiveR();
    min = line.convert(input()->minValue()) / r;
    max = line.convert(input()->maxValue()) / r;
}

// All three values are loaded whatever the mode, so the ones not in use survive a change of
// method. Any "Mode" other than "UInom", a missing one included, selects the directly entered
// resistance.
void HLDataConverterCurrentShuntConfig::loadParams(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json, *m_r, rKey(), err);
    HLStoredItem::loadChild(json, *m_uNom, uNomKey(), err);
    HLStoredItem::loadChild(json, *m_iNom, iNomKey(), err);
    m_method = json.value(modeKey()).toString() == uiNomMode();
}

// Values the current method doesn't use are written too, matching loadParams().
void HLDataConverterCurrentShuntConfig::saveParams(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_r, rKey());
    HLStoredItem::saveChild(json, *m_uNom, uNomKey());
    HLStoredItem::saveChild(json, *m_iNom, iNomKey());
    json.insert(modeKey(), m_method ? uiNomMode() : QStringLiteral("Rval"));
}

// Only values that affect the result count: two converters with the same directly entered
// resistance are equal even if their nominal voltages differ. After the method check both sides
// use the same one.
bool HLDataConverterCurrentShuntConfig::paramsEqual(const HLConfigChannelDataConverterManualOut &other) const
{
    const auto *o = qobject_cast<const HLDataConverterCurrentShuntConfig *>(&other);
    if (!o || o->m_method != m_method)
        return false;
    if (m_method)
        return o->m_uNom->isEqual(*m_uNom) && o->m_iNom->isEqual(*m_iNom);
    return o->m_r->isEqual(*m_r);
}

void HLDataConverterCurrentShuntConfig::setMethod(bool value)
{
    if (value == m_method)
        return;
    // The method has to be stored before the range update, because effectiveR() reads it there.
    m_method = value;
    setModified();
    outAutoRangeUpdate();
    emit displayTextChanged();
}

// Both branches give ohms, as base values are in volts, amperes and ohms: 0.075 V over 75 A is
// 0.001 ohm.
double HLDataConverterCurrentShuntConfig::effectiveR() const
{
    return m_method ? m_uNom->baseValue() / m_iNom->baseValue() : m_r->baseValue();
}

// Runs for a change in any of the three values, including one the current method doesn't use; the
// range then comes out the same, but the converter is still marked modified because that value is
// stored too.
void HLDataConverterCurrentShuntConfig::onOutRangeParamsChanged()
{
    outAutoRangeUpdate();
    emit displayTextChanged();
    setModified();
}

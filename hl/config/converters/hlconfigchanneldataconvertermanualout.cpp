/*
 * Lets a converter's output range and unit be set by hand, or the range be derived from the input.
 * The output descriptor keeps no values of its own: it asks the converter each time and passes the
 * converter's signals on. Input changes reach outAutoRangeUpdate, which recomputes the automatic
 * range and announces it if it moved. Manual and automatic limits are kept side by side, so the
 * manual ones survive a switch to automatic and back.
 */
#include "hl/config/converters/hlconfigchanneldataconvertermanualout.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/hlconfigkeys.h"

// Runs inside the converter's initializer list, when its other members may not be set yet, so it
// only stores the pointer and connects; values must not be read here.
HLConfigChannelDataConverterManualOutDataDescr::HLConfigChannelDataConverterManualOutDataDescr(
    HLConfigChannelDataConverterManualOut *conv)
    : HLConfigChannelDataDescr(conv->root(), conv)
    , m_conv(conv)
{
    connect(conv, &HLConfigChannelDataConverterManualOut::outUnitChanged, this,
            &HLConfigChannelDataDescr::valueUnitChanged);
    connect(conv, &HLConfigChannelDataConverterManualOut::outRangeChanged, this,
            &HLConfigChannelDataDescr::valueRangeChanged);
}

const HLChannelDataType &HLConfigChannelDataConverterManualOutDataDescr::dataType() const
{
    return HLChannelDataTypes::analog();
}

double HLConfigChannelDataConverterManualOutDataDescr::maxValue() const
{
    return m_conv->isAutoOutRange() ? m_conv->autoOutMax() : m_conv->manualOutMax();
}

double HLConfigChannelDataConverterManualOutDataDescr::minValue() const
{
    return m_conv->isAutoOutRange() ? m_conv->autoOutMin() : m_conv->manualOutMin();
}

const Acq::Unit &HLConfigChannelDataConverterManualOutDataDescr::valueUnit() const
{
    return m_conv->outUnit();
}

const Acq::Unit &HLConfigChannelDataConverterManualOutDataDescr::dxUnit() const
{
    return m_conv->outDxUnit();
}

double HLConfigChannelDataConverterManualOutDataDescr::dx() const
{
    return m_conv->outDx();
}

// Manual and automatic limits both start as the input's range, and a null unit means the input's
// own: an input of -10 to 10 V gives an output of -10 to 10 V. m_unit keeps an address, so the
// unit object has to outlive the converter.
HLConfigChannelDataConverterManualOut::HLConfigChannelDataConverterManualOut(HLConfigChannelDataDescr *in,
                                                                             HLConfigDataConverterContext *context,
                                                                             const Acq::Unit *unit)
    : HLConfigChannelDataConverter(in, context)
    , m_out(new HLConfigChannelDataConverterManualOutDataDescr(this))
    , m_manualMin(in->minValue())
    , m_manualMax(in->maxValue())
    , m_unit(unit ? unit : &in->valueUnit())
    , m_autoMin(in->minValue())
    , m_autoMax(in->maxValue())
{
    connectInput();
}

// Takes the output settings from other but the input and context from the arguments; signals are
// connected afresh, since connections do not come with copied values.
HLConfigChannelDataConverterManualOut::HLConfigChannelDataConverterManualOut(
    HLConfigChannelDataDescr *in, HLConfigDataConverterContext *context,
    const HLConfigChannelDataConverterManualOut &other)
    : HLConfigChannelDataConverter(in, context)
    , m_out(new HLConfigChannelDataConverterManualOutDataDescr(this))
    , m_manualMin(other.m_manualMin)
    , m_manualMax(other.m_manualMax)
    , m_unit(other.m_unit)
    , m_autoRange(other.m_autoRange)
    , m_autoMin(other.m_autoMin)
    , m_autoMax(other.m_autoMax)
{
    connectInput();
}

void HLConfigChannelDataConverterManualOut::connectInput()
{
    // Connected to the pointer object rather than the descriptor behind it, so these links stay in
    // place when setInput switches the target.
    connect(input(), &HLConfigChannelDataDescr::valueRangeChanged, this,
            &HLConfigChannelDataConverterManualOut::outAutoRangeUpdate);
    connect(input(), &HLConfigChannelDataDescr::valueUnitChanged, this,
            &HLConfigChannelDataConverterManualOut::outAutoRangeUpdate);
    connect(input(), &HLConfigChannelDataDescrPointer::inDataChanged, this,
            &HLConfigChannelDataConverterManualOut::outAutoRangeUpdate);
    // The descriptor connected to outUnitChanged earlier, so its followers hear of the new unit
    // first and of a changed range after it.
    connect(this, &HLConfigChannelDataConverterManualOut::outUnitChanged, this,
            &HLConfigChannelDataConverterManualOut::outAutoRangeUpdate);
}

HLConfigChannelDataDescr *HLConfigChannelDataConverterManualOut::outDataDescr() const
{
    return m_out;
}

namespace {
const QString &manualOutKey()
{
    static const QString key = QStringLiteral("ManualOut");
    return key;
}
const QString &autoOutKey()
{
    static const QString key = QStringLiteral("AutoOut");
    return key;
}
} // namespace

void HLConfigChannelDataConverterManualOut::loadConvConfig(const QJsonObject &json, AcqError &err)
{
    // The kind's own parameters come first, so the steps below can rely on them.
    loadParams(json, err);
    const QJsonObject manual = json.value(manualOutKey()).toObject();
    const QJsonObject range = manual.value(HLConfigKeys::range()).toObject();
    // Each limit falls back by itself: with a stored maximum of 5, no minimum and an automatic
    // range of -10 to 10, the manual range becomes -10 to 5.
    m_manualMax = range.value(HLConfigKeys::max()).toDouble(m_autoMax);
    m_manualMin = range.value(HLConfigKeys::min()).toDouble(m_autoMin);
    m_unit = &Acq::UnitsStorage::loadUnit(manual.value(HLConfigKeys::unit()).toObject(), defaultOutUnit());
    if (autoOutRangeSupported()) {
        m_autoRange = json.value(autoOutKey()).toObject().value(HLConfigKeys::enabled()).toBool(true);
        outAutoRangeUpdate();
    }
}

void HLConfigChannelDataConverterManualOut::saveConvConfig(QJsonObject &json)
{
    QJsonObject manual;
    manual.insert(HLConfigKeys::range(), QJsonObject{{HLConfigKeys::max(), m_manualMax}, {HLConfigKeys::min(), m_manualMin}});
    if (m_unit) {
        QJsonObject unit;
        Acq::UnitsStorage::saveUnit(unit, *m_unit);
        manual.insert(HLConfigKeys::unit(), unit);
    }
    json.insert(manualOutKey(), manual);
    if (autoOutRangeSupported())
        json.insert(autoOutKey(), QJsonObject{{HLConfigKeys::enabled(), isAutoOutRange()}});
    saveParams(json);
}

bool HLConfigChannelDataConverterManualOut::isEqual(const HLConfigChannelDataConverter &other) const
{
    const auto *o = dynamic_cast<const HLConfigChannelDataConverterManualOut *>(&other);
    if (!o || o->m_unit != m_unit || o->isAutoOutRange() != isAutoOutRange())
        return false;
    // Manual limits count only in manual mode: two automatic converters with manual limits 0 to 5
    // and 0 to 10 can still be equal.
    if (!isAutoOutRange()
        && (!Acq::fuzzyEqual(o->m_manualMax, m_manualMax) || !Acq::fuzzyEqual(o->m_manualMin, m_manualMin)))
        return false;
    return paramsEqual(*o);
}

QList<const Acq::Unit *> HLConfigChannelDataConverterManualOut::supportedOutUnits() const
{
    QList<const Acq::Unit *> units = Acq::UnitsStorage::allUnits();
    const Acq::Unit *unitless = &Acq::Units::Special::unitless();
    // Removing before prepending puts unitless first exactly once, which makes it the default
    // output unit.
    units.removeAll(unitless);
    units.prepend(unitless);
    return units;
}

const Acq::Unit &HLConfigChannelDataConverterManualOut::defaultOutUnit() const
{
    // Needs at least one supported unit, as first() must not be called on an empty list.
    return *supportedOutUnits().first();
}

bool HLConfigChannelDataConverterManualOut::autoOutRangeSupported() const
{
    return false;
}

bool HLConfigChannelDataConverterManualOut::autoOutRangeSwitchable() const
{
    return false;
}

void HLConfigChannelDataConverterManualOut::calcAutoOutRange(double &min, double &max) const
{
    min = input()->minValue();
    max = input()->maxValue();
}

double HLConfigChannelDataConverterManualOut::outDx() const
{
    return input()->dx();
}

const Acq::Unit &HLConfigChannelDataConverterManualOut::outDxUnit() const
{
    return input()->dxUnit();
}

void HLConfigChannelDataConverterManualOut::setManualOutMaxValue(double value)
{
    if (Acq::fuzzyEqual(value, m_manualMax))
        return;
    m_manualMax = value;
    // In automatic mode the visible range does not change, so the new limit is only stored and
    // marked as modified.
    if (!isAutoOutRange())
        emit outRangeChanged(m_manualMin, m_manualMax);
    setModified();
}

void HLConfigChannelDataConverterManualOut::setManualOutMinValue(double value)
{
    if (Acq::fuzzyEqual(value, m_manualMin))
        return;
    m_manualMin = value;
    if (!isAutoOutRange())
        emit outRangeChanged(m_manualMin, m_manualMax);
    setModified();
}

void HLConfigChannelDataConverterManualOut::setManualOutUnit(const Acq::Unit *unit)
{
    if (!unit || unit == m_unit)
        return;
    m_unit = unit;
    emit outUnitChanged(unit);
    setModified();
}

void HLConfigChannelDataConverterManualOut::setAutoOutRangeEnabled(bool en)
{
    if (en == m_autoRange || !autoOutRangeSupported())
        return;
    m_autoRange = en;
    // Refreshed here because outAutoRangeUpdate does nothing in manual mode and the stored limits
    // may be stale; done before the signals so receivers read the new values.
    if (en)
        calcAutoOutRange(m_autoMin, m_autoMax);
    emit outAutoRangeEnableChanged(isAutoOutRange());
    // Read through the descriptor to send whichever pair is now active: going back to manual
    // limits of 0 to 5 sends 0 and 5.
    emit outRangeChanged(m_out->minValue(), m_out->maxValue());
    setModified();
}

void HLConfigChannelDataConverterManualOut::outAutoRangeUpdate()
{
    if (!isAutoOutRange())
        return;
    const double oldMin = m_autoMin;
    const double oldMax = m_autoMax;
    calcAutoOutRange(m_autoMin, m_autoMax);
    // Several signals can lead here for one change. When the input goes from -10..10 to -5..5, the
    // first call emits; a repeat finds equal limits and stays silent.
    if (!Acq::fuzzyEqual(oldMin, m_autoMin) || !Acq::fuzzyEqual(oldMax, m_autoMax))
        emit outRangeChanged(m_out->minValue(), m_out->maxValue());
}

/*
 * Configures a conversion between units that share a base unit. The input's unit determines the
 * list of offered units, and the list limits the output unit; the automatic range then follows
 * from both units. Changes of the input's unit or data rebuild the list, and changes of either
 * unit refresh the display text, which names both.
 */
#include "hl/config/converters/hldataconverterunitsconfig.h"

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconverterplugin.h"

HLDataConverterUnitsConfig::HLDataConverterUnitsConfig(HLConfigChannelDataDescr *in,
                                                       HLConfigDataConverterContext *context)
    : HLConfigChannelDataConverterManualOut(in, context)
{
    wire();
    outAutoRangeUpdate();
}

HLDataConverterUnitsConfig::HLDataConverterUnitsConfig(const HLDataConverterUnitsConfig &other,
                                                       HLConfigChannelDataDescr *in,
                                                       HLConfigDataConverterContext *context)
    : HLConfigChannelDataConverterManualOut(in, context, other)
{
    // m_supportedUnits is not copied from other: it starts empty and is rebuilt here, since the
    // new input may have a different unit.
    wire();
    outAutoRangeUpdate();
}

void HLDataConverterUnitsConfig::wire()
{
    connect(input(), &HLConfigChannelDataDescr::valueUnitChanged, this, [this] {
        recalUnitList();
        emit displayTextChanged();
    });
    // The input may now point to other data with another unit, even though no unit of the old data
    // changed.
    connect(input(), &HLConfigChannelDataDescrPointer::inDataChanged, this, [this] {
        recalUnitList();
        emit displayTextChanged();
    });
    connect(outDataDescr(), &HLConfigChannelDataDescr::valueUnitChanged, this,
            &HLConfigChannelDataConverter::displayTextChanged);
    // Fills the list for the first time; the connections above only react to later changes.
    recalUnitList();
}

const HLDataConverterPlugin *HLDataConverterUnitsConfig::plugin() const
{
    return HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::unitsId());
}

HLConfigChannelDataConverter *HLDataConverterUnitsConfig::clone(HLConfigChannelDataDescr *in,
                                                                HLConfigDataConverterContext *context) const
{
    return new HLDataConverterUnitsConfig(*this, in, context);
}

QString HLDataConverterUnitsConfig::defaultName() const
{
    return QStringLiteral("%1 -> %2").arg(input()->valueUnit().symbol(), outUnit().symbol());
}

QList<const Acq::Unit *> HLDataConverterUnitsConfig::supportedOutUnits() const
{
    return m_supportedUnits;
}

const Acq::Unit &HLDataConverterUnitsConfig::defaultOutUnit() const
{
    // With no offered unit there is no first element to dereference, so the input's own unit
    // stands in.
    return m_supportedUnits.isEmpty() ? input()->valueUnit() : *m_supportedUnits.first();
}

bool HLDataConverterUnitsConfig::autoOutRangeSupported() const
{
    return true;
}

bool HLDataConverterUnitsConfig::autoOutRangeSwitchable() const
{
    return true;
}

void HLDataConverterUnitsConfig::calcAutoOutRange(double &min, double &max) const
{
    // Converts the two ends of the input's range: an input of 0 to 5 V shown in mV gives 0 to
    // 5000.
    const Acq::UnitConverter conv(input()->valueUnit(), outUnit());
    min = conv.convert(input()->minValue());
    max = conv.convert(input()->maxValue());
}

void HLDataConverterUnitsConfig::loadParams(const QJsonObject &, AcqError &)
{
}

void HLDataConverterUnitsConfig::saveParams(QJsonObject &)
{
}

bool HLDataConverterUnitsConfig::paramsEqual(const HLConfigChannelDataConverterManualOut &) const
{
    // The class has no parameters of its own to compare; the unit list is derived from the input.
    return true;
}

void HLDataConverterUnitsConfig::recalUnitList()
{
    const Acq::Unit &base = input()->valueUnit().baseUnit();
    QList<const Acq::Unit *> units;
    // The qualified call fetches the base class's full list; the override would return
    // m_supportedUnits, the very list being rebuilt.
    for (const Acq::Unit *unit : HLConfigChannelDataConverterManualOut::supportedOutUnits()) {
        // Base units are matched by address, so two units are compatible only if they refer to the
        // same base object.
        if (&unit->baseUnit() == &base)
            units.append(unit);
    }
    // A change between units of one base, such as V to mV, gives the same list, so the output unit
    // stays as chosen.
    if (units == m_supportedUnits)
        return;
    // Stored before the output unit is touched, so that code reacting to that change already sees
    // the new list.
    m_supportedUnits = units;
    if (!m_supportedUnits.contains(&outUnit()))
        setManualOutUnit(&input()->valueUnit());
    emit outSupportedUnitListChanged();
}

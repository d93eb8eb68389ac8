/*
 * Describes the four SP40 modifications as constant objects that are created on first use and live
 * until the program ends, so pointers to them can be kept and compared. Lookup by code walks the
 * list of all four, while names, units and family follow from the code, which sorts each
 * modification into voltage or current.
 */
#include "acq/sp40/acqsp40typeinfo.h"

#include "acq/core/acqunits.h"

namespace Acq {

const SP40TypeInfo &SP40TypeInfo::typeInfoU230Ch1()
{
    // The output range is derived from these numbers: 750 V * 0.0077 gives 5.775 V at full scale,
    // and 12.5 A * 0.49 gives 6.125 V for the current types.
    static const SP40TypeInfo info(2500, 750, 0.0077);
    return info;
}

const SP40TypeInfo &SP40TypeInfo::typeInfoU230Ch2()
{
    static const SP40TypeInfo info(2501, 750, 0.0077);
    return info;
}

const SP40TypeInfo &SP40TypeInfo::typeInfoI5_1()
{
    static const SP40TypeInfo info(2502, 12.5, 0.49);
    return info;
}

const SP40TypeInfo &SP40TypeInfo::typeInfoI5_2()
{
    static const SP40TypeInfo info(2503, 12.5, 0.49);
    return info;
}

QList<const SP40TypeInfo *> SP40TypeInfo::types()
{
    return {&typeInfoU230Ch1(), &typeInfoU230Ch2(), &typeInfoI5_1(), &typeInfoI5_2()};
}

const SP40TypeInfo *SP40TypeInfo::typeByCode(int code)
{
    for (const SP40TypeInfo *t : types())
        if (t->typeCode() == code)
            return t;
    return nullptr;
}

QString SP40TypeInfo::typeName() const
{
    return QStringLiteral("SP40");
}

QString SP40TypeInfo::variantName() const
{
    switch (m_code) {
    case 2500:
        return tr("Channel 1");
    case 2501:
        return tr("Channel 2");
    case 2502:
        return QString::number(1);
    default:
        return QString::number(2);
    }
}

// Code 2500 gives "SP40-U-2-230-1, Channel 1" and code 2503 gives "SP40-I-1-5-2".
QString SP40TypeInfo::displayName() const
{
    return (isVoltage() ? QStringLiteral("SP40-U-2-230-1, ") : QStringLiteral("SP40-I-1-5-")) + variantName();
}

const Unit &SP40TypeInfo::inputUnit() const
{
    return isVoltage() ? Units::Voltage::V() : Units::Current::A();
}

const Unit &SP40TypeInfo::outputUnit() const
{
    return Units::Voltage::V();
}

QList<const SensorTypeInfo *> SP40TypeInfo::familyTypes() const
{
    if (isVoltage())
        return {&typeInfoU230Ch1(), &typeInfoU230Ch2()};
    return {&typeInfoI5_1(), &typeInfoI5_2()};
}

} // namespace Acq

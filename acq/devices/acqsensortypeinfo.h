/*
 * Describes a kind of sensor through getters that concrete kinds implement, with the input and
 * output ranges each given in a unit of its own.
 */
#ifndef ACQSENSORTYPEINFO_H
#define ACQSENSORTYPEINFO_H

#include <QList>
#include <QString>

namespace Acq {

class Unit;

// Static description of a kind of intelligent sensor: its names, ranges and family.
class SensorTypeInfo
{
public:
    virtual ~SensorTypeInfo() = default;
    virtual QString typeName() const = 0;
    // Kinds without a separate display name show their type name.
    virtual QString displayName() const { return typeName(); }
    virtual double inputMax() const = 0;
    virtual double inputMin() const = 0;
    virtual const Unit &inputUnit() const = 0;
    virtual double outputMax() const = 0;
    virtual double outputMin() const = 0;
    virtual const Unit &outputUnit() const = 0;
    virtual QList<const SensorTypeInfo *> familyTypes() const = 0;

protected:
    SensorTypeInfo() = default;
    // Copying is disabled, so descriptions are passed by pointer or reference and can be compared
    // by address.
    SensorTypeInfo(const SensorTypeInfo &) = delete;
    SensorTypeInfo &operator=(const SensorTypeInfo &) = delete;
};

} // namespace Acq

#endif // ACQSENSORTYPEINFO_H

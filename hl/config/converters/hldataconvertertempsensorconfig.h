#ifndef HLDATACONVERTERTEMPSENSORCONFIG_H
#define HLDATACONVERTERTEMPSENSORCONFIG_H

#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"

class HLDataConverterTempSensorConfig;

// The output of a temperature sensor: the input's data in degrees Celsius over the sensor type's range.
class HLDataConverterTempSensorDataDescr : public HLConfigChannelDataDescrCopy
{
    Q_OBJECT
public:
    HLDataConverterTempSensorDataDescr(HLDataConverterTempSensorConfig *config, HLConfigChannelDataDescr *input);
    double maxValue() const override;
    double minValue() const override;
    const Acq::Unit &valueUnit() const override;

private:
    HLDataConverterTempSensorConfig *m_config;
};

// Base of the converters from a temperature sensor of a type (resistance thermometer, thermocouple) to its
// temperature: the output follows the type's temperature range.
class HLDataConverterTempSensorConfig : public HLConfigChannelDataConverter
{
    Q_OBJECT
public:
    HLConfigChannelDataDescr *outDataDescr() const override;

    // The range of the sensor's type, in degrees Celsius.
    virtual double minTemperature() const = 0;
    virtual double maxTemperature() const = 0;

signals:
    void typeChanged();

protected:
    using HLConfigChannelDataConverter::HLConfigChannelDataConverter;
    // From the kind's constructor, once its type is set: makes the output.
    void makeOutDataDescr();

    // Sets member to type (nothing for null or the same type), announcing the change.
    template <class Type> void changeType(const Type *&member, const Type *type)
    {
        if (!type || type == member)
            return;
        member = type;
        emit displayTextChanged();
        emit typeChanged();
        setModified();
    }

private:
    HLDataConverterTempSensorDataDescr *m_out = nullptr;
};

#endif // HLDATACONVERTERTEMPSENSORCONFIG_H

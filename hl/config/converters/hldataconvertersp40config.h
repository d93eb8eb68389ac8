#ifndef HLDATACONVERTERSP40CONFIG_H
#define HLDATACONVERTERSP40CONFIG_H

#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"

namespace Acq {
class SP40;
class SP40TypeInfo;
} // namespace Acq
class HLConfigTransducerTEDSAccess;
class HLDataConverterSP40Config;

// The output of an SP40 converter: the input's data with the range and unit of the sensor type.
class HLDataConverterSP40ConfigDataDescr : public HLConfigChannelDataDescrCopy
{
    Q_OBJECT
public:
    HLDataConverterSP40ConfigDataDescr(HLDataConverterSP40Config *config, HLConfigChannelDataDescr *input);

    double maxValue() const override;
    double minValue() const override;
    const Acq::Unit &valueUnit() const override;

private:
    HLDataConverterSP40Config *m_config;
};

// "sp40": an ICP voltage input carrying an SP40 module, turned into the quantity the module measures by the
// module's own processing. Stored "SP40" {"ModelID", "Serial", "Sens"} and "TEDS" {"ReadOnStart"}.
class HLDataConverterSP40Config : public HLConfigChannelDataConverter
{
    Q_OBJECT
public:
    HLDataConverterSP40Config(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context);
    HLDataConverterSP40Config(const HLDataConverterSP40Config &other, HLConfigChannelDataDescr *input,
                              HLConfigDataConverterContext *context);
    ~HLDataConverterSP40Config() override;

    const HLDataConverterPlugin *plugin() const override;
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *input,
                                        HLConfigDataConverterContext *context) const override;
    HLConfigChannelDataDescr *outDataDescr() const override;
    const HLStoredItem *tedsAccess() const override;
    HLStoredItem *tedsAccess() override;
    void ownerChannelChanged(HLConfigChannel *channel) override;
    void loadConvConfig(const QJsonObject &json, AcqError &err) override;
    void saveConvConfig(QJsonObject &json) override;
    bool isEqual(const HLConfigChannelDataConverter &other) const override;
    QString defaultName() const override;

    Acq::SP40 *sensor() const { return m_sensor; }
    const Acq::SP40TypeInfo *sensorType() const;
    QString sensorSerial() const;
    double sensitivity() const;
    HLConfigTransducerTEDSAccess *tedsSettings() const { return m_tedsAccess; }

signals:
    void sensorTypeChanged();

public slots:
    void setSensitivity(double sens);
    void setSensorSerial(const QString &serial);
    void setSensorType(const Acq::SP40TypeInfo *type);
    // Takes type, record and processing parameters (sensitivity included) of sensor.
    void setSensorInfo(const Acq::SP40 &sensor);

private:
    void wire();

    HLDataConverterSP40ConfigDataDescr *m_outDescr;
    Acq::SP40 *m_sensor;
    HLConfigTransducerTEDSAccess *m_tedsAccess;
};

#endif // HLDATACONVERTERSP40CONFIG_H

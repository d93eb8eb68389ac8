#ifndef HLDATACONVERTERRTDCONFIG_H
#define HLDATACONVERTERRTDCONFIG_H

#include "hl/config/converters/hlcurvepiece.h"
#include "hl/config/converters/hldataconvertertempsensorconfig.h"

#include <QList>
#include <QMetaType>
#include <QObject>

// A resistance thermometer type: its inverse characteristic t(W), W = R / R0. Process-wide singletons compared
// by identity; they never change.
class HLDataConverterRTDType
{
public:
    virtual ~HLDataConverterRTDType();
    // Stored in configurations.
    virtual QString id() const = 0;
    virtual QString prefix() const = 0;
    virtual QString displayName() const = 0;
    // prefix() followed by displayName() without its outer blanks.
    virtual QString fullName() const;
    virtual double minRatio() const = 0;
    virtual double maxRatio() const = 0;
    virtual double minTemperature() const = 0;
    virtual double maxTemperature() const = 0;
    virtual const HLCurvePiece *curve() const = 0;
};
Q_DECLARE_METATYPE(const HLDataConverterRTDType *)

// The thermometer types, in the order users see them; also the translation context of their texts.
class HLDataConverterRTDTypes : public QObject
{
    Q_OBJECT
public:
    static const HLDataConverterRTDType *copper();
    static const HLDataConverterRTDType *nickel();
    static const HLDataConverterRTDType *platinum0385();
    static const HLDataConverterRTDType *platinum0391();
    static const QList<const HLDataConverterRTDType *> &list();
    // The type of that id, or null.
    static const HLDataConverterRTDType *find(const QString &id);
};

// "rtd": the temperature of a resistance thermometer of a type and nominal resistance R0 (ohms) from its
// resistance. Stored member "RTD": {"Type": type id, "NominalR": R0}.
class HLDataConverterRTDConfig : public HLDataConverterTempSensorConfig
{
    Q_OBJECT
public:
    HLDataConverterRTDConfig(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context);

    const HLDataConverterPlugin *plugin() const override;
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *input,
                                        HLConfigDataConverterContext *context) const override;
    void loadConvConfig(const QJsonObject &json, AcqError &err) override;
    void saveConvConfig(QJsonObject &json) override;
    bool isEqual(const HLConfigChannelDataConverter &other) const override;
    QString defaultName() const override;
    double minTemperature() const override;
    double maxTemperature() const override;

    const HLDataConverterRTDType *type() const { return m_type; }
    double nominalR() const { return m_nominalR; }

signals:
    void nominalRChanged();

public slots:
    void setType(const HLDataConverterRTDType *type);
    // Ignored when fuzzy-equal to R0; no range is enforced.
    void setNominalR(double r);

private:
    const HLDataConverterRTDType *m_type;
    double m_nominalR = 100.0;
};

#endif // HLDATACONVERTERRTDCONFIG_H

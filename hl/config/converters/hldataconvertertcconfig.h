#ifndef HLDATACONVERTERTCCONFIG_H
#define HLDATACONVERTERTCCONFIG_H

#include "hl/config/converters/hlcurvepiece.h"
#include "hl/config/converters/hldataconvertertempsensorconfig.h"

#include <QList>
#include <QMetaType>
#include <QObject>

// A thermocouple type: its inverse characteristic t(E), E in millivolts, and its reference function E(t).
// Process-wide singletons compared by identity; they never change.
class HLDataConverterTCType
{
public:
    virtual ~HLDataConverterTCType();
    // Stored in configurations.
    virtual QString id() const = 0;
    virtual QString displayName() const = 0;
    virtual double minVoltage() const = 0;
    virtual double maxVoltage() const = 0;
    virtual double minTemperature() const = 0;
    virtual double maxTemperature() const = 0;
    virtual const HLCurvePiece *curve() const = 0;
    // The reference function E(t) (t in degrees Celsius, E in mV) of the standard, or null for the types whose
    // reference is taken from their inverse curve.
    virtual const HLCurvePiece *referenceCurve() const = 0;

    // The thermo-voltage at t in mV: the reference function, else the voltage at which the curve gives t. Off
    // the reference's range, the voltage at its nearer end; NaN for a NaN t.
    double voltage(double t) const;
};
Q_DECLARE_METATYPE(const HLDataConverterTCType *)

// The thermocouple types, in the order users see them; also the translation context of their names.
class HLDataConverterTCTypes : public QObject
{
    Q_OBJECT
public:
    static const HLDataConverterTCType *R();
    static const HLDataConverterTCType *S();
    static const HLDataConverterTCType *B();
    static const HLDataConverterTCType *J();
    static const HLDataConverterTCType *T();
    static const HLDataConverterTCType *E();
    static const HLDataConverterTCType *K();
    static const HLDataConverterTCType *N();
    static const HLDataConverterTCType *A1();
    static const HLDataConverterTCType *A2();
    static const HLDataConverterTCType *A3();
    static const HLDataConverterTCType *L();
    static const HLDataConverterTCType *M();
    static const QList<const HLDataConverterTCType *> &list();
    // The type of that id, or null.
    static const HLDataConverterTCType *find(const QString &id);
};

// "TC": the temperature of a thermocouple's measuring junction from its thermo-voltage, the cold junction at a
// given temperature. Stored member "TC": {"Type": type id, "ColdJuncTemp": {"Value": degrees Celsius}}.
class HLDataConverterTCConfig : public HLDataConverterTempSensorConfig
{
    Q_OBJECT
public:
    HLDataConverterTCConfig(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context);

    const HLDataConverterPlugin *plugin() const override;
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *input,
                                        HLConfigDataConverterContext *context) const override;
    void loadConvConfig(const QJsonObject &json, AcqError &err) override;
    void saveConvConfig(QJsonObject &json) override;
    bool isEqual(const HLConfigChannelDataConverter &other) const override;
    QString defaultName() const override;
    double minTemperature() const override;
    double maxTemperature() const override;

    const HLDataConverterTCType *type() const { return m_type; }
    double coldJunctionTemp() const { return m_coldJunctionTemp; }

signals:
    void coldJunctionConfigChanged();

public slots:
    void setType(const HLDataConverterTCType *type);
    // Ignored when fuzzy-equal to the current one; no range is enforced.
    void setColdJunctionTempValue(double t);

private:
    const HLDataConverterTCType *m_type;
    double m_coldJunctionTemp = 25.0;
};

#endif // HLDATACONVERTERTCCONFIG_H

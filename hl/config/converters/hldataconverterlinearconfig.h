#ifndef HLDATACONVERTERLINEARCONFIG_H
#define HLDATACONVERTERLINEARCONFIG_H

#include "hl/config/converters/hlconfigchanneldataconvertermanualout.h"

#include <QPair>

// "linear": y = k * x + b, given by the coefficients K and B or by two calibration points. Both sets stay in
// memory; only the active method's values take effect.
class HLDataConverterLinearConfig : public HLConfigChannelDataConverterManualOut
{
    Q_OBJECT
public:
    struct Point
    {
        double original = 0.0; // in the input's unit
        double result = 0.0;   // in the output unit
    };

    HLDataConverterLinearConfig(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context);
    HLDataConverterLinearConfig(const HLDataConverterLinearConfig &other, HLConfigChannelDataDescr *input,
                                HLConfigDataConverterContext *context);

    const HLDataConverterPlugin *plugin() const override;
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *input,
                                        HLConfigDataConverterContext *context) const override;
    QString defaultName() const override;
    bool autoOutRangeSupported() const override;
    bool autoOutRangeSwitchable() const override;
    void calcAutoOutRange(double &min, double &max) const override;
    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;
    bool paramsEqual(const HLConfigChannelDataConverterManualOut &other) const override;

    double coefK() const { return m_coefK; }
    double coefB() const { return m_coefB; }
    bool bToInput() const { return m_bToInput; }
    bool kDivisor() const { return m_kDivisor; }
    bool pointsMethod() const { return m_pointsMethod; }
    Point point(int index) const { return m_points[index & 1]; }

    void setCoefK(double value);
    void setCoefB(double value);
    void setBToInput(bool value);
    void setKDivisor(bool value);
    // index 0 or 1; result: the point's result, else its original value.
    void setPointValue(bool result, int index, double value);
    void setPointsMethod(bool value);

    // (k, b) of the active method, as the run-time converter and the automatic range use them.
    QPair<double, double> effectiveCoefs() const;

public slots:
    void onUnitsChanged();

private:
    void wire();
    void coefChanged();

    double m_coefK = 1.0;
    double m_coefB = 0.0;
    bool m_bToInput = true;
    bool m_kDivisor = false;
    Point m_points[2];
    bool m_pointsMethod = false;
};

#endif // HLDATACONVERTERLINEARCONFIG_H

#ifndef HLDATACONVEXPONENTIALCONFIG_H
#define HLDATACONVEXPONENTIALCONFIG_H

#include "hl/config/converters/hlconfigchanneldataconvertermanualout.h"

// "dc_exponential": y = b ^ x, the input value being the exponent. Stored member "BaseVal".
class HLDataConvExponentialConfig : public HLConfigChannelDataConverterManualOut
{
    Q_OBJECT
public:
    HLDataConvExponentialConfig(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context);
    HLDataConvExponentialConfig(const HLDataConvExponentialConfig &other, HLConfigChannelDataDescr *input,
                                HLConfigDataConverterContext *context);

    const HLDataConverterPlugin *plugin() const override;
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *input,
                                        HLConfigDataConverterContext *context) const override;
    QString defaultName() const override;
    // Used when none is stored: the input's unit, as at creation.
    const Acq::Unit &defaultOutUnit() const override;
    bool autoOutRangeSupported() const override;
    bool autoOutRangeSwitchable() const override;
    // b ^ min, b ^ max in that order: a base below 1 gives a minimum above the maximum.
    void calcAutoOutRange(double &min, double &max) const override;
    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;
    bool paramsEqual(const HLConfigChannelDataConverterManualOut &other) const override;

    double base() const { return m_base; }
    void setBaseValue(double value);

public slots:
    void onOutRangeParamsChanged();

private:
    double m_base = 10.0;
};

#endif // HLDATACONVEXPONENTIALCONFIG_H

#ifndef HLCONFIGCHANNELDATACONVERTERMANUALOUT_H
#define HLCONFIGCHANNELDATACONVERTERMANUALOUT_H

#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"

#include <QList>

class HLConfigChannelDataConverterManualOut;

// The output of a converter with an automatic or manual range: analog, range and unit from the converter.
class HLConfigChannelDataConverterManualOutDataDescr : public HLConfigChannelDataDescr
{
    Q_OBJECT
public:
    explicit HLConfigChannelDataConverterManualOutDataDescr(HLConfigChannelDataConverterManualOut *conv);

    const HLChannelDataType &dataType() const override;
    double maxValue() const override;
    double minValue() const override;
    const Acq::Unit &valueUnit() const override;
    const Acq::Unit &dxUnit() const override;
    double dx() const override;

private:
    HLConfigChannelDataConverterManualOut *m_conv;
};

// Base of the converters whose output range is computed from the input or set by hand, with an output unit.
// Stored members "ManualOut" ({"Range": {"Max", "Min"}, "Unit"}) and, with automatic range, "AutoOut".
//
// Contract of the virtuals: main thread, no lock; they answer from the converter's own settings and the input
// descriptor and must not change the converter.
class HLConfigChannelDataConverterManualOut : public HLConfigChannelDataConverter
{
    Q_OBJECT
public:
    // unit null: the input's value unit.
    HLConfigChannelDataConverterManualOut(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context,
                                          const Acq::Unit *unit = nullptr);
    // The range, unit and automatic-range settings of other (for clone()).
    HLConfigChannelDataConverterManualOut(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context,
                                          const HLConfigChannelDataConverterManualOut &other);

    HLConfigChannelDataDescr *outDataDescr() const override;
    void loadConvConfig(const QJsonObject &json, AcqError &err) override;
    void saveConvConfig(QJsonObject &json) override;
    bool isEqual(const HLConfigChannelDataConverter &other) const override;

    // Every unit, the unitless one first.
    virtual QList<const Acq::Unit *> supportedOutUnits() const;
    virtual const Acq::Unit &defaultOutUnit() const;
    virtual bool autoOutRangeSupported() const;
    virtual bool autoOutRangeSwitchable() const;
    virtual void calcAutoOutRange(double &min, double &max) const;
    virtual double outDx() const;
    virtual const Acq::Unit &outDxUnit() const;
    virtual void loadParams(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveParams(QJsonObject &json) = 0;
    virtual bool paramsEqual(const HLConfigChannelDataConverterManualOut &other) const = 0;

    bool isAutoOutRange() const { return autoOutRangeSupported() && m_autoRange; }
    double manualOutMax() const { return m_manualMax; }
    double manualOutMin() const { return m_manualMin; }
    double autoOutMax() const { return m_autoMax; }
    double autoOutMin() const { return m_autoMin; }
    const Acq::Unit &outUnit() const { return *m_unit; }

signals:
    void outUnitChanged(const Acq::Unit *unit);
    void outRangeChanged(double min, double max);
    void outAutoRangeEnableChanged(bool en);
    void outSupportedUnitListChanged();

public slots:
    void setManualOutMaxValue(double value);
    void setManualOutMinValue(double value);
    void setManualOutUnit(const Acq::Unit *unit);
    void setAutoOutRangeEnabled(bool en);
    void outAutoRangeUpdate();

private:
    void connectInput();

    HLConfigChannelDataConverterManualOutDataDescr *m_out;
    double m_manualMin;
    double m_manualMax;
    const Acq::Unit *m_unit;
    bool m_autoRange = true;
    double m_autoMin;
    double m_autoMax;
};

#endif // HLCONFIGCHANNELDATACONVERTERMANUALOUT_H

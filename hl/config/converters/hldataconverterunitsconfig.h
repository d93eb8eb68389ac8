#ifndef HLDATACONVERTERUNITSCONFIG_H
#define HLDATACONVERTERUNITSCONFIG_H

#include "hl/config/converters/hlconfigchanneldataconvertermanualout.h"

// "units": the input's values re-expressed in another unit of the same quantity. Stores only the base's
// members; the output unit is picked among the units sharing the input unit's base unit.
class HLDataConverterUnitsConfig : public HLConfigChannelDataConverterManualOut
{
    Q_OBJECT
public:
    HLDataConverterUnitsConfig(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context);
    HLDataConverterUnitsConfig(const HLDataConverterUnitsConfig &other, HLConfigChannelDataDescr *input,
                               HLConfigDataConverterContext *context);

    const HLDataConverterPlugin *plugin() const override;
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *input,
                                        HLConfigDataConverterContext *context) const override;
    QString defaultName() const override;
    QList<const Acq::Unit *> supportedOutUnits() const override;
    const Acq::Unit &defaultOutUnit() const override;
    bool autoOutRangeSupported() const override;
    bool autoOutRangeSwitchable() const override;
    void calcAutoOutRange(double &min, double &max) const override;
    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;
    bool paramsEqual(const HLConfigChannelDataConverterManualOut &other) const override;

public slots:
    // Rebuilds the list of offered units after the input's unit changed; an output unit no longer offered
    // becomes the input's unit.
    void recalUnitList();

private:
    void wire();

    QList<const Acq::Unit *> m_supportedUnits;
};

#endif // HLDATACONVERTERUNITSCONFIG_H

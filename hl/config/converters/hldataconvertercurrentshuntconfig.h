#ifndef HLDATACONVERTERCURRENTSHUNTCONFIG_H
#define HLDATACONVERTERCURRENTSHUNTCONFIG_H

#include "hl/config/converters/hlconfigchanneldataconvertermanualout.h"
#include "hl/config/values/hlconfigunitdispvalue.h"

// "current_shunt": I = U / R, R given directly or as the shunt's nominal voltage drop at its nominal current.
// Stored members "R", "Unom", "Inom" (the three values) and "Mode" ("UInom" or "Rval").
class HLDataConverterCurrentShuntConfig : public HLConfigChannelDataConverterManualOut
{
    Q_OBJECT
public:
    // The shunt resistance, base unit ohm; stored as {"ohm", "Unit", "BaseUnit"}.
    class RUnitValue final : public HLConfigUnitDispValue
    {
    public:
        explicit RUnitValue(HLConfig *root, QObject *parent = nullptr);
        RUnitValue(const RUnitValue &other) = default;
        const Acq::Unit &baseUnit() const override;
        QList<const Acq::Unit *> dispUnits() const override;
        double defaultValue() const override { return 1000.0; }
        QString baseValueKey() const override;
        QString dispUnitKey() const override;
    };
    // The nominal voltage drop, base unit volt, shown in mV by default.
    class UUnitValue final : public HLConfigUnitDispValue
    {
    public:
        explicit UUnitValue(HLConfig *root, QObject *parent = nullptr);
        UUnitValue(const UUnitValue &other) = default;
        const Acq::Unit &baseUnit() const override;
        const Acq::Unit &defaultDispUnit() const override;
        QList<const Acq::Unit *> dispUnits() const override;
        double defaultValue() const override { return 0.075; }
    };
    // The nominal current, base unit ampere.
    class IUnitValue final : public HLConfigUnitDispValue
    {
    public:
        explicit IUnitValue(HLConfig *root, QObject *parent = nullptr);
        IUnitValue(const IUnitValue &other) = default;
        const Acq::Unit &baseUnit() const override;
        QList<const Acq::Unit *> dispUnits() const override;
        double defaultValue() const override { return 75.0; }
    };

    HLDataConverterCurrentShuntConfig(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context);
    HLDataConverterCurrentShuntConfig(const HLDataConverterCurrentShuntConfig &other, HLConfigChannelDataDescr *input,
                                      HLConfigDataConverterContext *context);

    const HLDataConverterPlugin *plugin() const override;
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *input,
                                        HLConfigDataConverterContext *context) const override;
    // -21 when the input is no voltage.
    void checkInput(HLConfigChannelDataDescr *input, AcqError &err) override;
    QString defaultName() const override;
    QList<const Acq::Unit *> supportedOutUnits() const override;
    const Acq::Unit &defaultOutUnit() const override;
    bool autoOutRangeSupported() const override;
    bool autoOutRangeSwitchable() const override;
    void calcAutoOutRange(double &min, double &max) const override;
    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;
    bool paramsEqual(const HLConfigChannelDataConverterManualOut &other) const override;

    // false: the resistance value, true: nominal voltage and current.
    bool method() const { return m_method; }
    void setMethod(bool value);
    RUnitValue *r() const { return m_r; }
    UUnitValue *uNom() const { return m_uNom; }
    IUnitValue *iNom() const { return m_iNom; }
    // In ohms, of the active method; no range or sign is enforced.
    double effectiveR() const;

public slots:
    void onOutRangeParamsChanged();

private:
    void wire();

    bool m_method = false;
    RUnitValue *m_r;
    UUnitValue *m_uNom;
    IUnitValue *m_iNom;
};

#endif // HLDATACONVERTERCURRENTSHUNTCONFIG_H

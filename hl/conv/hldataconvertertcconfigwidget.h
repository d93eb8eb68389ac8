#ifndef HLDATACONVERTERTCCONFIGWIDGET_H
#define HLDATACONVERTERTCCONFIGWIDGET_H

#include "hl/config/converters/hldataconvertertcconfig.h"
#include "hl/conv/hldataconvertertempsensorconfigwidget.h"

#include <QCoreApplication>

class HLDataConverterTCConfigOpSetType final
    : public HLDataConverterSetSubOp<HLDataConverterTCConfig, const HLDataConverterTCType *>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterTCConfigWidget)
public:
    HLDataConverterTCConfigOpSetType(const HLDataConverterTCConfig &config, const HLDataConverterTCType *newType);
    QString mergeKey() const override { return QStringLiteral("tc_type"); }
    QString description(const QString &parentName) const override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

protected:
    void apply(HLDataConverterTCConfig &config, const HLDataConverterTCType *type) const override;
};

class HLDataConverterTCConfigOpSetColdJunctionTempValue final
    : public HLDataConverterSetSubOp<HLDataConverterTCConfig, double>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterTCConfigWidget)
public:
    HLDataConverterTCConfigOpSetColdJunctionTempValue(const HLDataConverterTCConfig &config, double newValue);
    QString mergeKey() const override { return QStringLiteral("tc_coldjunc_tmp_val"); }
    QString description(const QString &parentName) const override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

protected:
    void apply(HLDataConverterTCConfig &config, double value) const override;
};

// The page of "TC": the thermocouple type, the cold junction's temperature and the resulting temperature range.
class HLDataConverterTCConfigWidget : public HLDataConverterTempSensorConfigWidget
{
    Q_OBJECT
public:
    HLDataConverterTCConfigWidget(QWidget *parent, HLDataConverterTCConfig *config, bool editEnabled);

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setTCType();
    void setColdJunctionTempValue();

protected:
    void typeEdited() override { setTCType(); }
    void valueEdited() override { setColdJunctionTempValue(); }

private:
    HLDataConverterTCConfig *m_conv;
};

#endif // HLDATACONVERTERTCCONFIGWIDGET_H

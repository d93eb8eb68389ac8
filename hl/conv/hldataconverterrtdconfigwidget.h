#ifndef HLDATACONVERTERRTDCONFIGWIDGET_H
#define HLDATACONVERTERRTDCONFIGWIDGET_H

#include "hl/config/converters/hldataconverterrtdconfig.h"
#include "hl/conv/hldataconvertertempsensorconfigwidget.h"

#include <QCoreApplication>

class HLDataConverterRTDConfigOpSetType final
    : public HLDataConverterSetSubOp<HLDataConverterRTDConfig, const HLDataConverterRTDType *>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterRTDConfigWidget)
public:
    HLDataConverterRTDConfigOpSetType(const HLDataConverterRTDConfig &config, const HLDataConverterRTDType *newType);
    QString mergeKey() const override { return QStringLiteral("rtd_type"); }
    QString description(const QString &parentName) const override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

protected:
    void apply(HLDataConverterRTDConfig &config, const HLDataConverterRTDType *type) const override;
};

class HLDataConverterRTDConfigOpSetRNomValue final : public HLDataConverterSetSubOp<HLDataConverterRTDConfig, double>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterRTDConfigWidget)
public:
    HLDataConverterRTDConfigOpSetRNomValue(const HLDataConverterRTDConfig &config, double newValue);
    QString mergeKey() const override { return QStringLiteral("rtd_rnom_val"); }
    QString description(const QString &parentName) const override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

protected:
    void apply(HLDataConverterRTDConfig &config, double value) const override;
};

// The page of "rtd": the thermometer type, its nominal resistance and the resulting temperature range.
class HLDataConverterRTDConfigWidget : public HLDataConverterTempSensorConfigWidget
{
    Q_OBJECT
public:
    HLDataConverterRTDConfigWidget(QWidget *parent, HLDataConverterRTDConfig *config, bool editEnabled);

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setRTDType();
    void setNominalR();

protected:
    void typeEdited() override { setRTDType(); }
    void valueEdited() override { setNominalR(); }

private:
    HLDataConverterRTDConfig *m_conv;
};

#endif // HLDATACONVERTERRTDCONFIGWIDGET_H

#ifndef HLDATACONVERTERRTDCONFIGWIDGET_H
#define HLDATACONVERTERRTDCONFIGWIDGET_H

#include "hl/conv/hldataconverterparamswidget.h"

#include <QCoreApplication>

class HLComboBox;
class HLDataConverterRTDConfig;
class HLDataConverterRTDType;
class HLDataRangeConfigWidget;
class HLUnitValueEdit;
class QGroupBox;
class QLabel;

class HLDataConverterRTDConfigOp : public HLDataConverterConfigSubOp
{
protected:
    static HLDataConverterRTDConfig &rtd(HLConfigChannelDataConverter &config);
};

class HLDataConverterRTDConfigOpSetType final : public HLDataConverterRTDConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterRTDConfigWidget)
public:
    HLDataConverterRTDConfigOpSetType(const HLDataConverterRTDConfig &config, const HLDataConverterRTDType *newType);
    QString mergeKey() const override { return QStringLiteral("rtd_type"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigChannelDataConverter &config, AcqError &err) override;
    void undo(HLConfigChannelDataConverter &config, AcqError &err) override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

private:
    const HLDataConverterRTDType *m_old;
    const HLDataConverterRTDType *m_new;
};

class HLDataConverterRTDConfigOpSetRNomValue final : public HLDataConverterRTDConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterRTDConfigWidget)
public:
    HLDataConverterRTDConfigOpSetRNomValue(const HLDataConverterRTDConfig &config, double newValue);
    QString mergeKey() const override { return QStringLiteral("rtd_rnom_val"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override;
    void exec(HLConfigChannelDataConverter &config, AcqError &err) override;
    void undo(HLConfigChannelDataConverter &config, AcqError &err) override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

private:
    double m_old;
    double m_new;
};

// The page of "rtd": the thermometer type, its nominal resistance and the resulting temperature range.
class HLDataConverterRTDConfigWidget : public HLDataConverterParamsWidget
{
    Q_OBJECT
public:
    HLDataConverterRTDConfigWidget(QWidget *parent, HLDataConverterRTDConfig *config, bool editEnabled);

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setRTDType();
    void setNominalR();

private:
    HLDataConverterRTDConfig *m_conv;
    QGroupBox *m_paramsBox;
    QGroupBox *m_rangeBox;
    QLabel *m_typeLabel;
    QLabel *m_rnomLabel;
    HLComboBox *m_type;
    HLUnitValueEdit *m_rnom;
    HLDataRangeConfigWidget *m_outRange;
};

#endif // HLDATACONVERTERRTDCONFIGWIDGET_H

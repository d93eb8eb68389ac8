#ifndef HLDATACONVERTERTCCONFIGWIDGET_H
#define HLDATACONVERTERTCCONFIGWIDGET_H

#include "hl/conv/hldataconverterparamswidget.h"

#include <QCoreApplication>

class HLComboBox;
class HLDataConverterTCConfig;
class HLDataConverterTCType;
class HLDataRangeConfigWidget;
class HLUnitValueEdit;
class QGroupBox;
class QLabel;

class HLDataConverterTCConfigOp : public HLDataConverterConfigSubOp
{
protected:
    static HLDataConverterTCConfig &tc(HLConfigChannelDataConverter &config);
};

class HLDataConverterTCConfigOpSetType final : public HLDataConverterTCConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterTCConfigWidget)
public:
    HLDataConverterTCConfigOpSetType(const HLDataConverterTCConfig &config, const HLDataConverterTCType *newType);
    QString mergeKey() const override { return QStringLiteral("tc_type"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigChannelDataConverter &config, AcqError &err) override;
    void undo(HLConfigChannelDataConverter &config, AcqError &err) override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

private:
    const HLDataConverterTCType *m_old;
    const HLDataConverterTCType *m_new;
};

class HLDataConverterTCConfigOpSetColdJunctionTempValue final : public HLDataConverterTCConfigOp
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterTCConfigWidget)
public:
    HLDataConverterTCConfigOpSetColdJunctionTempValue(const HLDataConverterTCConfig &config, double newValue);
    QString mergeKey() const override { return QStringLiteral("tc_coldjunc_tmp_val"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override;
    void exec(HLConfigChannelDataConverter &config, AcqError &err) override;
    void undo(HLConfigChannelDataConverter &config, AcqError &err) override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

private:
    double m_old;
    double m_new;
};

// The page of "TC": the thermocouple type, the cold junction's temperature and the resulting temperature range.
class HLDataConverterTCConfigWidget : public HLDataConverterParamsWidget
{
    Q_OBJECT
public:
    HLDataConverterTCConfigWidget(QWidget *parent, HLDataConverterTCConfig *config, bool editEnabled);

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setTCType();
    void setColdJunctionTempValue();

private:
    HLDataConverterTCConfig *m_conv;
    QGroupBox *m_paramsBox;
    QGroupBox *m_rangeBox;
    QLabel *m_typeLabel;
    QGroupBox *m_coldBox;
    QLabel *m_tempLabel;
    HLComboBox *m_type;
    HLUnitValueEdit *m_temp;
    HLDataRangeConfigWidget *m_outRange;
};

#endif // HLDATACONVERTERTCCONFIGWIDGET_H

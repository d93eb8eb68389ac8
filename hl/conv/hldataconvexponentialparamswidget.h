#ifndef HLDATACONVEXPONENTIALPARAMSWIDGET_H
#define HLDATACONVEXPONENTIALPARAMSWIDGET_H

#include "hl/conv/hldataconverterparamswidget.h"

class HLDataConvExponentialConfig;
class HLDoubleSpinBox;
class QLabel;

class HLDataConvExponentialConfigOp : public HLDataConverterConfigSubOp
{
protected:
    static HLDataConvExponentialConfig &exponential(HLConfigChannelDataConverter &config);
};

class HLDataConvExponentialConfigConfigOpSetBaseVal final : public HLDataConvExponentialConfigOp
{
public:
    HLDataConvExponentialConfigConfigOpSetBaseVal(double oldBase, double newBase);
    QString mergeKey() const override { return QStringLiteral("exp_base_val"); }
    // Numbers in the locale of the chosen language, 6 significant digits.
    QString description(const QString &parentName) const override;
    bool hasEffect() const override;
    void exec(HLConfigChannelDataConverter &config, AcqError &err) override;
    void undo(HLConfigChannelDataConverter &config, AcqError &err) override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

private:
    double m_old;
    double m_new;
};

// The page of "dc_exponential": the base b of y = b ^ x.
class HLDataConvExponentialParamsWidget : public HLDataConverterParamsWidget
{
    Q_OBJECT
public:
    HLDataConvExponentialParamsWidget(QWidget *parent, HLDataConvExponentialConfig *config, bool editEnabled);

    HLDoubleSpinBox *baseValueBox() const { return m_base; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setBaseValue();

private:
    HLDataConvExponentialConfig *m_conv;
    QLabel *m_label;
    HLDoubleSpinBox *m_base;
};

#endif // HLDATACONVEXPONENTIALPARAMSWIDGET_H

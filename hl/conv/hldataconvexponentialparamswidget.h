/*
 * Declares the page for the base of an exponential converter and the edit it submits, which
 * carries the base before and after the change.
 */
#ifndef HLDATACONVEXPONENTIALPARAMSWIDGET_H
#define HLDATACONVEXPONENTIALPARAMSWIDGET_H

#include "hl/conv/hldataconverterparamswidget.h"
#include "hl/edit/hlembeddedpropertyedit.h"

class HLDataConvExponentialConfig;
class HLDoubleSpinBox;
class QLabel;

// The base's edit.
class HLDataConvExponentialConfigConfigOpSetBaseVal final
    : public HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLDataConvExponentialConfig, double>
{
public:
    HLDataConvExponentialConfigConfigOpSetBaseVal(double oldBase, double newBase);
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
    // Takes the new base from the spin box and the old one from the config.
    void setBaseValue();

private:
    // Not owned. May be null: showing and editing then do nothing.
    HLDataConvExponentialConfig *m_conv;
    QLabel *m_label;
    HLDoubleSpinBox *m_base;
};

#endif // HLDATACONVEXPONENTIALPARAMSWIDGET_H

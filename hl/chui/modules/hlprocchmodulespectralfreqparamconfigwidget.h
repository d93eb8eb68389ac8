#ifndef HLPROCCHMODULESPECTRALFREQPARAMCONFIGWIDGET_H
#define HLPROCCHMODULESPECTRALFREQPARAMCONFIGWIDGET_H

#include "hl/chui/calcparams/hlprocchmodulecalcparamconfigwidget.h"

class HLComboBox;
class HLDbPercUnitConfigWidget;
class HLUnitSelectionWidget;
class QLabel;

// The settings editors of the Spectral Parameters module's calculated parameters. Peak Value and Peak Frequency
// write straight into the parameter without an undo step; edited on a parameter of the configuration (not on the
// change dialog's working copy) they mark the script unsaved. GUI thread only.
class HLProcChModuleSpectralFreqParamConfigWidgets
{
public:
    // The editor of param's kind, or null for a parameter of another module kind.
    static HLProcChModuleCalcParamConfigWidget *create(HLConfigProcChModuleCalcParam *param, bool editEnabled,
                                                       QWidget *parent);
};

// "Value type": amplitude or RMS.
class HLProcChModuleSpectralFreqConfigParamPeakValueConfigWidget final : public HLProcChModuleCalcParamConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleSpectralFreqConfigParamPeakValueConfigWidget(QWidget *parent, HLConfigProcChModuleCalcParam *param,
                                                               bool editEnabled);
    HLComboBox *valueTypeBox() const { return m_valueType; }
    void retranslateUi() override;

public slots:
    void setValueType();

private:
    QLabel *m_label;
    HLComboBox *m_valueType;
};

// "Unit": Hz, kHz or MHz.
class HLProcChModuleSpectralFreqConfigParamPeakFreqConfigWidget final : public HLProcChModuleCalcParamConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleSpectralFreqConfigParamPeakFreqConfigWidget(QWidget *parent, HLConfigProcChModuleCalcParam *param,
                                                              bool editEnabled);
    HLUnitSelectionWidget *unitWidget() const { return m_unit; }
    void retranslateUi() override;

private:
    QLabel *m_label;
    HLUnitSelectionWidget *m_unit;
};

// THD, SNR, SINAD, SFDR, ENOB: the output's range in dB or percent.
class HLProcChModuleSpectralFreqConfigParamRangeConfigWidget final : public HLProcChModuleCalcParamConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleSpectralFreqConfigParamRangeConfigWidget(QWidget *parent, HLConfigProcChModuleCalcParam *param,
                                                           bool editEnabled);
    HLDbPercUnitConfigWidget *rangeWidget() const { return m_range; }

private:
    HLDbPercUnitConfigWidget *m_range;
};

#endif // HLPROCCHMODULESPECTRALFREQPARAMCONFIGWIDGET_H

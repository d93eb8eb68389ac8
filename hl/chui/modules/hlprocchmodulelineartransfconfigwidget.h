#ifndef HLPROCCHMODULELINEARTRANSFCONFIGWIDGET_H
#define HLPROCCHMODULELINEARTRANSFCONFIGWIDGET_H

#include "hl/chui/modules/hlprocchmodulegenparamswidget.h"

#include <QPointer>
#include <QWidget>

class HLComboBox;
class HLDoubleSpinBox;
class HLProcChModuleLinearTransfConfig;
class HLUnitSelectionWidget;
class HLUnitValueEdit;
class QGroupBox;
class QLabel;
namespace Acq {
class Unit;
}

// The coefficients and the output unit of a linear transformation module. Each edit becomes one undoable
// operation on the module, run by the global tracker; filling the controls from the module raises none.
// GUI thread only.
class HLProcChModuleLinearTransfGenConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLProcChModuleLinearTransfGenConfigWidget(QWidget *parent = nullptr);
    ~HLProcChModuleLinearTransfGenConfigWidget() override;

    // Binds the module once; read-only: spin boxes and unit selector read-only, combo boxes disabled.
    void setConfig(HLProcChModuleLinearTransfConfig *module, bool editEnabled);

    HLDoubleSpinBox *k() const { return m_k; }
    HLUnitValueEdit *b() const { return m_b; }
    HLComboBox *kOp() const { return m_kOp; }
    HLComboBox *bPlace() const { return m_bPlace; }
    HLUnitSelectionWidget *outUnit() const { return m_outUnit; }

public slots:
    // Refills the controls from the module without raising operations.
    void uiUpdate();
    void setManualK(double k);
    void setManualB(double b);
    void setManualBToIn(int index);
    void setManualKDivMode(int index);
    void setOutUnits(const Acq::Unit &unit);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QPointer<HLProcChModuleLinearTransfConfig> m_module;
    bool m_updating = false;
    QGroupBox *m_coefs;
    QGroupBox *m_outputs;
    QLabel *m_kLabel;
    QLabel *m_kOpLabel;
    QLabel *m_bLabel;
    QLabel *m_bPlaceLabel;
    QLabel *m_unitLabel;
    HLDoubleSpinBox *m_k;
    HLUnitValueEdit *m_b;
    HLComboBox *m_kOp;
    HLComboBox *m_bPlace;
    HLUnitSelectionWidget *m_outUnit;
};

// "LinTransf": the input channels above the coefficients and the result channels.
class HLProcChModuleLinearTransfConfigWidget final : public HLProcChModuleGenParamsWidget
{
    Q_OBJECT
public:
    HLProcChModuleLinearTransfConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
    HLProcChModuleLinearTransfGenConfigWidget *gen() const { return m_gen; }

private:
    HLProcChModuleLinearTransfGenConfigWidget *m_gen;
};

#endif // HLPROCCHMODULELINEARTRANSFCONFIGWIDGET_H

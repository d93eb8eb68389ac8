#ifndef HLPROCCHMODULECALCPARAMENCFGCTL_H
#define HLPROCCHMODULECALCPARAMENCFGCTL_H

#include <QObject>
#include <QPointer>

class HLConfigProcChModuleCalcParam;
class QAbstractButton;

// Ties a check button of a module editor to a parameter's enabled flag: the button follows the flag, and ticking
// it submits HLProcChModuleCalcParamEnOp. Without edit rights, or for a kind that is not optional, the button is
// disabled and builds nothing. A child of the button. GUI thread only.
class HLProcChModuleCalcParamEnCfgCtl : public QObject
{
    Q_OBJECT
public:
    HLProcChModuleCalcParamEnCfgCtl(HLConfigProcChModuleCalcParam *param, QAbstractButton *button, bool editEnabled);
    ~HLProcChModuleCalcParamEnCfgCtl() override;

public slots:
    void updateUi();
    void setParamEnable();

private:
    QPointer<HLConfigProcChModuleCalcParam> m_param;
    QAbstractButton *m_button;
    bool m_editEnabled;
    bool m_updating = false;
};

#endif // HLPROCCHMODULECALCPARAMENCFGCTL_H

/*
 * Keeps a check button and a parameter's enabled flag in step, in both directions. Signals from
 * the parameter lead to updateUi, which copies the flag into the button; a toggle of the button
 * leads to setParamEnable, which submits an operation and then reads the flag back. m_updating
 * tells the two directions apart.
 */
#include "hl/chui/calcparams/hlprocchmodulecalcparamencfgctl.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamops.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QAbstractButton>

HLProcChModuleCalcParamEnCfgCtl::HLProcChModuleCalcParamEnCfgCtl(HLConfigProcChModuleCalcParam *param,
                                                                 QAbstractButton *button, bool editEnabled)
    : QObject(button)
    , m_param(param)
    , m_button(button)
    , m_editEnabled(editEnabled && param && param->plugin()->isOptional())
{
    m_button->setCheckable(true);
    m_button->setEnabled(m_editEnabled);
    if (m_param) {
        connect(m_param, &HLConfigProcChModuleCalcParam::enableStateChanged, this,
                &HLProcChModuleCalcParamEnCfgCtl::updateUi);
        connect(m_param, &HLStoredObject::modified, this, &HLProcChModuleCalcParamEnCfgCtl::updateUi);
    }
    // The first fill comes before toggled is connected, so it cannot submit an operation.
    updateUi();
    connect(m_button, &QAbstractButton::toggled, this, &HLProcChModuleCalcParamEnCfgCtl::setParamEnable);
}

HLProcChModuleCalcParamEnCfgCtl::~HLProcChModuleCalcParamEnCfgCtl() = default;

void HLProcChModuleCalcParamEnCfgCtl::updateUi()
{
    if (!m_param)
        return;
    HLConfigWidgetUpdateGuard guard(m_updating);
    m_button->setChecked(m_param->isEnabled());
}

void HLProcChModuleCalcParamEnCfgCtl::setParamEnable()
{
    // setChecked in updateUi emits toggled when the state differs; the flag keeps that echo from
    // being taken for a user's click.
    if (m_updating || !m_param)
        return;
    if (m_editEnabled && m_button->isChecked() != m_param->isEnabled()) {
        HLConfigModificationTracker::instance()->execute(
            new HLProcChModuleCalcParamEnOp(m_param, m_button->isChecked()));
    }
    // A refused change, or none allowed: the button shows the flag again.
    updateUi();
}

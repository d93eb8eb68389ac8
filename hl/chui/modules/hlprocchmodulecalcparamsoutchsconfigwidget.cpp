#include "hl/chui/modules/hlprocchmodulecalcparamsoutchsconfigwidget.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamsconfigwidget.h"
#include "hl/chui/hlprocchmoduleperchinstrefconfigwidget.h"
#include "hl/config/proc/hlconfigprocchmodule.h"

#include <QLayout>
#include <QStyle>

HLProcChModuleCalcParamsOutChsConfigWidget::HLProcChModuleCalcParamsOutChsConfigWidget(
    QWidget *parent, HLConfigProcChModule *module, bool editEnabled, const QString &name, const QSize &size)
    : HLProcChModuleMappedSplitConfigWidget(parent, module, editEnabled, name, size,
                                            new HLProcChModulePerChInstRefConfigWidget,
                                            new HLProcChModuleCalcParamsConfigWidget)
{
    layout()->setContentsMargins(0, 0, 0, style()->pixelMetric(QStyle::PM_LayoutBottomMargin));
    input()->setModuleConfig(qobject_cast<HLConfigProcChModuleInstPerCh *>(module), editEnabled);
    calcParams()->setModuleConfig(module, editEnabled);
}

HLProcChModulePerChInstRefConfigWidget *HLProcChModuleCalcParamsOutChsConfigWidget::input() const
{
    return static_cast<HLProcChModulePerChInstRefConfigWidget *>(inputWidget());
}

HLProcChModuleCalcParamsConfigWidget *HLProcChModuleCalcParamsOutChsConfigWidget::calcParams() const
{
    return static_cast<HLProcChModuleCalcParamsConfigWidget *>(paramsWidget());
}

void HLProcChModuleCalcParamsOutChsConfigWidget::selectCalcParam(HLConfigProcChModuleCalcParam *param)
{
    calcParams()->selectParam(param);
}

HLProcChModuleDiscreteEventConfigWidget::HLProcChModuleDiscreteEventConfigWidget(QWidget *parent,
                                                                                 HLConfigProcChModule *module,
                                                                                 bool editEnabled)
    : HLProcChModuleCalcParamsOutChsConfigWidget(
          parent, module, editEnabled, QStringLiteral("HLProcChModuleDiscreteEventConfigWidget"), QSize(400, 543))
{}

HLProcChModuleTotalCurParamsConfigWidget::HLProcChModuleTotalCurParamsConfigWidget(QWidget *parent,
                                                                                   HLConfigProcChModule *module,
                                                                                   bool editEnabled)
    : HLProcChModuleCalcParamsOutChsConfigWidget(
          parent, module, editEnabled, QStringLiteral("HLProcChModuleTotalCurParamsConfigWidget"), QSize(400, 300))
{
    layout()->setContentsMargins(0, 0, 0, 0);
}

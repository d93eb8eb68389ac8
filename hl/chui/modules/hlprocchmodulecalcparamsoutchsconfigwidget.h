#ifndef HLPROCCHMODULECALCPARAMSOUTCHSCONFIGWIDGET_H
#define HLPROCCHMODULECALCPARAMSOUTCHSCONFIGWIDGET_H

#include "hl/chui/modules/hlprocchmodulemappedsplitconfigwidget.h"

class HLProcChModuleCalcParamsConfigWidget;
class HLProcChModulePerChInstRefConfigWidget;

// The editor of a module whose only settings are its choice of calculated parameters: the input channels
// ("input") in the splitter "inChSplitter" above the calculated parameters ("calcParams") and the result channels
// ("outputs"), which share the splitter "outChSplitter". Both splitters are kept in the module editors' view
// state. GUI thread only.
class HLProcChModuleCalcParamsOutChsConfigWidget : public HLProcChModuleMappedSplitConfigWidget
{
    Q_OBJECT
public:
    void selectCalcParam(HLConfigProcChModuleCalcParam *param) override;

    HLProcChModulePerChInstRefConfigWidget *input() const;
    HLProcChModuleCalcParamsConfigWidget *calcParams() const;

protected:
    // name: the editor's object name.
    HLProcChModuleCalcParamsOutChsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled,
                                               const QString &name, const QSize &size);
};

// "DiscreteEvent": events of the level changes of discrete inputs.
class HLProcChModuleDiscreteEventConfigWidget final : public HLProcChModuleCalcParamsOutChsConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleDiscreteEventConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
};

// "TotalCurParams": the running statistics of every input.
class HLProcChModuleTotalCurParamsConfigWidget final : public HLProcChModuleCalcParamsOutChsConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleTotalCurParamsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
};

#endif // HLPROCCHMODULECALCPARAMSOUTCHSCONFIGWIDGET_H

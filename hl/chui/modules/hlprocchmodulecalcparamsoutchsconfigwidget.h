#ifndef HLPROCCHMODULECALCPARAMSOUTCHSCONFIGWIDGET_H
#define HLPROCCHMODULECALCPARAMSOUTCHSCONFIGWIDGET_H

#include "hl/chui/hlprocesschannelmoduleparamwidget.h"

class HLProcChModuleCalcParamsConfigWidget;
class HLProcChModuleOutputChsWidget;
class HLProcChModulePerChInstRefConfigWidget;
class QSplitter;

// The editor of a module whose only settings are its choice of calculated parameters: the input channels
// ("input") in the splitter "inChSplitter" above the calculated parameters ("calcParams") and the result channels
// ("outputs"), which share the splitter "outChSplitter". Both splitters are kept in the module editors' view
// state. GUI thread only.
class HLProcChModuleCalcParamsOutChsConfigWidget : public HLProcessChannelModuleParamWidget
{
    Q_OBJECT
public:
    ~HLProcChModuleCalcParamsOutChsConfigWidget() override;

    void selectCalcParam(HLConfigProcChModuleCalcParam *param) override;
    void selectOutputChannel(HLConfigChannel *channel) override;

    QSplitter *inChSplitter() const { return m_inChSplitter; }
    QSplitter *outChSplitter() const { return m_outChSplitter; }
    HLProcChModulePerChInstRefConfigWidget *input() const { return m_input; }
    HLProcChModuleCalcParamsConfigWidget *calcParams() const { return m_calcParams; }
    HLProcChModuleOutputChsWidget *outputs() const { return m_outputs; }

protected:
    // name: the editor's object name.
    HLProcChModuleCalcParamsOutChsConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled,
                                               const QString &name, const QSize &size);

private:
    QSplitter *m_inChSplitter;
    QSplitter *m_outChSplitter;
    HLProcChModulePerChInstRefConfigWidget *m_input;
    HLProcChModuleCalcParamsConfigWidget *m_calcParams;
    HLProcChModuleOutputChsWidget *m_outputs;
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

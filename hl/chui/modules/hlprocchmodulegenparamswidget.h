#ifndef HLPROCCHMODULEGENPARAMSWIDGET_H
#define HLPROCCHMODULEGENPARAMSWIDGET_H

#include "hl/chui/hlprocesschannelmoduleparamwidget.h"

class HLProcChModuleCalcParamsConfigWidget;
class HLProcChModuleOutputChsWidget;
class HLProcChModulePerChInstRefConfigWidget;
class QSplitter;

// Base of the editors of modules with general settings: the input channels ("input") in the splitter
// "inChSplitter" above the general settings, the calculated parameters when the module has a choice of them
// ("calcParams"), and the result channels ("outputs"). With calculated parameters the general part and the
// results share a second splitter, "outChSplitter". The splitters are kept in the module editors' view state.
// GUI thread only.
class HLProcChModuleGenParamsWidget : public HLProcessChannelModuleParamWidget
{
    Q_OBJECT
public:
    ~HLProcChModuleGenParamsWidget() override;

    void selectCalcParam(HLConfigProcChModuleCalcParam *param) override;
    void selectOutputChannel(HLConfigChannel *channel) override;

    QSplitter *inChSplitter() const { return m_inChSplitter; }
    // Null without calculated parameters.
    QSplitter *outChSplitter() const { return m_outChSplitter; }
    HLProcChModulePerChInstRefConfigWidget *input() const { return m_input; }
    HLProcChModuleCalcParamsConfigWidget *calcParams() const { return m_calcParams; }
    HLProcChModuleOutputChsWidget *outputs() const { return m_outputs; }

protected:
    HLProcChModuleGenParamsWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
    // Builds the editor around gen (reparented; the caller binds it), binds the channel parts and restores the
    // splitters. Called once from the derived constructor.
    void build(QWidget *gen, bool withCalcParams);

private:
    QSplitter *m_inChSplitter = nullptr;
    QSplitter *m_outChSplitter = nullptr;
    HLProcChModulePerChInstRefConfigWidget *m_input = nullptr;
    HLProcChModuleCalcParamsConfigWidget *m_calcParams = nullptr;
    HLProcChModuleOutputChsWidget *m_outputs = nullptr;
};

#endif // HLPROCCHMODULEGENPARAMSWIDGET_H

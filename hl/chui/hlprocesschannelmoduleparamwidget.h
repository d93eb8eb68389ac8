#ifndef HLPROCESSCHANNELMODULEPARAMWIDGET_H
#define HLPROCESSCHANNELMODULEPARAMWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <functional>

class HLConfigChannel;
class HLConfigProcChModule;
class HLConfigProcChModuleCalcParam;
class HLProcessChannelModuleParamWidget;

// The parameter editor factory of a module kind, attached by type id to HLPluginFamily<HLProcChModulePlugin> from
// the registration of the folder that has the editor: a new editor of the module, editable or not, with the given
// parent (null: the caller places it). A kind without one shows the blank page.
struct HLProcChModuleConfigWidgetHook
{
    using Factory = std::function<HLProcessChannelModuleParamWidget *(HLConfigProcChModule *module, bool editEnabled,
                                                                      QWidget *parent)>;
};

// Base of every module's parameter editor, shown by the processing modules panel beside the module list (one per
// module, made on first selection, kept until the module goes). It is bound to its module (config() is the module,
// whose changes run updateFromConfig). The three selection hooks bring an edited part into view after an undo or a
// redo; they do nothing unless the editor has that part. GUI thread only.
class HLProcessChannelModuleParamWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    HLProcessChannelModuleParamWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
    ~HLProcessChannelModuleParamWidget() override;

    // The module kind's editor (HLProcChModuleConfigWidgetHook), or null when the kind has none.
    static HLProcessChannelModuleParamWidget *create(HLConfigProcChModule *module, bool editEnabled,
                                                     QWidget *parent = nullptr);

    HLConfigProcChModule *module() const { return m_module; }

    // Selects the calculated parameter in the editor's parameter list.
    virtual void selectCalcParam(HLConfigProcChModuleCalcParam *param);
    // Selects the output channel in the editor's result channels (HLProcChModuleOutputChsWidget::selectChannel).
    virtual void selectOutputChannel(HLConfigChannel *channel);
    // Selects the input channel in the editor's own input table (rows found by configuration key).
    virtual void selectInputChannel(HLConfigChannel *channel);

private:
    HLConfigProcChModule *m_module;
};

#endif // HLPROCESSCHANNELMODULEPARAMWIDGET_H

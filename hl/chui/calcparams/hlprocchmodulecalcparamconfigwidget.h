#ifndef HLPROCCHMODULECALCPARAMCONFIGWIDGET_H
#define HLPROCCHMODULECALCPARAMCONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <functional>

class HLConfigProcChModule;
class HLConfigProcChModuleCalcParam;
class HLConfigProcChModuleCalcParamPlugin;
class HLProcChModuleCalcParamConfigWidget;

// The settings editor factory of the calculated parameters of a module kind, attached by the module kind's type id
// to HLPluginFamily<HLProcChModulePlugin> from the registration of the folder that has the editors: a new editor
// of the parameter, editable or not, with the given parent; null for a parameter kind without one.
struct HLProcChModuleCalcParamConfigWidgetHook
{
    using Factory = std::function<HLProcChModuleCalcParamConfigWidget *(HLConfigProcChModuleCalcParam *param,
                                                                        bool editEnabled, QWidget *parent)>;
};

// Base of the settings editors of calculated parameters, shown by the change dialog over a working copy of the
// parameter (config() is the parameter). GUI thread only.
class HLProcChModuleCalcParamConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    HLProcChModuleCalcParamConfigWidget(QWidget *parent, HLConfigProcChModuleCalcParam *param, bool editEnabled);
    ~HLProcChModuleCalcParamConfigWidget() override;

    // A parameter of kind in module has settings to edit: the kind says it has (hasParamConfigWidget) and the
    // module kind has the editor hook.
    static bool canConfigure(const HLConfigProcChModule *module, const HLConfigProcChModuleCalcParamPlugin *kind);
    static bool canConfigure(const HLConfigProcChModuleCalcParam *param);
    // The editor of the parameter, or null when it has none.
    static HLProcChModuleCalcParamConfigWidget *create(HLConfigProcChModuleCalcParam *param, bool editEnabled,
                                                       QWidget *parent = nullptr);

    HLConfigProcChModuleCalcParam *param() const { return m_param; }

private:
    HLConfigProcChModuleCalcParam *m_param;
};

#endif // HLPROCCHMODULECALCPARAMCONFIGWIDGET_H

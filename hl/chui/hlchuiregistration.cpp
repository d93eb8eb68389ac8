/*
 * Connects configuration kinds to their editors. Factories are attached to the plugin families
 * under a type id and a hook type, so code that needs an editor looks it up by the id of the
 * object it edits and never names the widget class. Process modules, their calculated parameters,
 * frame selectors and channel references have separate hook types. The registration has to run
 * before the first lookup, since a kind without a factory gets no editor from it.
 */
#include "hl/chui/hlchuiregistration.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamsaddnewdialog.h"
#include "hl/chui/chrefs/hlchannelsrefmanualmultipleparamswidget.h"
#include "hl/chui/chrefs/hlchannelsrefmanualsingleparamswidget.h"
#include "hl/chui/framesel/hladdnewframeselectordialog.h"
#include "hl/chui/framesel/hlframeselectortimeperiodicconfigwidget.h"
#include "hl/chui/hladdnewprocesschannelsmoduledialog.h"
#include "hl/chui/modules/hlprocchmoduleanalogtodiscreteconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulecalcparamsoutchsconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulecountingconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulefsmconfigwidget.h"
#include "hl/chui/modules/hlprocchmoduleinoutchsconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulelineartransfconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulepairconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulesetpointconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulespectralfreqconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulespectralfreqparamconfigwidget.h"
#include "hl/chui/modules/hlprocchmoduletimeintegrationconfigwidget.h"
#include "hl/chui/modules/hlprocchmodulewindowedconfigwidget.h"
#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlchannelsrefmanualsingleconfig.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/core/hlpluginfamily.h"

namespace {
// Attaches a factory for one module kind. Editor must derive from
// HLProcessChannelModuleParamWidget and have a constructor taking parent, module and edit flag.
template <class Editor> void attachModuleEditor(const QString &typeId)
{
    HLPluginFamily<HLProcChModulePlugin>::instance().attach<HLProcChModuleConfigWidgetHook>(
        typeId,
        [](HLConfigProcChModule *module, bool editEnabled, QWidget *parent) -> HLProcessChannelModuleParamWidget * {
            // The hook passes the parent last, while the editor's constructor takes it first.
            return new Editor(parent, module, editEnabled);
        });
}
} // namespace

void hlChuiRegister()
{
    // Registers the plugin pointer types with Qt's meta-type system under these exact names, so
    // that they can also be found by name at run time.
    qRegisterMetaType<const HLProcChModulePlugin *>("const HLProcChModulePlugin *");
    qRegisterMetaType<const HLFrameSelectorPlugin *>("const HLFrameSelectorPlugin *");
    qRegisterMetaType<const HLConfigProcChModuleCalcParamPlugin *>("const HLConfigProcChModuleCalcParamPlugin *");

    // From here on, one call pairs one module kind with its editor class. A new kind needs its own
    // line, and the id has to be the one its plugin reports, because the lookup compares nothing
    // else.
    attachModuleEditor<HLProcChModuleAvgConfigWidget>(HLProcChModulePlugin::avgId());
    attachModuleEditor<HLProcChModuleValueChangeParamsConfigWidget>(HLProcChModulePlugin::valueChangeId());
    attachModuleEditor<HLProcChModuleAnalogToDiscreteParamsConfigWidget>(HLProcChModulePlugin::analogToDiscreteId());
    attachModuleEditor<HLProcChModuleTimeIntegrationParamsConfigWidget>(HLProcChModulePlugin::timeIntegrationId());
    attachModuleEditor<HLProcChModuleLinearTransfConfigWidget>(HLProcChModulePlugin::linearTransfId());
    attachModuleEditor<HLProcChModuleLogicalNotConfigWidget>(HLProcChModulePlugin::logicalNotId());
    attachModuleEditor<HLProcChModuleDiscreteEventConfigWidget>(HLProcChModulePlugin::discreteEventId());
    attachModuleEditor<HLProcChModuleTotalCurParamsConfigWidget>(HLProcChModulePlugin::totalCurParamsId());
    attachModuleEditor<HLProcChModuleFFTConfigWidget>(HLProcChModulePlugin::fftId());
    attachModuleEditor<HLProcChModuleACDCConfigWidget>(HLProcChModulePlugin::acdcId());
    attachModuleEditor<HLProcChModuleSpectralFreqConfigWidget>(HLProcChModulePlugin::spectralFreqId());
    // A second hook on the same type id: the module editor above edits the module as a whole, this
    // one supplies the editor of a single calculated parameter. The hook type keeps the two
    // factories apart. Here a static create function serves as the factory, so that function
    // decides which widget comes back.
    HLPluginFamily<HLProcChModulePlugin>::instance().attach<HLProcChModuleCalcParamConfigWidgetHook>(
        HLProcChModulePlugin::spectralFreqId(), &HLProcChModuleSpectralFreqParamConfigWidgets::create);
    attachModuleEditor<HLProcChModuleSetpointConfigWidget>(HLProcChModulePlugin::setpointId());
    // The setpoint kind also has both hooks, but its parameter editor is one fixed class, so a
    // lambda constructs it directly and puts the arguments in the constructor's order.
    HLPluginFamily<HLProcChModulePlugin>::instance().attach<HLProcChModuleCalcParamConfigWidgetHook>(
        HLProcChModulePlugin::setpointId(),
        [](HLConfigProcChModuleCalcParam *param, bool editEnabled,
           QWidget *parent) -> HLProcChModuleCalcParamConfigWidget * {
            return new HLProcChModuleSetpointParamConfigWidget(parent, param, editEnabled);
        });
    attachModuleEditor<HLProcChModuleFSMConfigWidget>(HLProcChModulePlugin::fsmId());
    attachModuleEditor<HLProcChModuleEventCounterParamsConfigWidget>(HLProcChModulePlugin::eventCounterId());
    attachModuleEditor<HLProcChModuleEventsPerIntervalParamsConfigWidget>(HLProcChModulePlugin::eventsPerIntervalId());
    attachModuleEditor<HLProcChModulePairLogicalOpParamsConfigWidget>(HLProcChModulePlugin::pairLogicalOpId());
    attachModuleEditor<HLProcChModulePairMathOpParamsConfigWidget>(HLProcChModulePlugin::pairMathOpId());
    // The parameter hook is attached for three kinds in this function: spectral frequency,
    // setpoint and this one.
    HLPluginFamily<HLProcChModulePlugin>::instance().attach<HLProcChModuleCalcParamConfigWidgetHook>(
        HLProcChModulePlugin::pairMathOpId(), &HLProcChModulePairMathOpParamRangeConfigWidget::create);

    // This is the factory that HLFrameSelectorParamWidget::create finds. For a time periodic
    // selector shown in the panel, the widget stack calls create without a parent, the type id
    // leads here, and the lambda returns a new HLFrameSelectorTimePeriodicConfigWidget with a null
    // parent.
    HLPluginFamily<HLFrameSelectorPlugin>::instance().attach<HLFrameSelectorConfigWidgetHook>(
        HLFrameSelectorPlugin::timePeriodicId(),
        [](HLConfigFrameSelector *selector, bool editEnabled, QWidget *parent) -> HLFrameSelectorParamWidget * {
            return new HLFrameSelectorTimePeriodicConfigWidget(parent, selector, editEnabled);
        });

    // Channel reference factories take no parent, unlike the ones above, so whoever asks for the
    // widget has to place it.
    auto &refs = HLPluginFamily<HLConfigChannelsRefPlugin>::instance();
    refs.attach<HLConfigChannelsRefConfigWidgetHook>(
        HLConfigChannelsRefPlugins::manualSingleId(),
        [](HLConfigChannelsRef *ref, bool editEnabled) -> HLChannelsRefParamsWidget * {
            // The hook passes the base type and the editor wants the concrete configuration. The
            // cast gives null for any other class, so the type id and the configuration class must
            // belong together.
            return new HLChannelsRefManualSingleParamsWidget(qobject_cast<HLChannelsRefManualSingleConfig *>(ref),
                                                             editEnabled);
        });
    refs.attach<HLConfigChannelsRefConfigWidgetHook>(
        HLConfigChannelsRefPlugins::manualMultipleId(),
        [](HLConfigChannelsRef *ref, bool editEnabled) -> HLChannelsRefParamsWidget * {
            // The same pairing rule holds for the multiple-channel reference and its own
            // configuration class.
            return new HLChannelsRefManualMultipleParamsWidget(qobject_cast<HLChannelsRefManualMultipleConfig *>(ref),
                                                               editEnabled);
        });
}

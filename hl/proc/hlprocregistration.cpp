/*
 * Ties plugin ids to the code that builds the matching run-time objects. The single entry function
 * walks two plugin families, one for frame selectors and one for processing modules, and attaches
 * a hook holding a factory to each id it names. Nothing is built here: a factory creates its
 * object from a configuration only when it is called. The function therefore has to run before
 * anything asks these plugins for a run-time object.
 */
#include "hl/proc/hlprocregistration.h"

#include "hl/config/proc/hlframeselectorplugin.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/proc/hlframeselectortimeperiodic.h"
#include "hl/proc/hlprocchmoduleacdc.h"
#include "hl/proc/hlprocchmoduleanalogtodiscretemodule.h"
#include "hl/proc/hlprocchmoduleavg.h"
#include "hl/proc/hlprocchmodulediscreteevent.h"
#include "hl/proc/hlprocchmoduleeventcounter.h"
#include "hl/proc/hlprocchmoduleeventsperinterval.h"
#include "hl/proc/hlprocchmodulefft.h"
#include "hl/proc/hlprocchmodulefsm.h"
#include "hl/proc/hlprocchmodulelineartransf.h"
#include "hl/proc/hlprocchmodulelogicalnot.h"
#include "hl/proc/hlprocchmodulepairlogicalop.h"
#include "hl/proc/hlprocchmodulepairmathop.h"
#include "hl/proc/hlprocchmodulesetpoint.h"
#include "hl/proc/hlprocchmodulespectralfreq.h"
#include "hl/proc/hlprocchmoduletimeintegrationmodule.h"
#include "hl/proc/hlprocchmoduletotalcurparams.h"
#include "hl/proc/hlprocchmodulevaluechangemodule.h"

namespace {
// Gives the factory for one module class. Module must be a complete type that derives from
// HLProcChModule and can be built from the configuration pointer alone, which is why the header of
// each module is included above.
template <class Module> HLProcChModuleRunTimeHook::Factory moduleFactory()
{
    // The lambda captures nothing, so it stays valid after this function returns. The explicit
    // return type turns the Module pointer into the base pointer that the factory type calls for.
    return [](HLConfigProcChModule *config) -> HLProcChModule * { return new Module(config); };
}
} // namespace

void hlProcRegister()
{
    // Frame selectors form a family of their own with another hook type and another configuration
    // class, so moduleFactory does not fit and the factory is written out.
    HLPluginFamily<HLFrameSelectorPlugin>::instance().attach<HLFrameSelectorRunTimeHook>(
        HLFrameSelectorPlugin::timePeriodicId(),
        [](HLConfigFrameSelector *config) -> HLFrameSelector * { return new HLFrameSelectorTimePeriodic(config); });

    // Taken by reference, so the hooks land in the shared family and not in a copy.
    auto &modules = HLPluginFamily<HLProcChModulePlugin>::instance();
    // The factories all have the same type, so the compiler cannot notice an id paired with the
    // wrong module class. Check both halves of the line when adding or moving one.
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::avgId(), moduleFactory<HLProcChModuleAvg>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::linearTransfId(),
                                              moduleFactory<HLProcChModuleLinearTransf>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::logicalNotId(),
                                              moduleFactory<HLProcChModuleLogicalNot>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::totalCurParamsId(),
                                              moduleFactory<HLProcChModuleTotalCurParams>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::discreteEventId(),
                                              moduleFactory<HLProcChModuleDiscreteEvent>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::analogToDiscreteId(),
                                              moduleFactory<HLProcChModuleAnalogToDiscreteModule>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::valueChangeId(),
                                              moduleFactory<HLProcChModuleValueChangeModule>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::timeIntegrationId(),
                                              moduleFactory<HLProcChModuleTimeIntegrationModule>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::acdcId(), moduleFactory<HLProcChModuleACDC>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::fftId(), moduleFactory<HLProcChModuleFFT>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::spectralFreqId(),
                                              moduleFactory<HLProcChModuleSpectralFreq>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::eventCounterId(),
                                              moduleFactory<HLProcChModuleEventCounterModule>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::eventsPerIntervalId(),
                                              moduleFactory<HLProcChModuleEventsPerIntervalModule>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::setpointId(),
                                              moduleFactory<HLProcChModuleSetpoint>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::pairLogicalOpId(),
                                              moduleFactory<HLProcChModulePairLogicalOpModule>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::pairMathOpId(),
                                              moduleFactory<HLProcChModulePairMathOpModule>());
    modules.attach<HLProcChModuleRunTimeHook>(HLProcChModulePlugin::fsmId(), moduleFactory<HLProcChModuleFSM>());
}

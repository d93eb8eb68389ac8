#include "hl/config/hlconfigregistration.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"

void hlConfigRegister()
{
    HLConfig::setModuleFactory(HLConfig::moduleChannels(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigChannelsCtl(root); });
    HLConfig::setModuleFactory(HLConfig::moduleEvents(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigEventsCtl(root); });
    HLConfig::setModuleFactory(HLConfig::moduleFrameSelectors(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigFrameSelectorsCtl(root); });
    HLConfig::setModuleFactory(HLConfig::moduleProcModules(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigProcChModuleCtl(root); });

    auto &frameSelectors = HLPluginFamily<HLFrameSelectorPlugin>::instance();
    frameSelectors.add(HLFrameSelectorKinds::timePeriodic());

    auto &procModules = HLPluginFamily<HLProcChModulePlugin>::instance();
    procModules.add(HLProcChModuleKinds::avg());
    procModules.add(HLProcChModuleKinds::linearTransf());
    procModules.add(HLProcChModuleKinds::pairMathOp());
    procModules.add(HLProcChModuleKinds::pairLogicalOp());
    procModules.add(HLProcChModuleKinds::logicalNot());
    procModules.add(HLProcChModuleKinds::totalCurParams());
    procModules.add(HLProcChModuleKinds::discreteEvent());
    procModules.add(HLProcChModuleKinds::setpoint());
    procModules.add(HLProcChModuleKinds::eventCounter());
    procModules.add(HLProcChModuleKinds::eventsPerInterval());
    procModules.add(HLProcChModuleKinds::analogToDiscrete());
    procModules.add(HLProcChModuleKinds::valueChange());
    procModules.add(HLProcChModuleKinds::timeIntegration());
    procModules.add(HLProcChModuleKinds::fsm());
    procModules.add(HLProcChModuleKinds::acdc());
    procModules.add(HLProcChModuleKinds::fft());
    procModules.add(HLProcChModuleKinds::spectralFreq());
}

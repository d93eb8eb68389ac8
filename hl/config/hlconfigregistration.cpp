#include "hl/config/hlconfigregistration.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlframeselectorplugin.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/config/signals/hlsignalplugin.h"
#include "hl/config/timeformats/hltimedataproviderplugin.h"
#include "hl/config/timeformats/hltimeformatplugin.h"

void hlConfigRegister()
{
    HLConfig::setModuleFactory(HLConfig::moduleChannels(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigChannelsCtl(root); });
    HLConfig::setModuleFactory(HLConfig::moduleDictionaries(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigDictionariesCtl(root); });
    HLConfig::setModuleFactory(HLConfig::moduleDevices(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigDevicesCtl(root); });
    HLConfig::setModuleFactory(HLConfig::moduleEvents(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigEventsCtl(root); });
    HLConfig::setModuleFactory(HLConfig::moduleExecCtl(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigExecCtl(root); });
    HLConfig::setModuleFactory(HLConfig::moduleFrameSelectors(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigFrameSelectorsCtl(root); });
    HLConfig::setModuleFactory(HLConfig::moduleProcModules(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigProcChModuleCtl(root); });

    HLTimeFormatPlugin::registerKinds();
    HLTimeDataProviderPlugin::registerKinds();
    HLChannelsFreqPlugin::registerKinds();
    HLConfigChannelsRefPlugins::registerKinds();
    HLDataSpecMeasModePlugin::registerKinds();
    HLDevicePlugin::registerKinds();
    HLDataConverterPlugin::registerKinds();
    HLFrameSelectorPlugin::registerKinds();
    HLProcChModulePlugin::registerKinds();
    HLSignalPlugin::registerKinds();
}

#include "hl/dataview/hldataviewregistration.h"

#include "hl/config/hlconfig.h"
#include "hl/dataview/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/hltimeformats.h"

void hlDataviewRegister()
{
    HLVisualElementPlugin::registerKinds();
    HLDataviewSharedObjectPlugin::registerKinds();
    hlRegisterRunTimeFormats();
    HLConfig::setModuleFactory(HLConfig::moduleDataview(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigDataviewCtl(root); });
}

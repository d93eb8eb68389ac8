/*
 * Sets up the data-view module in one pass: embedded resources, the two kind families, time
 * formats with their editors, and the factory that creates the module's configuration.
 */
#include "hl/dataview/hldataviewregistration.h"

#include "hl/config/hlconfig.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/timeformats/hltimeformats.h"
#include "hl/dataview/timeformats/hltimeformatconfigwidgets.h"

// Outside any namespace, as Q_INIT_RESOURCE requires; a static library's resources are not linked otherwise.
static void initHlDataviewResources()
{
    Q_INIT_RESOURCE(hldataview);
}

void hlDataviewRegister()
{
    initHlDataviewResources();
    // Kinds must be in their families before a stored data view is loaded.
    HLVisualElementPlugin::registerKinds();
    HLDataviewSharedObjectPlugin::registerKinds();
    hlRegisterRunTimeFormats();
    hlRegisterTimeFormatEditors();
    HLConfig::setModuleFactory(HLConfig::moduleDataview(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigDataviewCtl(root); });
}

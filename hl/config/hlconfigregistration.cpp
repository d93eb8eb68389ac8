#include "hl/config/hlconfigregistration.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/hlconfig.h"

void hlConfigRegister()
{
    HLConfig::setModuleFactory(HLConfig::moduleChannels(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigChannelsCtl(root); });
}

#include "hl/exec/hlexecregistration.h"

#include "hl/exec/hlchanneldata.h"
#include "hl/exec/hltimedataprovider.h"

void hlExecRegister()
{
    HLChannelDataMeta::registerTypes();
    HLRelTime::registerMetaType();
    hlTimeDataProvidersAttach();
}

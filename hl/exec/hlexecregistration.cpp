#include "hl/exec/hlexecregistration.h"

#include "hl/exec/hlchanneldata.h"

void hlExecRegister()
{
    HLChannelDataMeta::registerTypes();
    HLRelTime::registerMetaType();
}

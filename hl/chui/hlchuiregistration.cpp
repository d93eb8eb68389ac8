#include "hl/chui/hlchuiregistration.h"

#include "hl/chui/hladdnewprocesschannelsmoduledialog.h"

void hlChuiRegister()
{
    qRegisterMetaType<const HLProcChModulePlugin *>("const HLProcChModulePlugin *");
}

#include "hl/chui/hlchuiregistration.h"

#include "hl/chui/calcparams/hlprocchmodulecalcparamsaddnewdialog.h"
#include "hl/chui/framesel/hladdnewframeselectordialog.h"
#include "hl/chui/hladdnewprocesschannelsmoduledialog.h"

void hlChuiRegister()
{
    qRegisterMetaType<const HLProcChModulePlugin *>("const HLProcChModulePlugin *");
    qRegisterMetaType<const HLFrameSelectorPlugin *>("const HLFrameSelectorPlugin *");
    qRegisterMetaType<const HLConfigProcChModuleCalcParamPlugin *>("const HLConfigProcChModuleCalcParamPlugin *");
}

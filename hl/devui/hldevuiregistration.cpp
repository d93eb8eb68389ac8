#include "hl/devui/hldevuiregistration.h"

#include "hl/devui/mbx/mbxdevuiregistration.h"
#include "hl/devui/mbx380/mbx380devuiregistration.h"
#include "hl/devui/mbxadc/mbxadcdevuiregistration.h"
#include "hl/devui/mbxmezz/mbxmezzdevuiregistration.h"
#include "hl/devui/mbxout/mbxoutdevuiregistration.h"
#include "hl/devui/z780/z780devuiregistration.h"

void hlDevuiRegister()
{
    // The configuration pages of the device models attach their HLDeviceConfigWidgetHook factories here, by the
    // kind's type id, one line per model, with their manual-add, information and interface settings hooks. A crate
    // module model's own widgets attach here too, before or after the crate system's defaults.
    mbxAdcDevuiRegister();
    mbx380DevuiRegister();
    mbxMezzDevuiRegister();
    mbxOutDevuiRegister();
    mbxDevuiRegister();
    z780DevuiRegister();
}

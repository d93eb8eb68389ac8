#include "hl/devui/hldevuiregistration.h"

void hlDevuiRegister()
{
    // The configuration pages of the device models attach their HLDeviceConfigWidgetHook factories here, by the
    // kind's type id, one line per model; no model has pages yet.
}

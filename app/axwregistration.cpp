#include "app/axwregistration.h"

#include "hl/config/hlconfigregistration.h"
#include "hl/conv/hlconvregistration.h"
#include "hl/dataview/hldataviewregistration.h"
#include "hl/devui/hldevuiregistration.h"
#include "hl/exec/hlexecregistration.h"
#include "hl/proc/hlprocregistration.h"
#include "hl/storage/hlstorageregistration.h"
#include "hl/widgets/hlwidgetsregistration.h"

void axwRegisterAll()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // One line per folder that registers anything, in the build's folder order.
    hlConfigRegister();
    hlExecRegister();
    hlProcRegister();
    hlWidgetsRegister();
    hlConvRegister();
    hlStorageRegister();
    hlDataviewRegister();
    hlDevuiRegister();
}

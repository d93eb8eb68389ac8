#include "app/axwregistration.h"

#include "hl/chui/hlchuiregistration.h"
#include "hl/config/hlconfigregistration.h"
#include "hl/conv/hlconvregistration.h"
#include "hl/dataview/hldataviewregistration.h"
#include "hl/devui/hldevuiregistration.h"
#include "hl/exec/hlexecregistration.h"
#include "hl/proc/hlprocregistration.h"
#include "hl/storage/hlstorageregistration.h"
#include "hl/storageui/hlstorageuiregistration.h"
#include "hl/widgets/hlwidgetsregistration.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires; a static library's resources are not linked otherwise.
static void initAxwResources()
{
    Q_INIT_RESOURCE(axwicons);
}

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
    hlStorageRegister();
    hlWidgetsRegister();
    hlStorageUiRegister();
    hlConvRegister();
    hlDataviewRegister();
    hlDevuiRegister();
    hlChuiRegister();
    // The program's own icons (its windows and the operation selection's browsers).
    initAxwResources();
}

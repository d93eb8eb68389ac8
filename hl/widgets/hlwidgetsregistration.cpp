#include "hl/widgets/hlwidgetsregistration.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires; a static library's resources are not linked otherwise.
static void initHlWidgetsResources()
{
    Q_INIT_RESOURCE(hlwidgets);
}

void hlWidgetsRegister()
{
    initHlWidgetsResources();
}

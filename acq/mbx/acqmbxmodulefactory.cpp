#include "acq/mbx/acqmbxmodulefactory.h"

#include "acq/mbx/mbx310/acqmbx310.h"
#include "acq/mbx/mbx320/acqmbx320.h"
#include "acq/mbx/mbx330/acqmbx330.h"
#include "acq/mbx/mbx340/acqmbx340.h"
#include "acq/mbx/mbx350/acqmbx350.h"
#include "acq/mbx/mbx610/acqmbx610.h"
#include "acq/mbx/mbx410/acqmbx410.h"
#include "acq/mbx/mbx420/acqmbx420.h"
#include "acq/mbx/mbx510/acqmbx510.h"
#include "acq/mbx/mbx520/acqmbx520.h"
#include "acq/mbx/mbx530/acqmbx530.h"
#include "acq/mbx/mbx360/acqmbx360.h"
#include "acq/mbx/mbx370/acqmbx370.h"
#include "acq/mbx/mbx380/acqmbx380.h"
#include "acq/mbx/mbx390/acqmbx390.h"
#include "acq/mbx/mbx395/acqmbx395.h"
#include "platform/hwsim/mbx/mbxapi.h"

namespace Acq {

QSharedPointer<MBXModule> MBXModuleFactory::createModule(MBXCrate *crate, int slot, quint16 moduleId)
{
    switch (moduleId) {
    case MBX_MODULE_MBX310:
        return QSharedPointer<MBXModule>(new MBX310(crate, slot));
    case MBX_MODULE_MBX320:
        return QSharedPointer<MBXModule>(new MBX320(crate, slot));
    case MBX_MODULE_MBX330:
        return QSharedPointer<MBXModule>(new MBX330(crate, slot));
    case MBX_MODULE_MBX340:
        return QSharedPointer<MBXModule>(new MBX340(crate, slot));
    case MBX_MODULE_MBX350:
        return QSharedPointer<MBXModule>(new MBX350(crate, slot));
    case MBX_MODULE_MBX610:
        return QSharedPointer<MBXModule>(new MBX610(crate, slot));
    case MBX_MODULE_MBX410:
        return QSharedPointer<MBXModule>(new MBX410(crate, slot));
    case MBX_MODULE_MBX420:
        return QSharedPointer<MBXModule>(new MBX420(crate, slot));
    case MBX_MODULE_MBX510:
        return QSharedPointer<MBXModule>(new MBX510(crate, slot));
    case MBX_MODULE_MBX520:
        return QSharedPointer<MBXModule>(new MBX520(crate, slot));
    case MBX_MODULE_MBX530:
        return QSharedPointer<MBXModule>(new MBX530(crate, slot));
    case MBX_MODULE_MBX360:
        return QSharedPointer<MBXModule>(new MBX360(crate, slot));
    case MBX_MODULE_MBX370:
        return QSharedPointer<MBXModule>(new MBX370(crate, slot));
    case MBX_MODULE_MBX380:
        return QSharedPointer<MBXModule>(new MBX380(crate, slot));
    case MBX_MODULE_MBX390:
        return QSharedPointer<MBXModule>(new MBX390(crate, slot));
    case MBX_MODULE_MBX395:
        return QSharedPointer<MBXModule>(new MBX395(crate, slot));
    default:
        return QSharedPointer<MBXModule>();
    }
}

} // namespace Acq

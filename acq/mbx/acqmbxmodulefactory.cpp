#include "acq/mbx/acqmbxmodulefactory.h"

#include "acq/mbx/mbx310/acqmbx310.h"
#include "acq/mbx/mbx320/acqmbx320.h"
#include "acq/mbx/mbx330/acqmbx330.h"
#include "acq/mbx/mbx340/acqmbx340.h"
#include "acq/mbx/mbx350/acqmbx350.h"
#include "acq/mbx/mbx610/acqmbx610.h"
#include "platform/hwsim/mbxapi.h"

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
    default:
        return QSharedPointer<MBXModule>();
    }
}

} // namespace Acq

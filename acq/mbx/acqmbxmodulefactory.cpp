#include "acq/mbx/acqmbxmodulefactory.h"

#include "acq/mbx/mbx310/acqmbx310.h"
#include "acq/mbx/mbx360/acqmbx360.h"
#include "acq/mbx/mbx370/acqmbx370.h"
#include "acq/mbx/mbx380/acqmbx380.h"
#include "acq/mbx/mbx390/acqmbx390.h"
#include "acq/mbx/mbx395/acqmbx395.h"
#include "platform/hwsim/mbxapi.h"

namespace Acq {

QSharedPointer<MBXModule> MBXModuleFactory::createModule(MBXCrate *crate, int slot, quint16 moduleId)
{
    switch (moduleId) {
    case MBX_MODULE_MBX310:
        return QSharedPointer<MBXModule>(new MBX310(crate, slot));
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

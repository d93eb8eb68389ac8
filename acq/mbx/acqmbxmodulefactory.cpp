/*
 * Turns a reported module id into a new module object by comparing it with each model's
 * compile-time id.
 */
#include "acq/mbx/acqmbxmodulefactory.h"

#include "acq/mbx/acqmbxmodels.h"

namespace Acq {

QSharedPointer<MBXModule> MBXModuleFactory::createModule(MBXCrate *crate, int slot, quint16 moduleId)
{
    QSharedPointer<MBXModule> module;
    MBXModels::forEach([&](auto model) {
        using Model = decltype(model);
        if (!module && Model::moduleId == moduleId)
            module.reset(new typename Model::Device(crate, slot));
    });
    return module;
}

} // namespace Acq

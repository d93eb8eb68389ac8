#ifndef ACQMBXMODULEFACTORY_H
#define ACQMBXMODULEFACTORY_H

#include <QSharedPointer>

namespace Acq {

class MBXCrate;
class MBXModule;

// Makes the module object of the model a crate reports in a slot.
class MBXModuleFactory
{
public:
    // A new module without QObject parent; null for an identifier of no model.
    static QSharedPointer<MBXModule> createModule(MBXCrate *crate, int slot, quint16 moduleId);
};

} // namespace Acq

#endif // ACQMBXMODULEFACTORY_H

#ifndef HLCONFIGMODULE_H
#define HLCONFIGMODULE_H

#include "hl/config/hlconfigobject.h"

// A top-level part of a configuration, stored under its module name.
class HLConfigModule
{
public:
    virtual ~HLConfigModule();

    virtual QString moduleName() const = 0;
    // Second construction step, run by the root once every module exists.
    virtual void init();
    // Back to the empty state before a load.
    virtual void reset();
    // The object saved under moduleName; null: the module is never loaded or saved.
    virtual HLStoredObject *storedObject();
};

// A module that is its own stored object; its QObject parent and root are the configuration root.
class HLConfigModuleObject : public HLConfigObject, public HLConfigModule
{
    Q_OBJECT
public:
    explicit HLConfigModuleObject(HLConfig *root);
    ~HLConfigModuleObject() override;

    HLStoredObject *storedObject() override;
    void resetModule() { reset(); }
};

#endif // HLCONFIGMODULE_H

#ifndef HLCONFIGMODULE_H
#define HLCONFIGMODULE_H

#include "hl/config/hlconfigobject.h"

// A top-level part of a configuration, stored under its module name.
class HLConfigModule
{
public:
    virtual ~HLConfigModule();

    // The slot's name; the root refuses a module whose name differs from the slot its factory was set for.
    virtual QString moduleName() const = 0;
    // Second construction step, run by the root's constructor once every module exists (modules made by a
    // factory for their slot, from the defining folder's registration); may look up other modules.
    virtual void init();
    // Back to the empty state; run by HLConfig::reset (also at the start of every load), in module order.
    virtual void reset();
    // The object saved under moduleName; null: the module is never loaded or saved. Asked by the root's
    // constructor (to follow `modified`) and at every load and save: answer the same object each time.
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

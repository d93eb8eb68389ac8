/*
 * Supplies the module defaults: init and reset do nothing, and without an override nothing is
 * stored.
 */
#include "hl/config/hlconfigmodule.h"

#include "hl/config/hlconfig.h"

HLConfigModule::~HLConfigModule() = default;

void HLConfigModule::init() {}

void HLConfigModule::reset() {}

HLStoredObject *HLConfigModule::storedObject()
{
    return nullptr;
}

// The root is passed twice, as configuration root and as QObject parent, so it deletes the module.
HLConfigModuleObject::HLConfigModuleObject(HLConfig *root)
    : HLConfigObject(root, root)
{}

HLConfigModuleObject::~HLConfigModuleObject() = default;

HLStoredObject *HLConfigModuleObject::storedObject()
{
    return this;
}

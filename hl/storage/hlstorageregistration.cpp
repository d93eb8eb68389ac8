#include "hl/storage/hlstorageregistration.h"

#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstoragefileaccess.h"

void hlStorageRegister()
{
    HLStorageDataAccessPlugin::registerKinds();
    HLStorageFileAccessPlugin::registerKinds();
}

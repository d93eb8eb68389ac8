#include "hl/storage/hlstorageregistration.h"

#include "hl/config/hlconfig.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstoragefileaccess.h"
#include "hl/storage/hlstoragestoredreader.h"

void hlStorageRegister()
{
    HLStorageDataAccessPlugin::registerKinds();
    HLStorageFileAccessPlugin::registerKinds();
    HLDataExportFormatPlugin::registerKinds();
    HLConfig::setModuleFactory(HLConfig::moduleStorage(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigStorage(root); });
    HLChannelsDataLocalProvider::setStoredReaderFactory(HLStorageStoredReader::factory());
}

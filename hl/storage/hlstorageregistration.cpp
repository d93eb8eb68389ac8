/*
 * Connects the storage code to the rest of the program at startup: plugin kinds go into their
 * families, and factories for two settings modules and the stored-data reader go to the classes
 * that use them.
 */
#include "hl/storage/hlstorageregistration.h"

#include "hl/config/hlconfig.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstoragefileaccess.h"
#include "hl/storage/hlstoragestoredreader.h"
#include "hl/storage/remote/hlconfigremoteudp.h"

void hlStorageRegister()
{
    HLStorageDataAccessPlugin::registerKinds();
    HLStorageFileAccessPlugin::registerKinds();
    HLDataExportFormatPlugin::registerKinds();
    // The lambda captures nothing; each call builds a new module for the root passed in.
    HLConfig::setModuleFactory(HLConfig::moduleStorage(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigStorage(root); });
    HLConfig::setModuleFactory(HLConfig::moduleRemoteUdp(),
                               [](HLConfig *root) -> HLConfigModule * { return new HLConfigRemoteUdp(root); });
    HLChannelsDataLocalProvider::setStoredReaderFactory(HLStorageStoredReader::factory());
}

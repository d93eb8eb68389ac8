/*
 * Sets up 16-bit sync-mark access by handing the base class its serializer.
 */
#include "hl/storage/hlstoragesyncmarksdataaccess.h"

HLStorageSyncMarksDataAccessUInt16::HLStorageSyncMarksDataAccessUInt16(const QString &encodingId)
    : HLStorageSyncMarksDataAccess(encodingId, std::make_unique<HLStorageSyncMarksSamplesSerializerUInt16>())
{}

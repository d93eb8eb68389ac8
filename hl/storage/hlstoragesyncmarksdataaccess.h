/*
 * Binds the serialized sample access to 16-bit sync marks: the middle class fixes the value and
 * block types and inherits the constructor, and the final class supplies the serializer.
 */
#ifndef HLSTORAGESYNCMARKSDATAACCESS_H
#define HLSTORAGESYNCMARKSDATAACCESS_H

#include "hl/storage/hlstorageserializeddataaccess.h"

// Sync marks through a serializer.
class HLStorageSyncMarksDataAccess : public HLStorageSerializedDataAccess<quint16, HLChannelSyncMarksData>
{
protected:
    using HLStorageSerializedDataAccess::HLStorageSerializedDataAccess;
};

class HLStorageSyncMarksDataAccessUInt16 final : public HLStorageSyncMarksDataAccess
{
public:
    explicit HLStorageSyncMarksDataAccessUInt16(const QString &encodingId);
};

#endif // HLSTORAGESYNCMARKSDATAACCESS_H

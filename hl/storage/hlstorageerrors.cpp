/*
 * Builds the storage errors for channel directory names, each with its own code and translated
 * text.
 */
#include "hl/storage/hlstorageerrors.h"

#include "hl/core/hlerrors.h"

AcqError HLStorageErrors::invalidChannelDirName(const QString &name)
{
    return HLErrors::error(-105, tr("Invalid channel directory name in the storage: '%1'").arg(name));
}

AcqError HLStorageErrors::channelDirNameDuplicate(const QString &name, const QString &otherChannel)
{
    // Both arguments go in with one call, so a "%2" inside name is not replaced.
    return HLErrors::error(-106, tr("Channel directory name '%1' in the storage is already used by channel '%2'")
                                     .arg(name, otherChannel));
}

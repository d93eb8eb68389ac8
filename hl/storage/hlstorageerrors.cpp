#include "hl/storage/hlstorageerrors.h"

#include "hl/core/hlerrors.h"

AcqError HLStorageErrors::invalidChannelDirName(const QString &name)
{
    return HLErrors::error(-105, tr("Invalid channel directory name in the storage: '%1'").arg(name));
}

#ifndef HLSTORAGEERRORS_H
#define HLSTORAGEERRORS_H

#include "acq/core/acqerror.h"

#include <QCoreApplication>

// Errors of the recorded-data storage (domain "HL").
class HLStorageErrors
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageErrors)
public:
    // A channel's directory name that is not one plain file-name component.
    static AcqError invalidChannelDirName(const QString &name);
    // A channel's directory name that another stored channel writes to already.
    static AcqError channelDirNameDuplicate(const QString &name, const QString &otherChannel);
};

#endif // HLSTORAGEERRORS_H

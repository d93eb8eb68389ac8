#ifndef HLSTORAGEDATASOURCE_H
#define HLSTORAGEDATASOURCE_H

#include "acq/core/acqerror.h"
#include "hl/core/hlreltime.h"
#include "hl/storage/hlstoragereadoptions.h"

class HLCancelIndicator;
class HLChannelDataConnector;

// A source of recorded channels: reads a time range and delivers it to the connector's consumers.
class HLStorageDataSource
{
public:
    virtual ~HLStorageDataSource();
    // Called on the reading thread (a load task's or the export's); one reader at a time. Blocks, last values
    // and segment breaks go to the connector synchronously; cancel (may be null) is polled between chunks.
    virtual void readRange(HLRelTime from, HLRelTime to, HLChannelDataConnector &connector,
                           const HLStorageReadOptions &options, const HLCancelIndicator *cancel, AcqError &err) = 0;
    virtual int channelCount() const = 0;
};

#endif // HLSTORAGEDATASOURCE_H

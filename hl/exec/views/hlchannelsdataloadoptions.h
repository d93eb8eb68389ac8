#ifndef HLCHANNELSDATALOADOPTIONS_H
#define HLCHANNELSDATALOADOPTIONS_H

// What a load of stored data includes beyond the samples inside [from, to]; eight flags numbered from 1 in
// this order. The stored-data reader (hl/storage) reads with this struct as it stands.
struct HLChannelsDataLoadOptions
{
    bool prevSample = false;          // 1: the sample at or before from is included
    bool nextSample = false;          // 2: the sample at or after to is included
    bool excludeEnd = false;          // 3: without nextSample, a sample exactly at to is left out
    bool prevSegment = false;         // 4: also the segment that ends at or before from
    bool nextSegment = false;         // 5: also the first segment that starts at or after to
    bool prevSegmentLastOnly = false; // 6: prevSegment only when no later segment exists
    bool wholeSegments = false;       // 7: selected segments are read whole
    bool firstSegmentOnly = false;    // 8: stop after the first segment read

    bool operator==(const HLChannelsDataLoadOptions &o) const;
};

#endif // HLCHANNELSDATALOADOPTIONS_H

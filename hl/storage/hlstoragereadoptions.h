#ifndef HLSTORAGEREADOPTIONS_H
#define HLSTORAGEREADOPTIONS_H

// What a read of recorded data includes beyond the samples inside [from, to].
struct HLStorageReadOptions
{
    bool prevSample = false;          // the sample at or before from is included
    bool nextSample = false;          // the sample at or after to is included
    bool excludeEnd = false;          // without nextSample: a sample exactly at to is left out
    bool prevSegment = false;         // also the segment that ends at or before from
    bool nextSegment = false;         // also the first segment that starts at or after to
    bool prevSegmentLastOnly = false; // prevSegment only when no later segment exists
    bool wholeSegments = false;       // selected segments are read whole
    bool firstSegmentOnly = false;    // stop after the first segment read
};

#endif // HLSTORAGEREADOPTIONS_H

/*
 * Compares two option sets flag by flag over all eight flags; a flag added to the struct must be
 * added here too.
 */
#include "hl/exec/views/hlchannelsdataloadoptions.h"

bool HLChannelsDataLoadOptions::operator==(const HLChannelsDataLoadOptions &o) const
{
    return prevSample == o.prevSample && nextSample == o.nextSample && excludeEnd == o.excludeEnd
           && prevSegment == o.prevSegment && nextSegment == o.nextSegment
           && prevSegmentLastOnly == o.prevSegmentLastOnly && wholeSegments == o.wholeSegments
           && firstSegmentOnly == o.firstSegmentOnly;
}

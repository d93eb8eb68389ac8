#ifndef HLSTORAGEREADOPTIONS_H
#define HLSTORAGEREADOPTIONS_H

#include "hl/exec/views/hlchannelsdataloadoptions.h"

// What a read of recorded data includes beyond the samples inside [from, to]: the data views' load options.
using HLStorageReadOptions = HLChannelsDataLoadOptions;

#endif // HLSTORAGEREADOPTIONS_H

#ifndef TSTEXECSCHEME_H
#define TSTEXECSCHEME_H

// Shared with the other test folders.
#include "tests/common/tstexecscheme.h"

#endif // TSTEXECSCHEME_H

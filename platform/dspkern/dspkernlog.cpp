/*
 * Defines the category lcDspKern, which logging rules address as axw.platform.dspkern.
 */
#include "platform/dspkern/dspkernlog.h"

Q_LOGGING_CATEGORY(lcDspKern, "axw.platform.dspkern")

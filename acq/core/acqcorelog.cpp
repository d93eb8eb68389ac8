/*
 * Defines the Qt logging category through which the core's developer diagnostics are switched.
 */
#include "acq/core/acqcorelog.h"

Q_LOGGING_CATEGORY(lcAcqCore, "axw.acq.core")

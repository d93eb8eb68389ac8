/*
 * Defines the Z780 logging category under the name that Qt filter rules match.
 */
#include "acq/z780/acqz780log.h"

Q_LOGGING_CATEGORY(lcAcqZ780, "axw.acq.z780")

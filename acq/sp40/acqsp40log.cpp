/*
 * Holds the one definition of the logging category that the header declares.
 */
#include "acq/sp40/acqsp40log.h"

Q_LOGGING_CATEGORY(lcAcqSp40, "axw.acq.sp40")

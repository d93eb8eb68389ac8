/*
 * Defines the logging category the header declares, under its filter name.
 */
#include "acq/mbx/acqmbxlog.h"

Q_LOGGING_CATEGORY(lcAcqMbx, "axw.acq.mbx")

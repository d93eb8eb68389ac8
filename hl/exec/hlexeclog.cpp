/*
 * Defines the logging category that filter rules address as axw.hl.exec.
 */
#include "hl/exec/hlexeclog.h"

Q_LOGGING_CATEGORY(lcHlExec, "axw.hl.exec")

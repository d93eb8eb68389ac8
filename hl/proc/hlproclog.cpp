/*
 * Defines the one logging category object; logging filter rules match its string name.
 */
#include "hl/proc/hlproclog.h"

Q_LOGGING_CATEGORY(lcHlProc, "axw.hl.proc")

/*
 * Defines the logging category that Qt's filter rules address as axw.hl.chui.
 */
#include "hl/chui/hlchuilog.h"

Q_LOGGING_CATEGORY(lcHlChui, "axw.hl.chui")

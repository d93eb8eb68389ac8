/*
 * Defines the logging category under whose name the converter editors' messages are filtered.
 */
#include "hl/conv/hlconvlog.h"

Q_LOGGING_CATEGORY(lcHlConv, "axw.hl.conv")

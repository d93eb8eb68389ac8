/*
 * Defines the logging category that difxlog.h declares, named axw.platform.difx.
 */
#include "platform/difx/difxlog.h"

Q_LOGGING_CATEGORY(lcDifx, "axw.platform.difx")

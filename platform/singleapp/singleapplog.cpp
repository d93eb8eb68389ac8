/*
 * Defines the logging category of the guard's warnings once for the program.
 */
#include "platform/singleapp/singleapplog.h"

Q_LOGGING_CATEGORY(lcSingleApp, "axw.platform.singleapp")

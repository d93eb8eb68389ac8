/*
 * Defines the logging category "axw.app", the name that logging rules match.
 */
#include "app/axwlog.h"

Q_LOGGING_CATEGORY(lcAxw, "axw.app")

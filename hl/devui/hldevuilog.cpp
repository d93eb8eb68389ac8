/*
 * Defines the logging category that the header declares.
 */
#include "hl/devui/hldevuilog.h"

Q_LOGGING_CATEGORY(lcHlDevui, "axw.hl.devui")

/*
 * Defines the category lcHlCore, which logging rules address as "axw.hl.core".
 */
#include "hl/core/hlcorelog.h"

Q_LOGGING_CATEGORY(lcHlCore, "axw.hl.core")

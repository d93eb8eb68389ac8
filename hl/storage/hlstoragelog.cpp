/*
 * Defines the logging category under the name that filter rules match.
 */
#include "hl/storage/hlstoragelog.h"

Q_LOGGING_CATEGORY(lcHlStorage, "axw.hl.storage")

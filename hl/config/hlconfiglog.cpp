/*
 * Defines the logging category lcHlConfig; logging filter rules address it as axw.hl.config.
 */
#include "hl/config/hlconfiglog.h"

Q_LOGGING_CATEGORY(lcHlConfig, "axw.hl.config")

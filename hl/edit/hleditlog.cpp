/*
 * Defines the logging category under the name used in Qt's filter rules.
 */
#include "hl/edit/hleditlog.h"

Q_LOGGING_CATEGORY(lcHlEdit, "axw.hl.edit")

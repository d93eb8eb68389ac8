/*
 * Defines the logging category through which the editor widgets write diagnostics.
 */
#include "hl/widgets/hlwidgetslog.h"

Q_LOGGING_CATEGORY(lcHlWidgets, "axw.hl.widgets")

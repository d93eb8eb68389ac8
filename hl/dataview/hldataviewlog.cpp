/*
 * Defines the data-view logging category, which logging rules select as axw.hl.dataview.
 */
#include "hl/dataview/hldataviewlog.h"

Q_LOGGING_CATEGORY(lcHlDataview, "axw.hl.dataview")

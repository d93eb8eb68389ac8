/*
 * Defines lcAcqCore(), the function that hands logging macros their Qt category object.
 */
#include "acq/core/acqcorelogcategory.h"

Q_LOGGING_CATEGORY(lcAcqCore, "axw.acq.core")

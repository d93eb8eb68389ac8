/*
 * Defines the logging category that the header declares for localdb_setup diagnostics.
 */
#include "tools/localdb_setup/localdbsetuplog.h"

Q_LOGGING_CATEGORY(lcLocalDbSetup, "axw.tools.localdb_setup")

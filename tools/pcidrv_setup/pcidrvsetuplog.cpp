/*
 * Defines the logging category that the header only declares.
 */
#include "tools/pcidrv_setup/pcidrvsetuplog.h"

// Without a severity argument, debug messages too are enabled by default.
Q_LOGGING_CATEGORY(lcPciDrvSetup, "axw.tools.pcidrv_setup")

/*
 * Defines the logging category of the set-up once for the whole program.
 */
#include "platform/mysqlinit/mysqlinitlog.h"

Q_LOGGING_CATEGORY(lcMysqlInit, "axw.platform.mysqlinit")

/*
 * Defines the logging category lcDb under the name axw.db.
 */
#include "db/dblog.h"

Q_LOGGING_CATEGORY(lcDb, "axw.db")

#ifndef DBLOG_H
#define DBLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the database layer; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcDb)

#endif // DBLOG_H

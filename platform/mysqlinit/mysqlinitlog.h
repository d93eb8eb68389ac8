#ifndef MYSQLINITLOG_H
#define MYSQLINITLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the private MariaDB set-up (what the user must read goes to standard error).
Q_DECLARE_LOGGING_CATEGORY(lcMysqlInit)

#endif // MYSQLINITLOG_H

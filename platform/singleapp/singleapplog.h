#ifndef SINGLEAPPLOG_H
#define SINGLEAPPLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the single-instance guard.
Q_DECLARE_LOGGING_CATEGORY(lcSingleApp)

#endif // SINGLEAPPLOG_H

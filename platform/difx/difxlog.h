#ifndef DIFXLOG_H
#define DIFXLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the driver-install simulator.
Q_DECLARE_LOGGING_CATEGORY(lcDifx)

#endif // DIFXLOG_H

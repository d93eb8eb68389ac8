#ifndef AXWLOG_H
#define AXWLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the application; user-facing messages go through Acq::Log or the error indication.
Q_DECLARE_LOGGING_CATEGORY(lcAxw)

#endif // AXWLOG_H

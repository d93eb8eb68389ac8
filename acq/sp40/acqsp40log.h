#ifndef ACQSP40LOG_H
#define ACQSP40LOG_H

#include <QLoggingCategory>

// Developer diagnostics of the SP40 sensor module; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcAcqSp40)

#endif // ACQSP40LOG_H

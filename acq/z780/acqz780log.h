#ifndef ACQZ780LOG_H
#define ACQZ780LOG_H

#include <QLoggingCategory>

// Developer diagnostics of the Z780 family; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcAcqZ780)

#endif // ACQZ780LOG_H

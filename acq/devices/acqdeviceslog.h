#ifndef ACQDEVICESLOG_H
#define ACQDEVICESLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the device model; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcAcqDevices)

#endif // ACQDEVICESLOG_H

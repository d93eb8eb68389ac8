#ifndef ACQMBXLOG_H
#define ACQMBXLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the MBX crates and modules; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcAcqMbx)

#endif // ACQMBXLOG_H

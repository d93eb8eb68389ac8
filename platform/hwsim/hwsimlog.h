#ifndef HWSIMLOG_H
#define HWSIMLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the device simulator; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcHwSim)

#endif // HWSIMLOG_H

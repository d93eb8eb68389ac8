#ifndef HLCONFIGLOG_H
#define HLCONFIGLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the configuration model; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcHlConfig)

#endif // HLCONFIGLOG_H

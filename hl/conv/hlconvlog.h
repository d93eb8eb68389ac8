#ifndef HLCONVLOG_H
#define HLCONVLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the converter editors; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcHlConv)

#endif // HLCONVLOG_H

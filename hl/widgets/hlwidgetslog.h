#ifndef HLWIDGETSLOG_H
#define HLWIDGETSLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the editor widgets; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcHlWidgets)

#endif // HLWIDGETSLOG_H

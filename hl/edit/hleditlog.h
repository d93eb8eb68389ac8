#ifndef HLEDITLOG_H
#define HLEDITLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the editing helpers; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcHlEdit)

#endif // HLEDITLOG_H

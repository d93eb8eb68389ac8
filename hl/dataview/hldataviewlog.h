#ifndef HLDATAVIEWLOG_H
#define HLDATAVIEWLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the data-view model; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcHlDataview)

#endif // HLDATAVIEWLOG_H

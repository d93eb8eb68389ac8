#ifndef HLCORELOG_H
#define HLCORELOG_H

#include <QLoggingCategory>

// Developer diagnostics of the high-level core; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcHlCore)

#endif // HLCORELOG_H

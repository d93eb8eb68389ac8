#ifndef ACQCORELOG_H
#define ACQCORELOG_H

#include <QLoggingCategory>

// Developer diagnostics of the acquisition core; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcAcqCore)

#endif // ACQCORELOG_H

#ifndef HLDEVUILOG_H
#define HLDEVUILOG_H

#include <QLoggingCategory>

// Developer diagnostics of the device configuration UI; user-facing messages go through Acq::Log.
Q_DECLARE_LOGGING_CATEGORY(lcHlDevui)

#endif // HLDEVUILOG_H

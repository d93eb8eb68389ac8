#ifndef HLCHUILOG_H
#define HLCHUILOG_H

#include <QLoggingCategory>

// Developer diagnostics of the channel and processing configuration UI; failures the user must see go through
// the operation tracker's error indication.
Q_DECLARE_LOGGING_CATEGORY(lcHlChui)

#endif // HLCHUILOG_H

#ifndef DSPKERNLOG_H
#define DSPKERNLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the FFT kernel.
Q_DECLARE_LOGGING_CATEGORY(lcDspKern)

#endif // DSPKERNLOG_H

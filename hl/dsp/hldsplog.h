#ifndef HLDSPLOG_H
#define HLDSPLOG_H

#include <QLoggingCategory>

// Developer diagnostics of the FFT plans; the DSP routines themselves never log.
Q_DECLARE_LOGGING_CATEGORY(lcHlDsp)

#endif // HLDSPLOG_H

/*
 * Defines the logging category that the FFT plan's constructor warns through.
 */
#include "hl/dsp/hldsplog.h"

Q_LOGGING_CATEGORY(lcHlDsp, "axw.hl.dsp")

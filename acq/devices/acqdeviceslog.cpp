/*
 * Defines the logging category declared in the header; its name serves in filter rules.
 */
#include "acq/devices/acqdeviceslog.h"

Q_LOGGING_CATEGORY(lcAcqDevices, "axw.acq.devices")

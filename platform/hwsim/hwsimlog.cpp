/*
 * Defines the category lcHwSim, which logging rules address as axw.platform.hwsim.
 */
#include "platform/hwsim/hwsimlog.h"

Q_LOGGING_CATEGORY(lcHwSim, "axw.platform.hwsim")

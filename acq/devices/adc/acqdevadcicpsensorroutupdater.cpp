/*
 * Constructs the updater base and passes the parent on to QObject.
 */
#include "acq/devices/adc/acqdevadcicpsensorroutupdater.h"

namespace Acq {

DevAdcICPSensorRoutUpdater::DevAdcICPSensorRoutUpdater(QObject *parent)
    : QObject(parent)
{}

} // namespace Acq

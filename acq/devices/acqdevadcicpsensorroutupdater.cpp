/*
 * Defines a constructor that passes the parent to QObject, nothing more.
 */
#include "acq/devices/acqdevadcicpsensorroutupdater.h"

namespace Acq {

DevAdcICPSensorRoutUpdater::DevAdcICPSensorRoutUpdater(QObject *parent)
    : QObject(parent)
{}

} // namespace Acq

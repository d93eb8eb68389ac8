/*
 * Keeps a sensor's type, channel binding and running flag, and leaves the work to the derived
 * class's hooks. The flag changes only when the start or stop hook succeeds.
 */
#include "acq/devices/acqsensor.h"

namespace Acq {

Sensor::Sensor(const SensorTypeInfo *type, QObject *parent)
    : QObject(parent)
    , m_type(type)
{}

void Sensor::setTypeInfo(const SensorTypeInfo *type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit sensorTypeChanged();
}

void Sensor::setChannel(DeviceConfig *cfg, int ch)
{
    if (cfg == m_cfg && ch == m_ch)
        return;
    DeviceConfig *oldCfg = m_cfg;
    const int oldCh = m_ch;
    // Stored before the hook runs, so channel() already answers the new number inside it.
    m_cfg = cfg;
    m_ch = ch;
    protChannelChanged(cfg, ch, oldCfg, oldCh);
}

void Sensor::start(AcqError &err)
{
    protStart(err);
    if (err.isSuccess())
        m_running = true;
}

void Sensor::stop(AcqError &err)
{
    protStop(err);
    if (err.isSuccess())
        m_running = false;
}

} // namespace Acq

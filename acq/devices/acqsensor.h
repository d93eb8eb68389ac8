#ifndef ACQSENSOR_H
#define ACQSENSOR_H

#include "acq/core/acqerror.h"

#include <QObject>
#include <QVector>

namespace Acq {

class DeviceConfig;
class SensorTypeInfo;
class TedsTransducer;

// A transducer with its own electronics attached to one ADC channel of a device configuration.
class Sensor : public QObject
{
    Q_OBJECT
public:
    explicit Sensor(const SensorTypeInfo *type, QObject *parent = nullptr);

    virtual TedsTransducer *tedsTransducer() { return nullptr; }
    virtual Sensor *clone() const = 0;
    // Processes one block of the channel's values in place.
    virtual void process(QVector<double> &data, AcqError &err) = 0;

    const SensorTypeInfo *typeInfo() const { return m_type; }
    void setTypeInfo(const SensorTypeInfo *type);

    DeviceConfig *channelConfig() const { return m_cfg; }
    int channel() const { return m_ch; }
    void setChannel(DeviceConfig *cfg, int ch);

    bool isRunning() const { return m_running; }
    void start(AcqError &err);
    void stop(AcqError &err);

signals:
    void sensorTypeChanged();

protected:
    virtual void protChannelChanged(DeviceConfig *newCfg, int newCh, DeviceConfig *oldCfg, int oldCh) = 0;
    virtual void protStart(AcqError &err) = 0;
    virtual void protStop(AcqError &err) = 0;

private:
    const SensorTypeInfo *m_type;
    DeviceConfig *m_cfg = nullptr;
    int m_ch = -1;
    bool m_running = false;
};

} // namespace Acq

#endif // ACQSENSOR_H

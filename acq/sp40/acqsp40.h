#ifndef ACQSP40_H
#define ACQSP40_H

#include "acq/devices/adc/acqdevadcicpsensorroutupdater.h"
#include "acq/devices/acqsensor.h"
#include "acq/devices/acqtedstransducer.h"
#include "platform/hwsim/sp40/sp40api.h"

namespace Acq {

class SP40;
class SP40TypeInfo;

// Output resistance of an SP40 for the source current of its ICP channel.
class SP40SensorROutUpdater : public DevAdcICPSensorRoutUpdater
{
    Q_OBJECT
public:
    explicit SP40SensorROutUpdater(SP40 *sp40);

    // The straight line through the record's resistances at 2.86 mA and 10 mA.
    double sensorROut(double isrc_ma) const override;
    // Tells the ICP items that hold this updater that the record's resistances changed.
    void recordChanged();

protected:
    void iSrcChanged(double isrc_ma) override;

private:
    SP40 *m_sp40;
};

// Identity of an SP40: the library's record, the modification and the serial text.
struct SP40SensorInfo
{
    SP40_INFO record;
    const SP40TypeInfo *type = nullptr;
    QString serial;
};

// The SP40 sensor module on one ADC channel: its identity from TEDS and the library's correction of its
// signal. Configured on the GUI thread; processes on its device's receiver thread, one block at a time.
class SP40 : public Sensor, public TedsTransducer
{
    Q_OBJECT
public:
    explicit SP40(const SP40TypeInfo *type, QObject *parent = nullptr);
    SP40(const SP40 &other);
    ~SP40() override;

    Sensor *clone() const override;
    TedsTransducer *tedsTransducer() override { return this; }
    void process(QVector<double> &data, AcqError &err) override;

    const SP40SensorInfo &info() const { return m_info; }
    void setInfo(const SP40SensorInfo &info);
    void setSerial(const QString &serial);
    void setTypeInfo(const SP40TypeInfo *type);
    void copyFrom(const SP40 &other);
    double sensitivity() const { return m_state.sensitivity; }
    double samplingFreq() const { return m_state.fs; }
    SP40SensorROutUpdater *rOutUpdater() const { return m_updater; }
    // The last library failure of a call that has no error value to report to (construction, copies).
    const AcqError &libraryError() const { return m_libErr; }

    const SensorTypeInfo *tedsSensorType(const TDSX_BASIC_INFO &basic) const override;
    void tedsApply(const TedsData &teds, AcqError &err) override;

    static constexpr int makerId = 1873;

public slots:
    void setSensitivity(double sens);
    void updateChConfig();

protected:
    void protChannelChanged(DeviceConfig *newCfg, int newCh, DeviceConfig *oldCfg, int oldCh) override;
    void protStart(AcqError &err) override;
    void protStop(AcqError &err) override;

private:
    static void makeError(int code, AcqError &err);
    static SP40SensorInfo stdInfo(const SP40TypeInfo *type, AcqError &err);

    SP40_STATE m_state;
    SP40SensorInfo m_info;
    SP40SensorROutUpdater *m_updater;
    AcqError m_libErr;
};

} // namespace Acq

#endif // ACQSP40_H

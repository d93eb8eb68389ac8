#ifndef HLCONFIGPROCINTERVALPARAM_H
#define HLCONFIGPROCINTERVALPARAM_H

#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"

class HLConfigDataManualValueRange;

// A parameter whose output is one analog sample per interval of dt seconds within a manual range: the
// "Counter" of the event counter and of the events-per-interval module. Stored as "ManualRange" and "dt"
// (read as stored, default 0.1 s; a load that changes it emits dtChanged; the run time refuses an interval below
// one tick).
class HLConfigProcIntervalParam : public HLConfigProcChModuleInstPerChCalcParam
{
    Q_OBJECT
public:
    HLConfigProcIntervalParam(HLConfigProcChModule *module, double minValue, double maxValue);
    ~HLConfigProcIntervalParam() override;

    double dt() const { return m_dt; }
    HLConfigDataManualValueRange *manualRange() const { return m_range; }

    // An analog output over inChannel with the range, unit and dt of this parameter.
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    // Equal within 1e-12 relative, or both within 1e-12 of 0.
    static bool fuzzyEqual(double a, double b);

signals:
    void dtChanged();

public slots:
    // Ignores a value that is not above 0 (NaN too) or fuzzy-equal to the current one.
    void setDt(double dt);

private:
    double m_dt = 0.1;
    HLConfigDataManualValueRange *m_range;
};

// The output of an interval parameter: analog, the parameter's range and unit, one sample per dt seconds.
class HLConfigProcIntervalParamDataDescr : public HLConfigChannelDataDescrInChannelManualRange
{
    Q_OBJECT
public:
    HLConfigProcIntervalParamDataDescr(HLConfigChannel *channel, HLConfigProcIntervalParam *param);
    ~HLConfigProcIntervalParamDataDescr() override;

    const HLChannelDataType &dataType() const override;
    const Acq::Unit &dxUnit() const override;
    double dx() const override;
    bool isFramed() const override { return false; }
    const HLConfigChannelDataFrameDescr *frameDescr() const override { return nullptr; }
    HLConfigEventDescr *eventDescr() const override { return nullptr; }

private:
    HLConfigProcIntervalParam *m_param;
};

// The channels whose events a counting module counts: enabled input channels that are discrete, counters, or
// events of either kind with a value from 0 to 1000.
class HLConfigProcCountedInChannelsRef : public HLConfigProcChModuleInChannelParentRef
{
    Q_OBJECT
public:
    explicit HLConfigProcCountedInChannelsRef(HLConfigProcChModule *module);
    ~HLConfigProcCountedInChannelsRef() override;
};

#endif // HLCONFIGPROCINTERVALPARAM_H

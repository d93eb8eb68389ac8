#ifndef HLPROCCHMODULEANALOGTODISCRETECONFIG_H
#define HLPROCCHMODULEANALOGTODISCRETECONFIG_H

#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/config/proc/hlconfigprocchmodule.h"

class HLProcChModuleAnalogToDiscreteConfig;

// The comparator settings of one input channel: the output goes high above upperThreshold, low below
// lowerThreshold and starts at initValue. Nothing keeps the lower threshold below the upper one.
// Stored in the mapped channel's "Config" as "InitValue" and "Threshold": {"Upper", "Lower"}; a stored entry
// without them loads false and 0.0, a channel without an entry gets the defaults low, 3.0 and 1.0.
class HLProcChModuleAnalogToDiscreteChannelConfig : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLProcChModuleAnalogToDiscreteChannelConfig(HLProcChModuleAnalogToDiscreteConfig *module,
                                                const HLConfigChannelMappedPtr &ptr, QObject *parent = nullptr);
    ~HLProcChModuleAnalogToDiscreteChannelConfig() override;

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

    HLProcChModuleAnalogToDiscreteConfig *module() const { return m_module; }
    bool initValue() const { return m_initValue; }
    double upperThreshold() const { return m_upper; }
    double lowerThreshold() const { return m_lower; }

    // Each stores a changed value and marks the object modified; thresholds compare by Acq::fuzzyEqual.
    void setInitValue(bool value);
    void setUpperThreshold(double value);
    void setLowerThreshold(double value);

private:
    HLProcChModuleAnalogToDiscreteConfig *m_module;
    bool m_initValue = false;
    double m_upper = 3.0;
    double m_lower = 1.0;
};

// The per-channel settings of the module, in step with its input; settings of a channel that leaves the input
// are cached by channel key and come back with it.
class HLProcChModuleAnalogToDiscreteChannelsConfig : public HLConfigChannelsMappedCachedInstConfig
{
    Q_OBJECT
public:
    explicit HLProcChModuleAnalogToDiscreteChannelsConfig(HLProcChModuleAnalogToDiscreteConfig *module);
    ~HLProcChModuleAnalogToDiscreteChannelsConfig() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
    int maxInstances() const override { return 1; }

    HLProcChModuleAnalogToDiscreteChannelConfig *channelConfig(const HLConfigChannel *ch) const;

signals:
    void analogToDiscreteChannelAppend(HLProcChModuleAnalogToDiscreteChannelConfig *cfg);
    void analogToDiscreteChannelRemoved(HLProcChModuleAnalogToDiscreteChannelConfig *cfg);
    void analogToDiscreteChannelConfigChanged(HLProcChModuleAnalogToDiscreteChannelConfig *cfg);

public slots:
    void onChMappedConfigAppend(HLConfigChannelMapped *cfg);
    void onChMappedConfigRemoved(HLConfigChannelMapped *cfg);
    void onChMappedConfigChanged(HLConfigChannelMapped *cfg);

private:
    HLProcChModuleAnalogToDiscreteConfig *m_module;
};

// "proc_ana_to_dig": every analog input channel becomes a discrete output through a comparator with
// hysteresis. One parameter, "discrete"; the per-channel settings are stored as "Channels", read and written
// before the input.
class HLProcChModuleAnalogToDiscreteConfig : public HLConfigProcChModuleInstPerCh
{
    Q_OBJECT
public:
    HLProcChModuleAnalogToDiscreteConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModuleAnalogToDiscreteConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;
    void loadInput(const QJsonObject &json, AcqError &err) override;
    void saveInput(QJsonObject &json) override;

    HLProcChModuleAnalogToDiscreteChannelsConfig *channelsConfig() const { return m_channels; }

private:
    HLProcChModuleAnalogToDiscreteChannelsConfig *m_channels = nullptr;
};

#endif // HLPROCCHMODULEANALOGTODISCRETECONFIG_H

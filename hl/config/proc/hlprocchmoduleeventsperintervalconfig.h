#ifndef HLPROCCHMODULEEVENTSPERINTERVALCONFIG_H
#define HLPROCCHMODULEEVENTSPERINTERVALCONFIG_H

#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocintervalparam.h"

class HLConfigEdgeType;
class HLProcChModuleEventsPerIntervalConfig;

// The "counter" of an events-per-interval module: the interval length and the output range (0...1000).
class HLProcChModuleEventsPerIntervalParamConfig : public HLConfigProcIntervalParam
{
    Q_OBJECT
public:
    explicit HLProcChModuleEventsPerIntervalParamConfig(HLConfigProcChModule *module);
    ~HLProcChModuleEventsPerIntervalParamConfig() override;

    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
};

// The weight of one event of a channel and the counted edges of a discrete channel. Stored in "Config" as
// "ValueStep" and "Edge".
class HLProcChModuleEventsPerIntervalChannelConfig : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLProcChModuleEventsPerIntervalChannelConfig(const HLConfigChannelMappedPtr &ptr,
                                                 HLProcChModuleEventsPerIntervalConfig *module);
    ~HLProcChModuleEventsPerIntervalChannelConfig() override;

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

    HLProcChModuleEventsPerIntervalConfig *module() const { return m_module; }
    double valueStep() const { return m_valueStep; }
    const HLConfigEdgeType &edgeType() const { return *m_edge; }
    // Ignores a value that is not above 0 or fuzzy-equal to the current one.
    void setValueStep(double step);
    void setEdgeType(const HLConfigEdgeType &edge);

    // Rise, fall, both.
    static QList<const HLConfigEdgeType *> edgeTypes();

private:
    HLProcChModuleEventsPerIntervalConfig *m_module;
    double m_valueStep = 1.0;
    const HLConfigEdgeType *m_edge;
};

// The settings of every input channel, following the module's input.
class HLProcChModuleEventsPerIntervalChannelsConfig : public HLConfigChannelsMappedCachedInstConfig
{
    Q_OBJECT
public:
    explicit HLProcChModuleEventsPerIntervalChannelsConfig(HLProcChModuleEventsPerIntervalConfig *module);
    ~HLProcChModuleEventsPerIntervalChannelsConfig() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
    int maxInstances() const override { return 1; }

    HLProcChModuleEventsPerIntervalChannelConfig *intervalConfig(const HLConfigChannel *ch) const;

signals:
    void eventsPerIntervalChannelAppend(HLProcChModuleEventsPerIntervalChannelConfig *cfg);
    void eventsPerIntervalChannelRemoved(HLProcChModuleEventsPerIntervalChannelConfig *cfg);
    void eventsPerIntervalChannelConfigChanged(HLProcChModuleEventsPerIntervalChannelConfig *cfg);

private slots:
    void onChMappedConfigAppend(HLConfigChannelMapped *cfg);
    void onChMappedConfigRemoved(HLConfigChannelMapped *cfg);
    void onChMappedConfigChanged(HLConfigChannelMapped *cfg);

private:
    HLProcChModuleEventsPerIntervalConfig *m_module;
};

// The events-per-interval module ("proc_evts_per_interval"): per discrete, counter or event input channel the
// weighted number of events in consecutive intervals, one analog sample at the end of each. Stored with the
// per-channel settings under "Channels" beside "InstInput".
class HLProcChModuleEventsPerIntervalConfig : public HLConfigProcChModuleInstPerCh
{
    Q_OBJECT
public:
    HLProcChModuleEventsPerIntervalConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModuleEventsPerIntervalConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;
    void loadInput(const QJsonObject &json, AcqError &err) override;
    void saveInput(QJsonObject &json) override;

    HLProcChModuleEventsPerIntervalChannelsConfig *channelsConfig() const { return m_channels; }
    HLProcChModuleEventsPerIntervalParamConfig *counterParam() const;

private:
    HLProcChModuleEventsPerIntervalChannelsConfig *m_channels;
};

#endif // HLPROCCHMODULEEVENTSPERINTERVALCONFIG_H

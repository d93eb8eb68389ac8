#ifndef HLPROCCHMODULETIMEINTEGRATIONCONFIG_H
#define HLPROCCHMODULETIMEINTEGRATIONCONFIG_H

#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"

#include <memory>

class HLConfigDataManualValueRange;
class HLProcChModuleTimeIntegrationConfig;

// The entry of one input channel: its custom name only (the run time does not read it).
class HLProcChModuleTimeIntegrationChannelConfig : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLProcChModuleTimeIntegrationChannelConfig(HLProcChModuleTimeIntegrationConfig *module,
                                               const HLConfigChannelMappedPtr &ptr, QObject *parent = nullptr);
    ~HLProcChModuleTimeIntegrationChannelConfig() override;

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

    HLProcChModuleTimeIntegrationConfig *module() const { return m_module; }

private:
    HLProcChModuleTimeIntegrationConfig *m_module;
};

// The per-channel entries, in step with the input and cached by channel key while a channel is away.
class HLProcChModuleTimeIntegrationChannelsConfig : public HLConfigChannelsMappedCachedInstConfig
{
    Q_OBJECT
public:
    explicit HLProcChModuleTimeIntegrationChannelsConfig(HLProcChModuleTimeIntegrationConfig *module);
    ~HLProcChModuleTimeIntegrationChannelsConfig() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
    int maxInstances() const override { return 1; }

signals:
    void TimeIntegrationChannelAppend(HLProcChModuleTimeIntegrationChannelConfig *ch);
    void TimeIntegrationChannelRemoved(HLProcChModuleTimeIntegrationChannelConfig *ch);
    void TimeIntegrationChannelConfigChanged(HLProcChModuleTimeIntegrationChannelConfig *ch);

public slots:
    void onChMappedConfigAppend(HLConfigChannelMapped *chMappedCfg);
    void onChMappedConfigRemoved(HLConfigChannelMapped *chMappedCfg);
    void onChMappedConfigChanged(HLConfigChannelMapped *chMappedCfg);

private:
    HLProcChModuleTimeIntegrationConfig *m_module;
};

// The one parameter, "integral": its outputs carry the range and unit set by hand (0...1000 V for a new one),
// stored as "ManualRange" beside "Enabled".
class HLProcChModuleTimeIntegrationParamConfig : public HLConfigProcChModuleInstPerChCalcParam
{
    Q_OBJECT
public:
    explicit HLProcChModuleTimeIntegrationParamConfig(HLConfigProcChModule *module);
    ~HLProcChModuleTimeIntegrationParamConfig() override;

    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override;
    bool isEqual(const HLConfigProcChModuleCalcParam *other) const override;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    HLConfigDataManualValueRange *manualRange() const { return m_range.get(); }

private:
    std::unique_ptr<HLConfigDataManualValueRange> m_range;
};

// "proc_time_integr": the running integral of every analog input channel. The per-channel entries are stored
// as "Channels", read and written before the input.
class HLProcChModuleTimeIntegrationConfig : public HLConfigProcChModuleInstPerCh
{
    Q_OBJECT
public:
    HLProcChModuleTimeIntegrationConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModuleTimeIntegrationConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;
    void loadInput(const QJsonObject &json, AcqError &err) override;
    void saveInput(QJsonObject &json) override;

    HLProcChModuleTimeIntegrationChannelsConfig *channelsConfig() const { return m_channels; }

private:
    HLProcChModuleTimeIntegrationChannelsConfig *m_channels = nullptr;
};

#endif // HLPROCCHMODULETIMEINTEGRATIONCONFIG_H

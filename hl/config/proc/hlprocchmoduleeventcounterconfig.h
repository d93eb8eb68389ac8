#ifndef HLPROCCHMODULEEVENTCOUNTERCONFIG_H
#define HLPROCCHMODULEEVENTCOUNTERCONFIG_H

#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocintervalparam.h"

class HLConfigChannelPtr;
class HLConfigEdgeType;
class HLProcChModuleEventCounterChannelsConfig;
class HLProcChModuleEventCounterConfig;

// The "Counter" of an event counter: the value step of one event, the update interval and the output range
// (-1000...1000). Stored as "ManualRange", "dt" and "ValueStep".
class HLProcChModuleEventCounterParamConfig : public HLConfigProcIntervalParam
{
    Q_OBJECT
public:
    explicit HLProcChModuleEventCounterParamConfig(HLConfigProcChModule *module);
    ~HLProcChModuleEventCounterParamConfig() override;

    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    double valueStep() const { return m_valueStep; }

public slots:
    // Ignores a value that is not above 0 or fuzzy-equal to the current one.
    void setValueStep(double step);

private:
    double m_valueStep = 1.0;
};

// The settings of one counted channel: its direction, reset and count enable channels, the initial value and
// the counted edges of a discrete channel. Stored in "Config" as "InitValue", "Edge", "DirCh", "RstCh" and "EnCh"
// (each {"ChannelPtr": ...}).
class HLProcChModuleEventCounterChannelConfig : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLProcChModuleEventCounterChannelConfig(const HLConfigChannelMappedPtr &ptr,
                                            HLProcChModuleEventCounterConfig *module);
    ~HLProcChModuleEventCounterChannelConfig() override;

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

    HLProcChModuleEventCounterConfig *module() const { return m_module; }
    // The pointers' channels may be null.
    HLConfigChannelPtr *dirChannel() const { return m_dir; }
    HLConfigChannelPtr *resetChannel() const { return m_reset; }
    HLConfigChannelPtr *enableChannel() const { return m_enable; }
    double initValue() const { return m_initValue; }
    const HLConfigEdgeType &edgeType() const { return *m_edge; }
    bool isCountedChannelDiscrete() const;

    void setInitValue(double value);
    void setEdgeType(const HLConfigEdgeType &edge);

    // Rise, fall, both.
    static QList<const HLConfigEdgeType *> edgeTypes();

private:
    HLConfigChannelPtr *newPtr(int stateMask);

    HLProcChModuleEventCounterConfig *m_module;
    HLConfigChannelPtr *m_dir;
    HLConfigChannelPtr *m_reset;
    HLConfigChannelPtr *m_enable;
    double m_initValue = 0.0;
    const HLConfigEdgeType *m_edge;
};

// The settings of every counted channel, following the module's input.
class HLProcChModuleEventCounterChannelsConfig : public HLConfigChannelsMappedCachedInstConfig
{
    Q_OBJECT
public:
    explicit HLProcChModuleEventCounterChannelsConfig(HLProcChModuleEventCounterConfig *module);
    ~HLProcChModuleEventCounterChannelsConfig() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
    int maxInstances() const override { return 1; }

    HLProcChModuleEventCounterChannelConfig *counterConfig(const HLConfigChannel *ch) const;

signals:
    void eventCounterChannelAppend(HLProcChModuleEventCounterChannelConfig *cfg);
    void eventCounterChannelRemoved(HLProcChModuleEventCounterChannelConfig *cfg);
    void eventCounterChannelConfigChanged(HLProcChModuleEventCounterChannelConfig *cfg);

private slots:
    void onChMappedConfigAppend(HLConfigChannelMapped *cfg);
    void onChMappedConfigRemoved(HLConfigChannelMapped *cfg);
    void onChMappedConfigChanged(HLConfigChannelMapped *cfg);

private:
    HLProcChModuleEventCounterConfig *m_module;
};

// The event counter ("proc_evt_counter"): per discrete, counter or event input channel one analog counter
// sampled every update interval, with optional direction, reset and count enable channels. Stored with the
// per-channel settings under "Channels" beside "InstInput".
class HLProcChModuleEventCounterConfig : public HLConfigProcChModuleInstPerCh
{
    Q_OBJECT
public:
    HLProcChModuleEventCounterConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModuleEventCounterConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;
    void loadInput(const QJsonObject &json, AcqError &err) override;
    void saveInput(QJsonObject &json) override;

    HLProcChModuleEventCounterChannelsConfig *channelsConfig() const { return m_channels; }
    // The module's one "Counter" parameter, or null.
    HLProcChModuleEventCounterParamConfig *counterParam() const;

private:
    HLProcChModuleEventCounterChannelsConfig *m_channels;
};

#endif // HLPROCCHMODULEEVENTCOUNTERCONFIG_H

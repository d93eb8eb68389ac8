#ifndef HLPROCCHMODULEPAIRCONFIG_H
#define HLPROCCHMODULEPAIRCONFIG_H

#include "hl/config/channels/hlconfigchannelsmappedcachedinstconfig.h"
#include "hl/config/proc/hlconfigprocchmodule.h"

class HLConfigChannelPtr;
class HLProcChModulePairConfig;

// The settings of one first channel of a pair module: the second channel, any channel of the module's second
// channel candidates except the first one. Stored in "Config" as "SecondCh" = {"ChannelPtr": ...}.
class HLProcChModulePairChannelConfig : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLProcChModulePairChannelConfig(const HLConfigChannelMappedPtr &ptr, HLProcChModulePairConfig *module);
    ~HLProcChModulePairChannelConfig() override;

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

    HLProcChModulePairConfig *module() const { return m_module; }
    // The pointer's channel is null while none is assigned or the assigned one is gone.
    HLConfigChannelPtr *secondChannel() const { return m_second; }
    HLConfigChannelsRef *secondChannelsRef() const { return m_secondRef; }

private:
    HLProcChModulePairConfig *m_module;
    HLConfigChannelsRef *m_secondRef;
    HLConfigChannelPtr *m_second;
};

// The settings of every first channel, following the module's input; stored under "PairChannels".
class HLProcChModulePairChannelsConfig : public HLConfigChannelsMappedCachedInstConfig
{
    Q_OBJECT
public:
    explicit HLProcChModulePairChannelsConfig(HLProcChModulePairConfig *module);
    ~HLProcChModulePairChannelsConfig() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
    int maxInstances() const override { return 1; }
    QString listKey() const override;

    HLProcChModulePairChannelConfig *pairConfig(const HLConfigChannel *first) const;

signals:
    void secondChannelAppend(HLProcChModulePairChannelConfig *ch);
    void secondChannelRemoved(HLProcChModulePairChannelConfig *ch);
    void secondChannelConfigChanged(HLProcChModulePairChannelConfig *ch);

private slots:
    void onChMappedConfigAppend(HLConfigChannelMapped *chMappedCfg);
    void onChMappedConfigRemoved(HLConfigChannelMapped *chMappedCfg);
    void onChMappedConfigChanged(HLConfigChannelMapped *chMappedCfg);

private:
    HLProcChModulePairConfig *m_module;
};

// A module of two-input operations: every input channel (the first of a pair) is paired with a second channel
// set in its settings, stored under "Channels" beside "InstInput"; one output per enabled operation and pair.
class HLProcChModulePairConfig : public HLConfigProcChModuleInstPerCh
{
    Q_OBJECT
public:
    ~HLProcChModulePairConfig() override;

    void loadInput(const QJsonObject &json, AcqError &err) override;
    void saveInput(QJsonObject &json) override;

    HLProcChModulePairChannelsConfig *channelsConfig() const { return m_channels; }
    // The second-channel pointer of first's pair, or null when first is not an input of the module.
    HLConfigChannelPtr *secondChannelPtr(const HLConfigChannel *first) const;
    // The channel assigned as second to first, or null.
    HLConfigChannel *secondChannel(const HLConfigChannel *first) const;
    // The candidates of the second channel of settings (owned by settings): the input's candidates without
    // settings' own first channel.
    virtual HLConfigChannelsRef *createSecondChannelsRef(HLProcChModulePairChannelConfig *settings) = 0;

protected:
    HLProcChModulePairConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    // Installs the module's input over candidates (owned) and the settings following it; the derived
    // constructor calls it, then createDefaultCalcParams.
    void setPairInput(HLConfigChannelsRef *candidates);

private:
    void rebindOutputs(HLProcChModulePairChannelConfig *settings);

    HLProcChModulePairChannelsConfig *m_channels = nullptr;
};

#endif // HLPROCCHMODULEPAIRCONFIG_H

#ifndef HLPROCCHMODULE_H
#define HLPROCCHMODULE_H

#include "hl/exec/blocks/hlchanneldataconsumer.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

#include <functional>

class HLConfigChannel;
class HLConfigProcChModule;
class HLExecScheme;
class HLExecSchemeCreateCtx;
class HLExecSchemeObject;
class HLProcChModuleChInstance;

// Run-time processing module: the consumer of its input channels and the owner of the sources of its
// output channels. Built by the scheme through createModule, then asked for its output sources and, once
// every source exists, to subscribe to its inputs.
//
// Blocks arrive through the connectors on the scheme's thread, one call at a time: the consumer calls must
// not register consumers, never write an input block and hold no lock of the scheme.
class HLProcChModule : public QObject, public HLChannelDataConsumer
{
    Q_OBJECT
public:
    explicit HLProcChModule(QObject *parent = nullptr);
    ~HLProcChModule() override;

    // The module's part in the scheme's start and stop sequence, appended to the scheme's objects at creation;
    // null (no part) by default. Called once on the scheme's thread; the object lives as long as the module.
    virtual HLExecSchemeObject *schemeObject();
    // The source producing output channel channel of config and, in sourceChannel, its channel number there;
    // null when the channel is not this module's. Called on the scheme's thread during creation.
    virtual HLChannelsDataSource *outputSource(HLConfigProcChModule *config, HLConfigChannel *channel,
                                               int &sourceChannel) = 0;
    // Subscribes the module to its input channels through scheme->connectChannelConsumer. Called once on the
    // scheme's thread during creation, after all sources exist.
    virtual void connectInputs(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLExecScheme *scheme,
                               HLConfigProcChModule *config) = 0;

    // The run-time module of config's kind (HLProcChModuleRunTimeHook), owned by the caller; null when the
    // kind has none.
    static HLProcChModule *createModule(HLConfigProcChModule *config);
};

// A module with one channel instance per input channel, routed by the input number of the routing key.
// Derived constructors call createChInstances.
class HLProcChModuleInstPerCh : public HLProcChModule
{
    Q_OBJECT
public:
    explicit HLProcChModuleInstPerCh(QObject *parent = nullptr);
    ~HLProcChModuleInstPerCh() override;

    // The instance of the channel's own input channel, channel p, p the position of the channel's parameter
    // among the enabled parameters.
    HLChannelsDataSource *outputSource(HLConfigProcChModule *config, HLConfigChannel *channel,
                                       int &sourceChannel) override;
    // connectInput for each input channel that has an instance, in input order.
    void connectInputs(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLExecScheme *scheme,
                       HLConfigProcChModule *config) override;

    // Subscribes this module to channel, input number input, with the routing key (input, 0, 0). Called by
    // connectInputs on the scheme's thread.
    virtual void connectInput(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLExecScheme *scheme,
                              HLConfigProcChModule *config, HLProcChModuleChInstance *instance, int input,
                              HLConfigChannel *channel);
    // The instance computing outputs (in enabled-parameter order) from channel, input number input; owned by
    // the module. Called by createChInstances in the derived constructor; null leaves the input without
    // outputs.
    virtual HLProcChModuleChInstance *createChannelInstance(HLConfigProcChModule *config, int input,
                                                            HLConfigChannel *channel,
                                                            const QList<HLConfigChannel *> &outputs) = 0;

    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;
    void processSegmentBreak(const HLMapIndex &key) override;

    // One per input channel of the configuration, in input order (null where none was created).
    const QList<HLProcChModuleChInstance *> &instances() const { return m_instances; }

    // The input channels of a per-channel module configuration (empty for other modules).
    static QList<HLConfigChannel *> inputChannels(const HLConfigProcChModule *config);
    // The outputs of the enabled parameters, in the configuration's order: n per input channel.
    static QList<HLConfigChannel *> enabledOutputs(const HLConfigProcChModule *config);
    // The enabled outputs computed from input (their first input channel), in enabled-parameter order.
    static QList<HLConfigChannel *> enabledOutputsOf(const HLConfigProcChModule *config, const HLConfigChannel *input);

protected:
    void createChInstances(HLConfigProcChModule *config);

private:
    QList<HLProcChModuleChInstance *> m_instances;
};

// The outputs computed from one input channel: channel k is the k-th enabled parameter.
class HLProcChModuleChInstance : public HLChannelsDataSource
{
    Q_OBJECT
public:
    HLProcChModuleChInstance(const HLConfigProcChModule *config, QObject *parent = nullptr);
    ~HLProcChModuleChInstance() override;

    // Contract for both: called by the owning module on the scheme's thread, one call at a time, no lock
    // held; results go out through chDataReceived (one block per output channel). Must not
    // register consumers. The module passes a default routing key.
    virtual void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) = 0;
    // Emits chDataSegmentBreak.
    virtual void processSegmentBreak(const HLMapIndex &key);
};

// The run-time module of a processing-module kind (HLPluginFamily<HLProcChModulePlugin>), attached by type id
// from the processing folders' registration. Called on the scheme's thread while the scheme is created.
struct HLProcChModuleRunTimeHook
{
    using Factory = std::function<HLProcChModule *(HLConfigProcChModule *config)>;
};

#endif // HLPROCCHMODULE_H

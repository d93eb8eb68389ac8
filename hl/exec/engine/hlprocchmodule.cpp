/*
 * Runs a processing module as a set of instances, one per input channel, each offering one output
 * per enabled parameter. The instance list is filled first; outputSource then translates a
 * configured output into an instance and a channel number, and connectInputs subscribes the module
 * itself. Arriving blocks and segment breaks are handed to the instance selected by the key's
 * index. All of these steps rely on the configuration's input order staying as it was when the
 * instances were made.
 */
#include "hl/exec/engine/hlprocchmodule.h"

#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/exec/engine/hlexecscheme.h"

HLProcChModule::HLProcChModule(QObject *parent)
    : QObject(parent)
{}

HLProcChModule::~HLProcChModule() = default;

HLExecSchemeObject *HLProcChModule::schemeObject()
{
    return nullptr;
}

HLProcChModule *HLProcChModule::createModule(HLConfigProcChModule *config)
{
    if (!config)
        return nullptr;
    const auto make =
        HLPluginFamily<HLProcChModulePlugin>::instance().hook<HLProcChModuleRunTimeHook>(&config->plugin());
    return make ? make(config) : nullptr;
}

HLProcChModuleInstPerCh::HLProcChModuleInstPerCh(QObject *parent)
    : HLProcChModule(parent)
{}

HLProcChModuleInstPerCh::~HLProcChModuleInstPerCh()
{
    // Covers instances that arrived with a parent of their own; those adopted by the module leave
    // its child list when deleted, so the QObject destructor does not meet them again.
    qDeleteAll(m_instances);
}

QList<HLConfigChannel *> HLProcChModuleInstPerCh::inputChannels(const HLConfigProcChModule *config)
{
    const auto *perCh = qobject_cast<const HLConfigProcChModuleInstPerCh *>(config);
    return perCh && perCh->input() ? perCh->input()->channels() : QList<HLConfigChannel *>();
}

QList<HLConfigChannel *> HLProcChModuleInstPerCh::enabledOutputs(const HLConfigProcChModule *config)
{
    QList<HLConfigChannel *> outputs;
    for (HLConfigChannel *channel : config->channelsSource()->channels()) {
        if (channel->isEnabled())
            outputs.append(channel);
    }
    return outputs;
}

QList<HLConfigChannel *> HLProcChModuleInstPerCh::enabledOutputsOf(const HLConfigProcChModule *config,
                                                                   const HLConfigChannel *input)
{
    // Paired by the output's own input channel, not by position: the outputs keep their order when the input
    // is reordered.
    QVector<HLConfigChannel *> byParam(config->enabledCalcParamsCount(), nullptr);
    for (HLConfigChannel *channel : enabledOutputs(config)) {
        const auto *procChannel = qobject_cast<const HLConfigProcChannel *>(channel);
        const int p = procChannel ? config->enabledParamIndex(procChannel->param()) : -1;
        // Each output goes into the slot of its parameter, and the first one found keeps it. With
        // enabled parameters A and B and outputs listed as B, A, the slots still become A, B.
        if (p >= 0 && p < byParam.size() && !byParam.at(p) && channel->inputChannels().value(0) == input)
            byParam[p] = channel;
    }
    QList<HLConfigChannel *> outputs;
    // Empty slots are skipped, so when A has no output the result is just B at position 0. A
    // position in this list therefore equals the parameter index only if every enabled parameter
    // has an output.
    for (HLConfigChannel *channel : qAsConst(byParam)) {
        if (channel)
            outputs.append(channel);
    }
    return outputs;
}

// Must run from the derived constructor or later, since createChannelInstance is pure virtual here
// and its override cannot be reached while this class's own constructor runs.
void HLProcChModuleInstPerCh::createChInstances(HLConfigProcChModule *config)
{
    const QList<HLConfigChannel *> inputs = inputChannels(config);
    if (inputs.isEmpty())
        return;
    for (int i = 0; i < inputs.size(); ++i) {
        HLProcChModuleChInstance *instance =
            createChannelInstance(config, i, inputs.at(i), enabledOutputsOf(config, inputs.at(i)));
        if (instance && !instance->parent())
            instance->setParent(this);
        // A missing instance still takes its place as null, because outputSource, connectInputs
        // and the block routing all index this list by input number.
        m_instances.append(instance);
    }
}

HLChannelsDataSource *HLProcChModuleInstPerCh::outputSource(HLConfigProcChModule *config, HLConfigChannel *channel,
                                                            int &sourceChannel)
{
    const auto *procChannel = qobject_cast<const HLConfigProcChannel *>(channel);
    const int p = procChannel ? config->enabledParamIndex(procChannel->param()) : -1;
    // Besides an enabled parameter, the channel must be among this configuration's own enabled
    // outputs, which rejects a channel of another module.
    if (p < 0 || !enabledOutputs(config).contains(channel))
        return nullptr;
    // An input that is not found gives -1, for which value() returns null, so the function ends
    // without touching sourceChannel. For the third input and the second enabled parameter, the
    // result is instance 2 with sourceChannel 1.
    const int input = inputChannels(config).indexOf(channel->inputChannels().value(0));
    HLProcChModuleChInstance *instance = m_instances.value(input);
    if (!instance)
        return nullptr;
    sourceChannel = p;
    return instance;
}

void HLProcChModuleInstPerCh::connectInputs(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLExecScheme *scheme,
                                            HLConfigProcChModule *config)
{
    const QList<HLConfigChannel *> inputs = inputChannels(config);
    for (int i = 0; i < inputs.size(); ++i) {
        if (HLProcChModuleChInstance *instance = m_instances.value(i))
            connectInput(ctx, scheme, config, instance, i, inputs.at(i));
    }
}

void HLProcChModuleInstPerCh::connectInput(const QSharedPointer<HLExecSchemeCreateCtx> &ctx, HLExecScheme *scheme,
                                           HLConfigProcChModule *, HLProcChModuleChInstance *, int input,
                                           HLConfigChannel *channel)
{
    // The module registers itself, not the instance, so the input number in the key is what lets
    // processData find the instance again. If no source has the channel, nothing is registered and
    // this input stays silent.
    scheme->connectChannelConsumer(ctx, channel, HLMapIndex(input, 0, 0), this);
}

void HLProcChModuleInstPerCh::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    // The input number has done its work once the instance is found, so the instance gets a
    // default key and cannot tell its input from it.
    if (HLProcChModuleChInstance *instance = m_instances.value(key.index()))
        instance->processData(HLMapIndex(), block);
}

void HLProcChModuleInstPerCh::processSegmentBreak(const HLMapIndex &key)
{
    if (HLProcChModuleChInstance *instance = m_instances.value(key.index()))
        instance->processSegmentBreak(HLMapIndex());
}

// The number of output channels is fixed here from the enabled parameters, matching the channel
// numbers outputSource hands out; a null configuration gives a source with no channels.
HLProcChModuleChInstance::HLProcChModuleChInstance(const HLConfigProcChModule *config, QObject *parent)
    : HLChannelsDataSource(config ? config->enabledCalcParamsCount() : 0, parent)
{}

HLProcChModuleChInstance::~HLProcChModuleChInstance() = default;

void HLProcChModuleChInstance::processSegmentBreak(const HLMapIndex &)
{
    // Passes the break on to whatever follows the outputs; an override that does not emit this or
    // call the base keeps the break from them.
    emit chDataSegmentBreak();
}

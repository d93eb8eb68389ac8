#ifndef HLPROCCHMODULEPAIRLOGICALOPCONFIG_H
#define HLPROCCHMODULEPAIRLOGICALOPCONFIG_H

#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlprocchmodulepairconfig.h"

// One logical operation on the states of the two channels of a pair.
class HLProcChPairLogicalOp
{
public:
    virtual ~HLProcChPairLogicalOp();
    virtual bool calc(bool first, bool second) const = 0;
};

class HLProcChPairLogicalOpAnd final : public HLProcChPairLogicalOp
{
public:
    bool calc(bool first, bool second) const override { return first && second; }
};

class HLProcChPairLogicalOpOr final : public HLProcChPairLogicalOp
{
public:
    bool calc(bool first, bool second) const override { return first || second; }
};

class HLProcChPairLogicalOpXor final : public HLProcChPairLogicalOp
{
public:
    bool calc(bool first, bool second) const override { return first != second; }
};

// An operation output: per first channel a copy of the first channel's description (discrete or events).
class HLProcChModulePairLogicalOpParam : public HLConfigProcChModuleInstPerChCalcParam
{
    Q_OBJECT
public:
    using HLConfigProcChModuleInstPerChCalcParam::HLConfigProcChModuleInstPerChCalcParam;

    // Owned by the caller.
    virtual HLProcChPairLogicalOp *createOp() const = 0;
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override;
};

// AND, OR and XOR of pairs of discrete or event input channels ("proc_logic_pair_ops"); no operation is
// enabled in a new module.
class HLProcChModulePairLogicalOpConfig : public HLProcChModulePairConfig
{
    Q_OBJECT
public:
    HLProcChModulePairLogicalOpConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModulePairLogicalOpConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;
    HLConfigChannelsRef *createSecondChannelsRef(HLProcChModulePairChannelConfig *settings) override;

    // AND, OR, XOR.
    static const HLConfigProcChModuleCalcParamPlugin &andPlugin();
    static const HLConfigProcChModuleCalcParamPlugin &orPlugin();
    static const HLConfigProcChModuleCalcParamPlugin &xorPlugin();
};

#endif // HLPROCCHMODULEPAIRLOGICALOPCONFIG_H

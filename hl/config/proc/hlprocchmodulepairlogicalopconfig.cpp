/*
 * Sets up a module that combines the states of two discrete or event input channels with AND, OR
 * or XOR. The module config builds its input from a filtered channel list, gives each first
 * channel a second-channel list without that channel, and offers one plugin per operation. A
 * plugin creates a param, and the param creates the operation object and an output channel tied to
 * the pair's second-channel pointer. Plugin and param are templates on the operation class, so the
 * operation is fixed at compile time.
 */
#include "hl/config/proc/hlprocchmodulepairlogicalopconfig.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelptr.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"

#include <QCoreApplication>

HLProcChPairLogicalOp::~HLProcChPairLogicalOp() = default;

HLConfigChannel *HLProcChModulePairLogicalOpParam::createOutChannel(HLConfigChannel *inChannel)
{
    // The pointer object is passed on, not the channel in it, so an output can be created while no
    // second channel is assigned. If the owner is not a pair module, or inChannel is not one of
    // its inputs, the output gets a null pointer.
    auto *pair = qobject_cast<HLProcChModulePairConfig *>(module());
    return new HLConfigProcChannelPairIn(this, inChannel, pair ? pair->secondChannelPtr(inChannel) : nullptr,
                                         new HLConfigChannelDataDescrInChannelCopy(inChannel));
}

namespace {
// Enabled discrete input channels and input event channels of severity 0 to 1000 (any type, either kind),
// never the module's own outputs; extra is one more filter (the excluded first channel) or null.
HLConfigChannelsRef *logicalCandidates(HLProcChModulePairConfig *module, HLConfigChannelsFilter *extra,
                                       QObject *parent)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(module->root());
    // A channel must pass the direction filter and the Or filter; the Or is what lets discrete and
    // event channels share one list.
    QList<HLConfigChannelsFilter *> filters{
        new HLConfigChannelsFilterDir(HLConfigChannelDirections::input()),
        new HLConfigChannelsFilterOr(new HLConfigChannelsFilterDataType(HLChannelDataTypes::discrete()),
                                     new HLConfigChannelsFilterEvents(3, {}, 0, 1000))};
    if (extra)
        filters << extra;
    return new HLConfigProcChModuleInChannelParentRef(module, ctl ? ctl->enabledChannelsRef() : nullptr, filters,
                                                      parent);
}

// Declared ahead because plugin and param refer to each other: createParam builds the param, and
// the param's plugin() returns the plugin.
template <class Op> class PairLogicalOpParam;

// Texts by id: "pair_logic_and", "pair_logic_or", "pair_logic_xor".
template <class Op> class PairLogicalOpParamPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    // One plugin object per operation, built on first use and kept until the program ends, so the
    // pointers given out by plugin() and calcParamPlugins stay valid.
    static const PairLogicalOpParamPlugin &instance()
    {
        static const PairLogicalOpParamPlugin plugin;
        return plugin;
    }
    QString paramId() const override;
    QString displayName() const override;
    QString description() const override;
    bool isDefaultEnabled() const override { return false; }
    bool isOptional() const override { return true; }
    int maxParamCount() const override { return 1; }
    // The logical params add no settings of their own, unlike the math pair operations with their
    // range.
    bool hasParamConfigWidget() const override { return false; }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        return new PairLogicalOpParam<Op>(module);
    }

private:
    PairLogicalOpParamPlugin() = default;
};

template <class Op> class PairLogicalOpParam final : public HLProcChModulePairLogicalOpParam
{
public:
    using HLProcChModulePairLogicalOpParam::HLProcChModulePairLogicalOpParam;
    const HLConfigProcChModuleCalcParamPlugin *plugin() const override
    {
        return &PairLogicalOpParamPlugin<Op>::instance();
    }
    HLProcChPairLogicalOp *createOp() const override { return new Op; }
};

// QT_TRANSLATE_NOOP only marks a literal for extraction; the lookup happens here at each call. The
// context must match the one in the macros, or the source text comes back untranslated.
QString tr_(const char *text)
{
    return QCoreApplication::translate("HLProcChModulePairLogicalOpParam", text);
}

// The template only declares its three text methods, so each operation class needs all three
// specialisations. They must stand before the first code that instantiates them, here andPlugin,
// orPlugin and xorPlugin.
template <> QString PairLogicalOpParamPlugin<HLProcChPairLogicalOpAnd>::paramId() const
{
    return QStringLiteral("pair_logic_and");
}
template <> QString PairLogicalOpParamPlugin<HLProcChPairLogicalOpAnd>::displayName() const
{
    return tr_(QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpParam", "AND"));
}
template <> QString PairLogicalOpParamPlugin<HLProcChPairLogicalOpAnd>::description() const
{
    return tr_(QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpParam", "Result of logical 'AND' operation"));
}
template <> QString PairLogicalOpParamPlugin<HLProcChPairLogicalOpOr>::paramId() const
{
    return QStringLiteral("pair_logic_or");
}
template <> QString PairLogicalOpParamPlugin<HLProcChPairLogicalOpOr>::displayName() const
{
    return tr_(QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpParam", "OR"));
}
template <> QString PairLogicalOpParamPlugin<HLProcChPairLogicalOpOr>::description() const
{
    return tr_(QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpParam", "Result of logical 'OR' operation"));
}
template <> QString PairLogicalOpParamPlugin<HLProcChPairLogicalOpXor>::paramId() const
{
    return QStringLiteral("pair_logic_xor");
}
template <> QString PairLogicalOpParamPlugin<HLProcChPairLogicalOpXor>::displayName() const
{
    return tr_(QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpParam", "XOR"));
}
template <> QString PairLogicalOpParamPlugin<HLProcChPairLogicalOpXor>::description() const
{
    return tr_(QT_TRANSLATE_NOOP("HLProcChModulePairLogicalOpParam", "Result of logical 'XOR' operation"));
}
} // namespace

HLProcChModulePairLogicalOpConfig::HLProcChModulePairLogicalOpConfig(HLConfig *root,
                                                                     const HLProcChModulePlugin &plugin)
    : HLProcChModulePairConfig(root, plugin)
{
    // Both calls belong in this constructor: virtual calls made while the base constructor runs
    // would not reach this class's createSecondChannelsRef and calcParamPlugins. The list has no
    // parent because setPairInput takes ownership.
    setPairInput(logicalCandidates(this, nullptr, nullptr));
    createDefaultCalcParams();
}

HLProcChModulePairLogicalOpConfig::~HLProcChModulePairLogicalOpConfig() = default;

QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModulePairLogicalOpConfig::calcParamPlugins() const
{
    return {&andPlugin(), &orPlugin(), &xorPlugin()};
}

HLConfigChannelsRef *HLProcChModulePairLogicalOpConfig::createSecondChannelsRef(HLProcChModulePairChannelConfig *settings)
{
    // With candidates A, B and C and first channel A, the second can be B or C. The list is
    // parented to settings and goes away with it.
    return logicalCandidates(this, new HLConfigChannelsFilterExcludeChannel(*settings->mappedPtr().channelPtr()),
                             settings);
}

const HLConfigProcChModuleCalcParamPlugin &HLProcChModulePairLogicalOpConfig::andPlugin()
{
    return PairLogicalOpParamPlugin<HLProcChPairLogicalOpAnd>::instance();
}

const HLConfigProcChModuleCalcParamPlugin &HLProcChModulePairLogicalOpConfig::orPlugin()
{
    return PairLogicalOpParamPlugin<HLProcChPairLogicalOpOr>::instance();
}

const HLConfigProcChModuleCalcParamPlugin &HLProcChModulePairLogicalOpConfig::xorPlugin()
{
    return PairLogicalOpParamPlugin<HLProcChPairLogicalOpXor>::instance();
}

#include "hl/exec/hlexecregistration.h"

#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/exec/hlchanneldata.h"
#include "hl/exec/hlchanneldataconverterlist.h"

namespace {
// The dictionary kinds append their item's chain; an unresolved one appends nothing and says nothing.
void attachDictionaryConverters()
{
    const auto itemChain = [](HLConfigChannelDataConverter *config) -> HLConfigChannelDataConvertersChain * {
        const auto *kind = qobject_cast<const HLDataConverterPluginChain *>(config->plugin());
        return kind ? kind->itemChain(config) : nullptr;
    };
    auto &family = HLDataConverterPlugin::Family::instance();
    for (const QString &id : {HLDataConverterPlugin::transducerId(), HLDataConverterPlugin::transducerTypeId()})
        family.attach<HLDataConverterAppendHook>(id, HLChannelDataConverterList::chainKind(itemChain));
}
} // namespace

void hlExecRegister()
{
    HLChannelDataMeta::registerTypes();
    HLRelTime::registerMetaType();
    attachDictionaryConverters();
}

/*
 * Connects configuration kinds to the run-time code that executes them. Each converter kind is
 * looked up by its plugin id in one shared family, and a hook attached there builds the run-time
 * converter from a configuration object. Simple kinds yield one converter, while the dictionary
 * kinds yield the chain of the item they refer to. The configuration side therefore needs no
 * knowledge of the run-time classes. Registration has to come before the hooks or the registered
 * types are used.
 */
#include "hl/exec/hlexecregistration.h"

#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/config/converters/hlconfigtransducertedsaccess.h"
#include "hl/config/converters/hldataconvertercurrentshuntconfig.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconverterrtdconfig.h"
#include "hl/config/converters/hldataconvertersp40config.h"
#include "hl/config/converters/hldataconvertertcconfig.h"
#include "hl/config/converters/hldataconverterunitsconfig.h"
#include "hl/config/converters/hldataconvexponentialconfig.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/blocks/hlchanneldataconverterlist.h"
#include "hl/exec/blocks/hldataconvertercurrentshunt.h"
#include "hl/exec/blocks/hldataconverterlinear.h"
#include "hl/exec/blocks/hldataconverterrtd.h"
#include "hl/exec/blocks/hldataconvertersp40.h"
#include "hl/exec/blocks/hldataconvertertc.h"
#include "hl/exec/devices/hltedsinforeader.h"
#include "hl/exec/views/hltimedataprovider.h"

namespace {
// The dictionary kinds append their item's chain; an unresolved one appends nothing and says nothing.
void attachDictionaryConverters()
{
    // Resolved through the plugin at the time of the call, not at registration, so the chain is
    // the one the configuration refers to then. A plugin of another class gives null.
    const auto itemChain = [](HLConfigChannelDataConverter *config) -> HLConfigChannelDataConvertersChain * {
        const auto *kind = qobject_cast<const HLDataConverterPluginChain *>(config->plugin());
        return kind ? kind->itemChain(config) : nullptr;
    };
    // Bound by reference: the hooks must land in the shared instance, not in a copy.
    auto &family = HLDataConverterPlugin::Family::instance();
    // Both dictionary ids get the same hook, because the plugin itself finds the right item for
    // its configuration.
    for (const QString &id : {HLDataConverterPlugin::transducerId(), HLDataConverterPlugin::transducerTypeId()})
        family.attach<HLDataConverterAppendHook>(id, HLChannelDataConverterList::chainKind(itemChain));
}
} // namespace

void hlExecRegister()
{
    // Qt can queue a signal across threads only if it knows the argument types, so these
    // registrations must precede the first such emission.
    HLChannelDataMeta::registerTypes();
    HLRelTime::registerMetaType();
    attachDictionaryConverters();
    hlTimeDataProvidersAttach();

    // The blocks below follow one pattern: the hook receives the general configuration type, casts
    // it to the class its id stands for and creates the matching converter. A new simple kind
    // needs its own id and such a block.
    auto &converters = HLDataConverterPlugin::Family::instance();
    converters.attach<HLDataConverterAppendHook>(
        HLDataConverterPlugin::unitsId(),
        HLChannelDataConverterList::simpleKind([](HLConfigChannelDataConverter *config) -> HLChannelDataConverter * {
            // The cast yields null for a configuration of another class, and the hook then returns
            // null instead of building a converter on the wrong type.
            const auto *units = qobject_cast<const HLDataConverterUnitsConfig *>(config);
            return units ? new HLDataConverterUnits(units) : nullptr;
        }));
    converters.attach<HLDataConverterAppendHook>(
        HLDataConverterPlugin::linearId(),
        HLChannelDataConverterList::simpleKind([](HLConfigChannelDataConverter *config) -> HLChannelDataConverter * {
            // The converter takes its coefficients from this object in its constructor, so the
            // configuration must be complete when the hook runs.
            const auto *linear = qobject_cast<const HLDataConverterLinearConfig *>(config);
            return linear ? new HLDataConverterLinear(linear) : nullptr;
        }));
    converters.attach<HLDataConverterAppendHook>(
        HLDataConverterPlugin::exponentialId(),
        HLChannelDataConverterList::simpleKind([](HLConfigChannelDataConverter *config) -> HLChannelDataConverter * {
            // Here the constructor reads just the base.
            const auto *exp = qobject_cast<const HLDataConvExponentialConfig *>(config);
            return exp ? new HLDataConvExponential(exp) : nullptr;
        }));
    converters.attach<HLDataConverterAppendHook>(
        HLDataConverterPlugin::currentShuntId(),
        HLChannelDataConverterList::simpleKind([](HLConfigChannelDataConverter *config) -> HLChannelDataConverter * {
            // The id chosen at attach time and the class tested here must belong together; a
            // mismatch would compile and make the hook return null on every call.
            const auto *shunt = qobject_cast<const HLDataConverterCurrentShuntConfig *>(config);
            return shunt ? new HLDataConverterCurrentShunt(shunt) : nullptr;
        }));
    converters.attach<HLDataConverterAppendHook>(
        HLDataConverterPlugin::rtdId(),
        HLChannelDataConverterList::simpleKind([](HLConfigChannelDataConverter *config) -> HLChannelDataConverter * {
            const auto *rtd = qobject_cast<const HLDataConverterRTDConfig *>(config);
            return rtd ? new HLDataConverterRTD(rtd) : nullptr;
        }));
    converters.attach<HLDataConverterAppendHook>(
        HLDataConverterPlugin::tcId(),
        HLChannelDataConverterList::simpleKind([](HLConfigChannelDataConverter *config) -> HLChannelDataConverter * {
            const auto *tc = qobject_cast<const HLDataConverterTCConfig *>(config);
            return tc ? new HLDataConverterTC(tc) : nullptr;
        }));
    converters.attach<HLDataConverterAppendHook>(
        HLDataConverterPlugin::sp40Id(),
        HLChannelDataConverterList::simpleKind([](HLConfigChannelDataConverter *config) -> HLChannelDataConverter * {
            // This kind has a second hook below, under the same id.
            const auto *sp40 = qobject_cast<const HLDataConverterSP40Config *>(config);
            return sp40 ? new HLDataConverterSP40(sp40) : nullptr;
        }));
    // The hook type differs from the one above, so the same id can carry both: one builds the
    // converter, this one makes a background task that reads TEDS data for a channel into target.
    // The task is only created here; starting it is up to the caller.
    converters.attach<HLTedsReadTaskHook>(
        HLDataConverterPlugin::sp40Id(),
        [](HLConfigDevice *device, int channel, Acq::TedsTransducer *target, HLErrorTracker *errors) -> HLBgTask * {
            return new HLTedsInfoReadTask(device, channel, target, errors);
        });
}

/*
 * Unfolds a chain of converter configurations into one flat list of run-time converters. The hook
 * of each kind either appends a converter of its own (simpleKind) or walks a dictionary item's
 * chain through appendChain again (chainKind). A chain A, D, B whose D names an item holding X, Y
 * thus gives A, X, Y, B.
 */
#include "hl/exec/blocks/hlchanneldataconverterlist.h"

#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/exec/blocks/hlchanneldataconverter.h"

HLChannelDataConverterList::HLChannelDataConverterList(HLConfigChannel *owner)
    : m_owner(owner)
{}

void HLChannelDataConverterList::append(HLConfigChannelDataConverter *config, HLChannelDataConverter *converter)
{
    if (!converter)
        return;
    if (m_owner && (m_itemDepth > 0 || !converter->m_owner))
        converter->m_owner = m_owner;
    m_converters.append(converter);
    // An item named twice in a chain puts two converters per configuration into the list, but only
    // the second is found here.
    m_byConfig.insert(config, converter);
}

void HLChannelDataConverterList::appendChain(const HLConfigChannelDataConvertersChain *chain)
{
    if (!chain)
        return;
    for (HLConfigChannelDataConverter *config : chain->converters())
        appendConverters(config);
}

void HLChannelDataConverterList::appendConverters(HLConfigChannelDataConverter *config)
{
    const HLDataConverterPlugin *plugin = config ? config->plugin() : nullptr;
    const auto append = HLDataConverterPlugin::Family::instance().hook<HLDataConverterAppendHook>(plugin);
    if (append)
        append(config, *this);
}

HLDataConverterAppendHook::Factory HLChannelDataConverterList::simpleKind(CreateConverter createConverter)
{
    return [createConverter](HLConfigChannelDataConverter *config, HLChannelDataConverterList &list) {
        if (HLChannelDataConverter *converter = createConverter(config))
            list.append(config, converter);
    };
}

HLDataConverterAppendHook::Factory HLChannelDataConverterList::chainKind(ItemChain itemChain)
{
    return [itemChain](HLConfigChannelDataConverter *config, HLChannelDataConverterList &list) {
        // A counter, not a flag: after an item nested in another item, the depth is still 1 for
        // the rest of the outer one.
        ++list.m_itemDepth;
        list.appendChain(itemChain(config));
        --list.m_itemDepth;
    };
}

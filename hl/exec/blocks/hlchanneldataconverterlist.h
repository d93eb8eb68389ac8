#ifndef HLCHANNELDATACONVERTERLIST_H
#define HLCHANNELDATACONVERTERLIST_H

#include <QHash>
#include <QList>

#include <functional>

class HLChannelDataConverter;
class HLChannelDataConverterList;
class HLConfigChannel;
class HLConfigChannelDataConverter;
class HLConfigChannelDataConvertersChain;

// Run-time side of a converter kind (HLPluginFamily<HLDataConverterPlugin>), attached by type id from the
// registration of the folder that defines the kind's run-time converter: appends the run-time converters
// that stand for config to list. Called on the thread that builds the data sources; must not change config.
struct HLDataConverterAppendHook
{
    using Factory = std::function<void(HLConfigChannelDataConverter *config, HLChannelDataConverterList &list)>;
};

// The run-time converters of one channel while they are built: the flat list in chain order, and which
// converter stands for which configuration. The list owns nothing: whoever built it takes the converters.
class HLChannelDataConverterList
{
public:
    // owner: the channel whose list is built. Converters without an owner of their own take it, and so do
    // all converters reached through a dictionary item (a transducer may still name another channel).
    explicit HLChannelDataConverterList(HLConfigChannel *owner = nullptr);

    const QList<HLChannelDataConverter *> &converters() const { return m_converters; }
    const QHash<const HLConfigChannelDataConverter *, HLChannelDataConverter *> &byConfig() const
    {
        return m_byConfig;
    }
    HLConfigChannel *owner() const { return m_owner; }

    // Appends converter (null is ignored) and makes it the one of config (a later one for the same
    // config replaces the association).
    void append(HLConfigChannelDataConverter *config, HLChannelDataConverter *converter);
    // For each converter of chain, in order, the append hook of its kind; a kind without one adds nothing.
    void appendChain(const HLConfigChannelDataConvertersChain *chain);
    // The append hook of config's kind (nothing without a kind or a hook).
    void appendConverters(HLConfigChannelDataConverter *config);

    // appendConverters of a kind that makes one run-time converter per configuration.
    using CreateConverter = std::function<HLChannelDataConverter *(HLConfigChannelDataConverter *config)>;
    static HLDataConverterAppendHook::Factory simpleKind(CreateConverter createConverter);
    // appendConverters of a kind whose configuration names a dictionary item: the item's chain in its place
    // (nothing while itemChain answers null).
    using ItemChain = std::function<HLConfigChannelDataConvertersChain *(HLConfigChannelDataConverter *config)>;
    static HLDataConverterAppendHook::Factory chainKind(ItemChain itemChain);

private:
    HLConfigChannel *m_owner;
    int m_itemDepth = 0; // how many dictionary items the converters now appended are reached through
    QList<HLChannelDataConverter *> m_converters;
    QHash<const HLConfigChannelDataConverter *, HLChannelDataConverter *> m_byConfig;
};

#endif // HLCHANNELDATACONVERTERLIST_H

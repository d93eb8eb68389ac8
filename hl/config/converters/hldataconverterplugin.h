#ifndef HLDATACONVERTERPLUGIN_H
#define HLDATACONVERTERPLUGIN_H

#include "hl/core/hlpluginfamily.h"

#include <QJsonObject>
#include <QStringList>

class AcqError;
class HLConfigChannelDataConverter;
class HLConfigChannelDataConvertersChain;
class HLConfigChannelDataDescr;
class HLConfigDataConverterContext;

// One kind of data converter (units, linear, transducer, ...): the configuration side. The registry is
// HLPluginFamily<HLDataConverterPlugin>; the kinds' folder adds them in their fixed order and attaches their
// run-time converters and parameter widgets as hooks. Kinds hold no state (contract on HLPlugin).
class HLDataConverterPlugin : public HLPlugin
{
    Q_OBJECT
public:
    using Family = HLPluginFamily<HLDataConverterPlugin>;

    // 0: anywhere in a chain, 1: must be first, 2: must be last.
    virtual int positionRequirement() const;
    // Whether the kind may be added where the chain's values are input, in a chain of that context.
    virtual bool isApplicable(const HLConfigChannelDataDescr *input, const HLConfigDataConverterContext *context) const;
    // A new converter of the kind with default parameters over that input (caller owns).
    virtual HLConfigChannelDataConverter *createConverterConfig(HLConfigChannelDataDescr *input,
                                                                HLConfigDataConverterContext *context) const = 0;

    static const Family::List &plugins();
    // The first kind of list (the registry when list is empty) with that id.
    static const HLDataConverterPlugin *findPlugin(const QString &id, const Family::List &list = Family::List());
    static Family::List applicablePlugins(const Family::List &list, const HLConfigChannelDataDescr *input,
                                          const HLConfigDataConverterContext *context);
    // A converter from its stored form, loaded from json; null when no registered kind has its "Type".
    static HLConfigChannelDataConverter *createConfig(const QJsonObject &json, HLConfigChannelDataDescr *input,
                                                      HLConfigDataConverterContext *context, AcqError &err);
    // The type ids of every converter kind the program defines, registered or not yet.
    static const QStringList &definedTypeIds();
    static QString unitsId();
    static QString linearId();
    static QString exponentialId();
    static QString transducerId();
    static QString transducerTypeId();
    static QString currentShuntId();
    static QString rtdId();
    static QString tcId();
    static QString sp40Id();

    // Adds the kinds defined here to the family; called from hlConfigRegister().
    static void registerKinds();

protected:
    HLDataConverterPlugin() = default;
};

// A kind that computes nothing itself but stands for the chain of a dictionary item. The run-time list of a
// channel receives, in its place, the computing members of that chain (flatten()).
class HLDataConverterPluginChain : public HLDataConverterPlugin
{
    Q_OBJECT
public:
    // The chain config stands for; null while its reference is unresolved. Main thread, or the thread that
    // builds an experiment while the configuration is not edited; must not change anything.
    virtual HLConfigChannelDataConvertersChain *itemChain(const HLConfigChannelDataConverter *config) const = 0;

    // The computing converters of a chain in order: each member itself, or for a dictionary member the
    // flattened chain of its item (nothing for an unresolved one). Nesting ends at channel, transducer, type.
    static QList<HLConfigChannelDataConverter *> flatten(const HLConfigChannelDataConvertersChain &chain);

protected:
    HLDataConverterPluginChain() = default;
};

#endif // HLDATACONVERTERPLUGIN_H

#ifndef HLDATACONVERTERPLUGIN_H
#define HLDATACONVERTERPLUGIN_H

#include "hl/core/hlpluginfamily.h"

#include <QJsonObject>
#include <QStringList>

class AcqError;
class HLConfigChannelDataConverter;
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

protected:
    HLDataConverterPlugin() = default;
};

#endif // HLDATACONVERTERPLUGIN_H

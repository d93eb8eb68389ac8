#ifndef HLCONFIGCHANNELSREFPLUGINS_H
#define HLCONFIGCHANNELSREFPLUGINS_H

#include "hl/config/channels/hlconfigchannelsref.h"

// The user-selectable reference kinds, kept in HLPluginFamily<HLConfigChannelsRefPlugin>: All,
// ManualSingle, ManualMultiple.
class HLConfigChannelsRefPlugins
{
public:
    // The registered kinds in their fixed order.
    static const QList<const HLConfigChannelsRefPlugin *> &plugins();
    // The registered kind with that type id; null for an empty or unknown id.
    static const HLConfigChannelsRefPlugin *plugin(const QString &typeId);
    // The reference of the stored "TypeKey" over source, loaded from json; null for an empty or unknown key.
    static HLConfigChannelsRef *configFromJson(HLConfigChannelsRef *source, const QJsonObject &json, AcqError &err);

    // Type ids of the built-in kinds that other code names.
    static QString allId();
    static QString manualSingleId();
    static QString manualMultipleId();

    // Adds the built-in kinds to the family; called from hlConfigRegister().
    static void registerKinds();
};

#endif // HLCONFIGCHANNELSREFPLUGINS_H

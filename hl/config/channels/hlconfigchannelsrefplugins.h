#ifndef HLCONFIGCHANNELSREFPLUGINS_H
#define HLCONFIGCHANNELSREFPLUGINS_H

#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"

// The registry of user-selectable reference kinds: All, ManualSingle, ManualMultiple.
class HLConfigChannelsRefPlugins
{
public:
    static const HLConfigChannelsRefPlugins &instance();
    static const QList<const HLConfigChannelsRefPlugin *> &plugins();
    static const HLConfigChannelsRefPlugin *plugin(const QString &typeId);
    // The reference of the stored "TypeKey" over source, loaded from json; null for an empty or unknown key.
    static HLConfigChannelsRef *configFromJson(HLConfigChannelsRef *source, const QJsonObject &json, AcqError &err);
};

class HLConfigChannelsRefAllPlugin : public HLConfigChannelsRefPlugin
{
    Q_OBJECT
public:
    static const HLConfigChannelsRefAllPlugin &instance();
    QString displayName() const override;
    QString typeId() const override;
    HLConfigChannelsRef *createConfig(HLConfigChannelsRef *source) const override;

private:
    HLConfigChannelsRefAllPlugin() = default;
};

// Every candidate channel, in the candidates' order.
class HLConfigChannelsRefAll : public HLConfigChannelsRefDynamicList
{
    Q_OBJECT
public:
    explicit HLConfigChannelsRefAll(HLConfigChannelsRef *source, QObject *parent = nullptr);
    ~HLConfigChannelsRefAll() override;

    const HLConfigChannelsRefPlugin *plugin() const override;
    HLConfigChannelsRef *clone() const override;
};

#endif // HLCONFIGCHANNELSREFPLUGINS_H

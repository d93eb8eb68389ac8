#ifndef HLTIMEDATAPROVIDERPLUGIN_H
#define HLTIMEDATAPROVIDERPLUGIN_H

#include "acq/core/acqerror.h"
#include "hl/core/hlpluginfamily.h"

#include <QJsonObject>
#include <QList>

class HLConfig;
class HLConfigTimeDataProviderSingleValue;

// One kind of time-data provider (one static instance per kind, listed in
// HLPluginFamily<HLTimeDataProviderPlugin>). This side covers what the configuration needs: its id, its name
// and its configuration; a folder above attaches the run-time provider by type id.
class HLTimeDataProviderPlugin : public HLPlugin
{
    Q_OBJECT
public:
    ~HLTimeDataProviderPlugin() override;

    // A new single-value configuration of this kind, owned by parent. Called in the main thread while a
    // configuration is built or loaded; must not load or modify anything else.
    virtual HLConfigTimeDataProviderSingleValue *createConfig(HLConfig *root, QObject *parent) const;

    // The registered kinds in their fixed order: value at interval end, value at interval start, value at
    // experiment end.
    static const QList<const HLTimeDataProviderPlugin *> &plugins();
    // The first registered kind.
    static const HLTimeDataProviderPlugin *defaultPlugin();
    // The configuration of the kind named by "TypeKey" (searched in list, or in plugins() when list is
    // empty), created with parent owner and loaded from json; null for an unknown kind.
    static HLConfigTimeDataProviderSingleValue *configFromJson(const QJsonObject &json, HLConfig *root, QObject *owner,
                                                               const QList<const HLTimeDataProviderPlugin *> &list,
                                                               AcqError &err);

    // Type ids of the built-in kinds, for the folders that attach their run-time providers.
    static QString intervalEndValueId();
    static QString intervalStartValueId();
    static QString sessionEndValueId();

    // Adds the built-in kinds to the family; called from hlConfigRegister().
    static void registerKinds();

protected:
    HLTimeDataProviderPlugin() = default;
};

#endif // HLTIMEDATAPROVIDERPLUGIN_H

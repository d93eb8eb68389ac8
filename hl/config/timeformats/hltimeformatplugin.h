#ifndef HLTIMEFORMATPLUGIN_H
#define HLTIMEFORMATPLUGIN_H

#include "acq/core/acqerror.h"
#include "hl/core/hlpluginfamily.h"

#include <QJsonObject>
#include <QList>

class HLConfig;
class HLConfigTimeFormatParams;

// One kind of time format (one static instance per kind, listed in HLPluginFamily<HLTimeFormatPlugin>).
// This side covers what the configuration needs: its id, its name and its parameters; a folder above
// attaches its formatter and editor by type id.
class HLTimeFormatPlugin : public HLPlugin
{
    Q_OBJECT
public:
    ~HLTimeFormatPlugin() override;

    // New parameters of this kind with their defaults, without QObject parent. Called in the main thread
    // while a configuration is built or loaded; must not touch the configuration beyond reading root.
    virtual HLConfigTimeFormatParams *createParamsConfig(HLConfig *root) const = 0;

    // The registered kinds in their fixed order (intervals count, relative time, absolute date and time);
    // the first is the default kind.
    static const QList<const HLTimeFormatPlugin *> &plugins();
    // The registered kind with that type id, or null.
    static const HLTimeFormatPlugin *find(const QString &typeId);
    // Type ids of the built-in kinds that other code names.
    static QString intervalsCountId();
    static QString relativeTimeId();
    static QString absDateTimeId();

    // Adds the built-in kinds to the family; called from hlConfigRegister().
    static void registerKinds();

protected:
    HLTimeFormatPlugin() = default;
};

class HLTimeFormatPlugins
{
public:
    // The first plugin of list with that type id, or null.
    static const HLTimeFormatPlugin *findPlugin(const QString &typeId, const QList<const HLTimeFormatPlugin *> &list);
    // Parameters of the kind named by "TypeKey", loaded from json; null when no plugin of list has that id.
    static HLConfigTimeFormatParams *configFromJson(const QJsonObject &json,
                                                    const QList<const HLTimeFormatPlugin *> &list, HLConfig *root,
                                                    AcqError &err);
};

#endif // HLTIMEFORMATPLUGIN_H

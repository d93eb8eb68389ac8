#ifndef HLFRAMESELECTORPLUGIN_H
#define HLFRAMESELECTORPLUGIN_H

#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/core/hlpluginfamily.h"

class AcqError;
class HLConfig;

// One kind of frame selector (a singleton). The run-time selector and the configuration widget are hooks the
// higher folders attach to the family by type id.
class HLFrameSelectorPlugin : public HLPlugin
{
    Q_OBJECT
public:
    using List = HLPluginFamily<HLFrameSelectorPlugin>::List;

    ~HLFrameSelectorPlugin() override;

    // The display name unless the kind has a shorter one.
    virtual QString shortName() const;

    // A new selector of this kind with its defaults, owned by the caller (GUI thread; not inserted anywhere).
    virtual HLConfigFrameSelector *createConfig(HLConfig *root) const = 0;

    static const List &plugins();
    static const HLFrameSelectorPlugin *findPlugin(const List &list, const QString &typeId);
    static const HLFrameSelectorPlugin *findPlugin(const QString &typeId);
    // The selector of the kind named by "TypeKey", loaded from json; null and no error for an unknown kind.
    static HLConfigFrameSelector *configFromJson(const List &list, const QJsonObject &json, HLConfig *root,
                                                 AcqError &err);
    static HLConfigFrameSelector *configFromJson(const QJsonObject &json, HLConfig *root, AcqError &err);
    // Type ids other folders attach to.
    static QString timePeriodicId();
    // Adds this folder's kinds to the family (hlConfigRegister).
    static void registerKinds();

protected:
    HLFrameSelectorPlugin() = default;
};

#endif // HLFRAMESELECTORPLUGIN_H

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

    // A new selector of this kind with its defaults, owned by the caller (GUI thread; not inserted anywhere).
    virtual HLConfigFrameSelector *createConfig(HLConfig *root) const = 0;

    static const List &plugins();
    static const HLFrameSelectorPlugin *findPlugin(const List &list, const QString &typeId);
    static const HLFrameSelectorPlugin *findPlugin(const QString &typeId);
    // The selector of the kind named by "TypeKey", loaded from json; null and no error for an unknown kind.
    static HLConfigFrameSelector *configFromJson(const List &list, const QJsonObject &json, HLConfig *root,
                                                 AcqError &err);
    static HLConfigFrameSelector *configFromJson(const QJsonObject &json, HLConfig *root, AcqError &err);
    // Adds this folder's kinds to the family (hlConfigRegister).
    static void registerKinds();

protected:
    HLFrameSelectorPlugin() = default;
};

// A selector of a kind whose configuration is not built yet: keeps its stored element unchanged, no outputs.
class HLConfigFrameSelectorStored : public HLConfigFrameSelector
{
    Q_OBJECT
public:
    HLConfigFrameSelectorStored(HLConfig *root, const HLFrameSelectorPlugin &plugin);
    ~HLConfigFrameSelectorStored() override;

    void loadNamedConfig(const QJsonObject &json, AcqError &err) override;
    void saveNamedConfig(QJsonObject &json) override;
    void frameDescrFor(HLConfigChannelDataFrameDescrManual &frame, HLConfigChannel *input) const override;
    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;

private:
    QJsonObject m_json;
};

#endif // HLFRAMESELECTORPLUGIN_H

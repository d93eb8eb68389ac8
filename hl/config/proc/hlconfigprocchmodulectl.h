#ifndef HLCONFIGPROCCHMODULECTL_H
#define HLCONFIGPROCCHMODULECTL_H

#include "hl/config/channels/hlconfigchannelssourcelist.h"
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/config/hlconfigmodule.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"

class HLConfigProcChModule;

// The processing-modules module ("ConfigProcChModulesCtl"): the module configurations of a script, stored
// under "Modules", with their channel sources in module order.
class HLConfigProcChModuleCtl : public HLConfigInstanceIDNamedObjectList,
                                public HLConfigModule,
                                public HLConfigChannelsSourceListHolder
{
    Q_OBJECT
public:
    // Modules are built through the kinds of plugins (the registry unless a test gives its own).
    explicit HLConfigProcChModuleCtl(HLConfig *root, const HLProcChModulePlugin::List *plugins = nullptr);
    ~HLConfigProcChModuleCtl() override;

    static HLConfigProcChModuleCtl *fromRoot(HLConfig *root);

    QString moduleName() const override;
    void reset() override;
    HLStoredObject *storedObject() override { return this; }
    HLConfigChannelsSourceList *channelsSourceList() override { return &m_sourceList; }

    QString listKey() const override;
    int nextDefaultIndex() const override { return 1; }
    HLConfigInstanceIDNamedObject *createObject(const QJsonObject &json, AcqError &err) override;
    QString defaultObjectName(const HLConfigInstanceIDNamedObject *obj) const override;

    QString newModuleName(const HLConfigProcChModule *module) const;
    QList<HLConfigProcChModule *> modules() const;

signals:
    void moduleAppend(HLConfigProcChModule &module, int pos);
    void moduleRemoved(HLConfigProcChModule &module);

private slots:
    void onObjInstanceAppend(HLConfigInstanceIDNamedObject &inst, int pos);
    void onObjInstanceRemoved(HLConfigInstanceIDNamedObject &inst);

private:
    const HLProcChModulePlugin::List *m_plugins;
    HLConfigChannelsSourceList m_sourceList;
};

#endif // HLCONFIGPROCCHMODULECTL_H

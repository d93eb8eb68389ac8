#ifndef HLCONFIGFRAMESELECTORSCTL_H
#define HLCONFIGFRAMESELECTORSCTL_H

#include "hl/config/channels/hlconfigchannelssourcelist.h"
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/config/hlconfigmodule.h"
#include "hl/config/proc/hlframeselectorplugin.h"

// The frame-selectors module ("ConfigFrameSelectorsCtl"): the selectors of a script, stored under
// "FrameSelectors", with their channel sources in selector order.
class HLConfigFrameSelectorsCtl : public HLConfigInstanceIDNamedObjectList,
                                  public HLConfigModule,
                                  public HLConfigChannelsSourceListHolder
{
    Q_OBJECT
public:
    // Selectors are built through the kinds of plugins (the registry unless a test gives its own).
    explicit HLConfigFrameSelectorsCtl(HLConfig *root, const HLFrameSelectorPlugin::List *plugins = nullptr);
    ~HLConfigFrameSelectorsCtl() override;

    static HLConfigFrameSelectorsCtl *fromRoot(HLConfig *root);

    QString moduleName() const override;
    void reset() override;
    HLStoredObject *storedObject() override { return this; }
    HLConfigChannelsSourceList *channelsSourceList() override { return &m_sourceList; }

    QString listKey() const override;
    HLConfigInstanceIDNamedObject *createObject(const QJsonObject &json, AcqError &err) override;
    QString defaultObjectName(const HLConfigInstanceIDNamedObject *obj) const override;

    QString newSelectorName() const;
    QList<HLConfigFrameSelector *> selectors() const;

signals:
    void append(HLConfigFrameSelector &fsel, int pos);
    void removed(HLConfigFrameSelector &fsel);

private slots:
    void onObjInstanceAppend(HLConfigInstanceIDNamedObject &inst, int pos);
    void onObjInstanceRemoved(HLConfigInstanceIDNamedObject &inst);

private:
    const HLFrameSelectorPlugin::List *m_plugins;
    HLConfigChannelsSourceList m_sourceList;
};

#endif // HLCONFIGFRAMESELECTORSCTL_H

#ifndef HLCONFIGEVENTSCTL_H
#define HLCONFIGEVENTSCTL_H

#include "hl/config/channels/hlconfigchannelssourcelist.h"
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"
#include "hl/config/hlconfigmodule.h"

class HLConfigEvent;

// The events module ("ConfigEventsCtl"): every configured event of a script with its channel source. Only
// events that have an owner are saved.
class HLConfigEventsCtl : public HLConfigInstanceIDNamedCachedObjectList,
                          public HLConfigModule,
                          public HLConfigChannelsSourceListHolder
{
    Q_OBJECT
public:
    explicit HLConfigEventsCtl(HLConfig *root);
    ~HLConfigEventsCtl() override;

    // The events module of a configuration, or null.
    static HLConfigEventsCtl *fromRoot(HLConfig *root);

    QString moduleName() const override;
    void reset() override;
    HLStoredObject *storedObject() override { return this; }
    HLConfigChannelsSourceList *channelsSourceList() override { return &m_sourceList; }

    int nextDefaultIndex() const override { return 1; }
    // Null for an unknown or missing "TypeId".
    HLConfigInstanceIDNamedObject *createObject(const QJsonObject &json, AcqError &err) override;
    QString defaultObjectName(const HLConfigInstanceIDNamedObject *obj) const override;
    bool isObjectSaved(const HLConfigInstanceIDNamedObject *obj) const override;

    void addObject(HLConfigEvent *event, AcqError &err);
    void takeObject(HLConfigEvent *event);
    HLConfigEvent *objectByRef(const HLObjectInstanceRef &ref) const;
    QList<HLConfigEvent *> events() const;

signals:
    void append(HLConfigEvent &event, int pos);
    void removed(HLConfigEvent &event);

private slots:
    void onObjInstanceAppend(HLConfigInstanceIDNamedObject &inst, int pos);
    void onObjInstanceRemoved(HLConfigInstanceIDNamedObject &inst);

private:
    HLConfigChannelsSourceList m_sourceList;
};

#endif // HLCONFIGEVENTSCTL_H

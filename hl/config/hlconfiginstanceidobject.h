#ifndef HLCONFIGINSTANCEIDOBJECT_H
#define HLCONFIGINSTANCEIDOBJECT_H

#include "hl/config/hlconfigobject.h"
#include "hl/core/hlobjectinstance.h"

class HLConfigObjectsIDTracker;

// A configuration object with an instance id registered in an id registry module. Stored as "InstanceRef"
// followed by the subclass's own members.
class HLConfigInstanceIDObject : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigInstanceIDObject(HLConfigObjectsIDTracker *idRegister, const QString &typeKey, QObject *parent = nullptr,
                             HLObjectInstanceId initialId = HLObjectInstanceId());
    ~HLConfigInstanceIDObject() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    virtual void registerInstance(AcqError &err);
    virtual void unregisterInstance();
    // The subclass's own members, after "InstanceRef" was read / written; contract of loadConfig / saveConfig.
    virtual void loadInstConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveInstConfig(QJsonObject &json) = 0;

    const HLObjectInstanceRef &instanceRef() const { return m_instance.ref(); }
    HLObjectInstanceId instanceId() const { return m_instance.ref().id(); }
    const QString &typeKey() const { return m_instance.ref().objType(); }
    bool isRegistered() const { return m_instance.isRegistered(); }
    // Object type followed by the decimal id, e.g. transducer12.
    QString instanceKey() const;

    HLConfigObjectsIDTracker *idRegister() const { return m_idRegister; }

signals:
    void registerd();
    void unregistered();

private:
    HLConfigObjectsIDTracker *m_idRegister;
    HLObjectInstance m_instance;
};

#endif // HLCONFIGINSTANCEIDOBJECT_H

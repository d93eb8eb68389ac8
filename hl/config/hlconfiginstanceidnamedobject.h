#ifndef HLCONFIGINSTANCEIDNAMEDOBJECT_H
#define HLCONFIGINSTANCEIDNAMEDOBJECT_H

#include "hl/config/hlconfiginstanceidobject.h"

class HLConfigTextValue;

// An id object with a user-visible custom name, stored as "CustomName".
class HLConfigInstanceIDNamedObject : public HLConfigInstanceIDObject
{
    Q_OBJECT
public:
    HLConfigInstanceIDNamedObject(HLConfigObjectsIDTracker *idRegister, const QString &typeKey,
                                  const QString &customName = QString(), QObject *parent = nullptr,
                                  HLObjectInstanceId initialId = HLObjectInstanceId());
    ~HLConfigInstanceIDNamedObject() override;

    void loadInstConfig(const QJsonObject &json, AcqError &err) override;
    void saveInstConfig(QJsonObject &json) override;

    // The custom name when set, else defaultName.
    virtual QString displayName() const;
    virtual QString defaultName() const;
    // The subclass's own members, after "CustomName"; contract of HLConfigObject::loadConfig / saveConfig.
    virtual void loadNamedConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveNamedConfig(QJsonObject &json) = 0;

    QString customName() const;
    // Names are not checked for uniqueness here; the lists do that.
    void setCustomName(const QString &name);
    // The custom name as a text value, for the editors that edit it in place.
    HLConfigTextValue *customNameText() const { return m_name; }

signals:
    void displayTextChanged();
    void customNameChaned();

private:
    HLConfigTextValue *m_name;
};

#endif // HLCONFIGINSTANCEIDNAMEDOBJECT_H

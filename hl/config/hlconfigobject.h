#ifndef HLCONFIGOBJECT_H
#define HLCONFIGOBJECT_H

#include "hl/config/hlconfigref.h"
#include "hl/core/hlstoreditem.h"

// A configuration object others can watch. Without a QObject parent it becomes a child of the root.
class HLConfigObject : public HLStoredObject, public HLConfigRef
{
    Q_OBJECT
public:
    explicit HLConfigObject(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigObject() override;

    virtual QString objectTitle() const;
    virtual void loadConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveConfig(QJsonObject &json) = 0;

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) final;
    void protSave(QJsonObject &obj) final;
};

#endif // HLCONFIGOBJECT_H

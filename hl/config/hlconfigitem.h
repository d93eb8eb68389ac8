#ifndef HLCONFIGITEM_H
#define HLCONFIGITEM_H

#include "hl/config/hlconfigref.h"
#include "hl/core/hlstoreditem.h"

// A stored configuration item that is not a QObject.
class HLConfigItem : public HLStoredItem, public HLConfigRef
{
public:
    explicit HLConfigItem(HLConfig *root);
    ~HLConfigItem() override;

    // The same contract as HLConfigObject::loadConfig / saveConfig (no `modified` signal: not a QObject).
    virtual void loadConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveConfig(QJsonObject &json) = 0;

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) final;
    void protSave(QJsonObject &obj) final;
};

#endif // HLCONFIGITEM_H

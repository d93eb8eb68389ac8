/*
 * Routes the load and save hooks of HLStoredItem to loadConfig and saveConfig, which subclasses
 * implement.
 */
#include "hl/config/hlconfigitem.h"

HLConfigItem::HLConfigItem(HLConfig *root)
    : HLConfigRef(root)
{}

HLConfigItem::~HLConfigItem() = default;

void HLConfigItem::protLoad(const QJsonObject &obj, AcqError &err)
{
    loadConfig(obj, err);
}

void HLConfigItem::protSave(QJsonObject &obj)
{
    saveConfig(obj);
}

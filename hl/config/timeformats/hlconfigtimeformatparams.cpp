/*
 * Stores time format parameters flat beside the id of their kind: saveConfig writes the type key,
 * then the subclass adds its fields to the same object. loadConfig leaves the key alone, because
 * typeKeyFromJson is used earlier to choose which class to create.
 */
#include "hl/config/timeformats/hlconfigtimeformatparams.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/timeformats/hltimeformatplugin.h"

HLConfigTimeFormatParams::HLConfigTimeFormatParams(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{}

HLConfigTimeFormatParams::~HLConfigTimeFormatParams() = default;

QString HLConfigTimeFormatParams::typeKey() const
{
    return plugin()->typeId();
}

void HLConfigTimeFormatParams::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadParams(json, err);
}

void HLConfigTimeFormatParams::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::typeKey(), typeKey());
    saveParams(json);
}

QString HLConfigTimeFormatParams::typeKeyFromJson(const QJsonObject &json)
{
    // A missing or non-string value gives an empty string.
    return json.value(HLConfigKeys::typeKey()).toString();
}

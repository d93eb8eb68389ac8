/*
 * Keeps a script's GUID, name and description as an extension of the configuration, under the key
 * from extensionKey(). Loading and resetting use the same setters as an editor does, so on every
 * path a value is compared first, and only a real change is signalled and marks the object
 * modified.
 */
#include "app/axwexperimentinfoconfig.h"

#include "hl/config/hlconfigkeys.h"

#include <QJsonObject>

namespace {
const QString keyGuid = QStringLiteral("Guid");
const QString keyName = HLConfigKeys::name();
const QString keyDescription = HLConfigKeys::description();
} // namespace

AXWExperimentInfoConfig::AXWExperimentInfoConfig(HLConfig *root, QObject *parent)
    : HLConfigExtension(root, parent)
{}

QString AXWExperimentInfoConfig::extensionKey()
{
    return QStringLiteral("AXWExperimentInfo");
}

QString AXWExperimentInfoConfig::key() const
{
    return extensionKey();
}

void AXWExperimentInfoConfig::reset()
{
    setGuid(QString());
    setName(QString());
    setDescription(QString());
}

void AXWExperimentInfoConfig::loadConfig(const QJsonObject &json, AcqError &)
{
    // A missing or non-string entry reads as an empty string and raises no error: an object
    // holding only a name clears the GUID and the description.
    setGuid(json.value(keyGuid).toString());
    setName(json.value(keyName).toString());
    setDescription(json.value(keyDescription).toString());
}

void AXWExperimentInfoConfig::saveConfig(QJsonObject &json)
{
    json.insert(keyGuid, m_guid);
    json.insert(keyName, m_name);
    json.insert(keyDescription, m_description);
}

void AXWExperimentInfoConfig::setGuid(const QString &guid)
{
    if (guid == m_guid)
        return;
    // Stored before the signal, so a slot that reads guid() sees the new value, and one that sets
    // the same value again stops at the comparison. The other two setters keep this order.
    m_guid = guid;
    emit guidChanged(m_guid);
    setModified();
}

void AXWExperimentInfoConfig::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged(m_name);
    setModified();
}

void AXWExperimentInfoConfig::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    emit descriptionChanged(m_description);
    setModified();
}

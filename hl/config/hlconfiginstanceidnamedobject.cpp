/*
 * Adds a custom name to an id object and keeps it in a text value child, the single place where
 * the name lives. Load and save handle the name first and then call the subclass for its own
 * members. Any change of the text, by setter, load or in-place editor, is announced through the
 * same signal chain.
 */
#include "hl/config/hlconfiginstanceidnamedobject.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigtextvalue.h"

HLConfigInstanceIDNamedObject::HLConfigInstanceIDNamedObject(HLConfigObjectsIDTracker *idRegister,
                                                             const QString &typeKey, const QString &customName,
                                                             QObject *parent, HLObjectInstanceId initialId)
    : HLConfigInstanceIDObject(idRegister, typeKey, parent, initialId)
    , m_name(new HLConfigTextValue(root(), customName, this))
{
    // One text change emits customNameChaned, then displayTextChanged, then marks the object
    // modified; direct connections run in the order they were made.
    connect(m_name, &HLStoredObject::modified, this, &HLConfigInstanceIDNamedObject::customNameChaned);
    connect(this, &HLConfigInstanceIDNamedObject::customNameChaned, this,
            &HLConfigInstanceIDNamedObject::displayTextChanged);
    connect(this, &HLConfigInstanceIDNamedObject::customNameChaned, this, &HLStoredObject::setObjectModified);
}

HLConfigInstanceIDNamedObject::~HLConfigInstanceIDNamedObject() = default;

void HLConfigInstanceIDNamedObject::loadInstConfig(const QJsonObject &json, AcqError &err)
{
    // A missing member gives an empty string, which clears an earlier name.
    m_name->setText(json.value(HLConfigKeys::customName()).toString());
    loadNamedConfig(json, err);
}

void HLConfigInstanceIDNamedObject::saveInstConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::customName(), m_name->text());
    saveNamedConfig(json);
}

QString HLConfigInstanceIDNamedObject::displayName() const
{
    const QString name = customName();
    return name.isEmpty() ? defaultName() : name;
}

QString HLConfigInstanceIDNamedObject::defaultName() const
{
    return QString();
}

QString HLConfigInstanceIDNamedObject::customName() const
{
    return m_name->text();
}

void HLConfigInstanceIDNamedObject::setCustomName(const QString &name)
{
    // Setting the same name again leaves the text value untouched, so no signals follow.
    if (name != m_name->text())
        m_name->setText(name);
}

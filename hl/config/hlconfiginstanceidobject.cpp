/*
 * Ties a configuration object to one id in an id registry and stores that identity ahead of the
 * subclass's own members. Construction only prepares the reference; registering and unregistering
 * are separate calls, passed to m_instance and then announced by a signal.
 */
#include "hl/config/hlconfiginstanceidobject.h"

#include "hl/config/hlconfigobjectsidtracker.h"

// idRegister must not be null: the root, the tracker and the scope are all taken from it here.
HLConfigInstanceIDObject::HLConfigInstanceIDObject(HLConfigObjectsIDTracker *idRegister, const QString &typeKey,
                                                   QObject *parent, HLObjectInstanceId initialId)
    : HLConfigObject(idRegister->root(), parent)
    , m_idRegister(idRegister)
    , m_instance(&idRegister->tracker(), HLObjectInstanceRef(typeKey, idRegister->scope(), true, initialId))
{}

HLConfigInstanceIDObject::~HLConfigInstanceIDObject() = default;

void HLConfigInstanceIDObject::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The identity comes first, so loadInstConfig can already use instanceRef(). An error here
    // does not stop the subclass part from loading.
    m_instance.load(json, err);
    loadInstConfig(json, err);
}

void HLConfigInstanceIDObject::saveConfig(QJsonObject &json)
{
    m_instance.save(json);
    saveInstConfig(json);
}

void HLConfigInstanceIDObject::registerInstance(AcqError &err)
{
    m_instance.registerInstance(err);
    // Emitted whatever err holds; a receiver that depends on the outcome checks isRegistered().
    emit registerd();
}

void HLConfigInstanceIDObject::unregisterInstance()
{
    m_instance.unregisterInstance();
    emit unregistered();
}

QString HLConfigInstanceIDObject::instanceKey() const
{
    // The two parts are joined without a separator.
    return typeKey() + instanceId().text();
}

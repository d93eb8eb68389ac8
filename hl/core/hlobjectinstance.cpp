/*
 * Holds an object's reference and ties its id to a tracker. Loading comes first and supplies the
 * id, registration then claims it or obtains a new one, and unregistering gives it up.
 */
#include "hl/core/hlobjectinstance.h"

#include "hl/core/hlerrors.h"
#include "hl/core/hlobjectinstanceidtracker.h"

HLObjectInstance::HLObjectInstance(HLObjectInstanceIDTracker *tracker, const HLObjectInstanceRef &ref)
    : m_tracker(tracker)
    , m_ref(ref)
{}

HLObjectInstance::~HLObjectInstance() = default;

void HLObjectInstance::registerInstance(AcqError &err)
{
    if (m_registered || !m_tracker)
        return;
    if (!m_ref.id().isValid()) {
        const HLObjectInstanceId id = m_tracker->nextId(m_ref.objType());
        if (!id.isValid()) {
            // Every id of the type has been given out.
            err.keepFirst(HLErrors::invalidObjectId());
            return;
        }
        // A generated id is held like a given one, or a later object could register it a second time.
        m_ref.setId(id);
    }
    // A separate error is used because err may already hold an earlier failure, which would make a
    // successful registration look rejected.
    AcqError regErr;
    m_tracker->registerId(m_ref, regErr);
    if (regErr.isSuccess())
        m_registered = true;
    else
        err.keepFirst(regErr);
}

// The tracker removes whatever id m_ref holds now, so the id must not be changed through ref()
// while registered.
void HLObjectInstance::unregisterInstance()
{
    if (!m_registered)
        return;
    if (m_tracker)
        m_tracker->unregisterId(m_ref);
    m_registered = false;
}

void HLObjectInstance::loadInstanceRef(const QJsonObject &obj, HLObjectInstanceRef &ref, AcqError &err)
{
    ref.load(obj.value(keyInstanceRef()).toObject(), err);
}

QString HLObjectInstance::keyInstanceRef()
{
    return QStringLiteral("InstanceRef");
}

QString HLObjectInstance::keyInstanceNameKey()
{
    return QStringLiteral("InstanceNameKey");
}

void HLObjectInstance::protLoad(const QJsonObject &obj, AcqError &err)
{
    // Loading over a registered id would leave the old one claimed in the tracker.
    if (m_registered)
        return;
    // InstanceRef takes precedence. Otherwise only the id is read, type and scope stay, and a
    // missing key gives 0, so registration asks for a new id.
    if (obj.contains(keyInstanceRef()))
        loadInstanceRef(obj, m_ref, err);
    else
        m_ref.setId(HLObjectInstanceId::fromJson(obj, keyInstanceNameKey()));
}

void HLObjectInstance::protSave(QJsonObject &obj)
{
    if (m_ref.isValid())
        saveChild(obj, m_ref, keyInstanceRef());
}

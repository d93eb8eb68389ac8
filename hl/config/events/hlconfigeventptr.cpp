/*
 * Links an owner to its event in the events module. An event is created or found there, then
 * adopt() sets the owner, the signals and the channel source pointer, and release() cuts the
 * signals and the source pointer again. Release alone leaves the event in the module;
 * removeEvent() also takes it out.
 */
#include "hl/config/events/hlconfigeventptr.h"

#include "hl/config/channels/hlconfigchannelssourceptr.h"
#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlerrors.h"

HLConfigEventPtr::HLConfigEventPtr(HLConfigObject *owner, const HLConfigEventType &type, bool createNow,
                                   bool autoremove)
    : HLConfigObject(owner->root(), owner)
    , m_owner(owner)
    , m_type(&type)
    , m_autoremove(autoremove)
    , m_sourcePtr(new HLConfigChannelsSourcePtr(this))
{
    if (createNow) {
        AcqError err;
        // The error stays local, so the caller of the constructor learns of a failure only by
        // event() being null.
        createEvent(err);
    }
}

HLConfigEventPtr::~HLConfigEventPtr() = default;

void HLConfigEventPtr::createEvent(AcqError &err, HLObjectInstanceId initialId)
{
    HLConfigEventsCtl *events = HLConfigEventsCtl::fromRoot(root());
    if (!events) {
        err.keepFirst(HLErrors::objectNotFound(HLConfig::moduleEvents()));
        return;
    }
    release();
    auto *event = new HLConfigEvent(root(), *m_type, initialId);
    // Turns null if the event is destroyed while it is being added, so adopt() is not given a
    // dangling pointer.
    QPointer<HLConfigEvent> guard(event);
    events->addObject(event, err);
    if (!err.isSuccess() || !guard)
        return;
    adopt(event);
}

void HLConfigEventPtr::removeEvent()
{
    HLConfigEvent *event = m_event;
    if (!event)
        return;
    // Clears m_event and the source pointer before the event leaves the module; the local pointer
    // still names it for takeObject().
    release();
    if (HLConfigEventsCtl *events = HLConfigEventsCtl::fromRoot(root()))
        events->takeObject(event);
}

void HLConfigEventPtr::adopt(HLConfigEvent *event)
{
    m_event = event;
    event->setOwner(m_owner);
    if (m_autoremove)
        connect(m_owner, &QObject::destroyed, event, &HLConfigEvent::autoremove, Qt::UniqueConnection);
    connect(event, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified, Qt::UniqueConnection);
    m_sourcePtr->setChannelsSource(event->channelSource());
}

void HLConfigEventPtr::release()
{
    if (!m_event)
        return;
    // Without autoremove there is no such connection, and disconnecting then does nothing.
    disconnect(m_owner, &QObject::destroyed, m_event, &HLConfigEvent::autoremove);
    disconnect(m_event, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    m_event = nullptr;
    m_sourcePtr->setChannelsSource(nullptr);
}

void HLConfigEventPtr::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLObjectInstanceRef ref(HLConfigEvent::objectTypeFor(*m_type), HLConfig::idScope(), true);
    ref.load(json, err);
    if (!err.isSuccess())
        return;
    HLConfigEventsCtl *events = HLConfigEventsCtl::fromRoot(root());
    HLConfigEvent *found = events ? events->objectByRef(ref) : nullptr;
    // The second test matters when both are null: that is no match, and the event still has to be
    // created.
    if (found == m_event && found)
        return;
    if (!found) {
        // If the reference holds id 7 and no such event exists, the new one gets id 7. Without an
        // events module, createEvent() reports the error.
        createEvent(err, ref.id());
        return;
    }
    release();
    // A found event is adopted like a created one: without an owner it would not be saved.
    adopt(found);
}

void HLConfigEventPtr::saveConfig(QJsonObject &json)
{
    // Without an event nothing is written.
    if (!m_event)
        return;
    HLObjectInstanceRef ref = m_event->instanceRef();
    ref.save(json);
}

HLConfigEvent *HLConfigEventPtr::event() const
{
    return m_event;
}

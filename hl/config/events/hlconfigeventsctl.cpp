/*
 * Keeps the configured events and, in step with them, the list of their channel sources. Events
 * enter through addObject() or, when loading, through createObject(). The base list then signals
 * the change, and the two private slots update the source list before passing the change on as
 * append or removed with the concrete event type.
 */
#include "hl/config/events/hlconfigeventsctl.h"

#include "hl/config/events/hlconfigevent.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/hlconfig.h"

HLConfigEventsCtl::HLConfigEventsCtl(HLConfig *root)
    : HLConfigInstanceIDNamedCachedObjectList(root, root)
    , m_sourceList(QStringLiteral("event"))
{
    connect(this, &HLConfigInstanceIDNamedObjectList::objInstanceAppend, this, &HLConfigEventsCtl::onObjInstanceAppend);
    connect(this, &HLConfigInstanceIDNamedObjectList::objInstanceRemoved, this,
            &HLConfigEventsCtl::onObjInstanceRemoved);
}

HLConfigEventsCtl::~HLConfigEventsCtl()
{
    // The sources go with their events below; the list must not announce them any more.
    disconnect(this, nullptr, this, nullptr);
}

HLConfigEventsCtl *HLConfigEventsCtl::fromRoot(HLConfig *root)
{
    // The cast gives null both for a missing module and for one of another class, so callers have
    // to test the result.
    return root ? dynamic_cast<HLConfigEventsCtl *>(root->module(HLConfig::moduleEvents())) : nullptr;
}

QString HLConfigEventsCtl::moduleName() const
{
    return HLConfig::moduleEvents();
}

void HLConfigEventsCtl::reset()
{
    clear();
}

HLConfigInstanceIDNamedObject *HLConfigEventsCtl::createObject(const QJsonObject &json, AcqError &err)
{
    const HLConfigEventType *type = HLConfigEventTypes::fromId(HLConfigEvent::typeIdFromJson(json));
    // An unknown type gives null without setting err.
    if (!type)
        return nullptr;
    auto *event = new HLConfigEvent(root(), *type);
    event->load(json, err);
    // The half-loaded event is not in the list yet, so it has to be deleted here.
    if (!err.isSuccess()) {
        delete event;
        return nullptr;
    }
    return event;
}

QString HLConfigEventsCtl::defaultObjectName(const HLConfigInstanceIDNamedObject *obj) const
{
    const auto *event = qobject_cast<const HLConfigEvent *>(obj);
    return event ? event->type().displayName() : QString();
}

bool HLConfigEventsCtl::isObjectSaved(const HLConfigInstanceIDNamedObject *obj) const
{
    // owner() becomes null when the owner is destroyed, so an event left behind by its owner drops
    // out of saving.
    const auto *event = qobject_cast<const HLConfigEvent *>(obj);
    return event && event->owner();
}

void HLConfigEventsCtl::addObject(HLConfigEvent *event, AcqError &err)
{
    insertObject(event, err);
}

void HLConfigEventsCtl::takeObject(HLConfigEvent *event)
{
    removeObject(event);
}

HLConfigEvent *HLConfigEventsCtl::objectByRef(const HLObjectInstanceRef &ref) const
{
    return qobject_cast<HLConfigEvent *>(findByInstanceRef(ref));
}

QList<HLConfigEvent *> HLConfigEventsCtl::events() const
{
    QList<HLConfigEvent *> list;
    list.reserve(count());
    // The static cast relies on the list holding nothing but HLConfigEvent objects, which
    // createObject() and addObject() keep to.
    for (HLConfigInstanceIDNamedObject *o : objects())
        list.append(static_cast<HLConfigEvent *>(o));
    return list;
}

void HLConfigEventsCtl::onObjInstanceAppend(HLConfigInstanceIDNamedObject &inst, int pos)
{
    auto &event = static_cast<HLConfigEvent &>(inst);
    // The same position is used in both lists: an event at 2 has its source at 2. The source goes
    // in first, so receivers of append find it already listed.
    m_sourceList.addChannelsSrc(event.channelSource(), pos);
    emit append(event, pos);
}

void HLConfigEventsCtl::onObjInstanceRemoved(HLConfigInstanceIDNamedObject &inst)
{
    auto &event = static_cast<HLConfigEvent &>(inst);
    // The source leaves the list before removed is emitted, so receivers no longer find its
    // channels there.
    m_sourceList.removeChannelsSrc(event.channelSource());
    emit removed(event);
}

#ifndef HLCONFIGEVENTPTR_H
#define HLCONFIGEVENTPTR_H

#include "hl/config/hlconfigobject.h"
#include "hl/core/hlobjectinstanceref.h"

#include <QPointer>

class HLConfigChannelsSourcePtr;
class HLConfigEvent;
class HLConfigEventType;

// How an owner (a setpoint, a state, a button...) holds its event of the events module. Stored as the event's
// instance reference; the pointer never deletes the event, it only takes it out of the module.
class HLConfigEventPtr : public HLConfigObject
{
    Q_OBJECT
public:
    // With createNow the event is created at once with a new id. With autoremove the event leaves the events
    // module when the owner is destroyed.
    HLConfigEventPtr(HLConfigObject *owner, const HLConfigEventType &type, bool createNow, bool autoremove = true);
    ~HLConfigEventPtr() override;

    // A new event of the pointer's type with that id (0: a new one) at the end of the events module. On an
    // error the pointer holds no event.
    void createEvent(AcqError &err, HLObjectInstanceId initialId = HLObjectInstanceId());
    void removeEvent();

    // Finds the stored event in the events module, or recreates it with the stored id.
    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    HLConfigEvent *event() const;
    HLConfigObject *owner() const { return m_owner; }
    const HLConfigEventType &type() const { return *m_type; }
    HLConfigChannelsSourcePtr *sourcePtr() const { return m_sourcePtr; }

private:
    // Owner, autoremove link, modified link and source pointer: the same for a created and a found event.
    void adopt(HLConfigEvent *event);
    void release();

    HLConfigObject *m_owner;
    const HLConfigEventType *m_type;
    bool m_autoremove;
    QPointer<HLConfigEvent> m_event;
    HLConfigChannelsSourcePtr *m_sourcePtr;
};

#endif // HLCONFIGEVENTPTR_H

#ifndef HLCONFIGEVENT_H
#define HLCONFIGEVENT_H

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelssource.h"
#include "hl/config/events/hlconfigeventdescr.h"
#include "hl/config/hlconfiginstanceidnamedobject.h"

#include <QPointer>

#include <memory>

class HLConfigEvent;
class HLConfigEventType;

// What an event channel delivers: events of the event's type, no unit, no sample step.
class HLConfigEventChannelDataDescr : public HLConfigChannelDataDescr
{
    Q_OBJECT
public:
    explicit HLConfigEventChannelDataDescr(HLConfigEventDescr *descr, QObject *parent = nullptr);
    ~HLConfigEventChannelDataDescr() override;

    const HLChannelDataType &dataType() const override;
    double maxValue() const override { return 1; }
    double minValue() const override { return 0; }
    const Acq::Unit &valueUnit() const override;
    const Acq::Unit &dxUnit() const override;
    double dx() const override { return -1; }
    HLConfigEventDescr *eventDescr() const override { return m_descr; }

private:
    HLConfigEventDescr *m_descr;
};

// The one channel of an event; its custom name follows the event's.
class HLConfigEventChannel : public HLConfigChannel
{
    Q_OBJECT
public:
    explicit HLConfigEventChannel(HLConfigEvent *event);
    ~HLConfigEventChannel() override;

    const HLConfigChannelDirection &direction() const override;
    HLConfigChannelDataDescr *dataDescr() const override;
    QString typeKey() const override;
    QString idText() const override;
    QString defaultName() const override;
    QString fullName() const override;
    bool isAvailable() const override { return true; }
    bool isContinuous() const override;
    bool isEnabled() const override { return true; }

    HLConfigEvent *event() const { return m_event; }

public slots:
    void updateName();

private:
    HLConfigEvent *m_event;
    HLConfigEventChannelDataDescr *m_descr;
};

// The channel source of one event (type key "event").
class HLConfigEventChannelSource : public HLConfigChannelsSource
{
    Q_OBJECT
public:
    explicit HLConfigEventChannelSource(HLConfigEvent *event);
    ~HLConfigEventChannelSource() override;

    bool isEnabled() const override { return true; }
    QString typeKey() const override;
    QString sourceKey() const override;
    QString typeName() const override;
    QString name() const override;

    HLConfigEvent *event() const { return m_event; }

private:
    HLConfigEvent *m_event;
};

// One configured event of the events module, produced by its owner (a setpoint, a state, a button...).
// Stored as the named id object followed by "TypeId".
class HLConfigEvent : public HLConfigInstanceIDNamedObject
{
    Q_OBJECT
public:
    HLConfigEvent(HLConfig *root, const HLConfigEventType &type, HLObjectInstanceId initialId = HLObjectInstanceId());
    ~HLConfigEvent() override;

    // "Event_" followed by the type id: the object type of the instance id.
    static QString objectTypeFor(const HLConfigEventType &type);
    static QString typeIdFromJson(const QJsonObject &json);

    void loadNamedConfig(const QJsonObject &json, AcqError &err) override;
    void saveNamedConfig(QJsonObject &json) override;

    const HLConfigEventType &type() const { return *m_type; }
    HLConfigEventDescr *descr() const { return m_descr; }
    HLConfigEventChannelSource *channelSource() const { return m_channelSource.get(); }
    HLConfigObject *owner() const { return m_owner; }
    void setOwner(HLConfigObject *owner) { m_owner = owner; }
    // The owner's title; empty without owner.
    QString ownerTitle() const;

public slots:
    // Takes the event out of the events module.
    void autoremove();

private:
    const HLConfigEventType *m_type;
    HLConfigEventDescr *m_descr;
    std::unique_ptr<HLConfigEventChannelSource> m_channelSource;
    QPointer<HLConfigObject> m_owner;
};

#endif // HLCONFIGEVENT_H

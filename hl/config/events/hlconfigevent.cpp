/*
 * Models one configured event together with the channel through which other parts of the
 * configuration can read it. The event owns a channel source, the source holds one channel, and
 * the channel's data description leads back to the event's type and severity. Names flow from the
 * event to the channel and the source by signals, while the owner's title is read on demand. The
 * constructor and destructor of the event depend on a fixed order, because the channel has the
 * event as parent but is deleted by the source.
 */
#include "hl/config/events/hlconfigevent.h"

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/events/hlconfigeventsctl.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/hlconfigobjectsidtracker.h"

#include <QJsonObject>

// descr must not be null, since its root is read at once. It is not owned here; the event is its
// parent.
HLConfigEventChannelDataDescr::HLConfigEventChannelDataDescr(HLConfigEventDescr *descr, QObject *parent)
    : HLConfigChannelDataDescr(descr->root(), parent)
    , m_descr(descr)
{}

HLConfigEventChannelDataDescr::~HLConfigEventChannelDataDescr() = default;

const HLChannelDataType &HLConfigEventChannelDataDescr::dataType() const
{
    return HLChannelDataTypes::events();
}

const Acq::Unit &HLConfigEventChannelDataDescr::valueUnit() const
{
    return Acq::Units::Special::unitless();
}

const Acq::Unit &HLConfigEventChannelDataDescr::dxUnit() const
{
    return Acq::Units::Special::unitless();
}

// Reads the event's channel source and description, so both must exist before a channel is
// constructed.
HLConfigEventChannel::HLConfigEventChannel(HLConfigEvent *event)
    : HLConfigChannel(event->channelSource(), event)
    , m_event(event)
    , m_descr(new HLConfigEventChannelDataDescr(event->descr(), this))
{
    // Takes over the name the event already has; the connection below only covers later changes.
    updateName();
    connect(event, &HLConfigInstanceIDNamedObject::customNameChaned, this, &HLConfigEventChannel::updateName);
}

HLConfigEventChannel::~HLConfigEventChannel() = default;

const HLConfigChannelDirection &HLConfigEventChannel::direction() const
{
    return HLConfigChannelDirections::input();
}

HLConfigChannelDataDescr *HLConfigEventChannel::dataDescr() const
{
    return m_descr;
}

QString HLConfigEventChannel::typeKey() const
{
    return QStringLiteral("Event");
}

QString HLConfigEventChannel::idText() const
{
    return m_event->type().id();
}

QString HLConfigEventChannel::defaultName() const
{
    return m_event->ownerTitle();
}

// With display name "Alarm" and owner title "Pump" this gives "Alarm", the separator, then "Pump".
// Both parts are read at each call.
QString HLConfigEventChannel::fullName() const
{
    return m_event->displayName() + nameSeparator() + m_event->ownerTitle();
}

bool HLConfigEventChannel::isContinuous() const
{
    return m_event->type().isContinuous();
}

void HLConfigEventChannel::updateName()
{
    setCustomName(m_event->customName());
}

HLConfigEventChannelSource::HLConfigEventChannelSource(HLConfigEvent *event)
    : HLConfigChannelsSource(event->root())
    , m_event(event)
{
    connect(event, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
            &HLConfigChannelsSource::notifyDisplayTextChanged);
}

HLConfigEventChannelSource::~HLConfigEventChannelSource() = default;

QString HLConfigEventChannelSource::typeKey() const
{
    return QStringLiteral("event");
}

QString HLConfigEventChannelSource::sourceKey() const
{
    return m_event->instanceKey();
}

QString HLConfigEventChannelSource::typeName() const
{
    return name();
}

QString HLConfigEventChannelSource::name() const
{
    return m_event->customName();
}

// The type is kept by address and must outlive the event. The description starts with severity 0.
HLConfigEvent::HLConfigEvent(HLConfig *root, const HLConfigEventType &type, HLObjectInstanceId initialId)
    : HLConfigInstanceIDNamedObject(root->idRegister(), objectTypeFor(type), QString(), root, initialId)
    , m_type(&type)
    , m_descr(new HLConfigEventDescr(root, type, 0, this))
{
    // The source must be stored first: the channel's constructor fetches it through
    // channelSource().
    m_channelSource = std::make_unique<HLConfigEventChannelSource>(this);
    m_channelSource->addChannel(new HLConfigEventChannel(this));
}

HLConfigEvent::~HLConfigEvent()
{
    // The channel is a child of the event but belongs to the source: the source deletes it first.
    m_channelSource.reset();
}

// HLConfigEventPtr::loadConfig builds its reference with this same text, so stored references
// match only while both use this function.
QString HLConfigEvent::objectTypeFor(const HLConfigEventType &type)
{
    return QStringLiteral("Event_") + type.id();
}

// A missing or non-text value gives an empty string.
QString HLConfigEvent::typeIdFromJson(const QJsonObject &json)
{
    return json.value(HLConfigKeys::typeId()).toString();
}

// Nothing is left to read: the type is needed to construct the event, so
// HLConfigEventsCtl::createObject has already taken it from the JSON.
void HLConfigEvent::loadNamedConfig(const QJsonObject &, AcqError &) {}

void HLConfigEvent::saveNamedConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::typeId(), m_type->id());
}

QString HLConfigEvent::ownerTitle() const
{
    // m_owner is a QPointer and turns null when the owner is destroyed, so a late call gives an
    // empty title.
    return m_owner ? m_owner->objectTitle() : QString();
}

void HLConfigEvent::autoremove()
{
    if (HLConfigEventsCtl *events = HLConfigEventsCtl::fromRoot(root()))
        events->takeObject(this);
}

/*
 * Keeps the settings of a switch element, which are its own event, the looks of its two positions
 * and its control settings, and moves them to and from JSON. Loading goes from the element down
 * through the appearance and control objects with one shared err, and saving mirrors it key by
 * key. The modified signals run the other way, from each child to its parent's setObjectModified.
 * HLVisSwitch reads the finished tree in its constructor to set up the button, the lock input and
 * the timer. The event is stored through the HLVisOwnEvent functions declared with the push
 * button's configuration.
 */
#include "hl/dataview/elements/hlvisswitchconfig.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/events/hlconfigeventptr.h"
#include "hl/config/events/hlconfigeventtype.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/config/values/hlconfigtimeoptionallen.h"
#include "hl/dataview/elements/hlvispushbuttonconfig.h"
#include "hl/dataview/model/hlconfigappearobjects.h"

namespace {
// This key and the next two are shared by loadConfig and saveConfig of the control settings;
// changing one makes values stored under the old key go unread.
QString initialStateKey()
{
    return QStringLiteral("InitialState");
}

QString maxActiveTimeKey()
{
    return QStringLiteral("MaxActiveTime");
}

QString deactInputKey()
{
    return QStringLiteral("DeactInput");
}

// A background is stored as {"Color": gradient}.
void loadBackground(const QJsonObject &json, HLConfigColorGradient *gradient, AcqError &err)
{
    // A missing background gives an empty object here, so the gradient's load is still called,
    // just without a colour entry.
    HLStoredItem::loadChild(json.value(HLConfigKeys::background()).toObject(), gradient, HLConfigKeys::color(), err);
}

void saveBackground(QJsonObject &json, HLConfigColorGradient *gradient)
{
    // The gradient is written to a local object first because insert stores a copy: anything added
    // to background afterwards would not reach json.
    QJsonObject background;
    HLStoredItem::saveChild(background, gradient, HLConfigKeys::color());
    json.insert(HLConfigKeys::background(), background);
}
} // namespace

// HLVisSwitchStateAppearConfig

HLVisSwitchStateAppearConfig::HLVisSwitchStateAppearConfig(HLConfig *root, const QString &text, const QColor &textColor,
                                                           const QColor &backgroundStart, const QColor &backgroundEnd,
                                                           const QColor &disabledStart, const QColor &disabledEnd,
                                                           QObject *parent)
    : HLConfigObject(root, parent)
    , m_text(new HLConfigTextValue(root, text, this))
    , m_style(new HLConfigTextStyle(root, HLConfigColor(textColor), this))
    , m_background(new HLConfigColorGradient(root, HLConfigColor(backgroundStart), HLConfigColor(backgroundEnd), this))
    , m_disabled(new HLConfigColorGradient(root, HLConfigColor(disabledStart), HLConfigColor(disabledEnd), this))
{
    // The four children have different types, so the list has to name their common base.
    for (HLStoredObject *child : std::initializer_list<HLStoredObject *>{m_text, m_style, m_background, m_disabled})
        connect(child, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisSwitchStateAppearConfig::~HLVisSwitchStateAppearConfig() = default;

void HLVisSwitchStateAppearConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_text, HLConfigKeys::text(), err);
    loadChild(json, m_style, HLConfigKeys::textStyle(), err);
    loadBackground(json, m_background, err);
    // The disabled gradient uses the same helper one level deeper. The normal one is found under
    // "Background", "Color", the disabled one under "Disabled", "Background", "Color".
    loadBackground(json.value(HLConfigKeys::disabled()).toObject(), m_disabled, err);
}

void HLVisSwitchStateAppearConfig::saveConfig(QJsonObject &json)
{
    saveChild(json, m_text, HLConfigKeys::text());
    saveChild(json, m_style, HLConfigKeys::textStyle());
    saveBackground(json, m_background);
    // Built from the inside out: saveBackground fills disabled, and only then is it copied into
    // json. With the two steps swapped an empty object would be stored.
    QJsonObject disabled;
    saveBackground(disabled, m_disabled);
    json.insert(HLConfigKeys::disabled(), disabled);
}

// HLVisSwitchAppearConfig

HLVisSwitchAppearConfig::HLVisSwitchAppearConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_on(new HLVisSwitchStateAppearConfig(root, tr("On"), QColor(255, 255, 255), QColor(154, 194, 50),
                                            QColor(154, 210, 50), QColor(190, 190, 190), QColor(230, 230, 230), this))
    , m_off(new HLVisSwitchStateAppearConfig(root, tr("Off"), QColor(120, 120, 120), QColor(230, 230, 230),
                                             QColor(255, 255, 255), QColor(200, 200, 200), QColor(230, 230, 230), this))
{
    // The colours passed above are, in order, the text, the start and end of the background, and
    // the start and end of the disabled background. "On" thus runs from (154, 194, 50) to (154,
    // 210, 50), and from (190, 190, 190) to (230, 230, 230) when disabled. tr() runs once, during
    // construction, so the default captions take the language in use at that moment.
    connect(m_on, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_off, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisSwitchAppearConfig::~HLVisSwitchAppearConfig() = default;

void HLVisSwitchAppearConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_on, HLConfigKeys::on(), err);
    loadChild(json, m_off, HLConfigKeys::off(), err);
}

void HLVisSwitchAppearConfig::saveConfig(QJsonObject &json)
{
    saveChild(json, m_on, HLConfigKeys::on());
    saveChild(json, m_off, HLConfigKeys::off());
}

// HLVisSwitchControlConfig

HLVisSwitchControlConfig::HLVisSwitchControlConfig(HLConfig *root, HLConfigChannelsSourcePtr *eventSource,
                                                   QObject *parent)
    : HLConfigObject(root, parent)
    , m_maxActive(new HLConfigTimeOptionalLen(root, HLRelTime::fromMs(60000), false, this))
{
    // The maximum active time above starts as 60000 ms with its enabled flag false, so a new
    // switch has a length ready but no limit in force. The channels controller may be null, which
    // the next statement allows for.
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root);
    // Takes the source of the switch's own event so that channels following it can be left out.
    // Such a channel would go on with the switch and at once force it off again.
    auto *candidates =
        new HLConfigChannelsRefNoSourcePtrCycle(eventSource, ctl ? ctl->enabledChannelsRef() : nullptr, {}, this);
    m_deact = new HLConfigInputSingleChannel(candidates, this);
    connect(m_maxActive, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_deact, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisSwitchControlConfig::~HLVisSwitchControlConfig() = default;

// Sets the position a newly built HLVisSwitch shows. That class reads the value in its
// constructor, so an existing one does not move when it changes here.
void HLVisSwitchControlConfig::setInitialState(bool on)
{
    // Setting the value it already has must not mark the configuration as modified.
    if (on == m_initialState)
        return;
    m_initialState = on;
    setObjectModified();
}

void HLVisSwitchControlConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Assigned directly, not through setInitialState, so that loading does not count as an edit. A
    // missing key or a value that is not a boolean gives false, even if the object held true
    // before.
    m_initialState = json.value(initialStateKey()).toBool(false);
    loadChild(json, m_maxActive, maxActiveTimeKey(), err);
    loadChild(json, m_deact, deactInputKey(), err);
}

void HLVisSwitchControlConfig::saveConfig(QJsonObject &json)
{
    // Written for false as well, so the stored object states the position either way.
    json.insert(initialStateKey(), m_initialState);
    saveChild(json, m_maxActive, maxActiveTimeKey());
    saveChild(json, m_deact, deactInputKey());
}

// HLVisSwitchConfig

HLVisSwitchConfig::HLVisSwitchConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element,
                                     bool createEvent)
    : HLConfigDataviewVisualElement(plugin, element)
    , m_event(new HLConfigEventPtr(this, HLVisSwitchConfigEventTypes::activated(), createEvent))
    , m_appear(new HLVisSwitchAppearConfig(root(), this))
    , m_control(new HLVisSwitchControlConfig(root(), m_event->sourcePtr(), this))
{
    // m_control is built from m_event->sourcePtr(), so m_event has to stay declared before it in
    // the class.
    for (HLStoredObject *child : std::initializer_list<HLStoredObject *>{m_event, m_appear, m_control})
        connect(child, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisSwitchConfig::~HLVisSwitchConfig() = default;

QString HLVisSwitchConfig::objectTitle() const
{
    // An element without a layout element has an empty title.
    return layoutElement() ? layoutElement()->name() : QString();
}

void HLVisSwitchConfig::loadElementConfig(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_appear, HLConfigKeys::appearance(), err);
    loadChild(json, m_control, HLConfigKeys::control(), err);
    // Must follow the two loads above, since it does nothing once either of them has set an error
    // in err.
    HLVisOwnEvent::load(json, m_event, HLConfigKeys::activate(), err);
}

void HLVisSwitchConfig::saveElementConfig(QJsonObject &json)
{
    saveChild(json, m_appear, HLConfigKeys::appearance());
    saveChild(json, m_control, HLConfigKeys::control());
    // Adds the "Events" object as a whole, so nothing else in this element may write under that
    // key.
    HLVisOwnEvent::save(json, m_event, HLConfigKeys::activate());
}

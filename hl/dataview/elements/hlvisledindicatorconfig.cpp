/*
 * Stores the settings of the lamp element: its two colour gradients, how the value is taken over
 * time, and the input channel. Loading and saving hand each part to a child object under its own
 * key, and a change in a child marks its owner as modified, so an edit to a gradient travels up
 * through the appearance object to the element.
 */
#include "hl/dataview/elements/hlvisledindicatorconfig.h"

#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"

// HLVisLedIndicatorAppearConfig

HLVisLedIndicatorAppearConfig::HLVisLedIndicatorAppearConfig(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
    , m_on(new HLConfigColorGradient(root, HLConfigColor(QColor(0, 255, 0)), HLConfigColor(QColor(0, 192, 0)), this))
    , m_off(new HLConfigColorGradient(root, HLConfigColor(QColor(0, 28, 0)), HLConfigColor(QColor(0, 128, 0)), this))
{
    // Both gradients report here, so whoever watches this object need not know about them.
    connect(m_on, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_off, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisLedIndicatorAppearConfig::~HLVisLedIndicatorAppearConfig() = default;

void HLVisLedIndicatorAppearConfig::loadConfig(const QJsonObject &json, AcqError &err)
{
    // A missing or non-object level reads as an empty QJsonObject, so load runs for both gradients
    // whatever the JSON holds.
    m_on->load(json.value(HLConfigKeys::on()).toObject().value(HLConfigKeys::color()).toObject(), err);
    m_off->load(json.value(HLConfigKeys::off()).toObject().value(HLConfigKeys::color()).toObject(), err);
}

void HLVisLedIndicatorAppearConfig::saveConfig(QJsonObject &json)
{
    for (HLConfigColorGradient *gradient : {m_on, m_off}) {
        QJsonObject color;
        gradient->save(color);
        // Comparing pointers picks the key, which keeps the nesting the same as in loadConfig:
        // state, then colour, then the gradient's own keys.
        json.insert(gradient == m_on ? HLConfigKeys::on() : HLConfigKeys::off(),
                    QJsonObject{{HLConfigKeys::color(), color}});
    }
}

// HLVisLedIndicatorConfig

HLVisLedIndicatorConfig::HLVisLedIndicatorConfig(const HLVisualElementPlugin *plugin,
                                                 HLConfigDataviewLayoutElement *element)
    : HLConfigDataviewVisualElement(plugin, element)
    , m_appear(new HLVisLedIndicatorAppearConfig(root(), this))
    , m_display(new HLConfigTimeDataPointView(root(), false, 100, this))
{
    // The root may have no channels controller; the input then gets a null channel reference
    // instead of the enabled channels.
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(root());
    m_input = new HLConfigInputSingleChannel(ctl ? ctl->enabledChannelsRef() : nullptr, this);
    // The list type is spelled out because the three pointers have different classes and no common
    // type would be deduced.
    for (HLStoredObject *child : std::initializer_list<HLStoredObject *>{m_appear, m_display, m_input})
        connect(child, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisLedIndicatorConfig::~HLVisLedIndicatorConfig() = default;

void HLVisLedIndicatorConfig::loadElementConfig(const QJsonObject &json, AcqError &err)
{
    // The keys here and in saveElementConfig must stay the same, or saved settings would not be
    // found on loading.
    loadChild(json, m_appear, HLConfigKeys::appearance(), err);
    loadChild(json, m_display, HLConfigKeys::dataDisplay(), err);
    loadChild(json, m_input, HLConfigKeys::input(), err);
}

void HLVisLedIndicatorConfig::saveElementConfig(QJsonObject &json)
{
    saveChild(json, m_appear, HLConfigKeys::appearance());
    saveChild(json, m_display, HLConfigKeys::dataDisplay());
    saveChild(json, m_input, HLConfigKeys::input());
}

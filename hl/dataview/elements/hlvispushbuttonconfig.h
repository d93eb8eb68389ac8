#ifndef HLVISPUSHBUTTONCONFIG_H
#define HLVISPUSHBUTTONCONFIG_H

#include "hl/config/channels/hlconfigchannelmapped.h"
#include "hl/config/events/hlconfigeventsselector.h"
#include "hl/dataview/model/hlconfigdataview.h"

class HLConfigChannelsSourcePtr;
class HLConfigEventPtr;
class HLConfigInputSingleChannel;
class HLConfigTextStyle;

// One look of the button's caption: {"TextStyle"}, black by default.
class HLVisPushButtonAppearVariantConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLVisPushButtonAppearVariantConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLVisPushButtonAppearVariantConfig() override;

    HLConfigTextStyle *textStyle() const { return m_style; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigTextStyle *m_style;
};

// The look of the button while one event is active: {"ChRef", "Config": {"Appearance"}}.
class HLVisPushButtonEventAppearConfig : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLVisPushButtonEventAppearConfig(const HLConfigChannelMappedPtr &ptr, QObject *parent = nullptr);
    ~HLVisPushButtonEventAppearConfig() override;

    HLVisPushButtonAppearVariantConfig *appearance() const { return m_appear; }

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

private:
    HLVisPushButtonAppearVariantConfig *m_appear;
};

// The events whose looks the button takes, one look per event channel.
class HLVisPushButtonEventsAppearConfigSelector : public HLConfigEventsSelector
{
    Q_OBJECT
public:
    explicit HLVisPushButtonEventsAppearConfigSelector(HLConfig *root, QObject *parent = nullptr);
    ~HLVisPushButtonEventsAppearConfigSelector() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
};

// The default look ("TextStyle" in place) and the event looks ("EventAppearance").
class HLVisPushButtonAppearConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLVisPushButtonAppearConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLVisPushButtonAppearConfig() override;

    HLVisPushButtonAppearVariantConfig *defaultVariant() const { return m_default; }
    HLVisPushButtonEventsAppearConfigSelector *events() const { return m_events; }
    // The look of the event channel with this configuration key; null for an event without a look.
    HLVisPushButtonAppearVariantConfig *variant(const QString &chKey) const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLVisPushButtonAppearVariantConfig *m_default;
    HLVisPushButtonEventsAppearConfigSelector *m_events;
};

// {"DisableInput"}: the channel that greys the button out; channels that follow the button's own click event
// are not offered.
class HLVisPushButtonControlConfig : public HLConfigObject
{
    Q_OBJECT
public:
    HLVisPushButtonControlConfig(HLConfig *root, HLConfigChannelsSourcePtr *eventSource, QObject *parent = nullptr);
    ~HLVisPushButtonControlConfig() override;

    HLConfigInputSingleChannel *disableInput() const { return m_disable; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigInputSingleChannel *m_disable;
};

// The event an operator control owns, stored as {"Events": {key: the event's instance reference}}. load reads it
// only while err is still a success.
namespace HLVisOwnEvent {
void load(const QJsonObject &json, HLConfigEventPtr *event, const QString &key, AcqError &err);
void save(QJsonObject &json, HLConfigEventPtr *event, const QString &key);
} // namespace HLVisOwnEvent

// A button inside an elements group that raises its own click event ("Push button click event") during a live
// run: {"Text", "EventText", "Appearance", "Control", "Events": {"Click"}}. A new button owns a new event.
class HLVisPushButtonConfig : public HLConfigDataviewVisualElement
{
    Q_OBJECT
public:
    HLVisPushButtonConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element,
                          bool createEvent);
    ~HLVisPushButtonConfig() override;

    HLConfigEventPtr *event() const { return m_event; }
    HLConfigEventText *text() const { return m_text; }
    HLVisPushButtonAppearConfig *appearance() const { return m_appear; }
    HLVisPushButtonControlConfig *control() const { return m_control; }

    // The name of the layout element: the click event is listed under it.
    QString objectTitle() const override;
    // "Events" is read only while err is still a success.
    void loadElementConfig(const QJsonObject &json, AcqError &err) override;
    void saveElementConfig(QJsonObject &json) override;

private:
    HLConfigEventPtr *m_event;
    HLConfigEventText *m_text;
    HLVisPushButtonAppearConfig *m_appear;
    HLVisPushButtonControlConfig *m_control;
};

#endif // HLVISPUSHBUTTONCONFIG_H

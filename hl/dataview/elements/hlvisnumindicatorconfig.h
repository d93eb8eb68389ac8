#ifndef HLVISNUMINDICATORCONFIG_H
#define HLVISNUMINDICATORCONFIG_H

#include "hl/config/channels/hlconfigchannelmapped.h"
#include "hl/config/events/hlconfigeventsselector.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"

class HLConfigInputSingleChannel;

// How the numerical indicator takes its value: the point view's keys ("DataViewMode", "RtRefreshInterval")
// directly in its object; interpolation allowed, 1000 ms refresh interval by default.
class HLVisNumIndicatorDataDisplayConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorDataDisplayConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLVisNumIndicatorDataDisplayConfig() override;

    HLConfigTimeDataPointView *pointView() const { return m_view; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigTimeDataPointView *m_view;
};

// The look of the indicator while one event is active: {"ChRef", "Config": {"CustomName", "Appearance"}}.
class HLVisNumIndicatorEventAppearConfig : public HLConfigChannelMapped
{
    Q_OBJECT
public:
    HLVisNumIndicatorEventAppearConfig(const HLConfigChannelMappedPtr &ptr, QObject *parent = nullptr);
    ~HLVisNumIndicatorEventAppearConfig() override;

    HLConfigTextValueIndicatorAppear *appearance() const { return m_appear; }

    void loadMappedConfig(const QJsonObject &json, AcqError &err) override;
    void saveMappedConfig(QJsonObject &json) override;

private:
    HLConfigTextValueIndicatorAppear *m_appear;
};

// The events whose looks the indicator takes, one look per event channel.
class HLVisNumIndicatorEventsAppearConfigSelector : public HLConfigEventsSelector
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorEventsAppearConfigSelector(HLConfig *root, QObject *parent = nullptr);
    ~HLVisNumIndicatorEventsAppearConfigSelector() override;

    HLConfigChannelMapped *createMapped(const HLConfigChannelMappedPtr &ptr, int index) override;
};

// The default look and the event looks; writes "Appearance" and "EventAppearance" into its owner's object.
class HLVisNumIndicatorAppearConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorAppearConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLVisNumIndicatorAppearConfig() override;

    HLConfigTextValueIndicatorAppear *defaultAppear() const { return m_default; }
    HLVisNumIndicatorEventsAppearConfigSelector *events() const { return m_events; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigTextValueIndicatorAppear *m_default;
    HLVisNumIndicatorEventsAppearConfigSelector *m_events;
};

// A field inside an elements group showing one channel's current value:
// {"DataDisplay", "Input", "Appearance", "EventAppearance"}.
class HLVisNumIndicatorConfig : public HLConfigDataviewVisualElement
{
    Q_OBJECT
public:
    HLVisNumIndicatorConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element);
    ~HLVisNumIndicatorConfig() override;

    HLVisNumIndicatorAppearConfig *appearance() const { return m_appear; }
    HLVisNumIndicatorDataDisplayConfig *dataDisplay() const { return m_display; }
    HLConfigInputSingleChannel *input() const { return m_input; }

    void loadElementConfig(const QJsonObject &json, AcqError &err) override;
    void saveElementConfig(QJsonObject &json) override;

private:
    HLVisNumIndicatorAppearConfig *m_appear;
    HLVisNumIndicatorDataDisplayConfig *m_display;
    HLConfigInputSingleChannel *m_input;
};

#endif // HLVISNUMINDICATORCONFIG_H

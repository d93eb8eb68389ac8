#ifndef HLVISSWITCHCONFIG_H
#define HLVISSWITCHCONFIG_H

#include "hl/dataview/model/hlconfigdataview.h"

#include <QColor>

class HLConfigChannelsSourcePtr;
class HLConfigColorGradient;
class HLConfigEventPtr;
class HLConfigInputSingleChannel;
class HLConfigTextStyle;
class HLConfigTextValue;
class HLConfigTimeOptionalLen;

// One side of the switch: {"Text", "TextStyle", "Background": {"Color"}, "Disabled": {"Background": {"Color"}}}.
class HLVisSwitchStateAppearConfig : public HLConfigObject
{
    Q_OBJECT
public:
    HLVisSwitchStateAppearConfig(HLConfig *root, const QString &text, const QColor &textColor,
                                 const QColor &backgroundStart, const QColor &backgroundEnd,
                                 const QColor &disabledStart, const QColor &disabledEnd, QObject *parent = nullptr);
    ~HLVisSwitchStateAppearConfig() override;

    HLConfigTextValue *text() const { return m_text; }
    HLConfigTextStyle *textStyle() const { return m_style; }
    HLConfigColorGradient *background() const { return m_background; }
    HLConfigColorGradient *disabledBackground() const { return m_disabled; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigTextValue *m_text;
    HLConfigTextStyle *m_style;
    HLConfigColorGradient *m_background;
    HLConfigColorGradient *m_disabled;
};

// {"On", "Off"}: "On" white on green, "Off" grey on white.
class HLVisSwitchAppearConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLVisSwitchAppearConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLVisSwitchAppearConfig() override;

    HLVisSwitchStateAppearConfig *on() const { return m_on; }
    HLVisSwitchStateAppearConfig *off() const { return m_off; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLVisSwitchStateAppearConfig *m_on;
    HLVisSwitchStateAppearConfig *m_off;
};

// {"InitialState", "MaxActiveTime", "DeactInput"}: the position a run begins with (off by default), the time after
// which the switch turns itself off (60 s, off by default) and the channel that forces it off; channels that
// follow the switch's own event are not offered.
class HLVisSwitchControlConfig : public HLConfigObject
{
    Q_OBJECT
public:
    HLVisSwitchControlConfig(HLConfig *root, HLConfigChannelsSourcePtr *eventSource, QObject *parent = nullptr);
    ~HLVisSwitchControlConfig() override;

    bool initialState() const { return m_initialState; }
    void setInitialState(bool on);
    HLConfigTimeOptionalLen *maxActiveTime() const { return m_maxActive; }
    HLConfigInputSingleChannel *deactInput() const { return m_deact; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    bool m_initialState = false;
    HLConfigTimeOptionalLen *m_maxActive;
    HLConfigInputSingleChannel *m_deact;
};

// A switch inside an elements group whose position is its own level event ("Switch activation") during a live
// run: {"Appearance", "Control", "Events": {"Activate"}}. A new switch owns a new event.
class HLVisSwitchConfig : public HLConfigDataviewVisualElement
{
    Q_OBJECT
public:
    HLVisSwitchConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element, bool createEvent);
    ~HLVisSwitchConfig() override;

    HLConfigEventPtr *event() const { return m_event; }
    HLVisSwitchAppearConfig *appearance() const { return m_appear; }
    HLVisSwitchControlConfig *control() const { return m_control; }

    // The name of the layout element: the event is listed under it.
    QString objectTitle() const override;
    // "Events" is read only while err is still a success.
    void loadElementConfig(const QJsonObject &json, AcqError &err) override;
    void saveElementConfig(QJsonObject &json) override;

private:
    HLConfigEventPtr *m_event;
    HLVisSwitchAppearConfig *m_appear;
    HLVisSwitchControlConfig *m_control;
};

#endif // HLVISSWITCHCONFIG_H

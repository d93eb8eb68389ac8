#ifndef HLVISLEDINDICATORCONFIG_H
#define HLVISLEDINDICATORCONFIG_H

#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/dataview/model/hlconfigdataview.h"

class HLConfigInputSingleChannel;
class HLConfigTimeDataPointView;

// The two looks of the lamp: {"On": {"Color": gradient}, "Off": {"Color": gradient}}.
class HLVisLedIndicatorAppearConfig : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLVisLedIndicatorAppearConfig(HLConfig *root, QObject *parent = nullptr);
    ~HLVisLedIndicatorAppearConfig() override;

    HLConfigColorGradient *onGradient() const { return m_on; }
    HLConfigColorGradient *offGradient() const { return m_off; }
    HLConfigColorGradient *gradient(bool on) const { return on ? m_on : m_off; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    HLConfigColorGradient *m_on;
    HLConfigColorGradient *m_off;
};

// A lamp inside an elements group, lit by one channel's current value: {"Appearance", "DataDisplay", "Input"}.
// The data display offers no interpolation and refreshes every 100 ms while acquiring by default.
class HLVisLedIndicatorConfig : public HLConfigDataviewVisualElement
{
    Q_OBJECT
public:
    HLVisLedIndicatorConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element);
    ~HLVisLedIndicatorConfig() override;

    HLVisLedIndicatorAppearConfig *appearance() const { return m_appear; }
    HLConfigTimeDataPointView *dataDisplay() const { return m_display; }
    HLConfigInputSingleChannel *input() const { return m_input; }

    void loadElementConfig(const QJsonObject &json, AcqError &err) override;
    void saveElementConfig(QJsonObject &json) override;

private:
    HLVisLedIndicatorAppearConfig *m_appear;
    HLConfigTimeDataPointView *m_display;
    HLConfigInputSingleChannel *m_input;
};

#endif // HLVISLEDINDICATORCONFIG_H

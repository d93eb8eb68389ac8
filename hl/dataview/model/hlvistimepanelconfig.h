#ifndef HLVISTIMEPANELCONFIG_H
#define HLVISTIMEPANELCONFIG_H

#include "hl/core/hlreltime.h"
#include "hl/dataview/model/hlconfigdataview.h"

class HLConfigIntervalTimeFormat;
class HLConfigTimeFormat;

// The time control panel: the length of the view interval and the formats of shown times and lengths.
// Stored as {"Interval": {"Value", "Format"}, "TimeFormat"}.
class HLVisTimePanelConfig : public HLConfigDataviewVisualElement
{
    Q_OBJECT
public:
    HLVisTimePanelConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element);
    ~HLVisTimePanelConfig() override;

    static constexpr HLRelTime defaultInterval() { return HLRelTime(10 * HLRelTime::fractInSec); }

    // The format of shown times and the data view's shared time format.
    HLConfigTimeFormat *timeFormat() const { return m_timeFormat; }
    // The format of interval lengths.
    HLConfigIntervalTimeFormat *intervalFormat() const { return m_intervalFormat; }
    HLRelTime interval() const { return m_interval; }

    // A stored length of 0 or less (or none) reads as the default.
    void loadElementConfig(const QJsonObject &json, AcqError &err) override;
    void saveElementConfig(QJsonObject &json) override;

public slots:
    // Takes the length without a modification notice.
    void setInterval(HLRelTime value);

private:
    HLConfigTimeFormat *m_timeFormat;
    HLConfigIntervalTimeFormat *m_intervalFormat;
    HLRelTime m_interval = defaultInterval();
};

#endif // HLVISTIMEPANELCONFIG_H

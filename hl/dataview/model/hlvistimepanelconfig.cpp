/*
 * Holds the settings of the time panel and moves them to and from JSON. Both formats are created
 * as children of this object, and their modified signals are passed on as changes of the panel
 * itself. Loading and saving walk the same nested keys, so a change to one must be matched in the
 * other.
 */
#include "hl/dataview/model/hlvistimepanelconfig.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/timeformats/hlconfigtimeformat.h"

namespace {
QString timeFormatKey()
{
    return QStringLiteral("TimeFormat");
}
} // namespace

HLVisTimePanelConfig::HLVisTimePanelConfig(const HLVisualElementPlugin *plugin, HLConfigDataviewLayoutElement *element)
    : HLConfigDataviewVisualElement(plugin, element), m_timeFormat(new HLConfigTimeFormat(root(), this)),
      m_intervalFormat(new HLConfigIntervalTimeFormat(root(), this))
{
    connect(m_timeFormat, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_intervalFormat, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLVisTimePanelConfig::~HLVisTimePanelConfig() = default;

void HLVisTimePanelConfig::setInterval(HLRelTime value)
{
    m_interval = value;
}

void HLVisTimePanelConfig::loadElementConfig(const QJsonObject &json, AcqError &err)
{
    const QJsonObject interval = json.value(HLConfigKeys::interval()).toObject();
    HLRelTime value;
    value.load(interval.value(HLConfigKeys::value()).toObject());
    // With nothing usable stored, value fails one of the two tests and the interval becomes 10 s.
    m_interval = value.isValid() && value > HLRelTime() ? value : defaultInterval();
    loadChild(interval, m_intervalFormat, HLConfigKeys::format(), err);
    loadChild(json, m_timeFormat, timeFormatKey(), err);
}

void HLVisTimePanelConfig::saveElementConfig(QJsonObject &json)
{
    QJsonObject value;
    m_interval.save(value);
    // QJsonObject is copied on insertion, so value, and then interval, must be filled before it
    // goes into its parent.
    QJsonObject interval{{HLConfigKeys::value(), value}};
    saveChild(interval, m_intervalFormat, HLConfigKeys::format());
    json.insert(HLConfigKeys::interval(), interval);
    saveChild(json, m_timeFormat, timeFormatKey());
}

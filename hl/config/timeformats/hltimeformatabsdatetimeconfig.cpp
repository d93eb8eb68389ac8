/*
 * Keeps the chosen absolute date-time pattern as a pointer to a shared standard format, so copying
 * and comparing work on the address. Loading and the setter both draw on dateTimeFormats(), and
 * full date and time is the default.
 */
#include "hl/config/timeformats/hltimeformatabsdatetimeconfig.h"

#include "hl/config/values/hlconfigenumvalues.h"
#include "hl/config/timeformats/hltimeformatplugin.h"

namespace {
QString keyDateTimeStdFmt()
{
    return QStringLiteral("DateTimeStdFmt");
}
} // namespace

HLTimeFormatAbsDateTimeConfig::HLTimeFormatAbsDateTimeConfig(HLConfig *root, QObject *parent)
    : HLConfigTimeFormatParams(root, parent)
    , m_fmt(&HLConfigStdAbsDateTimeFormats::fullDateTime())
{}

HLTimeFormatAbsDateTimeConfig::~HLTimeFormatAbsDateTimeConfig() = default;

QList<const HLConfigStdAbsDateTimeFormat *> HLTimeFormatAbsDateTimeConfig::dateTimeFormats()
{
    return {&HLConfigStdAbsDateTimeFormats::fullDateTime(), &HLConfigStdAbsDateTimeFormats::fullTime()};
}

const HLTimeFormatPlugin *HLTimeFormatAbsDateTimeConfig::plugin() const
{
    return HLTimeFormatPlugin::find(HLTimeFormatPlugin::absDateTimeId());
}

HLConfigTimeFormatParams *HLTimeFormatAbsDateTimeConfig::clone() const
{
    auto *c = new HLTimeFormatAbsDateTimeConfig(root());
    // Written directly rather than through the setter, so making a copy does not mark it modified.
    c->m_fmt = m_fmt;
    return c;
}

bool HLTimeFormatAbsDateTimeConfig::isEqual(const HLConfigTimeFormatParams &other) const
{
    // Parameters of another kind give a null cast and count as unequal.
    auto *o = qobject_cast<const HLTimeFormatAbsDateTimeConfig *>(&other);
    return o && o->m_fmt == m_fmt;
}

void HLTimeFormatAbsDateTimeConfig::loadParams(const QJsonObject &json, AcqError &)
{
    m_fmt = enumValueFromJson(json.value(keyDateTimeStdFmt()), &HLConfigStdAbsDateTimeFormats::fullDateTime(),
                              dateTimeFormats());
}

void HLTimeFormatAbsDateTimeConfig::saveParams(QJsonObject &json)
{
    json.insert(keyDateTimeStdFmt(), enumValueToJson(*m_fmt));
}

void HLTimeFormatAbsDateTimeConfig::setDateTimeFormat(const HLConfigStdAbsDateTimeFormat *fmt)
{
    // The list is searched by address, so a separate format object with the same content is
    // refused. An ignored call leaves the modified state alone.
    if (!fmt || fmt == m_fmt || !dateTimeFormats().contains(fmt))
        return;
    m_fmt = fmt;
    setModified();
}

/*
 * Holds a length of time that can be switched off, plus a format child that carries the unit for
 * showing it. The length is a count of fractions of a second, so changing the unit alters the
 * displayed text and not the length. The unit is reached through the format's parameters, and only
 * when these are an HLTimeFormatIntervalsCountConfig.
 */
#include "hl/config/values/hlconfigtimeoptionallen.h"

#include "acq/core/acqunits.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/timeformats/hltimeformatintervalscountconfig.h"
#include "hl/core/qtranslationswitch.h"

#include <QLocale>

namespace {
QString keyTimeLen()
{
    return QStringLiteral("TimeLen");
}
} // namespace

HLConfigTimeOptionalLen::HLConfigTimeOptionalLen(HLConfig *root, HLRelTime defaultLen, const Acq::Unit &timeUnit,
                                                 bool defaultEnabled, QObject *parent)
    : HLConfigTimeOptionalLen(root, defaultLen, defaultEnabled, parent)
{
    // The delegated constructor has already created m_format. With parameters of another type the
    // cast gives null and timeUnit is ignored.
    if (auto *p = qobject_cast<HLTimeFormatIntervalsCountConfig *>(m_format->params()))
        p->setTimeUnit(timeUnit);
}

HLConfigTimeOptionalLen::HLConfigTimeOptionalLen(HLConfig *root, HLRelTime defaultLen, bool defaultEnabled,
                                                 QObject *parent)
    : HLConfigObject(root, parent)
    , m_enabled(defaultEnabled)
    , m_len(defaultLen)
    , m_format(new HLConfigTimeOptionalLenFormat(root, this))
{
    connectFormat();
}

HLConfigTimeOptionalLen::HLConfigTimeOptionalLen(const HLConfigTimeOptionalLen &other, QObject *parent)
    : HLConfigObject(other.root(), parent)
    , m_enabled(other.m_enabled)
    , m_len(other.m_len)
    , m_format(new HLConfigTimeOptionalLenFormat(*other.m_format, this))
{
    // The copy gets a format object of its own, and Qt connections are not copied, so they are
    // made anew.
    connectFormat();
}

HLConfigTimeOptionalLen::~HLConfigTimeOptionalLen() = default;

// Needs m_format to exist, so it is called from the constructor bodies. A format change is passed
// on as timeFormatChanged and also marks this object modified.
void HLConfigTimeOptionalLen::connectFormat()
{
    connect(m_format, &HLStoredObject::modified, this, &HLConfigTimeOptionalLen::timeFormatChanged);
    connect(m_format, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigTimeOptionalLen &HLConfigTimeOptionalLen::operator=(const HLConfigTimeOptionalLen &other)
{
    if (&other != this) {
        m_enabled = other.m_enabled;
        m_len = other.m_len;
        // Assigns into the existing format through its base class, so m_format and its connections
        // stay in place.
        static_cast<HLConfigTimeFormat &>(*m_format) = *other.m_format;
    }
    return *this;
}

bool HLConfigTimeOptionalLen::operator==(const HLConfigTimeOptionalLen &other) const
{
    return m_len == other.m_len && m_enabled == other.m_enabled && *m_format == *other.m_format;
}

HLRelTime HLConfigTimeOptionalLen::timeLen() const
{
    // When disabled, callers get a default HLRelTime while m_len keeps the entered length for
    // later.
    return m_enabled ? m_len : HLRelTime();
}

void HLConfigTimeOptionalLen::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    setModified();
}

void HLConfigTimeOptionalLen::setLenValue(qint64 fractCnt)
{
    if (fractCnt == m_len.fractCnt())
        return;
    m_len = HLRelTime(fractCnt);
    setModified();
}

void HLConfigTimeOptionalLen::setLenTimeUnit(const Acq::Unit &unit)
{
    if (auto *p = qobject_cast<HLTimeFormatIntervalsCountConfig *>(m_format->params()))
        p->setTimeUnit(unit);
}

const Acq::Unit &HLConfigTimeOptionalLen::lenTimeUnit() const
{
    if (auto *p = qobject_cast<HLTimeFormatIntervalsCountConfig *>(m_format->params()))
        return p->timeUnit();
    // Seconds stand in when the format's parameters carry no unit.
    return Acq::Units::Time::s();
}

QString HLConfigTimeOptionalLen::displayText() const
{
    const Acq::Unit &unit = lenTimeUnit();
    // Dividing by fractInSec gives seconds, and dividing by the multiplier gives units: 1.5 s with
    // a multiplier of 0.001 gives 1500. The casts to double keep the fraction. It uses m_len, so
    // the length is shown even when disabled.
    const double v = double(m_len.fractCnt()) / (unit.multiplier() * double(HLRelTime::fractInSec));
    return QTranslationSwitch::instance()->locale().toString(v, 'g', 6) + QLatin1Char(' ') + unit.symbol();
}

void HLConfigTimeOptionalLen::loadConfig(const QJsonObject &json, AcqError &err)
{
    // A missing flag loads as false, even if the constructor was given true.
    m_enabled = json.value(HLConfigKeys::enabled()).toBool(false);
    m_len.load(json.value(keyTimeLen()).toObject());
    loadChild(json, *m_format, HLConfigKeys::format(), err);
}

void HLConfigTimeOptionalLen::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::enabled(), m_enabled);
    // The length is written whether enabled or not, so switching off does not lose it.
    QJsonObject len;
    m_len.save(len);
    json.insert(keyTimeLen(), len);
    saveChild(json, *m_format, HLConfigKeys::format());
}

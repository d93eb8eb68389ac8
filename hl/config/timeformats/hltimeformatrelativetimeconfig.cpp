/*
 * Defines the fixed patterns for relative time and the parameter object that points at one of
 * them. Each pattern is a function-local static, built on first use and shared from then on, so
 * configurations hold plain pointers and compare them by address. The constructor and loadParams
 * use the same default, hours down to milliseconds.
 */
#include "hl/config/timeformats/hltimeformatrelativetimeconfig.h"

#include "hl/config/values/hlconfigenumvalues.h"
#include "hl/config/timeformats/hltimeformatplugin.h"

#include <QCoreApplication>

namespace {
QString keyTimeStdFmt()
{
    return QStringLiteral("TimeStdFmt");
}
} // namespace

HLTimeFormatRelativeTimePredefFmt::HLTimeFormatRelativeTimePredefFmt(const char *id, const char *name,
                                                                     const char *pattern)
    : m_id(QString::fromLatin1(id))
    , m_name(name)
    , m_pattern(QString::fromLatin1(pattern))
{}

QString HLTimeFormatRelativeTimePredefFmt::displayName() const
{
    // Translated on each call, so a language installed later takes effect. The context must match
    // the one in the QT_TRANSLATE_NOOP calls below, or the untranslated source text comes back.
    return QCoreApplication::translate("HLTimeFormatRelativeTimePredefFmts", m_name);
}

const HLTimeFormatRelativeTimePredefFmt &HLTimeFormatRelativeTimePredefFmts::hmsz()
{
    // QT_TRANSLATE_NOOP marks the text for the translation tools and yields it unchanged; the
    // lookup itself happens in displayName.
    static const HLTimeFormatRelativeTimePredefFmt v(
        "relt_hmsz", QT_TRANSLATE_NOOP("HLTimeFormatRelativeTimePredefFmts", "Hours:minutes:seconds.milliseconds"),
        "%h:%m:%s.%z");
    return v;
}

const HLTimeFormatRelativeTimePredefFmt &HLTimeFormatRelativeTimePredefFmts::hms()
{
    static const HLTimeFormatRelativeTimePredefFmt v(
        "relt_hms", QT_TRANSLATE_NOOP("HLTimeFormatRelativeTimePredefFmts", "Hours:minutes:seconds"), "%h:%m:%s");
    return v;
}

const HLTimeFormatRelativeTimePredefFmt &HLTimeFormatRelativeTimePredefFmts::dhms()
{
    // The one pattern with a day field.
    static const HLTimeFormatRelativeTimePredefFmt v(
        "relt_dhms", QT_TRANSLATE_NOOP("HLTimeFormatRelativeTimePredefFmts", "Days hours:minutes:seconds"),
        "%d %h:%m:%s");
    return v;
}

const HLTimeFormatRelativeTimePredefFmt &HLTimeFormatRelativeTimePredefFmts::ms()
{
    // Here "ms" means minutes and seconds, as the pattern "%m:%s" shows; it has no milliseconds
    // field.
    static const HLTimeFormatRelativeTimePredefFmt v(
        "relt_ms", QT_TRANSLATE_NOOP("HLTimeFormatRelativeTimePredefFmts", "Minutes:seconds"), "%m:%s");
    return v;
}

const HLTimeFormatRelativeTimePredefFmt &HLTimeFormatRelativeTimePredefFmts::sz()
{
    static const HLTimeFormatRelativeTimePredefFmt v(
        "relt_sz", QT_TRANSLATE_NOOP("HLTimeFormatRelativeTimePredefFmts", "Seconds.milliseconds"), "%s.%z");
    return v;
}

QList<const HLTimeFormatRelativeTimePredefFmt *> HLTimeFormatRelativeTimePredefFmts::all()
{
    // loadParams chooses from this list, so a new pattern must be added here to be recognised in
    // stored documents.
    return {&hmsz(), &hms(), &dhms(), &ms(), &sz()};
}

HLTimeFormatRelativeTimeConfig::HLTimeFormatRelativeTimeConfig(HLConfig *root, QObject *parent)
    : HLConfigTimeFormatParams(root, parent)
    , m_fmt(&HLTimeFormatRelativeTimePredefFmts::hmsz())
{}

HLTimeFormatRelativeTimeConfig::~HLTimeFormatRelativeTimeConfig() = default;

const HLTimeFormatPlugin *HLTimeFormatRelativeTimeConfig::plugin() const
{
    // Looked up by id on each call, so it depends on the kinds having been registered.
    return HLTimeFormatPlugin::find(HLTimeFormatPlugin::relativeTimeId());
}

HLConfigTimeFormatParams *HLTimeFormatRelativeTimeConfig::clone() const
{
    auto *c = new HLTimeFormatRelativeTimeConfig(root());
    // The constructor has set the default pattern, which is replaced directly so that the copy is
    // not marked modified.
    c->m_fmt = m_fmt;
    return c;
}

bool HLTimeFormatRelativeTimeConfig::isEqual(const HLConfigTimeFormatParams &other) const
{
    // The cast is null for parameters of another kind, which makes them unequal. For the same
    // kind, equal addresses mean the same pattern.
    auto *o = qobject_cast<const HLTimeFormatRelativeTimeConfig *>(&other);
    return o && o->m_fmt == m_fmt;
}

void HLTimeFormatRelativeTimeConfig::loadParams(const QJsonObject &json, AcqError &)
{
    // Assigned without setModified, so loading does not itself report a change.
    m_fmt = enumValueFromJson(json.value(keyTimeStdFmt()), &HLTimeFormatRelativeTimePredefFmts::hmsz(),
                              HLTimeFormatRelativeTimePredefFmts::all());
}

void HLTimeFormatRelativeTimeConfig::saveParams(QJsonObject &json)
{
    json.insert(keyTimeStdFmt(), enumValueToJson(*m_fmt));
}

void HLTimeFormatRelativeTimeConfig::setTimeFormat(const HLTimeFormatRelativeTimePredefFmt *fmt)
{
    // Refusing null keeps m_fmt valid for saveParams, which dereferences it. Setting the current
    // pattern again does not mark the object modified.
    if (!fmt || fmt == m_fmt)
        return;
    m_fmt = fmt;
    setModified();
}

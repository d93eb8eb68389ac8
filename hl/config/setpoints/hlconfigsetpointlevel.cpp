/*
 * Describes the level of a setpoint through a shared kind object that either fixes the severity
 * and name or, for the custom kind, leaves both to fields of the level itself. severity() and
 * displayName() make that choice on each call, so other code should use them to get the values in
 * force. The setters emit severityChanged only when the severity in force changes, not for each
 * edit. The custom fields are kept and stored under the fixed kinds too, and apply again once the
 * custom kind is chosen.
 */
#include "hl/config/setpoints/hlconfigsetpointlevel.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigenumvalues.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {
// One level kind: id, display name in the kinds' translation context, custom flag and default severity.
class LevelType final : public HLConfigSetpointLevelType
{
public:
    LevelType(const char *id, const char *name, bool custom, int severity)
        : m_id(id)
        , m_name(name)
        , m_custom(custom)
        , m_severity(severity)
    {}
    QString id() const override { return QLatin1String(m_id); }
    QString displayName() const override { return QCoreApplication::translate("HLConfigSetpointLevelTypes", m_name); }
    bool isCustom() const override { return m_custom; }
    int defaultSeverity() const override { return m_severity; }

private:
    // Only the pointers are kept, so both texts must outlive the object. The string literals
    // passed in below last for the whole run.
    const char *m_id;
    const char *m_name;
    bool m_custom;
    int m_severity;
};
} // namespace

const HLConfigSetpointLevelType &HLConfigSetpointLevelTypes::custom()
{
    // The -1 does not reach the users of a level, because severity() returns m_customSeverity for
    // this kind.
    static const LevelType t("splvl_custom", QT_TRANSLATE_NOOP("HLConfigSetpointLevelTypes", "Custom"), true, -1);
    return t;
}

const HLConfigSetpointLevelType &HLConfigSetpointLevelTypes::alert()
{
    static const LevelType t("splvl_alert", QT_TRANSLATE_NOOP("HLConfigSetpointLevelTypes", "Alert"), false, 600);
    return t;
}

const HLConfigSetpointLevelType &HLConfigSetpointLevelTypes::danger()
{
    static const LevelType t("splvl_danger", QT_TRANSLATE_NOOP("HLConfigSetpointLevelTypes", "Danger"), false, 900);
    return t;
}

QList<const HLConfigSetpointLevelType *> HLConfigSetpointLevelTypes::all()
{
    // fromJson chooses among these, so a kind missing here could not be loaded.
    return {&custom(), &alert(), &danger()};
}

const HLConfigSetpointLevelType &HLConfigSetpointLevelTypes::fromJson(const QJsonValue &value,
                                                                      const HLConfigSetpointLevelType &def)
{
    return enumValueFromJson(value, def, all());
}

HLConfigSetpointLevel::HLConfigSetpointLevel(HLConfig *root, QObject *parent)
    : HLConfigSetpointLevel(root, HLConfigSetpointLevelTypes::custom(), parent)
{}

HLConfigSetpointLevel::HLConfigSetpointLevel(HLConfig *root, const HLConfigSetpointLevelType &type, QObject *parent)
    : HLConfigObject(root, parent)
    , m_type(&type)
{}

HLConfigSetpointLevel::~HLConfigSetpointLevel() = default;

int HLConfigSetpointLevel::severity() const
{
    return m_type->isCustom() ? m_customSeverity : m_type->defaultSeverity();
}

QString HLConfigSetpointLevel::displayName() const
{
    return m_type->isCustom() ? m_customName : m_type->displayName();
}

void HLConfigSetpointLevel::setType(const HLConfigSetpointLevelType &type)
{
    if (&type == m_type)
        return;
    // Read before m_type changes, because severity() depends on the kind. Going from alert to
    // danger emits 900, while going from alert to custom with a custom severity of 600 emits
    // nothing.
    const int old = severity();
    m_type = &type;
    setModified();
    if (severity() != old)
        emit severityChanged(severity());
}

void HLConfigSetpointLevel::setCustomSeverity(int value)
{
    if (value == m_customSeverity)
        return;
    m_customSeverity = value;
    setModified();
    // Under a fixed kind the new value is stored and reported as a modification, but severity()
    // stays the same. With alert it remains 600, so there is nothing to signal.
    if (m_type->isCustom())
        emit severityChanged(value);
}

void HLConfigSetpointLevel::setCustomName(const QString &name)
{
    if (name == m_customName)
        return;
    m_customName = name;
    setModified();
}

bool HLConfigSetpointLevel::isEqual(const HLConfigSetpointLevel &other) const
{
    if (m_type != other.m_type)
        return false;
    // For a fixed kind the same kind is enough: leftover custom values play no part in the result
    // and may differ.
    return !m_type->isCustom() ||
           (m_customSeverity == other.m_customSeverity && m_customName == other.m_customName);
}

void HLConfigSetpointLevel::loadConfig(const QJsonObject &json, AcqError &)
{
    // The fields are written directly, so loading emits no severityChanged. Code that depends on
    // the severity has to read it again after a load.
    m_type = &HLConfigSetpointLevelTypes::fromJson(json.value(HLConfigKeys::type()), HLConfigSetpointLevelTypes::custom());
    const QJsonObject custom = json.value(HLConfigKeys::custom()).toObject();
    m_customName = custom.value(HLConfigKeys::name()).toString();
    // A missing or non-numeric severity becomes 0, and a missing name becomes an empty string, so
    // older values do not remain.
    m_customSeverity = custom.value(HLConfigKeys::severity()).toInt(0);
}

void HLConfigSetpointLevel::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::type(), enumValueToJson(*m_type));
    json.insert(HLConfigKeys::custom(),
                QJsonObject{{HLConfigKeys::name(), m_customName}, {HLConfigKeys::severity(), m_customSeverity}});
}

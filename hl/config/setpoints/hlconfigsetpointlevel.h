#ifndef HLCONFIGSETPOINTLEVEL_H
#define HLCONFIGSETPOINTLEVEL_H

#include "acq/core/acqunit.h"
#include "hl/config/hlconfigobject.h"

#include <QJsonValue>
#include <QList>

// How serious a setpoint alarm is: custom (own name and severity), alert or danger.
class HLConfigSetpointLevelType : public Acq::EnumNamedValue<QString>
{
public:
    virtual bool isCustom() const = 0;
    // -1 for the custom kind.
    virtual int defaultSeverity() const = 0;

protected:
    HLConfigSetpointLevelType() = default;
};

class HLConfigSetpointLevelTypes
{
public:
    static const HLConfigSetpointLevelType &custom();
    static const HLConfigSetpointLevelType &alert();
    static const HLConfigSetpointLevelType &danger();
    // Editor order: custom, alert, danger.
    static QList<const HLConfigSetpointLevelType *> all();
    static const HLConfigSetpointLevelType &fromJson(const QJsonValue &value, const HLConfigSetpointLevelType &def);
};

// A setpoint's level. Stored as "Type" and "Custom" {"Name", "Severity"}.
class HLConfigSetpointLevel : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigSetpointLevel(HLConfig *root, QObject *parent = nullptr);
    HLConfigSetpointLevel(HLConfig *root, const HLConfigSetpointLevelType &type, QObject *parent = nullptr);
    ~HLConfigSetpointLevel() override;

    const HLConfigSetpointLevelType &type() const { return *m_type; }
    int customSeverity() const { return m_customSeverity; }
    QString customName() const { return m_customName; }
    // The custom severity for a custom level, else the kind's.
    int severity() const;
    // The custom name for a custom level, else the kind's display name.
    QString displayName() const;

    void setType(const HLConfigSetpointLevelType &type);
    void setCustomSeverity(int severity);
    void setCustomName(const QString &name);
    bool isEqual(const HLConfigSetpointLevel &other) const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void severityChanged(int s);

private:
    const HLConfigSetpointLevelType *m_type;
    int m_customSeverity = 0;
    QString m_customName;
};

#endif // HLCONFIGSETPOINTLEVEL_H

#ifndef HLCONFIGSETPOINTCONDITION_H
#define HLCONFIGSETPOINTCONDITION_H

#include "acq/core/acqunit.h"
#include "hl/config/hlconfigobject.h"

#include <QJsonValue>
#include <QList>

class HLConfigTimeOptionalLen;
class HLDataSetpointConditionCheck;

// A kind of setpoint condition (one singleton per kind, listed by HLConfigSetpointConditionTypes::all).
class HLConfigSetpointConditionType : public Acq::EnumNamedValue<QString>
{
public:
    virtual bool usesUpper() const = 0;
    virtual bool usesLower() const = 0;
    // The condition written out with the variable's name and the thresholds' texts.
    virtual QString conditionText(const QString &variable, const QString &lower, const QString &upper) const = 0;
    // A new run-time check of the condition; the caller owns it.
    virtual HLDataSetpointConditionCheck *createCheck(double lower, double upper, double hysteresis) const = 0;

protected:
    HLConfigSetpointConditionType() = default;
};

class HLConfigSetpointConditionTypes
{
public:
    static const HLConfigSetpointConditionType &disabled();
    static const HLConfigSetpointConditionType &above();
    static const HLConfigSetpointConditionType &below();
    static const HLConfigSetpointConditionType &outOfBand();
    static const HLConfigSetpointConditionType &inBand();
    // Editor order: disabled, above, below, out of band, in band.
    static QList<const HLConfigSetpointConditionType *> all();
    static const HLConfigSetpointConditionType &fromJson(const QJsonValue &value,
                                                         const HLConfigSetpointConditionType &def);
};

// When a setpoint raises its alarm: the condition kind, its thresholds and hysteresis, and the delays before
// an activation and a deactivation count. Stored as "Type", "Threshold" {"Upper", "Lower", "Hysteresis"},
// "Activate" {"Delay"} and "Deactivate" {"Delay"}; every threshold is written whatever the kind uses.
class HLConfigSetpointCondition : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigSetpointCondition(HLConfig *root, QObject *parent = nullptr);
    HLConfigSetpointCondition(const HLConfigSetpointCondition &other, QObject *parent = nullptr);
    ~HLConfigSetpointCondition() override;

    const HLConfigSetpointConditionType &type() const { return *m_type; }
    double upperThreshold() const { return m_upper; }
    double lowerThreshold() const { return m_lower; }
    double hyst() const { return m_hyst; }
    HLConfigTimeOptionalLen *activateDelay() const { return m_activateDelay; }
    HLConfigTimeOptionalLen *deactivateDelay() const { return m_deactivateDelay; }

    void setType(const HLConfigSetpointConditionType &type);
    void setUpperThreshold(double value);
    void setLowerThreshold(double value);
    void setHyst(double value);
    void assign(const HLConfigSetpointCondition &other);
    // Compares only the thresholds the kind uses; hysteresis and delays always.
    bool isEqual(const HLConfigSetpointCondition &other) const;
    // For example "X > 5 ±0.1; ↑1 s", numbers in the locale of the user-interface language.
    QString displayText() const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    void connectDelays();

    const HLConfigSetpointConditionType *m_type;
    double m_upper = 0;
    double m_lower = 0;
    double m_hyst = 0;
    HLConfigTimeOptionalLen *m_activateDelay;
    HLConfigTimeOptionalLen *m_deactivateDelay;
};

#endif // HLCONFIGSETPOINTCONDITION_H

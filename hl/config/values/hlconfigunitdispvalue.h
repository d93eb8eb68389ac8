#ifndef HLCONFIGUNITDISPVALUE_H
#define HLCONFIGUNITDISPVALUE_H

#include "acq/core/acqunit.h"
#include "hl/config/hlconfigobject.h"

#include <QList>

// A value kept in a fixed base unit and shown in a display unit the user picks.
class HLConfigUnitDispValue : public HLConfigObject
{
    Q_OBJECT
public:
    HLConfigUnitDispValue(HLConfig *root, double baseValue, const Acq::Unit &dispUnit, QObject *parent = nullptr);
    // Same root, no parent, same base value and display unit.
    HLConfigUnitDispValue(const HLConfigUnitDispValue &other);
    ~HLConfigUnitDispValue() override;

    virtual const Acq::Unit &baseUnit() const = 0;
    virtual const Acq::Unit &defaultDispUnit() const;
    virtual QList<const Acq::Unit *> dispUnits() const = 0;
    virtual double defaultValue() const = 0;
    virtual QString baseValueKey() const;
    virtual QString dispUnitKey() const;
    virtual QString baseUnitKey() const;

    double baseValue() const { return m_baseValue; }
    const Acq::Unit &dispUnit() const { return *m_dispUnit; }
    void setBaseValue(double value);
    // Ignored unless unit is one of dispUnits and differs from the current one.
    void setDispUnit(const Acq::Unit &unit);
    bool isEqual(const HLConfigUnitDispValue &other) const;

    // The value in the display unit: "%1 %2", number in general format with 6 significant digits.
    QString displayText() const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

private:
    double m_baseValue;
    const Acq::Unit *m_dispUnit;
};

#endif // HLCONFIGUNITDISPVALUE_H

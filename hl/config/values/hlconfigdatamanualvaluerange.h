/*
 * Declares a range object that holds two numbers and a unit pointer, signals its edits and stores
 * itself as JSON.
 */
#ifndef HLCONFIGDATAMANUALVALUERANGE_H
#define HLCONFIGDATAMANUALVALUERANGE_H

#include "hl/config/hlconfigobject.h"

#include <QList>

namespace Acq {
class Unit;
}

// A value range and unit entered by hand. No check that min <= max.
class HLConfigDataManualValueRange : public HLConfigObject
{
    Q_OBJECT
public:
    // A null unit selects the first supported one, if there is one. There is no parent parameter
    // and the definition passes null, so the creator must see to the object's lifetime.
    HLConfigDataManualValueRange(HLConfig *root, const QList<const Acq::Unit *> &supportedUnits = {}, double min = 0,
                                 double max = 0, const Acq::Unit *unit = nullptr);
    ~HLConfigDataManualValueRange() override;

    const QList<const Acq::Unit *> &supportedUnits() const { return m_supportedUnits; }
    double minValue() const { return m_min; }
    double maxValue() const { return m_max; }
    // May be null.
    const Acq::Unit *unit() const { return m_unit; }

    bool isEqual(const HLConfigDataManualValueRange &other) const;
    // "min...max unit", numbers with up to 6 significant digits.
    QString displayText() const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    // Emitted for each limit separately, so changing both emits it twice.
    void rangeChanged();
    void unitChanged();

public slots:
    void setUnit(const Acq::Unit *unit);
    void setMinValue(double value);
    void setMaxValue(double value);

private:
    // Only the list is held here; the units themselves must outlive this object.
    QList<const Acq::Unit *> m_supportedUnits;
    double m_min;
    double m_max;
    const Acq::Unit *m_unit;
};

#endif // HLCONFIGDATAMANUALVALUERANGE_H

/*
 * Declares the frequency variant of a unit-display value, which keeps its own defaults for the
 * overrides to return.
 */
#ifndef HLCONFIGFREQUNITVALUE_H
#define HLCONFIGFREQUNITVALUE_H

#include "hl/config/values/hlconfigunitdispvalue.h"

// A frequency kept in Hz, shown in Hz, kHz or MHz.
class HLConfigFreqUnitValue : public HLConfigUnitDispValue
{
    Q_OBJECT
public:
    HLConfigFreqUnitValue(HLConfig *root, double defaultValue, const Acq::Unit &defaultDispUnit,
                          QObject *parent = nullptr);
    ~HLConfigFreqUnitValue() override;

    const Acq::Unit &baseUnit() const override;
    const Acq::Unit &defaultDispUnit() const override;
    QList<const Acq::Unit *> dispUnits() const override;
    double defaultValue() const override;

private:
    double m_defaultValue;
    // Holds the address of the constructor's argument, so that unit must outlive this object.
    const Acq::Unit *m_defaultDispUnit;
};

#endif // HLCONFIGFREQUNITVALUE_H

#ifndef ACQMBXADCTAREOP_H
#define ACQMBXADCTAREOP_H

#include "acq/devices/adc/acqdevadctare.h"

namespace Acq {

// A tare operation of a crate module model: a static object with its id and a translatable name (the
// translation context is given with the name).
class MBXAdcTareOp final : public DevAdcTareOp
{
public:
    MBXAdcTareOp(const char *id, const char *context, const char *name, bool needsSignals)
        : m_id(id)
        , m_context(context)
        , m_name(name)
        , m_needsSignals(needsSignals)
    {}
    QString id() const override { return QString::fromLatin1(m_id); }
    QString displayName() const override;
    bool needsTareSignals() const override { return m_needsSignals; }

private:
    const char *m_id;
    const char *m_context;
    const char *m_name;
    bool m_needsSignals;
};

// A tare coefficient kind of a crate module model.
class MBXAdcTareCoefType final : public DevAdcTareCoefType
{
public:
    MBXAdcTareCoefType(const char *id, const char *context, const char *name, const Unit &unit,
                       bool fractional = true)
        : m_id(id)
        , m_context(context)
        , m_name(name)
        , m_unit(unit)
        , m_fractional(fractional)
    {}
    QString id() const override { return QString::fromLatin1(m_id); }
    QString displayName() const override;
    const Unit &unit() const override { return m_unit; }
    bool isFractional() const override { return m_fractional; }

private:
    const char *m_id;
    const char *m_context;
    const char *m_name;
    const Unit &m_unit;
    bool m_fractional;
};

} // namespace Acq

#endif // ACQMBXADCTAREOP_H

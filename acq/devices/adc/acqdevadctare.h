#ifndef ACQDEVADCTARE_H
#define ACQDEVADCTARE_H

#include "acq/core/acqerror.h"
#include "acq/core/acqunit.h"

#include <QHash>
#include <QList>

namespace Acq {

class Device;

// A tare point: the input state a tare operation refers to.
class DevAdcTarePoint : public EnumNamedValue<QString>
{
public:
    bool operator==(const DevAdcTarePoint &other) const { return this == &other || id() == other.id(); }
    bool operator!=(const DevAdcTarePoint &other) const { return !(*this == other); }

protected:
    DevAdcTarePoint() = default;
};

class DevAdcTarePoints
{
public:
    static const DevAdcTarePoint &zero();
    static const DevAdcTarePoint &scale();

    static QList<const DevAdcTarePoint *> list();
    static const DevAdcTarePoint &fromId(const QString &id, const DevAdcTarePoint &def);
};

// A tare operation of a model.
class DevAdcTareOp : public EnumNamedValue<QString>
{
public:
    // The user must apply the tare signals before the operation runs.
    virtual bool needsTareSignals() const = 0;

protected:
    DevAdcTareOp() = default;
};

// A kind of tare coefficient of a model.
class DevAdcTareCoefType : public EnumNamedValue<QString>
{
public:
    virtual const Unit &unit() const = 0;
    // Whether values carry a fractional part; whole-number kinds (codes) show as integers.
    virtual bool isFractional() const { return true; }

protected:
    DevAdcTareCoefType() = default;
};

struct DevAdcTareCoef
{
    double value = 0;
    bool valid = false;
};

using DevAdcTareCoefs = QHash<const DevAdcTareCoefType *, DevAdcTareCoef>;

// Tare capabilities, part of a device type's information.
class DevAdcTareInfo
{
public:
    virtual ~DevAdcTareInfo() = default;
    virtual QList<const DevAdcTarePoint *> tarePoints() const = 0;
    virtual QList<const DevAdcTareOp *> tareOps(const DevAdcTarePoint *point) const = 0;
    virtual QList<const DevAdcTareCoefType *> tareCoefTypes() const = 0;
};

// Hardware tare function of a device.
class DevAdcTare
{
public:
    explicit DevAdcTare(Device *dev)
        : m_device(dev)
    {}
    virtual ~DevAdcTare() = default;

    // Runs op for point on the channels of chMask (bit n = channel n); doneMask gets the channels tared.
    virtual void adcTareExec(const DevAdcTareOp *op, const DevAdcTarePoint *point, quint32 chMask, quint32 *doneMask,
                             AcqError &err) = 0;
    // Clears coefs, then fills the coefficients the device holds for the channel.
    virtual void adcTareChCoefs(int ch, DevAdcTareCoefs &coefs) = 0;
    virtual QList<const DevAdcTarePoint *> adcTarePoints() const;
    virtual QList<const DevAdcTareOp *> adcTareOps(const DevAdcTarePoint *point) const;
    virtual QList<const DevAdcTareCoefType *> adcTareCoefTypes() const;

    Device *device() const { return m_device; }

    // The coefficient of that type in coefs; {0, false} when absent.
    static DevAdcTareCoef coef(const DevAdcTareCoefs &coefs, const DevAdcTareCoefType *type)
    {
        return coefs.value(type, DevAdcTareCoef());
    }

private:
    const DevAdcTareInfo *tareInfo() const;

    Device *m_device;
};

} // namespace Acq

#endif // ACQDEVADCTARE_H

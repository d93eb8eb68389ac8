#ifndef HLCONFIGCHANNELDATADESCR_H
#define HLCONFIGCHANNELDATADESCR_H

#include "hl/config/hlconfigref.h"
#include "hl/core/hlreltime.h"

#include <QList>
#include <QObject>

namespace Acq {
class Unit;
}
class HLChannelDataType;
class HLConfigDataSpecMeasMode;
class HLConfigEventDescr;

// How the frames of framed data look.
class HLConfigChannelDataFrameDescr
{
public:
    virtual ~HLConfigChannelDataFrameDescr();
    // Points per frame; -1 when not fixed.
    virtual int frameSize() const = 0;
    virtual HLRelTime frameLength() const = 0;
    virtual HLRelTime framePeriod() const = 0;
};

class HLConfigChannelDataFrameDescrManual : public HLConfigChannelDataFrameDescr
{
public:
    HLConfigChannelDataFrameDescrManual() = default;
    HLConfigChannelDataFrameDescrManual(int size, HLRelTime length, HLRelTime period);

    int frameSize() const override { return m_size; }
    HLRelTime frameLength() const override { return m_length; }
    HLRelTime framePeriod() const override { return m_period; }

    void assign(const HLConfigChannelDataFrameDescr &other);
    bool differs(const HLConfigChannelDataFrameDescr &other) const;

private:
    int m_size = -1;
    HLRelTime m_length;
    HLRelTime m_period;
};

// What a channel delivers: data type, range and unit, sample step, special modes, frames and events.
// Never stored; derived forms follow their sources through signals.
class HLConfigChannelDataDescr : public QObject, public HLConfigRef
{
    Q_OBJECT
public:
    explicit HLConfigChannelDataDescr(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigChannelDataDescr() override;

    virtual const HLChannelDataType &dataType() const = 0;
    virtual double maxValue() const = 0;
    virtual double minValue() const = 0;
    virtual const Acq::Unit &valueUnit() const = 0;
    virtual const Acq::Unit &dxUnit() const = 0;
    // Sample step in dxUnit; event data answers -1.
    virtual double dx() const = 0;
    virtual const QList<HLConfigDataSpecMeasMode *> &specModes() const;
    virtual bool isFramed() const;
    virtual const HLConfigChannelDataFrameDescr *frameDescr() const;
    virtual HLConfigEventDescr *eventDescr() const;

    HLConfigDataSpecMeasMode *findSpecModeByName(const QString &typeKey) const;

    // The sample step of a frequency: 0 for a frequency that is not above 0 (or not finite), never inf or NaN.
    static double stepFromFreq(double freq);

signals:
    void valueUnitChanged(const Acq::Unit *unit);
    void valueRangeChanged(double min, double max);
    void dxChanged(double dx);
    void frameParamsChanged();
    void valueParamsChanged();
    void specModesParamsChanged();

public slots:
    void notifyValueRangeChange();
    void notifyValueUnitChange();
    void notifyDxChange();

protected:
    static const QList<HLConfigDataSpecMeasMode *> &emptySpecModes();
};

#endif // HLCONFIGCHANNELDATADESCR_H

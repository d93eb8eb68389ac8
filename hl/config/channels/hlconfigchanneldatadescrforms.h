#ifndef HLCONFIGCHANNELDATADESCRFORMS_H
#define HLCONFIGCHANNELDATADESCRFORMS_H

#include "hl/config/channels/hlconfigchanneldatadescr.h"

#include <QPointer>

class HLConfigChannel;
class HLConfigDataManualValueRange;

// Empty analog data: range 0...0 in the unknown unit, step 0 s.
class HLConfigChannelDataDescrAnalogDummy : public HLConfigChannelDataDescr
{
    Q_OBJECT
public:
    explicit HLConfigChannelDataDescrAnalogDummy(HLConfig *root);

    const HLChannelDataType &dataType() const override;
    double maxValue() const override { return 0; }
    double minValue() const override { return 0; }
    const Acq::Unit &valueUnit() const override;
    const Acq::Unit &dxUnit() const override;
    double dx() const override { return 0; }
};

// Analog data with values fixed for the object's life.
class HLConfigChannelDataDescrAnalogManual : public HLConfigChannelDataDescr
{
    Q_OBJECT
public:
    HLConfigChannelDataDescrAnalogManual(HLConfig *root, double min, double max, const Acq::Unit &unit, double dx,
                                         QObject *parent = nullptr);

    const HLChannelDataType &dataType() const override;
    double maxValue() const override { return m_max; }
    double minValue() const override { return m_min; }
    const Acq::Unit &valueUnit() const override { return *m_unit; }
    const Acq::Unit &dxUnit() const override;
    double dx() const override { return m_dx; }

private:
    double m_min;
    double m_max;
    const Acq::Unit *m_unit;
    double m_dx;
};

// Answers from a target that can be switched; its own empty descriptor when no target is set.
class HLConfigChannelDataDescrPointer : public HLConfigChannelDataDescr
{
    Q_OBJECT
public:
    explicit HLConfigChannelDataDescrPointer(HLConfig *root, QObject *parent = nullptr);
    explicit HLConfigChannelDataDescrPointer(HLConfigChannelDataDescr *target, QObject *parent = nullptr);
    ~HLConfigChannelDataDescrPointer() override;

    const HLChannelDataType &dataType() const override;
    double maxValue() const override;
    double minValue() const override;
    const Acq::Unit &valueUnit() const override;
    const Acq::Unit &dxUnit() const override;
    double dx() const override;
    const QList<HLConfigDataSpecMeasMode *> &specModes() const override;
    bool isFramed() const override;
    const HLConfigChannelDataFrameDescr *frameDescr() const override;

    HLConfigChannelDataDescr *target() const { return current(); }
    void setTarget(HLConfigChannelDataDescr *target);
    void resetTarget();

signals:
    void inDataChanged(HLConfigChannelDataDescr *newData, HLConfigChannelDataDescr *oldData);

private:
    void link(HLConfigChannelDataDescr *target, bool on);
    // The target, or the own empty descriptor once the target is gone.
    HLConfigChannelDataDescr *current() const;

    HLConfigChannelDataDescrAnalogDummy m_dummy;
    // Not owned; guarded, since a target may be destroyed before the pointer is switched or destroyed.
    QPointer<HLConfigChannelDataDescr> m_target;
};

// Answers everything from a source descriptor and re-emits its changes.
class HLConfigChannelDataDescrCopy : public HLConfigChannelDataDescr
{
    Q_OBJECT
public:
    HLConfigChannelDataDescrCopy(HLConfigChannelDataDescr *source, QObject *parent = nullptr);

    const HLChannelDataType &dataType() const override;
    double maxValue() const override;
    double minValue() const override;
    const Acq::Unit &valueUnit() const override;
    const Acq::Unit &dxUnit() const override;
    double dx() const override;
    const QList<HLConfigDataSpecMeasMode *> &specModes() const override;
    bool isFramed() const override;
    const HLConfigChannelDataFrameDescr *frameDescr() const override;
    HLConfigEventDescr *eventDescr() const override;

    HLConfigChannelDataDescr *source() const { return m_source; }

private:
    HLConfigChannelDataDescr *m_source;
};

// A copy of a channel's descriptor.
class HLConfigChannelDataDescrInChannelCopy : public HLConfigChannelDataDescrCopy
{
    Q_OBJECT
public:
    HLConfigChannelDataDescrInChannelCopy(HLConfigChannel *channel, QObject *parent = nullptr);

    HLConfigChannel *channel() const { return m_channel; }

private:
    HLConfigChannel *m_channel;
};

// A channel's data with the range and unit of a manual value range.
class HLConfigChannelDataDescrInChannelManualRange : public HLConfigChannelDataDescrInChannelCopy
{
    Q_OBJECT
public:
    HLConfigChannelDataDescrInChannelManualRange(HLConfigChannel *channel, HLConfigDataManualValueRange *range,
                                                 QObject *parent = nullptr);

    double maxValue() const override;
    double minValue() const override;
    const Acq::Unit &valueUnit() const override;

    HLConfigDataManualValueRange *range() const { return m_range; }

private:
    HLConfigDataManualValueRange *m_range;
};

// A source's data with the range, unit and special modes of a second descriptor.
class HLConfigChannelDataDescrRangeOverride : public HLConfigChannelDataDescr
{
    Q_OBJECT
public:
    HLConfigChannelDataDescrRangeOverride(HLConfigChannelDataDescr *source, HLConfigChannelDataDescr *override,
                                          QObject *parent = nullptr);

    const HLChannelDataType &dataType() const override;
    double maxValue() const override;
    double minValue() const override;
    const Acq::Unit &valueUnit() const override;
    const Acq::Unit &dxUnit() const override;
    double dx() const override;
    const QList<HLConfigDataSpecMeasMode *> &specModes() const override;
    bool isFramed() const override;
    const HLConfigChannelDataFrameDescr *frameDescr() const override;

private:
    HLConfigChannelDataDescr *m_source;
    HLConfigChannelDataDescr *m_override;
};

// One analog value per frame of the input channel; the step is the input's frame period.
class HLConfigChannelDataDescrPointPerFrame : public HLConfigChannelDataDescrInChannelCopy
{
    Q_OBJECT
public:
    HLConfigChannelDataDescrPointPerFrame(HLConfigChannel *inChannel, QObject *parent = nullptr);

    const HLChannelDataType &dataType() const override;
    const Acq::Unit &dxUnit() const override;
    // The input's frame period in seconds, or -1.
    double dx() const override;
    const HLConfigChannelDataFrameDescr *frameDescr() const override;

public slots:
    void updateDx();
};

#endif // HLCONFIGCHANNELDATADESCRFORMS_H

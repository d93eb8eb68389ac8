#ifndef ACQANALOGSIGNALMULTIPOINTCONFIG_H
#define ACQANALOGSIGNALMULTIPOINTCONFIG_H

#include "acq/devices/signals/acqsignalconfig.h"
#include "acq/core/acqunit.h"

#include <QList>

namespace Acq {

class AnalogSignalMultiPointConnector;

// How a multipoint signal arrives at a point from the one before it.
class AnalogSignalMultiPointConnector : public EnumNamedValue<QString>
{
public:
    struct Point
    {
        double time; // ms from the signal start
        double value;
        const AnalogSignalMultiPointConnector *connector;
    };

    // The value at time x (ms) on the segment that ends at cur; prev is the point before it, null for the
    // first point (the signal then starts from 0 at time 0).
    virtual double value(const Point *prev, const Point &cur, double x) const = 0;
};

class AnalogSignalMultiPointConnectors
{
public:
    // "con_step": the previous value (0 before the first point) until the point's time, then the point's.
    static const AnalogSignalMultiPointConnector &step();
    // "con_linear": a straight line from the previous point, or from (0 ms, 0) for the first point.
    static const AnalogSignalMultiPointConnector &linear();
    static const QList<const AnalogSignalMultiPointConnector *> &all();
    // The connector with that id; the step connector for an unknown one.
    static const AnalogSignalMultiPointConnector &byId(const QString &id);
};

// A curve through points kept sorted by time (several points may share one); owns its points. Every change
// of the list is announced, so that tables can follow it.
class AnalogSignalMultiPointConfig : public SignalConfig
{
    Q_OBJECT
public:
    using Point = AnalogSignalMultiPointConnector::Point;

    AnalogSignalMultiPointConfig();
    AnalogSignalMultiPointConfig(const AnalogSignalMultiPointConfig &other);
    ~AnalogSignalMultiPointConfig() override;

    static const SignalType &staticType();

    SignalConfig *clone() const override { return new AnalogSignalMultiPointConfig(*this); }
    // 1000 / the last point's time; -1 without points or when the last point lies at 0 ms or before.
    double signalFreq() const override;
    bool periodAlignToPoints() const override { return true; }

    const QList<Point *> &points() const { return m_points; }
    int pointIndex(const Point *point) const;
    // Inserts before the points of equal or later time; returns the index.
    int addPoint(double time, double value, const AnalogSignalMultiPointConnector &connector);
    void removePoint(int index);
    void setPointTime(int index, double time);
    void setPointValue(int index, double value);
    void setPointConnector(int index, const AnalogSignalMultiPointConnector &connector);

signals:
    void pointAppend(Acq::AnalogSignalMultiPointConnector::Point *point, int index);
    // The point is still valid while the signal is emitted.
    void pointRemoved(Acq::AnalogSignalMultiPointConnector::Point *point);
    void pointMoved(Acq::AnalogSignalMultiPointConnector::Point *point);
    void pointConfigChanged(Acq::AnalogSignalMultiPointConnector::Point *point);
    void pointListReconstructed();

protected:
    void protLoad(const QJsonObject &obj) override;
    void protSave(QJsonObject &obj) const override;
    bool protParamsEqual(const SignalConfig &other) const override;

private:
    void clear();

    QList<Point *> m_points;
};

} // namespace Acq

Q_DECLARE_METATYPE(Acq::AnalogSignalMultiPointConnector::Point *)

#endif // ACQANALOGSIGNALMULTIPOINTCONFIG_H

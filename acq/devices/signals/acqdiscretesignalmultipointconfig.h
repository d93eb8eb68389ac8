#ifndef ACQDISCRETESIGNALMULTIPOINTCONFIG_H
#define ACQDISCRETESIGNALMULTIPOINTCONFIG_H

#include "acq/devices/signals/acqsignalconfig.h"

#include <QList>

namespace Acq {

// A level sequence: low before the first point, switching at each point's time. Points kept sorted by time,
// owned; every change of the list is announced.
class DiscreteSignalMultiPointConfig : public SignalConfig
{
    Q_OBJECT
public:
    struct Point
    {
        double time; // ms from the signal start
        bool value;
    };

    DiscreteSignalMultiPointConfig();
    DiscreteSignalMultiPointConfig(const DiscreteSignalMultiPointConfig &other);
    ~DiscreteSignalMultiPointConfig() override;

    static const SignalType &staticType();

    SignalConfig *clone() const override { return new DiscreteSignalMultiPointConfig(*this); }
    // 1000 / the last point's time; -1 without points or when the last point lies at 0 ms or before.
    double signalFreq() const override;
    bool periodAlignToPoints() const override { return true; }

    const QList<Point *> &points() const { return m_points; }
    int pointIndex(const Point *point) const { return m_points.indexOf(const_cast<Point *>(point)); }
    int addPoint(double time, bool value);
    void removePoint(int index);
    void setPointTime(int index, double time);
    void setPointValue(int index, bool value);

signals:
    void pointAppend(Acq::DiscreteSignalMultiPointConfig::Point *point, int index);
    void pointRemoved(Acq::DiscreteSignalMultiPointConfig::Point *point);
    void pointMoved(Acq::DiscreteSignalMultiPointConfig::Point *point);
    void pointConfigChanged(Acq::DiscreteSignalMultiPointConfig::Point *point);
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

Q_DECLARE_METATYPE(Acq::DiscreteSignalMultiPointConfig::Point *)

#endif // ACQDISCRETESIGNALMULTIPOINTCONFIG_H

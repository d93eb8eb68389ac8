#ifndef HLCONFIGPOINTTIMEPARAM_H
#define HLCONFIGPOINTTIMEPARAM_H

#include "hl/config/hlconfigobject.h"
#include "hl/core/hlreltime.h"

namespace Acq {
class Unit;
}

// A length given either as a number of points or as a time (with the unit it is shown in). Stored as
// "Mode" ("Points" or "Time"), "Points": {"Count"} and "Time": {"Value", "Unit"}; both always written.
class HLConfigPointTimeParam : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigPointTimeParam(HLConfig *root, QObject *parent = nullptr);
    // A copy, marked modified.
    HLConfigPointTimeParam(const HLConfigPointTimeParam &other, QObject *parent = nullptr);
    ~HLConfigPointTimeParam() override;

    // The most points the editor offers, and the largest frame a selector cuts.
    static constexpr int maxPoints = 10000000;

    static const Acq::Unit &defaultTimeUnit();

    void assign(const HLConfigPointTimeParam &other);
    bool isDifferent(const HLConfigPointTimeParam &other) const;

    // Points mode: the points. Time mode: the whole steps that cover the time (a remainder counts as one more);
    // -1 for a step that is not positive or a count beyond the int range.
    int pointsFor(HLRelTime step) const;
    HLRelTime timeFor(HLRelTime step) const;

    bool isPointsMode() const { return m_pointsMode; }
    int points() const { return m_points; }
    HLRelTime time() const { return m_time; }
    const Acq::Unit &timeUnit() const { return *m_timeUnit; }

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

public slots:
    void setCfgPointsMode(bool en);
    void setCfgPoints(int points);
    void setCfgTime(HLRelTime time);
    void setCfgTimeUnit(const Acq::Unit &unit);

private:
    bool m_pointsMode = false;
    int m_points = 1000;
    HLRelTime m_time = HLRelTime::fromMs(1000);
    const Acq::Unit *m_timeUnit;
};

#endif // HLCONFIGPOINTTIMEPARAM_H

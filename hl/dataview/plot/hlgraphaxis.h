#ifndef HLGRAPHAXIS_H
#define HLGRAPHAXIS_H

#include <memory>

class HLConfigGraphAxisAppear;
class HLConfigGraphAxisScale;
class HLConfigGraphValueAxis;
class QCPAxis;

// An axis of a graph plot with its configured look. The axis belongs to its plot. GUI thread only.
class HLGraphAxis
{
public:
    // Makes axis visible.
    explicit HLGraphAxis(QCPAxis *axis);
    virtual ~HLGraphAxis();
    HLGraphAxis(const HLGraphAxis &) = delete;
    HLGraphAxis &operator=(const HLGraphAxis &) = delete;

    QCPAxis *axis() const { return m_axis; }
    // Base line, grid, tick labels (the library keeps the rotation within -90..90), ticks and sub-ticks.
    void applyAppear(const HLConfigGraphAxisAppear &appear);

private:
    QCPAxis *m_axis;
};

// A value axis: number format and a scale that is either fixed or follows the visible plottables.
class HLGraphValueAxis : public HLGraphAxis
{
public:
    explicit HLGraphValueAxis(QCPAxis *axis);
    ~HLGraphValueAxis() override;

    // The axis values' notation and precision, then setScale with the axis's scale.
    void applyValueFormat(const HLConfigGraphValueAxis &config);
    // Keeps a copy of scale; a fixed scale sets the range, autoscale rescales over the visible plottables.
    void setScale(const HLConfigGraphAxisScale &scale);
    // Rescales over the visible plottables when the kept scale is an autoscale; the graph kinds call it.
    void updateAutoscale();
    const HLConfigGraphAxisScale *scale() const { return m_scale.get(); }

private:
    std::unique_ptr<HLConfigGraphAxisScale> m_scale;
};

#endif // HLGRAPHAXIS_H

#ifndef HLTIMEGRAPHVALUEAXES_H
#define HLTIMEGRAPHVALUEAXES_H

#include "hl/dataview/plot/hlgraphaxis.h"

#include <QHash>
#include <QObject>

#include <memory>

class HLConfigGraphAxisAppear;
class HLConfigGraphValueAxes;
class HLConfigGraphValueAxis;
class HLTimeGraphExecConfig;
class QCustomPlot;

// One configured value axis on one plot axis.
class HLTimeGraphValueAxis : public HLGraphValueAxis
{
public:
    HLTimeGraphValueAxis(QCPAxis *axis, const HLConfigGraphValueAxis &config);
    int id() const { return m_id; }

private:
    int m_id;
};

// The configured value axes on the left and right axes of the plot's axis rectangle. GUI thread only.
class HLTimeGraphValueAxes : public QObject
{
    Q_OBJECT
public:
    explicit HLTimeGraphValueAxes(QCustomPlot *plot);
    ~HLTimeGraphValueAxes() override;

    // Hides every left and right axis, then puts the configured axes in list order on the next axis of their
    // side (added when the side has no more). An axis without custom look takes defaultAppear, or the first
    // axis's own look when that one has it.
    void rebuild(const HLConfigGraphValueAxes &config, const HLConfigGraphAxisAppear &defaultAppear);
    HLTimeGraphValueAxis *axisFor(const HLConfigGraphValueAxis *config) const;
    HLTimeGraphValueAxis *axisById(int id) const { return m_axes.value(id).get(); }
    // Autoscaled axes follow their curves.
    void rescale();
    void applyExecConfig(const HLTimeGraphExecConfig &config);

private:
    QCustomPlot *m_plot;
    QHash<int, std::shared_ptr<HLTimeGraphValueAxis>> m_axes;
};

#endif // HLTIMEGRAPHVALUEAXES_H

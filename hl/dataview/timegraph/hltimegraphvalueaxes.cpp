/*
 * Maps the configured value axes onto the left and right axes of a QCustomPlot axis rectangle.
 * rebuild() fills a hash keyed by configuration id; lookup, autoscaling and run-time scales then
 * work on that hash, so they reach only the axes of the latest rebuild.
 */
#include "hl/dataview/timegraph/hltimegraphvalueaxes.h"

#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/dataview/timegraph/hltimegraphexecconfig.h"

#include <qcustomplot.h>

HLTimeGraphValueAxis::HLTimeGraphValueAxis(QCPAxis *axis, const HLConfigGraphValueAxis &config)
    : HLGraphValueAxis(axis)
    , m_id(config.id())
{
    applyValueFormat(config);
}

HLTimeGraphValueAxes::HLTimeGraphValueAxes(QCustomPlot *plot)
    : QObject(plot)
    , m_plot(plot)
{}

HLTimeGraphValueAxes::~HLTimeGraphValueAxes() = default;

void HLTimeGraphValueAxes::rebuild(const HLConfigGraphValueAxes &config, const HLConfigGraphAxisAppear &defaultAppear)
{
    // Raw pointers from axisFor() or axisById() must not be kept across a rebuild, since the hash
    // gives up its wrappers here.
    m_axes.clear();
    QCPAxisRect *rect = m_plot->axisRect();
    for (QCPAxis::AxisType side : {QCPAxis::atLeft, QCPAxis::atRight})
        for (QCPAxis *axis : rect->axes(side))
            axis->setVisible(false);
    int left = 0;
    int right = 0;
    const HLConfigGraphAxisAppear *def = &defaultAppear;
    for (int i = 0; i < config.count(); ++i) {
        const HLConfigGraphValueAxis *cfg = config.axis(i);
        // The side is recognised by the address of the position object; whatever is not right()
        // goes to the left.
        const bool onRight = &cfg->position() == &HLConfigGraphValueAxisPositions::right();
        const QCPAxis::AxisType side = onRight ? QCPAxis::atRight : QCPAxis::atLeft;
        int &counter = onRight ? right : left;
        // Each side counts separately: left, right, left takes left 0, right 0 and left 1, and a
        // side with a single axis gets its second one added.
        QCPAxis *axis = counter < rect->axisCount(side) ? rect->axis(side, counter) : rect->addAxis(side);
        auto valueAxis = std::make_shared<HLTimeGraphValueAxis>(axis, *cfg);
        const HLConfigGraphAxisAppear *appear = def;
        if (cfg->isCustomAppearEnabled()) {
            appear = cfg->appearance();
            // Only a custom look at index 0 becomes the default for later axes; one at index 2
            // applies to that axis alone.
            if (i == 0)
                def = appear;
        }
        valueAxis->applyAppear(*appear);
        m_axes.insert(cfg->id(), valueAxis);
        ++counter;
    }
}

HLTimeGraphValueAxis *HLTimeGraphValueAxes::axisFor(const HLConfigGraphValueAxis *config) const
{
    return config ? axisById(config->id()) : nullptr;
}

void HLTimeGraphValueAxes::rescale()
{
    for (const auto &axis : qAsConst(m_axes))
        axis->updateAutoscale();
}

void HLTimeGraphValueAxes::applyExecConfig(const HLTimeGraphExecConfig &config)
{
    for (const HLTimeGraphValueAxisExecConfig *entry : config.axes()) {
        // An entry whose id matches no current axis is skipped.
        if (HLTimeGraphValueAxis *axis = axisById(entry->axisId))
            axis->setScale(entry->scale);
    }
}

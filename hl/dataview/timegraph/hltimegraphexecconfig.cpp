/*
 * Holds a run-time copy of each value axis's id, name and scale. The list owns its heap entries,
 * and copying or assigning makes new ones, so no two objects share an entry.
 */
#include "hl/dataview/timegraph/hltimegraphexecconfig.h"

#include "hl/dataview/model/hltimegraphconfig.h"

HLTimeGraphValueAxisExecConfig::HLTimeGraphValueAxisExecConfig(const HLConfigGraphValueAxis &axis)
    : axisId(axis.id())
    , name(axis.name())
    , scale(axis.scale())
{}

HLTimeGraphValueAxisExecConfig::HLTimeGraphValueAxisExecConfig(const HLTimeGraphValueAxisExecConfig &other)
    : axisId(other.axisId)
    , name(other.name)
    , scale(other.scale)
{}

HLTimeGraphExecConfig::HLTimeGraphExecConfig(const HLTimeGraphConfig &config, QObject *parent)
    : QObject(parent)
{
    const HLConfigGraphValueAxes *axes = config.valueAxes();
    // A null axes list leaves m_axes empty.
    for (int i = 0; axes && i < axes->count(); ++i)
        m_axes.append(new HLTimeGraphValueAxisExecConfig(*axes->axis(i)));
}

// The copy has no parent, whatever other's was.
HLTimeGraphExecConfig::HLTimeGraphExecConfig(const HLTimeGraphExecConfig &other)
    : QObject()
{
    *this = other;
}

HLTimeGraphExecConfig &HLTimeGraphExecConfig::operator=(const HLTimeGraphExecConfig &other)
{
    // Without this test the entries would be deleted before they are copied.
    if (&other == this)
        return *this;
    // Entry pointers taken from axes() earlier are invalid from here on.
    qDeleteAll(m_axes);
    m_axes.clear();
    for (const HLTimeGraphValueAxisExecConfig *entry : other.m_axes)
        m_axes.append(new HLTimeGraphValueAxisExecConfig(*entry));
    return *this;
}

HLTimeGraphExecConfig::~HLTimeGraphExecConfig()
{
    qDeleteAll(m_axes);
}

/*
 * Joins a trace group's marker and measurement controllers into one persistent state: construction
 * registers both as sub-items, and loading, saving, the action list and retranslation each visit
 * the markers first.
 */
#include "hl/dataview/timegraph/hltimegraphtracegroupstate.h"

#include "hl/dataview/timegraph/hltimegraphgroupmarkersctl.h"
#include "hl/dataview/timegraph/hltimegraphgroupmeasctl.h"

namespace {
// Loading and saving both take the JSON key from here, so changing the string leaves items saved
// under the old key unread.
QString keyMarkerCtl()
{
    return QStringLiteral("MarkerCtl");
}

QString keyMeasCtl()
{
    return QStringLiteral("MeasCtl");
}
} // namespace

// The measurement controller is built from the marker controller, so m_markers must stay declared
// before m_meas: members are initialised in declaration order.
HLTimeGraphTraceGroupState::HLTimeGraphTraceGroupState(HLTimeGraphTraceGroup *group, QObject *parent)
    : HLDataviewItemState(parent)
    , m_markers(new HLTimeGraphGroupMarkersCtl(group))
    , m_meas(new HLTimeGraphGroupMeasCtl(group, m_markers))
{
    appendSubStateItem(m_markers);
    appendSubStateItem(m_meas);
}

HLTimeGraphTraceGroupState::~HLTimeGraphTraceGroupState()
{
    // Measurements name markers: they go first.
    delete m_meas;
    delete m_markers;
}

QList<QAction *> HLTimeGraphTraceGroupState::actions() const
{
    return m_markers->actions() + m_meas->actions();
}

void HLTimeGraphTraceGroupState::retranslate()
{
    m_markers->retranslateActions();
    m_meas->retranslateActions();
}

QString HLTimeGraphTraceGroupState::typeKey() const
{
    return QStringLiteral("TraceGroupState");
}

void HLTimeGraphTraceGroupState::loadState(const QJsonObject &json, AcqError &err)
{
    loadChild(json, m_markers, keyMarkerCtl(), err);
    loadChild(json, m_meas, keyMeasCtl(), err);
}

void HLTimeGraphTraceGroupState::saveState(QJsonObject &json)
{
    saveChild(json, m_markers, keyMarkerCtl());
    saveChild(json, m_meas, keyMeasCtl());
}

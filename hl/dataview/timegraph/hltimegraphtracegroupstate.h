#ifndef HLTIMEGRAPHTRACEGROUPSTATE_H
#define HLTIMEGRAPHTRACEGROUPSTATE_H

#include "hl/dataview/runtime/hldataviewexecuistate.h"

#include <QList>

class HLTimeGraphGroupMarkersCtl;
class HLTimeGraphGroupMeasCtl;
class HLTimeGraphTraceGroup;
class QAction;

// The run-time state of a trace group: its markers and measurements, {"MarkerCtl", "MeasCtl"}, the markers
// loaded first so that measurements find them. GUI thread only.
class HLTimeGraphTraceGroupState : public HLDataviewItemState
{
    Q_OBJECT
public:
    explicit HLTimeGraphTraceGroupState(HLTimeGraphTraceGroup *group, QObject *parent = nullptr);
    ~HLTimeGraphTraceGroupState() override;

    HLTimeGraphGroupMarkersCtl *markersCtl() const { return m_markers; }
    HLTimeGraphGroupMeasCtl *measCtl() const { return m_meas; }
    // The markers' actions, then the measurements'.
    QList<QAction *> actions() const;
    void retranslate();

    QString typeKey() const override;
    bool isPersistent() const override { return true; }
    void loadState(const QJsonObject &json, AcqError &err) override;
    void saveState(QJsonObject &json) override;

private:
    HLTimeGraphGroupMarkersCtl *m_markers;
    HLTimeGraphGroupMeasCtl *m_meas;
};

#endif // HLTIMEGRAPHTRACEGROUPSTATE_H

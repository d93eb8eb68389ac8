#ifndef HLTIMEGRAPHGROUPMEASCTL_H
#define HLTIMEGRAPHGROUPMEASCTL_H

#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/runtime/hldataviewexecuistate.h"
#include "hl/dataview/runtime/hldataviewvisualitem.h"
#include "hl/widgets/hlsharedaction.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class HLTimeFormat;
class HLTimeGraphGroupMarker;
class HLTimeGraphGroupMarkersCtl;
class HLTimeGraphPlot;
class HLTimeGraphPlotMarker;
class HLTimeGraphReplotNotifyItem;
class HLTimeGraphTraceGroup;
class HLTimeGraphValuesRect;
class QCPItemLine;
class QCPItemTracer;
class QWidget;

// "Add plot measurement..." (no shortcut): one action for every trace group.
class HLTimeGraphMeasAddSharedAction : public HLSharedAction
{
    Q_OBJECT
public:
    static HLTimeGraphMeasAddSharedAction &instance();

protected:
    void initAction(QAction *) override {}
    QString actionText() const override;

private:
    HLTimeGraphMeasAddSharedAction() = default;
};

// A measurement's reference to one marker of its trace group, stored as {"ObjType", "InstanceID", "Scope"}. It
// binds to the marker with its reference whenever the group has one, and keeps naming a removed marker.
class HLTimeGraphGroupMarkerRef : public HLStoredObject
{
    Q_OBJECT
public:
    HLTimeGraphGroupMarkerRef(HLTimeGraphGroupMarkersCtl *ctl, QObject *parent);
    HLTimeGraphGroupMarkerRef(const HLTimeGraphGroupMarkerRef &source, QObject *parent);
    ~HLTimeGraphGroupMarkerRef() override;
    HLTimeGraphGroupMarkerRef &operator=(const HLTimeGraphGroupMarkerRef &other);

    HLTimeGraphGroupMarkersCtl *ctl() const { return m_ctl; }
    const HLObjectInstanceRef &ref() const { return m_ref; }
    HLTimeGraphGroupMarker *marker() const { return m_marker.data(); }
    void setMarker(HLTimeGraphGroupMarker *marker);
    void reset();
    // The marker's name, or "<Not specified!>".
    QString displayText() const;

signals:
    void markerAppend(HLTimeGraphGroupMarker &marker);
    void markerRemoved(HLTimeGraphGroupMarker &marker);
    void markerParamsChanged();
    void markerPositionChanged();

public slots:
    void onMarkerAppend(HLTimeGraphGroupMarker &marker);
    void onMarkerRemoved(HLTimeGraphGroupMarker &marker);

protected:
    void protLoad(const QJsonObject &json, AcqError &err) override;
    void protSave(QJsonObject &json) override;

private:
    void watchCtl();
    void bind(HLTimeGraphGroupMarker *marker);
    void unbind();

    QPointer<HLTimeGraphGroupMarkersCtl> m_ctl;
    HLObjectInstanceRef m_ref;
    QPointer<HLTimeGraphGroupMarker> m_marker;
    QList<QMetaObject::Connection> m_markerConnections;
    QList<QMetaObject::Connection> m_ctlConnections;
};

// What a measurement keeps between runs: {"IsPersistent", "Config", "Position" {"xratio", "yratio"}, "Markers"}.
// It is saved only when flagged and both markers are persistent.
class HLTimeGraphGroupMeasState : public HLDataviewItemState
{
    Q_OBJECT
public:
    HLTimeGraphGroupMeasState(HLConfig *root, HLTimeGraphGroupMarkersCtl *ctl, const QString &name,
                              QObject *parent = nullptr);
    HLTimeGraphGroupMeasState(const HLTimeGraphGroupMeasState &source, QObject *parent);
    ~HLTimeGraphGroupMeasState() override;

    HLGraphMeasConfig *config() { return &m_config; }
    const HLGraphMeasConfig *config() const { return &m_config; }
    double xRatio() const { return m_xRatio; }
    double yRatio() const { return m_yRatio; }
    void setXRatio(double ratio);
    void setYRatio(double ratio);
    // The user's flag; isPersistent() is it and persistentAvailable().
    bool persistentFlag() const { return m_flag; }
    void setPersistent(bool persistent);
    bool persistentAvailable() const { return m_available; }
    HLTimeGraphGroupMarkerRef *markerRef(int i) const { return m_refs[i == 0 ? 0 : 1]; }
    // Takes flag, texts, ratios and references of source as one change; announces both changes in any case.
    void assign(const HLTimeGraphGroupMeasState &source);

    QString typeKey() const override;
    bool isPersistent() const override { return m_persistent; }
    void loadState(const QJsonObject &json, AcqError &err) override;
    void saveState(QJsonObject &json) override;

signals:
    void persistentAvailabilityChanged();
    void configChanged();
    void positionChanged();

public slots:
    void updatePersistentState();
    void onMarkerAppend(HLTimeGraphGroupMarker &marker);
    void onMarkerRemoved(HLTimeGraphGroupMarker &marker);
    void onMarkerPosChanged();

private:
    void wire();
    void onConfigModified();

    bool m_flag = false;
    bool m_available = false;
    bool m_persistent = false;
    HLGraphMeasConfig m_config;
    double m_xRatio = 0.5;
    double m_yRatio = 0.1;
    HLTimeGraphGroupMarkerRef *m_refs[2];
    bool m_assigning = false;
};

// One marker's point of a measurement on one plot: on the marker's line, at yratio of the axis rect.
class HLTimeGraphPlotMeasMarkerTracer : public QObject
{
    Q_OBJECT
public:
    HLTimeGraphPlotMeasMarkerTracer(HLTimeGraphPlot *plot, HLTimeGraphGroupMeasState *state,
                                    HLTimeGraphGroupMarkerRef *ref);
    ~HLTimeGraphPlotMeasMarkerTracer() override;

    QCPItemTracer *tracer() const { return m_tracer; }
    HLTimeGraphPlotMarker *plotMarker() const;

signals:
    void valuesUpdated();

public slots:
    void updateYPos();
    void updateMarker();
    void setVisible(bool vis);

private:
    QPointer<HLTimeGraphPlot> m_plot;
    HLTimeGraphGroupMeasState *m_state;
    HLTimeGraphGroupMarkerRef *m_ref;
    QCPItemTracer *m_tracer;
    QPointer<HLTimeGraphPlotMarker> m_plotMarker;
    QMetaObject::Connection m_markerConnection;
};

class HLTimeGraphGroupMeas;

// A measurement on one plot: a line between the two marker points and a box with the differences; the box keeps its
// place along the line when the plot is resized.
class HLTimeGraphPlotMeas : public QObject, public HLDataviewSizeDepItem
{
    Q_OBJECT
public:
    HLTimeGraphPlotMeas(HLTimeGraphPlot *plot, HLTimeGraphGroupMeas *meas);
    ~HLTimeGraphPlotMeas() override;

    HLTimeGraphPlot *plot() const;
    HLTimeGraphGroupMeas *meas() const { return m_meas; }
    HLTimeGraphValuesRect *valuesRect() const { return m_valuesRect; }
    QCPItemLine *line() const { return m_line; }
    HLTimeGraphPlotMeasMarkerTracer *tracer(int i) const { return m_tracers[i == 0 ? 0 : 1]; }
    bool isShown() const { return m_shown; }
    void sizeChanged() override { updatePos(); }

signals:
    void valuesUpdated();

public slots:
    void updatePos();
    void updateVals();
    void updateConfig();
    void setVisible(bool vis);

private:
    QPointer<HLTimeGraphPlot> m_plot;
    HLTimeGraphGroupMeas *m_meas;
    HLTimeGraphReplotNotifyItem *m_notifyItem;
    HLTimeGraphPlotMeasMarkerTracer *m_tracers[2];
    QCPItemLine *m_line = nullptr;
    HLTimeGraphValuesRect *m_valuesRect = nullptr;
    bool m_shown = false;
};

// One measurement of a trace group, drawn on every plot the group had when it was made. Named in the run-time
// state by {"PlotMeas", id, "dataview_state"}.
class HLTimeGraphGroupMeas : public QObject, public HLDataviewItemStateObject
{
    Q_OBJECT
public:
    HLTimeGraphGroupMeas(HLTimeGraphTraceGroup *group, const HLTimeGraphGroupMeasState &source, QObject *parent);
    ~HLTimeGraphGroupMeas() override;

    HLTimeGraphGroupMeasState *state() { return &m_state; }
    const HLTimeGraphGroupMeasState *state() const { return &m_state; }
    QString name() const { return m_state.config()->name(); }
    const QList<HLTimeGraphPlotMeas *> &plotMeas() const { return m_plotMeas; }
    void setState(const HLTimeGraphGroupMeasState &source);

    HLDataviewItemState *loadTarget() override { return &m_state; }
    HLDataviewItemState *saveSource() override { return &m_state; }

    static QString objType();

signals:
    void displayTextChanged();
    void modified();

protected:
    void protLoad(const QJsonObject &json, AcqError &err) override;

private:
    HLTimeGraphGroupMeasState m_state;
    QList<HLTimeGraphPlotMeas *> m_plotMeas;
};

// The measurements of one trace group: {"Measurements": [saved measurements]}. GUI thread only.
class HLTimeGraphGroupMeasCtl : public HLDataviewItemState
{
    Q_OBJECT
public:
    HLTimeGraphGroupMeasCtl(HLTimeGraphTraceGroup *group, HLTimeGraphGroupMarkersCtl *markers,
                            QObject *parent = nullptr);
    ~HLTimeGraphGroupMeasCtl() override;

    HLTimeGraphTraceGroup *traceGroup() const { return m_group; }
    HLTimeGraphGroupMarkersCtl *markersCtl() const { return m_markers; }
    const QList<HLTimeGraphGroupMeas *> &measurements() const { return m_measurements; }
    // Asks for the parameters of a new measurement and adds it; true when the dialog was accepted.
    bool addNewMeas(QWidget *parent, const HLTimeFormat *format);
    void removeMeas(HLTimeGraphGroupMeas *meas);
    // "Measurement", then "Measurement <n>" from the count plus one, skipping names in use.
    QString defaultName() const;
    // None: measurements are added from their list.
    QList<QAction *> actions() const { return {}; }
    void retranslateActions();

    QString typeKey() const override;
    bool isPersistent() const override { return true; }
    void loadState(const QJsonObject &json, AcqError &err) override;
    void saveState(QJsonObject &json) override;

signals:
    void measAppend(HLTimeGraphGroupMeas &meas, int pos);
    void measRemoved(HLTimeGraphGroupMeas &meas);

public slots:
    void onAddNewMeas();

private:
    void append(HLTimeGraphGroupMeas *meas);

    HLTimeGraphTraceGroup *m_group;
    HLTimeGraphGroupMarkersCtl *m_markers;
    QSharedPointer<QAction> m_addAction;
    QList<HLTimeGraphGroupMeas *> m_measurements;
};

#endif // HLTIMEGRAPHGROUPMEASCTL_H

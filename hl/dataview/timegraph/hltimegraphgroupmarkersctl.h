#ifndef HLTIMEGRAPHGROUPMARKERSCTL_H
#define HLTIMEGRAPHGROUPMARKERSCTL_H

#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/runtime/hldataviewexecuistate.h"
#include "hl/dataview/timegraph/hltimegraphmousectl.h"
#include "hl/widgets/hlsharedaction.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class HLTimeFormat;
class HLTimeGraphCursor;
class HLTimeGraphGroupMarker;
class HLTimeGraphPlot;
class HLTimeGraphReplotNotifyItem;
class HLTimeGraphTraceGroup;
class HLTimeGraphValuesRect;
class QCPItemPosition;
class QWidget;

// Doubles equal when both are within 1e-12 of zero or differ by at most 1e-12 of the smaller one.
bool hlTimeGraphFuzzyEqual(double a, double b);

// "Add new graph marker..." (Ctrl+Shift+M, application-wide): one action for every trace group.
class HLTimeGraphMarkerAddSharedAction : public HLSharedAction
{
    Q_OBJECT
public:
    static HLTimeGraphMarkerAddSharedAction &instance();

protected:
    void initAction(QAction *action) override;
    QString actionText() const override;

private:
    HLTimeGraphMarkerAddSharedAction() = default;
};

// What a marker keeps between runs: {"IsPersistent", "Position" {"Time", "yratio"}, "Config" {"Name",
// "Description"}}. GUI thread only.
class HLTimeGraphGroupMarkerState : public HLDataviewItemState
{
    Q_OBJECT
public:
    HLTimeGraphGroupMarkerState(HLConfig *root, const HLTimeGraphTracePos &pos, const QString &name,
                                QObject *parent = nullptr);
    explicit HLTimeGraphGroupMarkerState(HLConfig *root, QObject *parent = nullptr);
    HLTimeGraphGroupMarkerState(const HLTimeGraphGroupMarkerState &source, QObject *parent);
    ~HLTimeGraphGroupMarkerState() override;

    HLGraphMarkerConfig *config() { return &m_config; }
    const HLGraphMarkerConfig *config() const { return &m_config; }
    const HLTimeGraphTracePos &position() const { return m_position; }
    void setPosition(const HLTimeGraphTracePos &pos);
    void setPersistent(bool persistent);
    // Takes name, description, the flag and the position of source as one change; announces both changes even
    // when nothing differed.
    void assign(const HLTimeGraphGroupMarkerState &source);

    QString typeKey() const override;
    bool isPersistent() const override { return m_persistent; }
    void loadState(const QJsonObject &json, AcqError &err) override;
    void saveState(QJsonObject &json) override;

signals:
    void configChanged();
    void positionChanged();

private:
    void onConfigModified();

    bool m_persistent = false;
    HLGraphMarkerConfig m_config;
    HLTimeGraphTracePos m_position;
    bool m_assigning = false;
};

// A marker on one plot: a cursor in marker mode on the plot's cursor layer. Deleting it takes its items off the
// plot.
class HLTimeGraphPlotMarker : public QObject
{
    Q_OBJECT
public:
    HLTimeGraphPlotMarker(HLTimeGraphPlot *plot, HLTimeGraphGroupMarker *marker);
    ~HLTimeGraphPlotMarker() override;

    HLTimeGraphPlot *plot() const;
    HLTimeGraphGroupMarker *marker() const { return m_marker; }
    HLTimeGraphCursor *cursor() const;
    // Null when the plot has no marker appearance or is gone.
    HLTimeGraphValuesRect *valuesRect() const;
    QCPItemPosition *tracerPosition() const;

signals:
    void valuesUpdated();

public slots:
    void updatePos();
    void updateConfig();

private:
    QPointer<HLTimeGraphPlot> m_plot;
    HLTimeGraphGroupMarker *m_marker;
    HLTimeGraphReplotNotifyItem *m_notifyItem;
    QPointer<HLTimeGraphCursor> m_cursor;
};

// One marker of a trace group, drawn on every plot the group had when it was made. Named in the run-time state
// by {"PlotMarker", id, "dataview_state"}.
class HLTimeGraphGroupMarker : public QObject, public HLDataviewItemStateObject
{
    Q_OBJECT
public:
    HLTimeGraphGroupMarker(HLTimeGraphTraceGroup *group, const HLTimeGraphGroupMarkerState &source,
                           QObject *parent);
    ~HLTimeGraphGroupMarker() override;

    HLTimeGraphGroupMarkerState *state() { return &m_state; }
    const HLTimeGraphGroupMarkerState *state() const { return &m_state; }
    QString name() const { return m_state.config()->name(); }
    const QList<HLTimeGraphPlotMarker *> &plotMarkers() const { return m_plotMarkers; }
    HLTimeGraphPlotMarker *plotMarker(const HLTimeGraphPlot *plot) const;
    // Applies an edited copy (nothing when source is this marker's own state).
    void setState(const HLTimeGraphGroupMarkerState &source);

    HLDataviewItemState *loadTarget() override { return &m_state; }
    HLDataviewItemState *saveSource() override { return &m_state; }

    static QString objType();

signals:
    void displayTextChanged();
    void modified();

protected:
    void protLoad(const QJsonObject &json, AcqError &err) override;

private:
    HLTimeGraphGroupMarkerState m_state;
    QList<HLTimeGraphPlotMarker *> m_plotMarkers;
};

// The markers of one trace group: {"Markers": [persistent markers]}. GUI thread only.
class HLTimeGraphGroupMarkersCtl : public HLDataviewItemState
{
    Q_OBJECT
public:
    explicit HLTimeGraphGroupMarkersCtl(HLTimeGraphTraceGroup *group, QObject *parent = nullptr);
    ~HLTimeGraphGroupMarkersCtl() override;

    HLTimeGraphTraceGroup *traceGroup() const { return m_group; }
    const QList<HLTimeGraphGroupMarker *> &markers() const { return m_markers; }
    // Asks for the parameters of a new marker at pos and adds it; true when the dialog was accepted.
    bool addNewMarker(QWidget *parent, const HLTimeFormat *format, const HLTimeGraphTracePos &pos);
    bool addNewMarker(HLTimeGraphPlot *plot, const HLTimeGraphTracePos &pos);
    void removeMarker(HLTimeGraphGroupMarker *marker);
    HLTimeGraphGroupMarker *findMarker(const HLObjectInstanceRef &ref) const;
    // "Marker", then "Marker <n>" from the count plus one, skipping names in use.
    QString defaultName() const;
    QList<QAction *> actions() const;
    void retranslateActions();

    static HLObjectInstanceRef emptyMarkerRef();

    QString typeKey() const override;
    bool isPersistent() const override { return true; }
    void loadState(const QJsonObject &json, AcqError &err) override;
    void saveState(QJsonObject &json) override;

signals:
    void markerAppend(HLTimeGraphGroupMarker &marker, int pos);
    void markerRemoved(HLTimeGraphGroupMarker &marker);

public slots:
    // The shared action: asks for the plot whose menu is open, else for the current plot with the mouse inside.
    void addCurPosNewMarker();

private:
    void append(HLTimeGraphGroupMarker *marker);

    HLTimeGraphTraceGroup *m_group;
    QSharedPointer<QAction> m_addAction;
    QList<HLTimeGraphGroupMarker *> m_markers;
};

#endif // HLTIMEGRAPHGROUPMARKERSCTL_H

/*
 * Measures the distance between two time markers of a trace group and draws it on the group's
 * plots as a line with a box of differences. The control creates measurements from a dialog or
 * from saved JSON, and each measurement owns a state with its texts, ratios, flag and two marker
 * references. A reference binds and unbinds as its marker comes and goes. Its signals make the
 * state work out again whether it can be saved, and make the tracers on each plot re-anchor and
 * have the differences recomputed. The plot items point into the state, so they must be deleted
 * before it.
 */
#include "hl/dataview/timegraph/hltimegraphgroupmeasctl.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/timegraph/hltimegraphcursor.h"
#include "hl/dataview/timegraph/hltimegraphgroupitems.h"
#include "hl/dataview/timegraph/hltimegraphgroupmarkersctl.h"
#include "hl/dataview/timegraph/hltimegraphgroupmeasparamsdialog.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphtimeaxis.h"
#include "hl/dataview/timegraph/hltimegraphtracegroup.h"

#include <QAction>
#include <QJsonArray>

namespace {
// Loading and saving share these key functions. If a string changes, states saved before no longer
// match it and load with default ratios or empty lists.
QString keyPosition()
{
    return QStringLiteral("Position");
}

QString keyXRatio()
{
    return QStringLiteral("xratio");
}

QString keyYRatio()
{
    return QStringLiteral("yratio");
}

QString keyMarkers()
{
    return QStringLiteral("Markers");
}

QString keyMeasurements()
{
    return QStringLiteral("Measurements");
}

// Gives null as soon as the plot, its config or the appearance is missing. The caller then leaves
// the line unstyled and makes no values box.
const HLConfigGraphMeasAppear *measAppear(const HLTimeGraphPlot *plot)
{
    const HLTimeGraphConfig *config = plot ? plot->config() : nullptr;
    const HLConfigGraphAppear *appear = config ? config->appear() : nullptr;
    return appear ? appear->meas() : nullptr;
}
} // namespace

// HLTimeGraphMeasAddSharedAction

HLTimeGraphMeasAddSharedAction &HLTimeGraphMeasAddSharedAction::instance()
{
    // Built on the first call and shared from then on, so every control connects to the same
    // action.
    static HLTimeGraphMeasAddSharedAction action;
    return action;
}

QString HLTimeGraphMeasAddSharedAction::actionText() const
{
    return tr("Add plot measurement...");
}

// HLTimeGraphGroupMarkerRef

HLTimeGraphGroupMarkerRef::HLTimeGraphGroupMarkerRef(HLTimeGraphGroupMarkersCtl *ctl, QObject *parent)
    : HLStoredObject(parent)
    , m_ctl(ctl)
    , m_ref(HLTimeGraphGroupMarkersCtl::emptyMarkerRef())
{
    // A new reference starts empty and unbound. Binding comes later, through setMarker(), loading,
    // an assignment or the control's markerAppend.
    watchCtl();
}

HLTimeGraphGroupMarkerRef::HLTimeGraphGroupMarkerRef(const HLTimeGraphGroupMarkerRef &source, QObject *parent)
    : HLStoredObject(parent)
    , m_ctl(source.m_ctl)
    , m_ref(source.m_ref)
{
    watchCtl();
    // The signals sent by bind() have no receivers yet during construction. This is why
    // HLTimeGraphGroupMeasState::wire() checks for an already bound marker itself.
    if (source.m_marker)
        bind(source.m_marker);
}

HLTimeGraphGroupMarkerRef::~HLTimeGraphGroupMarkerRef()
{
    // Drops the connections directly instead of calling unbind(), so no markerRemoved is sent from
    // a reference that is being destroyed.
    for (const QMetaObject::Connection &c : qAsConst(m_markerConnections))
        disconnect(c);
    for (const QMetaObject::Connection &c : qAsConst(m_ctlConnections))
        disconnect(c);
}

void HLTimeGraphGroupMarkerRef::watchCtl()
{
    // Old connections go first, so the call can be repeated after m_ctl changes without a marker
    // being reported twice. With no control the list simply stays empty.
    for (const QMetaObject::Connection &c : qAsConst(m_ctlConnections))
        disconnect(c);
    m_ctlConnections.clear();
    if (!m_ctl)
        return;
    m_ctlConnections << connect(m_ctl.data(), &HLTimeGraphGroupMarkersCtl::markerAppend, this,
                                &HLTimeGraphGroupMarkerRef::onMarkerAppend)
                     << connect(m_ctl.data(), &HLTimeGraphGroupMarkersCtl::markerRemoved, this,
                                &HLTimeGraphGroupMarkerRef::onMarkerRemoved);
}

// Follows the control, marker and reference of other. If this one is bound to A and other to B,
// receivers see markerRemoved(A) and then markerAppend(B); if both are bound to the same marker
// under the same control, nothing is sent.
HLTimeGraphGroupMarkerRef &HLTimeGraphGroupMarkerRef::operator=(const HLTimeGraphGroupMarkerRef &other)
{
    if (&other == this)
        return *this;
    // The bound marker belongs to the old control, so it is released before the control is
    // switched.
    if (m_ctl != other.m_ctl) {
        unbind();
        m_ctl = other.m_ctl;
        watchCtl();
    }
    if (other.m_marker && other.m_marker != m_marker) {
        unbind();
        bind(other.m_marker);
    } else if (!other.m_marker && m_marker) {
        reset();
    }
    // Copied last because reset() above empties m_ref. This also carries over a reference whose
    // marker is absent at the moment, so it can still bind later.
    m_ref = other.m_ref;
    return *this;
}

// The caller must have released any earlier marker, because the connections are added to the list
// without clearing it. m_marker is set before the signals so that receivers calling marker()
// already get the new one.
void HLTimeGraphGroupMarkerRef::bind(HLTimeGraphGroupMarker *marker)
{
    m_marker = marker;
    m_markerConnections << connect(marker, &HLTimeGraphGroupMarker::modified, this,
                                   &HLTimeGraphGroupMarkerRef::markerParamsChanged)
                        << connect(marker->state(), &HLTimeGraphGroupMarkerState::positionChanged, this,
                                   &HLTimeGraphGroupMarkerRef::markerParamsChanged);
    emit markerAppend(*marker);
    emit markerParamsChanged();
    emit markerPositionChanged();
}

// Releases the marker but leaves m_ref alone, so a marker that returns with the same reference is
// bound again by onMarkerAppend().
void HLTimeGraphGroupMarkerRef::unbind()
{
    if (!m_marker)
        return;
    HLTimeGraphGroupMarker *marker = m_marker.data();
    // Cleared before markerRemoved is sent: HLTimeGraphGroupMeasState::onMarkerRemoved() asks both
    // references for their marker and must not find the removed one here. The raw pointer is kept
    // for the signal argument.
    m_marker.clear();
    for (const QMetaObject::Connection &c : qAsConst(m_markerConnections))
        disconnect(c);
    m_markerConnections.clear();
    emit markerRemoved(*marker);
    emit markerParamsChanged();
    emit markerPositionChanged();
}

void HLTimeGraphGroupMarkerRef::setMarker(HLTimeGraphGroupMarker *marker)
{
    // Null is ignored rather than taken as "no marker"; clearing is done by reset().
    if (!marker || marker == m_marker)
        return;
    unbind();
    // Set between unbind() and bind(), so receivers of markerAppend read the reference that
    // belongs to the new marker.
    m_ref = marker->ref();
    bind(marker);
    setModified();
}

// Forgets the marker and its reference, unlike unbind(). While nothing is bound it does nothing,
// so a reference to an absent marker is kept.
void HLTimeGraphGroupMarkerRef::reset()
{
    if (!m_marker)
        return;
    m_ref = HLTimeGraphGroupMarkersCtl::emptyMarkerRef();
    unbind();
    setModified();
}

QString HLTimeGraphGroupMarkerRef::displayText() const
{
    // A reference that names a removed marker also shows the placeholder, since only a bound
    // marker can give a name.
    return m_marker ? m_marker->name() : QStringLiteral("<%1>").arg(tr("Not specified!"));
}

void HLTimeGraphGroupMarkerRef::onMarkerAppend(HLTimeGraphGroupMarker &marker)
{
    // Takes the marker only if this reference is valid, still unbound and equal to the marker's
    // own. No modification is reported, because the stored reference stays the same.
    if (m_ref.isValid() && !m_marker && m_ref == marker.ref())
        bind(&marker);
}

void HLTimeGraphGroupMarkerRef::onMarkerRemoved(HLTimeGraphGroupMarker &marker)
{
    if (m_marker == &marker)
        unbind();
}

void HLTimeGraphGroupMarkerRef::protLoad(const QJsonObject &json, AcqError &err)
{
    unbind();
    m_ref.load(json, err);
    // The marker may not be in the control yet. The reference then stays unbound and
    // onMarkerAppend() completes it when the marker arrives, so markers and measurements can load
    // in either order.
    if (HLTimeGraphGroupMarker *marker = m_ctl && m_ref.isValid() ? m_ctl->findMarker(m_ref) : nullptr)
        bind(marker);
}

void HLTimeGraphGroupMarkerRef::protSave(QJsonObject &json)
{
    m_ref.save(json);
}

// HLTimeGraphGroupMeasState

HLTimeGraphGroupMeasState::HLTimeGraphGroupMeasState(HLConfig *root, HLTimeGraphGroupMarkersCtl *ctl,
                                                     const QString &name, QObject *parent)
    : HLDataviewItemState(parent)
    , m_config(root, name, this)
    , m_refs{new HLTimeGraphGroupMarkerRef(ctl, this), new HLTimeGraphGroupMarkerRef(ctl, this)}
{
    // Both references are still unbound here, so wire() mainly sets up connections.
    wire();
}

HLTimeGraphGroupMeasState::HLTimeGraphGroupMeasState(const HLTimeGraphGroupMeasState &source, QObject *parent)
    : HLDataviewItemState(parent)
    , m_flag(source.m_flag)
    , m_config(source.m_config, this)
    , m_xRatio(source.m_xRatio)
    , m_yRatio(source.m_yRatio)
    , m_refs{new HLTimeGraphGroupMarkerRef(*source.m_refs[0], this),
             new HLTimeGraphGroupMarkerRef(*source.m_refs[1], this)}
{
    wire();
}

HLTimeGraphGroupMeasState::~HLTimeGraphGroupMeasState()
{
    // The references are child objects, deleted by the QObject base destructor after this class's
    // own members are gone. Disconnecting now keeps late signals away from the slots.
    for (HLTimeGraphGroupMarkerRef *ref : m_refs)
        disconnect(ref, nullptr, this, nullptr);
}

// Shared by both constructors. It links the config and the two references to this state, then
// works out the persistence flags for the first time.
void HLTimeGraphGroupMeasState::wire()
{
    connect(&m_config, &HLStoredObject::modified, this, &HLTimeGraphGroupMeasState::onConfigModified);
    for (HLTimeGraphGroupMarkerRef *ref : m_refs) {
        connect(ref, &HLTimeGraphGroupMarkerRef::markerAppend, this, &HLTimeGraphGroupMeasState::onMarkerAppend);
        connect(ref, &HLTimeGraphGroupMarkerRef::markerRemoved, this, &HLTimeGraphGroupMeasState::onMarkerRemoved);
        connect(ref, &HLTimeGraphGroupMarkerRef::markerParamsChanged, this,
                &HLTimeGraphGroupMeasState::updatePersistentState);
        connect(ref, &HLStoredObject::modified, this, [this] {
            // While assign() copies the references, their changes are held back here; assign()
            // reports one modification at the end.
            if (!m_assigning)
                setModified();
        });
        // A copied reference was bound before these connections existed, so its markerAppend is
        // made up for here.
        if (HLTimeGraphGroupMarker *marker = ref->marker())
            onMarkerAppend(*marker);
    }
    updatePersistentState();
}

void HLTimeGraphGroupMeasState::onConfigModified()
{
    // assign() sends configChanged and the modification itself once everything has been copied.
    if (m_assigning)
        return;
    setModified();
    emit configChanged();
}

void HLTimeGraphGroupMeasState::setXRatio(double ratio)
{
    if (hlTimeGraphFuzzyEqual(ratio, m_xRatio))
        return;
    m_xRatio = ratio;
    emit positionChanged();
    setModified();
}

// Sets the height of the line as a share of the axis rect, counted from the top. With 0.1 and a
// rect 400 pixels high, the line runs 40 pixels below the top edge.
void HLTimeGraphGroupMeasState::setYRatio(double ratio)
{
    if (hlTimeGraphFuzzyEqual(ratio, m_yRatio))
        return;
    m_yRatio = ratio;
    emit positionChanged();
    setModified();
}

// Stores the user's wish even while a marker is missing or not persistent. updatePersistentState()
// decides whether it takes effect.
void HLTimeGraphGroupMeasState::setPersistent(bool persistent)
{
    if (persistent == m_flag)
        return;
    m_flag = persistent;
    updatePersistentState();
    setModified();
}

void HLTimeGraphGroupMeasState::assign(const HLTimeGraphGroupMeasState &source)
{
    if (&source == this)
        return;
    // Silences the modified signals of the config and the references during the copy. The flag and
    // ratios are copied before the references, because a marker change reaches the plot tracers at
    // once and they read yRatio().
    m_assigning = true;
    m_flag = source.m_flag;
    m_config = source.m_config;
    m_xRatio = source.m_xRatio;
    m_yRatio = source.m_yRatio;
    *m_refs[0] = *source.m_refs[0];
    *m_refs[1] = *source.m_refs[1];
    // Lowered before the final calls, so that later changes are reported normally again.
    m_assigning = false;
    updatePersistentState();
    setModified();
    emit configChanged();
    emit positionChanged();
}

// Derives two values: available means that both markers are bound and persistent, persistent means
// available and flagged by the user. With the flag set and one marker not persistent, both are
// false; when that marker becomes persistent, both turn true and both signals are sent. Each
// signal goes out only on a real change, after its field is updated.
void HLTimeGraphGroupMeasState::updatePersistentState()
{
    bool available = true;
    for (int i = 0; i < 2 && available; ++i) {
        HLTimeGraphGroupMarker *marker = m_refs[i]->marker();
        available = marker && marker->state()->isPersistent();
    }
    if (available != m_available) {
        m_available = available;
        emit persistentAvailabilityChanged();
    }
    const bool combined = m_flag && m_available;
    if (combined != m_persistent) {
        m_persistent = combined;
        emit persistentFlagChanged();
    }
}

void HLTimeGraphGroupMeasState::onMarkerAppend(HLTimeGraphGroupMarker &marker)
{
    // Both references may name the same marker. The unique connection keeps one move of that
    // marker from being handled twice.
    connect(marker.state(), &HLTimeGraphGroupMarkerState::positionChanged, this,
            &HLTimeGraphGroupMeasState::onMarkerPosChanged, Qt::UniqueConnection);
    connect(marker.state(), &HLDataviewItemState::persistentFlagChanged, this,
            &HLTimeGraphGroupMeasState::updatePersistentState, Qt::UniqueConnection);
    updatePersistentState();
}

void HLTimeGraphGroupMeasState::onMarkerRemoved(HLTimeGraphGroupMarker &marker)
{
    // The other reference may still name the same marker.
    if (m_refs[0]->marker() != &marker && m_refs[1]->marker() != &marker) {
        // The releasing reference has already cleared its marker, so this runs when no reference
        // uses it any more. If both named the marker and one lets go, the connections stay for the
        // other.
        disconnect(marker.state(), &HLTimeGraphGroupMarkerState::positionChanged, this,
                   &HLTimeGraphGroupMeasState::onMarkerPosChanged);
        disconnect(marker.state(), &HLDataviewItemState::persistentFlagChanged, this,
                   &HLTimeGraphGroupMeasState::updatePersistentState);
    }
    updatePersistentState();
}

void HLTimeGraphGroupMeasState::onMarkerPosChanged()
{
    // Passes a marker's move on as a move of the measurement, which makes the plot items place the
    // line and box again.
    emit positionChanged();
}

QString HLTimeGraphGroupMeasState::typeKey() const
{
    return HLTimeGraphGroupMeas::objType();
}

void HLTimeGraphGroupMeasState::loadState(const QJsonObject &json, AcqError &err)
{
    m_flag = json.value(HLConfigKeys::isPersistent()).toBool(false);
    loadChild(json, m_config, HLConfigKeys::config(), err);
    const QJsonObject pos = json.value(keyPosition()).toObject();
    // A missing or non-numeric ratio falls back to the same value a new measurement starts with.
    m_xRatio = pos.value(keyXRatio()).toDouble(0.5);
    m_yRatio = pos.value(keyYRatio()).toDouble(0.1);
    const QJsonArray refs = json.value(keyMarkers()).toArray();
    int next = 0;
    // Entries that are not objects are skipped without using up a slot: for [null, A, B], A goes
    // to the first reference and B to the second. With fewer than two objects, the remaining
    // reference is not touched.
    for (int i = 0; i < refs.size() && next < 2; ++i) {
        if (!refs.at(i).isObject())
            continue;
        m_refs[next++]->load(refs.at(i).toObject(), err);
    }
    updatePersistentState();
}

void HLTimeGraphGroupMeasState::saveState(QJsonObject &json)
{
    // Writes the user's flag, not the combined value that isPersistent() returns.
    json.insert(HLConfigKeys::isPersistent(), m_flag);
    saveChild(json, m_config, HLConfigKeys::config());
    QJsonObject pos;
    pos.insert(keyXRatio(), m_xRatio);
    pos.insert(keyYRatio(), m_yRatio);
    json.insert(keyPosition(), pos);
    QJsonArray refs;
    // Both references are written even when unbound, and in order, because loading assigns them by
    // position and the differences are second minus first.
    for (HLTimeGraphGroupMarkerRef *ref : m_refs) {
        QJsonObject obj;
        ref->save(obj);
        refs.append(obj);
    }
    json.insert(keyMarkers(), refs);
}

// HLTimeGraphPlotMeasMarkerTracer

HLTimeGraphPlotMeasMarkerTracer::HLTimeGraphPlotMeasMarkerTracer(HLTimeGraphPlot *plot,
                                                                 HLTimeGraphGroupMeasState *state,
                                                                 HLTimeGraphGroupMarkerRef *ref)
    : m_plot(plot)
    , m_state(state)
    , m_ref(ref)
    , m_tracer(new QCPItemTracer(plot))
{
    // The tracer draws nothing itself and serves as an anchor for the line. Its x is a pixel
    // offset from the marker's own anchor, its y a share of the axis rect, so it follows the
    // marker sideways and keeps its relative height.
    m_tracer->setSelectable(false);
    m_tracer->setStyle(QCPItemTracer::tsNone);
    m_tracer->position->setAxisRect(plot->axisRect());
    m_tracer->position->setTypeX(QCPItemPosition::ptAbsolute);
    m_tracer->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
    updateYPos();
    updateMarker();
    connect(state, &HLTimeGraphGroupMeasState::positionChanged, this, &HLTimeGraphPlotMeasMarkerTracer::updateYPos);
    connect(ref, &HLTimeGraphGroupMarkerRef::markerAppend, this, &HLTimeGraphPlotMeasMarkerTracer::updateMarker);
    connect(ref, &HLTimeGraphGroupMarkerRef::markerRemoved, this, &HLTimeGraphPlotMeasMarkerTracer::updateMarker);
}

HLTimeGraphPlotMeasMarkerTracer::~HLTimeGraphPlotMeasMarkerTracer()
{
    disconnect(m_markerConnection);
    // The plot owns its items and deletes them with itself, so the tracer is removed here only
    // while the plot still exists.
    if (m_plot)
        m_plot->removeItem(m_tracer);
}

HLTimeGraphPlotMarker *HLTimeGraphPlotMeasMarkerTracer::plotMarker() const
{
    return m_plotMarker.data();
}

void HLTimeGraphPlotMeasMarkerTracer::updateYPos()
{
    // An x of 0 means exactly on the anchor. Without a marker there is no anchor and the point
    // falls to pixel 0, but updateVals() hides the measurement in that case.
    m_tracer->position->setCoords(0, m_state->yRatio());
}

// Finds the item that shows the referenced marker on this plot and anchors to it. Runs once at
// construction and again whenever the reference binds or unbinds.
void HLTimeGraphPlotMeasMarkerTracer::updateMarker()
{
    HLTimeGraphGroupMarker *marker = m_ref->marker();
    HLTimeGraphPlotMarker *plotMarker = marker ? marker->plotMarker(m_plot.data()) : nullptr;
    // A plot marker without a tracer position offers nothing to anchor to, so it counts as absent.
    if (plotMarker && !plotMarker->tracerPosition())
        plotMarker = nullptr;
    if (plotMarker == m_plotMarker)
        return;
    // The old plot marker is disconnected before the new one is stored, so one plot marker at a
    // time feeds valuesUpdated.
    disconnect(m_markerConnection);
    m_plotMarker = plotMarker;
    if (plotMarker) {
        m_tracer->position->setParentAnchorX(plotMarker->tracerPosition());
        m_markerConnection = connect(plotMarker, &HLTimeGraphPlotMarker::valuesUpdated, this,
                                     &HLTimeGraphPlotMeasMarkerTracer::valuesUpdated);
    } else {
        m_tracer->position->setParentAnchorX(nullptr);
    }
    updateYPos();
    emit valuesUpdated();
}

void HLTimeGraphPlotMeasMarkerTracer::setVisible(bool vis)
{
    m_tracer->setVisible(vis);
}

// HLTimeGraphPlotMeas

HLTimeGraphPlotMeas::HLTimeGraphPlotMeas(HLTimeGraphPlot *plot, HLTimeGraphGroupMeas *meas)
    : m_plot(plot)
    , m_meas(meas)
    , m_notifyItem(new HLTimeGraphReplotNotifyItem(plot->cursorLayer(), this))
    , m_tracers{new HLTimeGraphPlotMeasMarkerTracer(plot, meas->state(), meas->state()->markerRef(0)),
                new HLTimeGraphPlotMeasMarkerTracer(plot, meas->state(), meas->state()->markerRef(1))}
{
    connect(m_notifyItem, &HLTimeGraphReplotNotifyItem::replotRequested, plot, &HLTimeGraphPlot::layerReplotRequest);
    const HLConfigGraphMeasAppear *appear = measAppear(plot);
    m_line = new QCPItemLine(plot);
    m_line->setSelectable(false);
    if (appear)
        appear->line()->applyToLine(m_line);
    // Each line end sits at offset 0,0 from its tracer, so moving a tracer moves the line without
    // further code.
    m_line->start->setParentAnchor(m_tracers[0]->tracer()->position);
    m_line->end->setParentAnchor(m_tracers[1]->tracer()->position);
    for (QCPItemPosition *p : {m_line->start, m_line->end}) {
        p->setTypeX(QCPItemPosition::ptAbsolute);
        p->setTypeY(QCPItemPosition::ptAbsolute);
        p->setCoords(0, 0);
    }
    // The box needs the appearance settings. Without them m_valuesRect stays null, which is why
    // its other uses test it first.
    if (appear) {
        m_valuesRect = new HLTimeGraphValuesRect(plot, *appear->valuesRect());
        QCPItemPosition *point = m_valuesRect->tracerPosition();
        // Anchored to the start of the line; updatePos() then sets the offset along it.
        point->setParentAnchor(m_line->start);
        point->setTypeX(QCPItemPosition::ptAbsolute);
        point->setTypeY(QCPItemPosition::ptAbsolute);
        m_valuesRect->setHorizontalPlacement(HLGraphValuesRect::ShiftWhileInside);
        m_valuesRect->setVerticalPlacement(HLGraphValuesRect::Flip);
        m_valuesRect->setYOffset(3.0);
    }
    QCPLayer *layer = plot->cursorLayer();
    for (HLTimeGraphPlotMeasMarkerTracer *tracer : m_tracers)
        tracer->tracer()->setLayer(layer);
    m_line->setLayer(layer);
    if (m_valuesRect) {
        m_valuesRect->setLayer(layer);
        m_valuesRect->setTitle(meas->name());
    }
    // Fills in the first values and the visibility before any signal is connected.
    updateVals();
    connect(meas->state(), &HLTimeGraphGroupMeasState::positionChanged, this, &HLTimeGraphPlotMeas::updatePos);
    connect(meas->state(), &HLTimeGraphGroupMeasState::configChanged, this, &HLTimeGraphPlotMeas::updateConfig);
    for (HLTimeGraphPlotMeasMarkerTracer *tracer : m_tracers)
        connect(tracer, &HLTimeGraphPlotMeasMarkerTracer::valuesUpdated, this, &HLTimeGraphPlotMeas::updateVals);
    // Registered last, because a resize calls updatePos(), which needs the line and both tracers.
    plot->registerSizeDepItem(this);
}

HLTimeGraphPlotMeas::~HLTimeGraphPlotMeas()
{
    // Unregistered first, so no resize reaches a half-destroyed object. The parts then go in
    // reverse order of anchoring: the box hangs on the line, and the line hangs on the tracers.
    if (m_plot)
        m_plot->unregisterSizeDepItem(this);
    delete m_valuesRect;
    if (m_plot)
        m_plot->removeItem(m_line);
    delete m_tracers[0];
    delete m_tracers[1];
    if (m_plot)
        m_notifyItem->replotRequest();
}

HLTimeGraphPlot *HLTimeGraphPlotMeas::plot() const
{
    return m_plot.data();
}

// Recomputes everything from the values boxes of the two plot markers, as second minus first.
// Markers at 2 s and 5 s give 3 s, and swapped they give -3 s.
void HLTimeGraphPlotMeas::updateVals()
{
    HLTimeGraphPlotMarker *m1 = m_tracers[0]->plotMarker();
    HLTimeGraphPlotMarker *m2 = m_tracers[1]->plotMarker();
    HLTimeGraphValuesRect *b1 = m1 ? m1->valuesRect() : nullptr;
    HLTimeGraphValuesRect *b2 = m2 ? m2->valuesRect() : nullptr;
    // If either marker has no box on this plot, the whole measurement is hidden here and its
    // length becomes invalid.
    const bool shown = b1 && b2;
    setVisible(shown);
    if (m_valuesRect) {
        m_valuesRect->setLengthText(shown ? b2->shownTime() - b1->shownTime() : HLRelTime::invalid());
        for (int i = 0; i < m_valuesRect->valueCount(); ++i) {
            // Index i has to mean the same entry in all three boxes. A value missing at either
            // marker clears the difference instead of counting as zero.
            if (shown && b1->hasValue(i) && b2->hasValue(i))
                m_valuesRect->setValue(i, b2->valueAt(i) - b1->valueAt(i));
            else
                m_valuesRect->clearValue(i);
        }
        m_valuesRect->updatePos();
    }
    updatePos();
    emit valuesUpdated();
}

void HLTimeGraphPlotMeas::updatePos()
{
    if (m_valuesRect) {
        // The offset is taken in pixels from the line's start. For a line from x 100 to 300 and a
        // ratio of 0.5, dx is 200 and the box point lies at 200. With the markers swapped dx is
        // -200 and the point is again 200. After a resize the same ratio gives the new place.
        const double dx = m_line->end->pixelPosition().x() - m_line->start->pixelPosition().x();
        m_valuesRect->tracerPosition()->setCoords(dx * m_meas->state()->xRatio(), 0);
        m_valuesRect->updatePos();
    }
    m_tracers[0]->updateYPos();
    m_tracers[1]->updateYPos();
    if (m_plot)
        m_notifyItem->replotRequest();
}

void HLTimeGraphPlotMeas::updateConfig()
{
    if (m_valuesRect)
        m_valuesRect->setTitle(m_meas->name());
    updateVals();
}

// Switches all the parts together. updateVals() sets the visibility anew each time, so a value set
// from elsewhere lasts until the next update.
void HLTimeGraphPlotMeas::setVisible(bool vis)
{
    m_shown = vis;
    m_tracers[0]->setVisible(vis);
    m_tracers[1]->setVisible(vis);
    m_line->setVisible(vis);
    if (m_valuesRect)
        m_valuesRect->setVisible(vis);
}

// HLTimeGraphGroupMeas

HLTimeGraphGroupMeas::HLTimeGraphGroupMeas(HLTimeGraphTraceGroup *group, const HLTimeGraphGroupMeasState &source,
                                           QObject *parent)
    : QObject(parent)
    , HLDataviewItemStateObject(group->owner(), objType())
    , m_state(source, this)
{
    connect(m_state.config(), &HLGraphItemTextConfig::displayTextChanged, this,
            &HLTimeGraphGroupMeas::displayTextChanged);
    connect(&m_state, &HLStoredObject::modified, this, &HLTimeGraphGroupMeas::modified);
    // The plot items read the name, ratios and references in their constructors, so m_state has to
    // be complete by now.
    for (HLTimeGraphPlot *plot : group->plots())
        m_plotMeas << new HLTimeGraphPlotMeas(plot, this);
}

HLTimeGraphGroupMeas::~HLTimeGraphGroupMeas()
{
    // Done in the destructor body, while m_state still exists, because the plot items and their
    // tracers hold plain pointers into it.
    qDeleteAll(m_plotMeas);
}

QString HLTimeGraphGroupMeas::objType()
{
    return QStringLiteral("PlotMeas");
}

void HLTimeGraphGroupMeas::setState(const HLTimeGraphGroupMeasState &source)
{
    if (&source == &m_state)
        return;
    // Read before assign() overwrites it, so the comparison below can tell whether the name really
    // changed.
    const QString oldName = name();
    m_state.assign(source);
    if (name() != oldName)
        emit displayTextChanged();
}

void HLTimeGraphGroupMeas::protLoad(const QJsonObject &json, AcqError &err)
{
    HLDataviewItemStateObject::protLoad(json, err);
    // Loading sets the ratios without sending positionChanged, so every plot item is refreshed
    // directly.
    for (HLTimeGraphPlotMeas *meas : qAsConst(m_plotMeas))
        meas->updateConfig();
}

// HLTimeGraphGroupMeasCtl

HLTimeGraphGroupMeasCtl::HLTimeGraphGroupMeasCtl(HLTimeGraphTraceGroup *group, HLTimeGraphGroupMarkersCtl *markers,
                                                 QObject *parent)
    : HLDataviewItemState(parent)
    , m_group(group)
    , m_markers(markers)
    , m_addAction(HLTimeGraphMeasAddSharedAction::instance().action())
{
    // One trigger of the shared action reaches every living control. onAddNewMeas() goes on only
    // where the group has a current plot.
    connect(m_addAction.data(), &QAction::triggered, this, &HLTimeGraphGroupMeasCtl::onAddNewMeas);
}

HLTimeGraphGroupMeasCtl::~HLTimeGraphGroupMeasCtl()
{
    // The member list is emptied before the deletions, so nothing called meanwhile finds a dying
    // measurement in it. No measRemoved is sent here.
    const QList<HLTimeGraphGroupMeas *> all = m_measurements;
    m_measurements.clear();
    qDeleteAll(all);
}

QString HLTimeGraphGroupMeasCtl::typeKey() const
{
    return QStringLiteral("PlotMeasCtl");
}

QString HLTimeGraphGroupMeasCtl::defaultName() const
{
    QStringList used;
    for (const HLTimeGraphGroupMeas *item : m_measurements)
        used << item->name();
    return HLTimeGraphGroupItems::defaultName(tr("Measurement"), used);
}

bool HLTimeGraphGroupMeasCtl::addNewMeas(QWidget *parent, const HLTimeFormat *format)
{
    // The dialog gets a temporary state, so cancelling leaves the control unchanged.
    HLTimeGraphGroupMeasState initial(nullptr, m_markers, defaultName());
    HLTimeGraphGroupMeasParamsDialog dialog(parent, initial, format);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    auto *meas = new HLTimeGraphGroupMeas(m_group, *dialog.state(), this);
    if (HLTimeGraphGroupItems::registerNew(meas, tr("Cannot add new plot measurement")))
        append(meas);
    // Reports that the dialog was accepted, also when registration failed and nothing was
    // appended.
    return true;
}

void HLTimeGraphGroupMeasCtl::onAddNewMeas()
{
    if (HLTimeGraphPlot *plot = m_group ? m_group->currentPlot() : nullptr)
        addNewMeas(plot, plot->timeAxis()->timeFormat());
}

// The signal comes last, so receivers already find the measurement in the list at the given
// position; the third one is announced with position 2.
void HLTimeGraphGroupMeasCtl::append(HLTimeGraphGroupMeas *meas)
{
    m_measurements.append(meas);
    appendSubStateItem(meas->state());
    emit measAppend(*meas, m_measurements.size() - 1);
}

void HLTimeGraphGroupMeasCtl::removeMeas(HLTimeGraphGroupMeas *meas)
{
    // Null, or a measurement this control does not hold, is ignored. Removing it from the list
    // doubles as the check.
    if (!meas || !m_measurements.removeOne(meas))
        return;
    removeSubStateItem(meas->state());
    meas->unregisterInstance();
    // Sent after the measurement has left the list but before it is deleted. Receivers can still
    // read it, but must not keep the reference.
    emit measRemoved(*meas);
    delete meas;
}

void HLTimeGraphGroupMeasCtl::retranslateActions()
{
    // The action is shared, so this changes its text for all trace groups.
    HLTimeGraphMeasAddSharedAction::instance().retranslate();
}

void HLTimeGraphGroupMeasCtl::loadState(const QJsonObject &json, AcqError &err)
{
    const QJsonArray entries = json.value(keyMeasurements()).toArray();
    HLTimeGraphGroupItems::load<HLTimeGraphGroupMeas>(
        entries,
        [this] {
            // Makes a blank measurement, unnamed and without markers, for the loader to work with.
            // Its state refers to this group's markers control, so loaded references are looked up
            // there.
            HLTimeGraphGroupMeasState empty(nullptr, m_markers, QString());
            return new HLTimeGraphGroupMeas(m_group, empty, this);
        },
        [this](HLTimeGraphGroupMeas *item) { append(item); }, err);
}

void HLTimeGraphGroupMeasCtl::saveState(QJsonObject &json)
{
    json.insert(keyMeasurements(), HLTimeGraphGroupItems::save(m_measurements));
}

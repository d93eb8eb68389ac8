/*
 * Keeps a trace group's markers, draws them on the group's plots and stores them with the run-time
 * state. The controller owns the marker objects. Each marker holds one state with name,
 * description, flag and position, and one drawing object for each plot the group had at creation.
 * Edits go into the state, whose signals make the drawing objects move or retitle their cursors
 * and request a replot. New markers come from the parameters dialog or from saved JSON, and both
 * routes end in append(), which announces them to listeners such as the list model.
 */
#include "hl/dataview/timegraph/hltimegraphgroupmarkersctl.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/dataview/model/hlconfiggraphappear.h"
#include "hl/dataview/timegraph/hltimegraphcursor.h"
#include "hl/dataview/timegraph/hltimegraphgroupitems.h"
#include "hl/dataview/timegraph/hltimegraphgroupmarkerparamsdialog.h"
#include "hl/dataview/timegraph/hltimegraphplot.h"
#include "hl/dataview/timegraph/hltimegraphtimeaxis.h"
#include "hl/dataview/timegraph/hltimegraphtracegroup.h"

#include <QAction>
#include <QJsonArray>

#include <cmath>

namespace {
// The texts of these keys belong to the saved format. loadState() falls back to defaults for keys
// it does not find, so after renaming one, older saved positions would come back as zero or older
// marker lists as empty.
QString keyPosition()
{
    return QStringLiteral("Position");
}

QString keyYRatio()
{
    return QStringLiteral("yratio");
}

QString keyMarkers()
{
    return QStringLiteral("Markers");
}

// Walks from the plot to the cursor appearance used for markers and stops at the first null step.
// A null result means the plot gets no marker cursor.
const HLConfigGraphCursorAppear *markerAppear(const HLTimeGraphPlot *plot)
{
    const HLTimeGraphConfig *config = plot ? plot->config() : nullptr;
    const HLConfigGraphAppear *appear = config ? config->appear() : nullptr;
    return appear && appear->marker() ? appear->marker()->cursor() : nullptr;
}
} // namespace

bool hlTimeGraphFuzzyEqual(double a, double b)
{
    const double aa = std::abs(a);
    const double ab = std::abs(b);
    // The relative test below fails near zero: for 0 and 1e-13 it would compare 0.1 with a minimum
    // of 0. This absolute test accepts such pairs first.
    if (aa <= 1e-12 && ab <= 1e-12)
        return true;
    // The tolerance scales with the smaller magnitude. For 0.5 and 0.5 + 1e-13 the left side is
    // about 0.1, which is below 0.5, so they are equal; a difference of 1e-12 gives about 1 and
    // they differ.
    return std::abs(a - b) * 1e12 <= std::min(aa, ab);
}

// HLTimeGraphMarkerAddSharedAction

HLTimeGraphMarkerAddSharedAction &HLTimeGraphMarkerAddSharedAction::instance()
{
    static HLTimeGraphMarkerAddSharedAction action;
    return action;
}

void HLTimeGraphMarkerAddSharedAction::initAction(QAction *action)
{
    // The key sequence goes through tr(), so a translation can replace it.
    action->setShortcut(QKeySequence(tr("Ctrl+Shift+M")));
    action->setShortcutContext(Qt::ApplicationShortcut);
}

QString HLTimeGraphMarkerAddSharedAction::actionText() const
{
    return tr("Add new graph marker...");
}

// HLTimeGraphGroupMarkerState

HLTimeGraphGroupMarkerState::HLTimeGraphGroupMarkerState(HLConfig *root, const HLTimeGraphTracePos &pos,
                                                         const QString &name, QObject *parent)
    : HLDataviewItemState(parent)
    , m_config(root, name, this)
    , m_position(pos)
{
    // The name and description live in the config object, so its changes have to be forwarded to
    // count as changes of this state.
    connect(&m_config, &HLStoredObject::modified, this, &HLTimeGraphGroupMarkerState::onConfigModified);
}

// Delegates to the constructor above, which also makes the config connection; a blank state starts
// at time 0 and ratio 0.0.
HLTimeGraphGroupMarkerState::HLTimeGraphGroupMarkerState(HLConfig *root, QObject *parent)
    : HLTimeGraphGroupMarkerState(root, HLTimeGraphTracePos{HLRelTime(0), 0.0}, QString(), parent)
{}

HLTimeGraphGroupMarkerState::HLTimeGraphGroupMarkerState(const HLTimeGraphGroupMarkerState &source, QObject *parent)
    : HLDataviewItemState(parent)
    , m_persistent(source.m_persistent)
    , m_config(source.m_config, this)
    , m_position(source.m_position)
{
    // Signal connections are not copied with the source, so the copy has to connect its own
    // config.
    connect(&m_config, &HLStoredObject::modified, this, &HLTimeGraphGroupMarkerState::onConfigModified);
}

HLTimeGraphGroupMarkerState::~HLTimeGraphGroupMarkerState() = default;

void HLTimeGraphGroupMarkerState::onConfigModified()
{
    // assign() announces the whole change itself once all fields are set. Reacting here as well
    // would show listeners the new config together with the old position.
    if (m_assigning)
        return;
    setModified();
    emit configChanged();
}

void HLTimeGraphGroupMarkerState::setPosition(const HLTimeGraphTracePos &pos)
{
    // Time is compared exactly and the ratio with tolerance, so rounding noise from a conversion
    // there and back causes neither a modification nor a replot.
    if (pos.time == m_position.time && hlTimeGraphFuzzyEqual(pos.yRatio, m_position.yRatio))
        return;
    m_position = pos;
    setModified();
    emit positionChanged();
}

void HLTimeGraphGroupMarkerState::setPersistent(bool persistent)
{
    if (persistent == m_persistent)
        return;
    m_persistent = persistent;
    emit persistentFlagChanged();
    setModified();
}

void HLTimeGraphGroupMarkerState::assign(const HLTimeGraphGroupMarkerState &source)
{
    if (&source == this)
        return;
    // Compared before the flag is overwritten below, as the old value is gone afterwards.
    const bool persistentChanged = source.m_persistent != m_persistent;
    m_assigning = true;
    m_config = source.m_config;
    m_assigning = false;
    m_persistent = source.m_persistent;
    m_position = source.m_position;
    // Signals start only after all fields are copied, so a slot that reads the state sees a
    // consistent marker.
    if (persistentChanged)
        emit persistentFlagChanged();
    setModified();
    emit configChanged();
    emit positionChanged();
}

// The state and the marker object share one type string, which emptyMarkerRef() uses too.
QString HLTimeGraphGroupMarkerState::typeKey() const
{
    return HLTimeGraphGroupMarker::objType();
}

void HLTimeGraphGroupMarkerState::loadState(const QJsonObject &json, AcqError &err)
{
    m_persistent = json.value(HLConfigKeys::isPersistent()).toBool(false);
    const QJsonObject pos = json.value(keyPosition()).toObject();
    // Stays at zero when the saved position has no time entry.
    HLRelTime time(0);
    if (pos.contains(HLConfigKeys::time()))
        time.load(pos.value(HLConfigKeys::time()).toObject());
    // Written directly, without positionChanged. The owning marker refreshes its cursors in
    // protLoad() instead.
    m_position = HLTimeGraphTracePos{time, pos.value(keyYRatio()).toDouble(0.0)};
    loadChild(json, m_config, HLConfigKeys::config(), err);
}

void HLTimeGraphGroupMarkerState::saveState(QJsonObject &json)
{
    json.insert(HLConfigKeys::isPersistent(), m_persistent);
    QJsonObject pos;
    QJsonObject time;
    m_position.time.save(time);
    pos.insert(HLConfigKeys::time(), time);
    pos.insert(keyYRatio(), m_position.yRatio);
    json.insert(keyPosition(), pos);
    saveChild(json, m_config, HLConfigKeys::config());
}

// HLTimeGraphPlotMarker

HLTimeGraphPlotMarker::HLTimeGraphPlotMarker(HLTimeGraphPlot *plot, HLTimeGraphGroupMarker *marker)
    : m_plot(plot)
    , m_marker(marker)
    , m_notifyItem(new HLTimeGraphReplotNotifyItem(plot->cursorLayer(), this))
{
    connect(m_notifyItem, &HLTimeGraphReplotNotifyItem::replotRequested, plot, &HLTimeGraphPlot::layerReplotRequest);
    // Without a marker appearance no cursor is made, and the methods below then skip it or return
    // null.
    if (const HLConfigGraphCursorAppear *appear = markerAppear(plot)) {
        m_cursor = new HLTimeGraphCursor(plot, *appear, false);
        m_cursor->setLayer(plot->cursorLayer());
        connect(m_cursor.data(), &HLTimeGraphCursor::valuesUpdated, this, &HLTimeGraphPlotMarker::valuesUpdated);
    }
    // Gives the new cursor its title and position at once. This reads the marker's state, so the
    // marker must have built its state before it creates plot markers.
    updateConfig();
    connect(marker->state(), &HLTimeGraphGroupMarkerState::configChanged, this, &HLTimeGraphPlotMarker::updateConfig);
    connect(marker->state(), &HLTimeGraphGroupMarkerState::positionChanged, this, &HLTimeGraphPlotMarker::updatePos);
}

HLTimeGraphPlotMarker::~HLTimeGraphPlotMarker()
{
    // The guarded pointer is null if the cursor has already been destroyed elsewhere, and the
    // delete then does nothing. The replot is requested after the cursor is gone, and only while
    // the plot still exists.
    delete m_cursor.data();
    if (m_plot)
        m_notifyItem->replotRequest();
}

HLTimeGraphPlot *HLTimeGraphPlotMarker::plot() const
{
    return m_plot.data();
}

HLTimeGraphCursor *HLTimeGraphPlotMarker::cursor() const
{
    return m_cursor.data();
}

HLTimeGraphValuesRect *HLTimeGraphPlotMarker::valuesRect() const
{
    return m_cursor ? m_cursor->valuesRect() : nullptr;
}

QCPItemPosition *HLTimeGraphPlotMarker::tracerPosition() const
{
    return m_cursor ? m_cursor->anchorPosition() : nullptr;
}

// The cursor and the plot are tested separately because a living plot may have no cursor.
void HLTimeGraphPlotMarker::updatePos()
{
    if (m_cursor)
        m_cursor->setPosition(m_marker->state()->position());
    if (m_plot)
        m_notifyItem->replotRequest();
}

void HLTimeGraphPlotMarker::updateConfig()
{
    if (m_cursor)
        m_cursor->setTitle(m_marker->name());
    // updatePos() also requests the replot, so a title change needs no request of its own.
    updatePos();
}

// HLTimeGraphGroupMarker

HLTimeGraphGroupMarker::HLTimeGraphGroupMarker(HLTimeGraphTraceGroup *group, const HLTimeGraphGroupMarkerState &source,
                                               QObject *parent)
    : QObject(parent)
    , HLDataviewItemStateObject(group->owner(), objType())
    , m_state(source, this)
{
    connect(m_state.config(), &HLGraphItemTextConfig::displayTextChanged, this,
            &HLTimeGraphGroupMarker::displayTextChanged);
    // Passes the state's signal on as the marker's own, so listeners can connect to the marker and
    // get it as the sender.
    connect(&m_state, &HLStoredObject::modified, this, &HLTimeGraphGroupMarker::modified);
    // Done in the body, after m_state exists. Plots that join the group later get no plot marker
    // from here.
    for (HLTimeGraphPlot *plot : group->plots())
        m_plotMarkers << new HLTimeGraphPlotMarker(plot, this);
}

HLTimeGraphGroupMarker::~HLTimeGraphGroupMarker()
{
    // Plot markers are created without a QObject parent, so they must be deleted here. m_state is
    // still alive at this point, since members are destroyed after the body.
    qDeleteAll(m_plotMarkers);
}

QString HLTimeGraphGroupMarker::objType()
{
    return QStringLiteral("PlotMarker");
}

HLTimeGraphPlotMarker *HLTimeGraphGroupMarker::plotMarker(const HLTimeGraphPlot *plot) const
{
    for (HLTimeGraphPlotMarker *marker : m_plotMarkers)
        if (marker->plot() == plot)
            return marker;
    return nullptr;
}

void HLTimeGraphGroupMarker::setState(const HLTimeGraphGroupMarkerState &source)
{
    if (&source == &m_state)
        return;
    // A copy taken before assign() replaces the name; it decides whether the display text is
    // announced here.
    const QString oldName = name();
    m_state.assign(source);
    if (name() != oldName)
        emit displayTextChanged();
}

void HLTimeGraphGroupMarker::protLoad(const QJsonObject &json, AcqError &err)
{
    HLDataviewItemStateObject::protLoad(json, err);
    // Loading sets the position without a signal, so the cursors would stay at their old place
    // without this refresh.
    for (HLTimeGraphPlotMarker *marker : qAsConst(m_plotMarkers))
        marker->updateConfig();
}

// HLTimeGraphGroupMarkersCtl

HLTimeGraphGroupMarkersCtl::HLTimeGraphGroupMarkersCtl(HLTimeGraphTraceGroup *group, QObject *parent)
    : HLDataviewItemState(parent)
    , m_group(group)
    , m_addAction(HLTimeGraphMarkerAddSharedAction::instance().action())
{
    // The action is shared, so one trigger reaches each living controller; addCurPosNewMarker()
    // picks out the one that is meant.
    connect(m_addAction.data(), &QAction::triggered, this, &HLTimeGraphGroupMarkersCtl::addCurPosNewMarker);
}

HLTimeGraphGroupMarkersCtl::~HLTimeGraphGroupMarkersCtl()
{
    // Each marker releases its id and its plot items.
    const QList<HLTimeGraphGroupMarker *> markers = m_markers;
    // Emptied before the deletions, so that a lookup during them cannot return a half-destroyed
    // marker.
    m_markers.clear();
    qDeleteAll(markers);
}

QString HLTimeGraphGroupMarkersCtl::typeKey() const
{
    return QStringLiteral("PlotMarkersCtl");
}

HLObjectInstanceRef HLTimeGraphGroupMarkersCtl::emptyMarkerRef()
{
    return HLObjectInstanceRef(HLTimeGraphGroupMarker::objType(), HLDataviewItemStateObject::scope(), true);
}

QString HLTimeGraphGroupMarkersCtl::defaultName() const
{
    QStringList used;
    for (const HLTimeGraphGroupMarker *item : m_markers)
        used << item->name();
    return HLTimeGraphGroupItems::defaultName(tr("Marker"), used);
}

bool HLTimeGraphGroupMarkersCtl::addNewMarker(QWidget *parent, const HLTimeFormat *format,
                                              const HLTimeGraphTracePos &pos)
{
    // A temporary state that only seeds the dialog. The dialog edits its own copy, and on Cancel
    // no marker is created or registered.
    HLTimeGraphGroupMarkerState initial(nullptr, pos, defaultName());
    HLTimeGraphGroupMarkerParamsDialog dialog(parent, initial, format);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    auto *marker = new HLTimeGraphGroupMarker(m_group, *dialog.state(), this);
    // Only a registered marker enters the list. The return value reports that the dialog was
    // accepted, not that registration worked.
    if (HLTimeGraphGroupItems::registerNew(marker, tr("Cannot add new plot marker")))
        append(marker);
    return true;
}

bool HLTimeGraphGroupMarkersCtl::addNewMarker(HLTimeGraphPlot *plot, const HLTimeGraphTracePos &pos)
{
    return addNewMarker(plot, plot ? plot->timeAxis()->timeFormat() : nullptr, pos);
}

void HLTimeGraphGroupMarkersCtl::addCurPosNewMarker()
{
    // From the shortcut, only the group with the mouse over its current plot asks.
    HLTimeGraphPlot *plot = m_group ? m_group->sharedActionPlot(true) : nullptr;
    // Null means that the trigger was not for this group.
    if (!plot)
        return;
    addNewMarker(plot, plot->mouseCtl()->position());
}

// Common end of adding and loading. The marker is in the list and among the sub-states before the
// signal goes out, and the signal carries its index: the third marker is announced with position
// 2.
void HLTimeGraphGroupMarkersCtl::append(HLTimeGraphGroupMarker *marker)
{
    m_markers.append(marker);
    appendSubStateItem(marker->state());
    emit markerAppend(*marker, m_markers.size() - 1);
}

void HLTimeGraphGroupMarkersCtl::removeMarker(HLTimeGraphGroupMarker *marker)
{
    // removeOne() fails for a marker this controller does not hold, so a foreign marker or a
    // second removal is ignored before anything is released.
    if (!marker || !m_markers.removeOne(marker))
        return;
    removeSubStateItem(marker->state());
    marker->unregisterInstance();
    // Sent while the object still exists, because receivers use the reference to find their row
    // and disconnect. After this call the pointer is invalid.
    emit markerRemoved(*marker);
    delete marker;
}

HLTimeGraphGroupMarker *HLTimeGraphGroupMarkersCtl::findMarker(const HLObjectInstanceRef &ref) const
{
    for (HLTimeGraphGroupMarker *marker : m_markers)
        if (marker->ref() == ref)
            return marker;
    return nullptr;
}

QList<QAction *> HLTimeGraphGroupMarkersCtl::actions() const
{
    return {m_addAction.data()};
}

void HLTimeGraphGroupMarkersCtl::retranslateActions()
{
    HLTimeGraphMarkerAddSharedAction::instance().retranslate();
}

void HLTimeGraphGroupMarkersCtl::loadState(const QJsonObject &json, AcqError &err)
{
    const QJsonArray entries = json.value(keyMarkers()).toArray();
    // The first callback makes a blank marker for an entry to be loaded into, the second takes the
    // marker over. Loaded markers are placed after those already in the list.
    HLTimeGraphGroupItems::load<HLTimeGraphGroupMarker>(
        entries,
        [this] {
            HLTimeGraphGroupMarkerState empty(nullptr);
            return new HLTimeGraphGroupMarker(m_group, empty, this);
        },
        [this](HLTimeGraphGroupMarker *item) { append(item); }, err);
}

void HLTimeGraphGroupMarkersCtl::saveState(QJsonObject &json)
{
    json.insert(keyMarkers(), HLTimeGraphGroupItems::save(m_markers));
}

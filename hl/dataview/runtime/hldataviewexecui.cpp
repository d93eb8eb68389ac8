/*
 * Builds the windows, pages and elements of a data view from its configuration and passes the
 * course of an execution scheme on to them. The base class reaches its items through the virtual
 * items() and sends them init, start, stop, refresh and storage events; the standard UI makes up
 * that list from its own helper items, the shared objects and the elements. buildUi creates the
 * items, init connects the scheme's trackers and storage, start hands over the session, and the
 * refresh timer then drives refreshUI. clearUi takes it all down, before each build and at
 * destruction.
 */
#include "hl/dataview/runtime/hldataviewexecui.h"

#include "hl/config/hlconfig.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/plot/hldataviewwindowwidget.h"
#include "hl/dataview/runtime/hldataviewexecuistate.h"
#include "hl/dataview/runtime/hldataviewrefreshtimer.h"
#include "hl/dataview/runtime/hldataviewstoragemanualwritectrl.h"
#include "hl/dataview/runtime/hldataviewvisualitem.h"
#include "hl/exec/engine/hlexecacqtracker.h"
#include "hl/exec/engine/hlexecscheme.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/storage/hlstorage.h"
#include "hl/storage/hlstoragewritectrl.h"
#include "hl/widgets/hlmenutoolbarctl.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

#include <cmath>

// The argument types of the slots the scheme's thread reaches queued, under the names its signals use.
Q_DECLARE_METATYPE(HLExecScheme *)
Q_DECLARE_METATYPE(const HLConfig *)
Q_DECLARE_METATYPE(const HLExecSessionInfo *)

namespace {
void registerQueuedTypes()
{
    // The static runs the registration once per process, however many UIs are made. Queued
    // connections look types up by name, so each name has to be spelled as in the signal's
    // signature.
    static const bool once = [] {
        qRegisterMetaType<HLExecScheme *>("HLExecScheme*");
        qRegisterMetaType<const HLConfig *>("const HLConfig*");
        qRegisterMetaType<const HLExecSessionInfo *>("const HLExecSessionInfo*");
        qRegisterMetaType<QSharedPointer<HLExecSchemeCreateCtx>>("QSharedPointer<HLExecSchemeCreateCtx>");
        HLRelTime::registerMetaType();
        return true;
    }();
    Q_UNUSED(once)
}

bool isAcquisition(const HLExecScheme *scheme)
{
    // A missing scheme or mode counts as not acquiring, which lets stop be called with a null
    // scheme.
    return scheme && scheme->execMode() && scheme->execMode()->isAcquisition();
}
} // namespace

// HLDataviewExecUI

HLDataviewExecUI::HLDataviewExecUI(QObject *parent)
    : QObject(parent)
    , m_refreshTimer(new HLDataviewRefreshTimer(this))
{
    // Done before anything can connect to this object, as a queued connection needs its argument
    // types registered.
    registerQueuedTypes();
    connect(m_refreshTimer, &HLDataviewRefreshTimer::refreshUI, this, &HLDataviewExecUI::refreshUI);
}

HLDataviewExecUI::~HLDataviewExecUI() = default;

void HLDataviewExecUI::notifyUiBuilt()
{
    for (HLDataviewVisualItem *item : items())
        item->uiBuilt();
}

// Does nothing here. A subclass can use it to act after the scheme's trackers are connected and
// before the first item gets its init.
void HLDataviewExecUI::prepareInit(HLExecScheme *, const QSharedPointer<HLExecSchemeCreateCtx> &, const HLConfig *) {}

void HLDataviewExecUI::init(HLExecScheme *scheme, QSharedPointer<HLExecSchemeCreateCtx> ctx, const HLConfig *hlcfg)
{
    // The connections to the scheme before go first, else a second init would deliver each refresh
    // and write event twice. With a null scheme this is all that init does.
    for (const QMetaObject::Connection &c : qAsConst(m_schemeConnections))
        disconnect(c);
    m_schemeConnections.clear();
    if (!scheme)
        return;
    HLExecAcqTracker *acq = scheme->acqTracker();
    m_schemeConnections << connect(acq, &HLExecAcqTracker::acqStarted, m_refreshTimer, &HLDataviewRefreshTimer::start)
                        << connect(acq, &HLExecAcqTracker::acqStopped, m_refreshTimer, &HLDataviewRefreshTimer::stop)
                        << connect(acq->timeTracker(), &HLTimeTracker::timeUpdate, m_refreshTimer,
                                   &HLDataviewRefreshTimer::acqTimeUpdate);

    prepareInit(scheme, ctx, hlcfg);
    const bool acquisition = isAcquisition(scheme);
    for (HLDataviewVisualItem *item : items()) {
        item->init(scheme, ctx, this);
        // Items of an acquisition have a resolver from init on; start later sets the one from
        // timeResolver() on all items.
        if (acquisition)
            item->setTimeResolver(scheme->execTimeResolver());
    }

    // The cast gives null for no storage as well as for one of another kind; such a scheme just
    // sends no write events.
    auto *storage = dynamic_cast<HLStorage *>(scheme->storage());
    if (HLStorageWriteCtrl *ctrl = storage ? storage->writeCtrl() : nullptr) {
        m_schemeConnections
            << connect(ctrl, &HLStorageWriteCtrl::writeStarted, this, &HLDataviewExecUI::storageWriteStarted)
            << connect(ctrl, &HLStorageWriteCtrl::writeStopped, this, &HLDataviewExecUI::storageWriteStopped)
            << connect(ctrl, &HLStorageWriteCtrl::writeRestarted, this, &HLDataviewExecUI::storageWriteRestarted);
    }
}

void HLDataviewExecUI::start(HLExecScheme *scheme, const HLExecSessionInfo *sessionInfo)
{
    if (!scheme)
        return;
    // items() puts together a new list at each call, so one copy serves both loops.
    const QList<HLDataviewVisualItem *> all = items();
    HLTimeResolver *resolver = scheme->timeResolver();
    for (HLDataviewVisualItem *item : all) {
        item->setTimeResolver(resolver);
        item->setSession(sessionInfo);
    }
    // Stands between the two loops on purpose: by now each item has its resolver and session, and
    // none has started, so the restored state is in place when they do.
    if (HLDataviewExecUIState *state = uiState())
        state->restoreFromSession(scheme, sessionInfo);
    // stop makes the same test, so acqStop goes to items that were started by acqStart and not to
    // those that only show a session.
    const bool acquisition = isAcquisition(scheme);
    for (HLDataviewVisualItem *item : all) {
        if (acquisition)
            item->acqStart(sessionInfo);
        else
            item->showSession(sessionInfo, HLRelTime());
    }
}

void HLDataviewExecUI::stop(HLExecScheme *scheme)
{
    if (!isAcquisition(scheme))
        return;
    for (HLDataviewVisualItem *item : items())
        item->acqStop();
}

void HLDataviewExecUI::clearSession()
{
    for (HLDataviewVisualItem *item : items())
        item->clearSession();
}

void HLDataviewExecUI::cleanup()
{
    for (HLDataviewVisualItem *item : items())
        item->cleanup();
}

void HLDataviewExecUI::retranslate()
{
    for (HLDataviewVisualItem *item : items())
        item->retranslate();
}

void HLDataviewExecUI::refreshUI(HLRelTime time)
{
    // Three passes instead of one: all items take the time before the first fetches its data, and
    // all have their data before the first view is refreshed, so no view is drawn while another
    // item is still at the old time.
    const QList<HLDataviewVisualItem *> all = items();
    for (HLDataviewVisualItem *item : all)
        item->refreshTime(time);
    for (HLDataviewVisualItem *item : all)
        item->refreshData();
    for (HLDataviewVisualItem *item : all)
        item->refreshView();
}

void HLDataviewExecUI::storageWriteStarted(HLRelTime time)
{
    for (HLDataviewVisualItem *item : items())
        item->storageWriteStarted(time);
}

void HLDataviewExecUI::storageWriteStopped(HLRelTime time)
{
    for (HLDataviewVisualItem *item : items())
        item->storageWriteStopped(time);
}

void HLDataviewExecUI::storageWriteRestarted(HLRelTime time)
{
    for (HLDataviewVisualItem *item : items())
        item->storageWriteRestarted(time);
}

// HLDataviewLayout

HLDataviewLayout::HLDataviewLayout(QWidget *parent)
    : QGridLayout(parent)
{}

HLDataviewLayout::~HLDataviewLayout()
{
    // m_allElements holds these same elements and their children, so deleting through that list as
    // well would delete elements twice.
    qDeleteAll(m_elements);
}

void HLDataviewLayout::build(const HLConfigDataviewLayout *config, HLDataviewExecStdUI *ui, const HLExecMode &mode)
{
    if (!config)
        return;
    int rows = 0;
    int columns = 0;
    // The grid's size has to be known before the first element is placed, because a span of 0
    // reaches to the last row or column. For the count such a span is taken as 1.
    for (const HLConfigDataviewLayoutElement *e : config->elements()) {
        if (!e->elementConfig())
            continue;
        const HLConfigCellPosition &cell = e->cellPosition();
        rows = qMax(rows, cell.row() + qMax(cell.rowSpan(), 1));
        columns = qMax(columns, cell.column() + qMax(cell.columnSpan(), 1));
    }
    for (const HLConfigDataviewLayoutElement *e : config->elements()) {
        HLConfigDataviewVisualElement *elementConfig = e->elementConfig();
        // An element without a plugin was still counted above, so its cells stay empty and the
        // others keep their places.
        if (!elementConfig || !elementConfig->plugin())
            continue;
        HLDataviewVisualElement *element = elementConfig->plugin()->createElement(elementConfig, ui, &mode);
        if (!element)
            continue;
        const HLConfigCellPosition &cell = e->cellPosition();
        // In a grid of 3 rows an element in row 1 with span 0 gets 3 - 1 = 2 rows. The result is
        // at least 1, as the count included the element's own row.
        const int rowSpan = cell.rowSpan() != 0 ? cell.rowSpan() : rows - cell.row();
        const int columnSpan = cell.columnSpan() != 0 ? cell.columnSpan() : columns - cell.column();
        addWidget(element->widget(), cell.row(), cell.column(), rowSpan, columnSpan);
        m_elements.append(element);
        m_allElements.append(element);
        // Children get no cell in this grid, but they have to be in the full list to receive the
        // events sent through items().
        m_allElements.append(element->childElements());
    }
}

// HLDataviewExecWindow

HLDataviewExecWindow::~HLDataviewExecWindow()
{
    if (!window)
        return;
    // A host window belongs to someone else and stays open; a window made by buildWindow goes with
    // its record.
    if (external) {
        // The host may have been given another central widget since: only the tab widget goes.
        if (window->centralWidget() == tabs)
            window->takeCentralWidget();
        // takeCentralWidget only releases the tab widget, so it still has to be deleted, and the
        // pages and their layouts go with it.
        delete tabs.data();
    } else
        delete window.data();
}

// HLDataviewExecStdUI

HLDataviewExecStdUI::HLDataviewExecStdUI(QObject *parent, HLDataviewWindowWidget *host)
    : HLDataviewExecUI(parent)
    , m_host(host)
{}

HLDataviewExecStdUI::~HLDataviewExecStdUI()
{
    // Has to run here and not in the base class's destructor: clearUi calls the virtual items(),
    // whose lists belong to this class.
    clearUi();
}

void HLDataviewExecStdUI::buildUi(const HLConfigDataview *dataview, const HLExecMode &mode)
{
    clearUi();
    m_uiState = new HLDataviewExecUIState(this, dataview);
    m_sharedObjects = std::make_unique<std::vector<std::unique_ptr<HLDataviewSharedObject>>>();
    const QList<HLConfigDataviewSharedObject *> sharedConfigs =
        dataview ? dataview->sharedObjects() : QList<HLConfigDataviewSharedObject *>();
    // Shared objects are made before the windows, so that an element can look them up through the
    // UI it is given at creation. Each is stored at once, which lets a later object find an
    // earlier one.
    for (HLConfigDataviewSharedObject *config : sharedConfigs) {
        if (HLDataviewSharedObject *obj = config->plugin() ? config->plugin()->createObject(config, this) : nullptr)
            m_sharedObjects->emplace_back(obj);
    }
    m_miscItems.append(new HLDataviewStorageManualWriteCtrl(this));
    const QList<HLConfigDataviewWindow *> windows = dataview ? dataview->windows() : QList<HLConfigDataviewWindow *>();
    for (const HLConfigDataviewWindow *config : windows) {
        // Only the first window goes into the host; the others, and all of them when there is no
        // host, get a window of their own.
        std::unique_ptr<HLDataviewExecWindow> window = buildWindow(config, m_windows.empty() ? m_host : nullptr, mode);
        m_allElements.append(window->allElements);
        m_windows.push_back(std::move(window));
    }
    // The first element that offers a time control or a format source serves the whole UI. Until
    // this loop has run, timeCtl and timeFormatSource return null, so an element gets nothing from
    // them while it is being created.
    for (HLDataviewVisualElement *element : qAsConst(m_allElements)) {
        if (!m_timeCtl)
            m_timeCtl = element->timeCtl();
        if (!m_timeFormatHolder)
            m_timeFormatHolder = element->timeFormatSource();
    }
}

std::unique_ptr<HLDataviewExecWindow> HLDataviewExecStdUI::buildWindow(const HLConfigDataviewWindow *config,
                                                                       HLDataviewWindowWidget *host,
                                                                       const HLExecMode &mode)
{
    auto record = std::make_unique<HLDataviewExecWindow>();
    HLDataviewWindowWidget *window = host;
    if (!window) {
        window = new HLDataviewSecondaryWindowWidget();
        window->setWindowTitle(config->title());
    }
    record->window = window;
    // The record's destructor goes by this to decide whether the window itself is deleted.
    record->external = host != nullptr;

    auto *tabs = new QTabWidget;
    // A window with a single page shows no tab bar.
    tabs->setTabBarAutoHide(true);
    window->setCentralWidget(tabs);
    record->tabs = tabs;
    for (const HLConfigDataviewPage *page : config->pages()) {
        auto *pageWidget = new QWidget;
        // The page widget owns the layout, and the layout's destructor deletes the elements, so
        // these live as long as the tab widget they are in.
        auto *layout = new HLDataviewLayout(pageWidget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->build(page->layout(), this, mode);
        // The style sheet below selects by this name, which keeps the background to the page
        // itself; without it the widgets inside would take it on too.
        pageWidget->setObjectName(page->instanceKey());
        const HLConfigOptionalBackground *background = page->appearance()->background();
        if (background->isEnabled())
            pageWidget->setStyleSheet(
                QStringLiteral("QWidget#%1 {%2}").arg(pageWidget->objectName(), background->styleSheet()));
        tabs->addTab(pageWidget, page->title());
        record->elements.append(layout->elements());
        record->allElements.append(layout->allElements());
    }

    const HLConfigDataviewWindowPosition *position = config->position();
    QScreen *screen = windowScreen(position->screenNumber());
    const QRect geometry = windowGeometry(*position, screen ? screen->availableGeometry() : QRect());
    // Brought to the normal state before it is placed, as a host may still be maximized. The
    // geometry set here is the one a maximized or full screen window returns to, and it puts the
    // window on the chosen screen first.
    window->showNormal();
    window->move(geometry.topLeft());
    window->resize(geometry.size());
    if (position->windowState() == HLConfigDataviewWindowPosition::Maximized)
        window->showMaximized();
    else if (position->windowState() == HLConfigDataviewWindowPosition::FullScreen)
        window->showFullScreen();
    return record;
}

QScreen *HLDataviewExecStdUI::windowScreen(int number)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // A number without a screen, as after a monitor was unplugged, falls back to the primary one.
    if (number < 0 || number >= screens.size())
        return QGuiApplication::primaryScreen();
    return screens.at(number);
}

QRect HLDataviewExecStdUI::windowGeometry(const HLConfigDataviewWindowPosition &position, const QRect &available)
{
    // Parts are cut to whole pixels: 33.3 percent of 1920 is 639.36 and gives 639. The position is
    // added to the available area's corner, which is not (0, 0) on each screen.
    const auto part = [](double percent, int length) { return int(std::trunc(percent * length / 100.0)); };
    return QRect(available.x() + part(position.x(), available.width()),
                 available.y() + part(position.y(), available.height()), part(position.width(), available.width()),
                 part(position.height(), available.height()));
}

void HLDataviewExecStdUI::clearUi()
{
    // Comes first, while all items still exist and items() still lists them.
    cleanup();
    // The host's inserted actions may be another UI's: only views that inserted some take them down.
    if (HLMenuToolBarCtl *actions = (m_actionsInserted && m_host) ? m_host->toolActions() : nullptr)
        actions->removeInserted();
    m_actionsInserted = false;
    qDeleteAll(m_miscItems);
    m_miscItems.clear();
    // These pointers own nothing: the elements are deleted when m_windows is cleared. The list is
    // emptied before that, so that items() does not hand out an element on its way out.
    m_allElements.clear();
    m_sharedObjects.reset();
    // Both came from elements, so they are dropped before the windows take the elements with them.
    m_timeCtl = nullptr;
    m_timeFormatHolder = nullptr;
    m_windows.clear();
}

QList<HLDataviewSharedObject *> HLDataviewExecStdUI::sharedObjects() const
{
    QList<HLDataviewSharedObject *> list;
    if (m_sharedObjects) {
        for (const auto &obj : *m_sharedObjects)
            list.append(obj.get());
    }
    return list;
}

QList<HLDataviewVisualItem *> HLDataviewExecStdUI::items() const
{
    // The order here is the order in which each event is delivered: helper items, then shared
    // objects, then the elements.
    QList<HLDataviewVisualItem *> list = m_miscItems;
    for (HLDataviewSharedObject *obj : sharedObjects())
        list.append(obj);
    for (HLDataviewVisualElement *element : m_allElements)
        list.append(element);
    return list;
}

HLDataviewSharedObject *HLDataviewExecStdUI::sharedObject(const HLDataviewSharedObjectRef &ref) const
{
    return findSharedObject(ref);
}

HLDataviewSharedObject *HLDataviewExecStdUI::findSharedObject(const HLDataviewSharedObjectRef &ref) const
{
    if (!ref.isValid() || !m_sharedObjects)
        return nullptr;
    // Of two objects with the same reference the one added first is found.
    for (const auto &obj : *m_sharedObjects) {
        if (obj->ref() == ref)
            return obj.get();
    }
    return nullptr;
}

void HLDataviewExecStdUI::addSharedObject(HLDataviewSharedObject *obj)
{
    if (!obj)
        return;
    if (!m_sharedObjects)
        m_sharedObjects = std::make_unique<std::vector<std::unique_ptr<HLDataviewSharedObject>>>();
    // The list owns the object from here on; it lasts until the next clearUi, which buildUi also
    // calls.
    m_sharedObjects->emplace_back(obj);
}

HLDataviewTimeCtl *HLDataviewExecStdUI::timeCtl(HLDataviewTimeElement *element)
{
    if (!m_timeCtl)
        return nullptr;
    // Asking is also signing up: the element is added to the control that it gets back.
    m_timeCtl->addElement(element);
    return m_timeCtl;
}

HLTimeFormatHolder *HLDataviewExecStdUI::timeFormatSource(HLTimeFormatDepElement *element)
{
    if (!m_timeFormatHolder)
        return nullptr;
    m_timeFormatHolder->addElement(element);
    return m_timeFormatHolder;
}

void HLDataviewExecStdUI::addToolAction(QAction *action, const QString &menuName, bool inToolBar)
{
    // Without a host, or with one that has no tool actions, the action is not inserted and
    // m_actionsInserted stays as it was.
    if (HLMenuToolBarCtl *actions = m_host ? m_host->toolActions() : nullptr) {
        actions->insertAction(action, menuName, inToolBar);
        m_actionsInserted = true;
    }
}

void HLDataviewExecStdUI::prepareInit(HLExecScheme *, const QSharedPointer<HLExecSchemeCreateCtx> &, const HLConfig *)
{
    // Runs before the items' init, so actions inserted there stay. Unlike clearUi it does not ask
    // who inserted the present ones: the UI being initialized takes over the host's menu and tool
    // bar.
    if (HLMenuToolBarCtl *actions = m_host ? m_host->toolActions() : nullptr)
        actions->removeInserted();
}

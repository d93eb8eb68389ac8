/*
 * Shows the look of one graph as five tabs, each a scrolled editor of one part, and gathers their
 * changes into edits of the whole look. Each child editor submits to its own sub-host here; that
 * host finds the child's part inside the graph's look, adds a key prefix and passes the edit on to
 * the owner's host. When an edit is shown again, the same host brings up the right tab first. The
 * Page values double as tab indexes, so the order in which the pages are added, titled, hidden and
 * restored must agree. init() binds all editors and hides the tabs the graph does not offer.
 */
#include "hl/dataview/appear/hlgraphappearconfigwidget.h"

#include "hl/dataview/appear/hlgraphappearhelpers.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace HLGraphAppearHelpers;

namespace {
using Appear = HLGraphAppearConfigWidget;

// The editor of a tab, its tab made current first.
template <class Child>
std::function<QWidget *(QWidget &)> onTab(Appear::Page page, Child *(Appear::*child)() const)
{
    // Page and child must belong together: nothing checks that the editor returned lies on the tab
    // made current. The cast holds because the hosts using this are built with a
    // HLGraphAppearConfigWidget as their widget.
    return [page, child](QWidget &w) -> QWidget * {
        auto &appear = static_cast<Appear &>(w);
        appear.tabs()->setCurrentIndex(page);
        return (appear.*child)();
    };
}

// A page of the tabs: its layout holds a resizable scroll area whose contents hold editor.
template <class Editor>
Editor *addPage(QTabWidget *tabs, const char *pageName, const char *pageLayout, const char *areaName,
                const char *contentsName, const char *contentsLayout, const char *editorName)
{
    // Pages are appended, so the order of the calls decides each tab's index.
    auto *page = named(new QWidget(tabs), pageName);
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName(QLatin1String(pageLayout));
    auto *area = named(new QScrollArea(page), areaName);
    // Lets the contents follow the width and height of the area; otherwise they would stay at
    // their own size when the window grows.
    area->setWidgetResizable(true);
    auto *contents = named(new QWidget(area), contentsName);
    auto *inner = new QVBoxLayout(contents);
    inner->setObjectName(QLatin1String(contentsLayout));
    inner->setContentsMargins(6, 6, 6, 6);
    auto *editor = named(new Editor(contents), editorName);
    inner->addWidget(editor);
    // Set only once the contents have their layout and editor: QScrollArea needs the layout in
    // place before it takes the widget, or the contents stay invisible.
    area->setWidget(contents);
    layout->addWidget(area);
    // The title stays empty until retranslateUi() sets it by index.
    tabs->addTab(page, QString());
    return editor;
}
} // namespace

// The hosts are built before any tab or editor exists, which works because their lambdas fetch the
// editor only when they run. The markers lambda spells out its return type since the markers host
// shares the tracer's host type, so marker() has to be converted to HLConfigGraphTracerAppear.
HLGraphAppearConfigWidget::HLGraphAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_generalHost(
          this, QStringLiteral("graph_appear_general_"), sameName(),
          [](HLConfigGraphAppear &appear, AcqError &) { return &appear; }, onTab(GeneralPage, &Appear::generalEditor))
    , m_axesHost(
          this, QStringLiteral("graph_appear_axes_"), sameName(),
          [](HLConfigGraphAppear &appear, AcqError &) { return appear.baseAxis(); },
          [](QWidget &w) -> QWidget * {
              auto &appear = static_cast<Appear &>(w);
              appear.showAxesTab();
              return appear.axesEditor();
          })
    , m_tracerHost(
          this, QStringLiteral("graph_tracer_"), [](const QString &name) { return HLGraphAppearConfigWidget::tr("%1 tracer").arg(name); },
          [](HLConfigGraphAppear &appear, AcqError &) { return appear.tracer(); },
          onTab(TracerPage, &Appear::tracerEditor))
    , m_markersHost(
          this, QStringLiteral("graph_markers_"), [](const QString &name) { return HLGraphAppearConfigWidget::tr("%1 markers").arg(name); },
          [](HLConfigGraphAppear &appear, AcqError &) -> HLConfigGraphTracerAppear * { return appear.marker(); },
          onTab(MarkersPage, &Appear::markersEditor))
    , m_measHost(
          this, QStringLiteral("graph_meas_"), [](const QString &name) { return HLGraphAppearConfigWidget::tr("%1 measurements").arg(name); },
          [](HLConfigGraphAppear &appear, AcqError &) { return appear.meas(); }, onTab(MeasPage, &Appear::measEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphAppearConfigWidget"));
    resize(741, 336);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(6, 6, 6, 6);
    m_tabs = named(new QTabWidget(this), "tabs");
    layout->addWidget(m_tabs);
    // The calls follow enum Page: General gets index 0, Axes 1, Tracer 2, Markers 3 and
    // Measurements 4. A page inserted here needs the same place in the enum.
    m_general = addPage<HLGraphGeneralAppearConfigWidget>(m_tabs, "tabGeneral", "verticalLayout_3", "genScrollArea",
                                                          "genScrollAreaWidgetContents", "verticalLayout_7", "general");
    m_axes = addPage<HLGraphAxisAppearConfigWidget>(m_tabs, "tabAxes", "verticalLayout_2", "axesScrollArea",
                                                    "axesScrollAreaWidgetContents", "verticalLayout_8", "axes");
    m_tracer = addPage<HLGraphTracerAppearConfigWidget>(m_tabs, "tabTracer", "verticalLayout_4", "tracerScrollArea",
                                                        "tracerScrollAreaWidgetContents", "verticalLayout_9", "tracer");
    m_markers =
        addPage<HLGraphMarkerAppearConfigWidget>(m_tabs, "tabMarkers", "verticalLayout_5", "markersScrollArea",
                                                 "markersScrollAreaWidgetContents", "verticalLayout_10", "markers");
    m_meas = addPage<HLGraphMeasAppearConfigWidget>(m_tabs, "tabMeas", "verticalLayout_6", "measScrollArea",
                                                    "measScrollAreaWidgetContents", "verticalLayout_11", "meas");
    m_tabs->setCurrentIndex(GeneralPage);
    retranslateUi();
}

HLGraphAppearConfigWidget::~HLGraphAppearConfigWidget()
{
    // The editors are child widgets, deleted by the base class after the host members are gone.
    // Clearing the pointers keeps them from referring to destroyed hosts.
    m_general->setEditHost(nullptr);
    m_axes->setEditHost(nullptr);
    m_tracer->setEditHost(nullptr);
    m_markers->setEditHost(nullptr);
    m_meas->setEditHost(nullptr);
}

void HLGraphAppearConfigWidget::init(HLConfigGraphAppear *appear, bool editEnabled)
{
    // A null appear is passed down as null to every editor, and capsOf() then finds no graph, so
    // all tabs stay offered.
    HLBaseConfigWidget::setConfig(appear, editEnabled, true);
    m_general->init(appear, editEnabled);
    m_general->setEditHost(&m_generalHost);
    m_axes->init(appear ? appear->baseAxis() : nullptr, editEnabled);
    m_axes->setEditHost(&m_axesHost);
    m_tracer->init(appear ? appear->tracer() : nullptr, editEnabled);
    m_tracer->setEditHost(&m_tracerHost);
    m_markers->init(appear ? appear->marker() : nullptr, editEnabled);
    m_markers->setEditHost(&m_markersHost);
    m_meas->init(appear ? appear->meas() : nullptr, editEnabled);
    m_meas->setEditHost(&m_measHost);
    const HLConfigGraphCapInfo *caps = capsOf(appear);
    // Hiding a tab leaves the indexes of the others alone, whereas removing Tracer would shift
    // Markers from 3 to 2 and break the use of Page.
    if (!offers(caps, &HLConfigGraphCapInfo::hasTracer))
        m_tabs->setTabVisible(TracerPage, false);
    if (!offers(caps, &HLConfigGraphCapInfo::hasMarkers))
        m_tabs->setTabVisible(MarkersPage, false);
    if (!offers(caps, &HLConfigGraphCapInfo::hasMeasurements))
        m_tabs->setTabVisible(MeasPage, false);
    // The axes, tracer, markers and measurements editors draw their previews over the plot area's
    // background; General gets none.
    HLStoredObject *plotBackground = appear ? appear->background()->axisRectEnabled() : nullptr;
    m_axes->setPreviewBackground(plotBackground);
    m_tracer->setPreviewBackground(plotBackground);
    m_markers->setPreviewBackground(plotBackground);
    m_meas->setPreviewBackground(plotBackground);
}

void HLGraphAppearConfigWidget::showAxesTab()
{
    m_tabs->setCurrentIndex(AxesPage);
}

void HLGraphAppearConfigWidget::saveUiState()
{
    // The group name and the page key must match those in restoreUiState(), or the stored tab is
    // not found again.
    HLUiStateWidgetSettings settings(QStringLiteral("HLGraphAppearConfigWidget"));
    HLUiStateHelpers::saveTabIndex(m_tabs, settings, HLUiStateKeys::pageNum());
}

void HLGraphAppearConfigWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("HLGraphAppearConfigWidget"));
    // The visibility check that follows relies on init() having hidden the tabs already, so
    // restore after binding the graph.
    HLUiStateHelpers::restoreTabIndex(m_tabs, settings, HLUiStateKeys::pageNum(), GeneralPage);
    // A tab this graph does not offer (stored by another kind of graph) gives General.
    if (!m_tabs->isTabVisible(m_tabs->currentIndex()))
        m_tabs->setCurrentIndex(GeneralPage);
}

void HLGraphAppearConfigWidget::retranslateUi()
{
    m_tabs->setTabText(GeneralPage, tr("General"));
    m_tabs->setTabText(AxesPage, tr("Axes"));
    m_tabs->setTabText(TracerPage, tr("Tracer"));
    m_tabs->setTabText(MarkersPage, tr("Markers"));
    m_tabs->setTabText(MeasPage, tr("Measurements"));
}

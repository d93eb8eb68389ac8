/*
 * Builds a two-pane page and connects its editors so that a selection made in one fills the next.
 * The show methods follow the same chain from code: the outermost object is selected first, and
 * the signals are relied on to refill the next editor before something is selected in it. They
 * need init to have run, since it binds the editors and makes the connections. The splitter sizes
 * are the only state carried between sessions, read in the constructor and written in the
 * destructor.
 */
#include "hl/dataview/editors/hldataviewconfigpanel.h"

#include "hl/config/hlconfig.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"
#include "hl/dataview/editors/hldataviewpageslistconfigwidget.h"
#include "hl/dataview/editors/hldataviewwindowpositionconfigwidget.h"
#include "hl/dataview/editors/hldataviewwindowslistconfigwidget.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// The constructor and the destructor share this group and the two keys below. With a changed
// string, sizes stored earlier are no longer looked up.
QString uiStateGroup()
{
    return QStringLiteral("HLDataviewConfigPanel");
}

QString keyVerticalSplitter()
{
    return QStringLiteral("VerticalSplitterState");
}

QString keyElementConfigSplitter()
{
    return QStringLiteral("ElementConfigSplitterState");
}

// The grid row of a nested layout's group element; null for a page's own layout.
HLConfigDataviewLayoutElement *groupRow(const HLConfigDataviewLayout *layout)
{
    HLConfigDataviewVisualElement *group = layout->groupElement();
    return group ? group->layoutElement() : nullptr;
}
} // namespace

HLDataviewConfigPanel::HLDataviewConfigPanel(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDataviewConfigPanel"));
    resize(644, 401);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    // Qt::Horizontal places the panes side by side, so the bar between them is the vertical one.
    m_verticalSplitter = new QSplitter(Qt::Horizontal, this);
    m_verticalSplitter->setObjectName(QStringLiteral("verticalSplitter"));
    m_verticalSplitter->setChildrenCollapsible(false);

    auto *navigation = new QWidget(m_verticalSplitter);
    navigation->setObjectName(QStringLiteral("navigationWidget"));
    auto *navLayout = new QVBoxLayout(navigation);
    navLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_windowsList = new HLDataviewWindowsListConfigWidget(navigation);
    m_windowsList->setObjectName(QStringLiteral("windowsList"));
    m_windowPos = new HLDataviewWindowPositionConfigWidget(navigation);
    m_windowPos->setObjectName(QStringLiteral("windowPos"));
    m_pagesList = new HLDataviewPagesListConfigWidget(navigation);
    m_pagesList->setObjectName(QStringLiteral("pagesList"));
    navLayout->addWidget(m_windowsList);
    navLayout->addWidget(m_windowPos);
    navLayout->addWidget(m_pagesList);
    // The height of 358 is only a size hint: with the Expanding policy the spacer shrinks or grows
    // with the height left over by the three editors.
    navLayout->addItem(new QSpacerItem(20, 358, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_verticalSplitter->addWidget(navigation);

    auto *config = new QWidget(m_verticalSplitter);
    config->setObjectName(QStringLiteral("configWidget"));
    auto *configLayout = new QVBoxLayout(config);
    configLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    m_elemConfigSplitter = new QSplitter(Qt::Vertical, config);
    m_elemConfigSplitter->setObjectName(QStringLiteral("elemConfigSplitter"));
    m_elemConfigSplitter->setChildrenCollapsible(false);
    m_pageConfig = new HLDataviewPageConfigWidget(m_elemConfigSplitter);
    m_pageConfig->setObjectName(QStringLiteral("pageLayoutConfig"));
    m_elementConfig = new HLDataviewElementConfigWidget(m_elemConfigSplitter);
    m_elementConfig->setObjectName(QStringLiteral("elementConfig"));
    m_elemConfigSplitter->addWidget(m_pageConfig);
    m_elemConfigSplitter->addWidget(m_elementConfig);
    configLayout->addWidget(m_elemConfigSplitter);
    m_verticalSplitter->addWidget(config);
    layout->addWidget(m_verticalSplitter);

    // Restoring comes after both panes of each splitter are added, because QSplitter applies sizes
    // to the widgets it already holds.
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreSplitter(m_verticalSplitter, settings, keyVerticalSplitter(), {250, 1500});
    HLUiStateHelpers::restoreSplitter(m_elemConfigSplitter, settings, keyElementConfigSplitter(), {300, 1000});
}

// The splitters still exist here: QWidget deletes its children only after this body has finished.
HLDataviewConfigPanel::~HLDataviewConfigPanel()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSplitter(m_verticalSplitter, settings, keyVerticalSplitter());
    HLUiStateHelpers::saveSplitter(m_elemConfigSplitter, settings, keyElementConfigSplitter());
}

// With a null config, or a module that is not an HLConfigDataviewCtl, m_dataview becomes null and
// the lists and the element editor are bound to null.
void HLDataviewConfigPanel::init(HLConfig *config, bool editEnabled)
{
    auto *ctl = config ? dynamic_cast<HLConfigDataviewCtl *>(config->module(HLConfig::moduleDataview())) : nullptr;
    m_dataview = ctl ? ctl->defaultDataview() : nullptr;
    m_windowsList->init(m_dataview, editEnabled);
    m_windowPos->setEditEnabled(editEnabled);
    m_pagesList->init(m_dataview, editEnabled);
    m_pageConfig->init(editEnabled);
    // This creates the cache through which setElement shows editors, so it has to come before the
    // links that deliver selections.
    m_elementConfig->init(m_dataview, editEnabled);

    // Qt::UniqueConnection keeps a repeated init from doubling a link, which would run each slot
    // twice per selection.
    connect(m_windowsList, &HLDataviewWindowsListConfigWidget::currentWindowChanged, m_pagesList,
            &HLDataviewPagesListConfigWidget::setWindow, Qt::UniqueConnection);
    connect(m_windowsList, &HLDataviewWindowsListConfigWidget::currentWindowChanged, m_windowPos,
            &HLDataviewWindowPositionConfigWidget::setWindow, Qt::UniqueConnection);
    // This link and the next must exist before the setWindow call on the pages list below, so that
    // a page selected by that call reaches the grid and, from there, the element editor.
    connect(m_pagesList, &HLDataviewPagesListConfigWidget::currentPageChanged, m_pageConfig,
            &HLDataviewPageConfigWidget::setPage, Qt::UniqueConnection);
    connect(m_pageConfig, &HLDataviewPageConfigWidget::currentElementChanged, m_elementConfig,
            &HLDataviewElementConfigWidget::setElement, Qt::UniqueConnection);

    // The first window was selected before the chain was connected.
    m_pagesList->setWindow(m_windowsList->currentWindow());
    m_windowPos->setWindow(m_windowsList->currentWindow());
}

// A null window is handed on to the list, unlike in the other show methods, which return early on
// null.
void HLDataviewConfigPanel::showWindow(HLConfigDataviewWindow *window)
{
    m_windowsList->selectWindow(window);
}

void HLDataviewConfigPanel::showPage(HLConfigDataviewPage *page)
{
    if (!page)
        return;
    // The window goes first: its selection makes the pages list switch to that window's pages,
    // among which selectPage then has to find the page.
    showWindow(page->window());
    m_pagesList->selectPage(page);
}

// For a layout nested in group element G on page P this shows P, selects G in the grid and then
// asks G's editor for no child. For P's own layout groupRow is null and the work ends with showing
// P.
void HLDataviewConfigPanel::showLayout(HLConfigDataviewLayout *layout)
{
    if (!layout)
        return;
    showPage(layout->page());
    if (HLConfigDataviewLayoutElement *group = groupRow(layout)) {
        m_pageConfig->selectElement(group);
        // A group element's editor shows its own layout.
        if (HLDataviewVisualElementConfigWidget *editor = m_elementConfig->currentElementConfigWidget())
            editor->showChildElement(nullptr);
    }
}

// The editor comes from one of two places. An element in a page's own layout has its own grid row,
// so the element editor's current widget is returned. An element inside a group has none there:
// the group's row is selected and the group's editor is asked to show the child and give its
// widget.
HLBaseConfigWidget *HLDataviewConfigPanel::showElement(HLConfigDataviewLayoutElement *element)
{
    if (!element)
        return nullptr;
    HLConfigDataviewLayout *layout = element->layout();
    showPage(layout->page());
    if (HLConfigDataviewLayoutElement *group = groupRow(layout)) {
        m_pageConfig->selectElement(group);
        HLDataviewVisualElementConfigWidget *editor = m_elementConfig->currentElementConfigWidget();
        // Null here means that the group has no editor to show the child in; the page and the
        // group's row stay selected.
        return editor ? editor->showChildElement(element) : nullptr;
    }
    m_pageConfig->selectElement(element);
    // Reading the widget straight away works because currentElementChanged is delivered by direct
    // call within one thread, so setElement has finished by the time selectElement returns.
    return m_elementConfig->currentConfigWidget();
}

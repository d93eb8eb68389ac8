/*
 * Builds the three-tab editor of an elements group and routes what its nested editors change into
 * the group's own edits. A title, alignment or box look edit goes from the small editor to a host
 * object in its page, which picks the sub-object, and on through m_execGen or m_execAppear, which
 * pick the group or its appearance. The layout tab works apart from this chain: its layout
 * editor's current element drives the element editor beside it. Hosts are members while editors
 * are child widgets that outlive them, so the destructors detach the hosts first.
 */
#include "hl/dataview/elementeditors/hlvisgrouppanelconfigwidget.h"

#include "hl/dataview/appear/hlalignmentconfigwidget.h"
#include "hl/dataview/appear/hlgraphappearhelpers.h"
#include "hl/dataview/appear/hltitleconfigwidget.h"
#include "hl/dataview/appear/hlvisgroupappearconfigwidget.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutconfigwidget.h"
#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/hlvscrolltransparentarea.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using HLGraphAppearHelpers::focused;

// HLVisGroupPanelLoutConfigWidget

HLVisGroupPanelLoutConfigWidget::HLVisGroupPanelLoutConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_loutGroup(new QWidget(m_splitter))
    , m_lout(new HLDataviewLayoutConfigWidget(m_loutGroup))
    , m_elements(new HLDataviewElementConfigWidget(m_splitter))
{
    setObjectName(QStringLiteral("HLVisGroupPanelLoutConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    layout->addWidget(m_splitter);
    m_loutGroup->setObjectName(QStringLiteral("loutGroup"));
    auto *groupLayout = new QVBoxLayout(m_loutGroup);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    m_lout->setObjectName(QStringLiteral("lout"));
    groupLayout->addWidget(m_lout);
    m_elements->setObjectName(QStringLiteral("elementCfg"));
    // Adding a widget that the splitter already holds moves it to the end, so these two calls fix
    // the order: layout editor at index 0, element editor at index 1. The saved splitter sizes
    // depend on that order.
    m_splitter->addWidget(m_loutGroup);
    m_splitter->addWidget(m_elements);
}

HLVisGroupPanelLoutConfigWidget::~HLVisGroupPanelLoutConfigWidget() = default;

// Can be called again with another group or with null, which leaves both nested editors without a
// model. The layout is handed over last, once the element editor has its data view and the
// connection exists.
void HLVisGroupPanelLoutConfigWidget::init(HLVisGroupPanelConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    m_elements->init(config ? config->dataview() : nullptr, editEnabled);
    m_lout->init(editEnabled, false);
    // The unique connection keeps a repeated init from calling setElement twice per change. It is
    // made before setLayout so that an element made current while the layout loads also reaches
    // the element editor.
    connect(m_lout, &HLDataviewLayoutConfigWidget::currentElementChanged, m_elements,
            &HLDataviewElementConfigWidget::setElement, Qt::UniqueConnection);
    // The tool bar is made once, on the first init, because adding the same actions again on each
    // call would build a second bar over the same editor.
    if (!m_toolBar) {
        m_toolBar = new HLSideToolBarCtl(m_loutGroup, m_lout, Qt::AlignBottom);
        for (QAction *action : m_lout->actions())
            m_toolBar->addAction(action);
    }
    m_lout->setLayout(config ? config->childLayout() : nullptr);
}

void HLVisGroupPanelLoutConfigWidget::saveUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("HLVisGroupPanelLoutConfigWidget"));
    HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
}

void HLVisGroupPanelLoutConfigWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("HLVisGroupPanelLoutConfigWidget"));
    // The splitter's present sizes are passed as the fallback for when no state has been stored.
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), m_splitter->sizes());
}

// HLVisGroupPanelGenConfigWidget

HLVisGroupPanelGenConfigWidget::HLVisGroupPanelGenConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_titleLabel(new QLabel(this))
    , m_title(new HLTitleConfigWidget(this))
    , m_titleHost(
          this, QStringLiteral("title_"),
          // The title editor names its text "%1 title" already.
          [](const QString &name) { return name; },
          [](HLVisGroupPanelConfig &group, AcqError &) { return group.title(); },
          focused(&HLVisGroupPanelGenConfigWidget::titleEditor))
{
    // m_titleHost takes the title out of the group by its getter, so the title editor needs to
    // know nothing of the group. The form sits above an expanding spacer, which keeps it at the
    // top of a tall page.
    setObjectName(QStringLiteral("HLVisGroupPanelGenConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout();
    m_titleLabel->setObjectName(QStringLiteral("label"));
    m_title->setObjectName(QStringLiteral("title"));
    form->addRow(m_titleLabel, m_title);
    layout->addLayout(form);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi();
}

HLVisGroupPanelGenConfigWidget::~HLVisGroupPanelGenConfigWidget()
{
    // m_titleHost dies with this class's members, but the title editor lives on until ~QWidget
    // deletes the children. Clearing the pointer keeps it from dangling in between.
    m_title->setEditHost(nullptr);
}

// The config is set first because editedValue reads it back. With a null config the title editor
// gets null too, yet its host stays connected and is ready for the next init.
void HLVisGroupPanelGenConfigWidget::init(HLVisGroupPanelConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    m_title->init(config ? config->title() : nullptr, editEnabled);
    m_title->setEditHost(&m_titleHost);
    uiUpdate();
}

HLVisGroupPanelConfig *HLVisGroupPanelGenConfigWidget::editedValue() const
{
    // Null when there is no config or when it is of another type.
    return qobject_cast<HLVisGroupPanelConfig *>(config());
}

void HLVisGroupPanelGenConfigWidget::retranslateUi()
{
    m_titleLabel->setText(tr("Title"));
}

// HLVisGroupPanelAppearConfigWidget

HLVisGroupPanelAppearConfigWidget::HLVisGroupPanelAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_group(new HLVisGroupAppearConfigWidget(this))
    , m_alignGroup(new QGroupBox(this))
    , m_align(new HLAlignmentConfigWidget(m_alignGroup))
    , m_alignHost(
          this, QStringLiteral("align_"),
          [](const QString &name) { return HLVisGroupPanelAppearConfigWidget::tr("%1 panel").arg(name); },
          [](HLVisGroupPanelAppearConfig &appear, AcqError &) { return appear.alignment(); },
          focused(&HLVisGroupPanelAppearConfigWidget::alignmentEditor))
    , m_groupHost(
          this, QStringLiteral("group_"),
          [](const QString &name) { return HLVisGroupPanelAppearConfigWidget::tr("%1 panel").arg(name); },
          [](HLVisGroupPanelAppearConfig &appear, AcqError &) { return appear.groupAppear(); },
          focused(&HLVisGroupPanelAppearConfigWidget::groupEditor))
{
    // Both hosts turn a parent name such as "Box" into "Box panel", so the name alone doesn't tell
    // an alignment edit from a box look edit; the prefixes "align_" and "group_" do.
    setObjectName(QStringLiteral("HLVisGroupPanelAppearConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    m_group->setObjectName(QStringLiteral("visGroup"));
    layout->addWidget(m_group);
    m_alignGroup->setObjectName(QStringLiteral("alignGroup"));
    auto *alignLayout = new QVBoxLayout(m_alignGroup);
    m_align->setObjectName(QStringLiteral("align"));
    alignLayout->addWidget(m_align);
    layout->addWidget(m_alignGroup);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi();
}

HLVisGroupPanelAppearConfigWidget::~HLVisGroupPanelAppearConfigWidget()
{
    // Both hosts are members and go before the child editors, so each editor has to let go of its
    // host here.
    m_group->setEditHost(nullptr);
    m_align->setEditHost(nullptr);
}

// Each sub-editor gets its own part of the appearance, or null without one, and then the host that
// leads its edits back to this page.
void HLVisGroupPanelAppearConfigWidget::init(HLVisGroupPanelAppearConfig *config, bool editEnabled)
{
    setConfig(config, editEnabled, false);
    m_group->init(config ? config->groupAppear() : nullptr, editEnabled);
    m_group->setEditHost(&m_groupHost);
    m_align->init(config ? config->alignment() : nullptr, editEnabled);
    m_align->setEditHost(&m_alignHost);
    uiUpdate();
}

HLVisGroupPanelAppearConfig *HLVisGroupPanelAppearConfigWidget::editedValue() const
{
    return qobject_cast<HLVisGroupPanelAppearConfig *>(config());
}

void HLVisGroupPanelAppearConfigWidget::retranslateUi()
{
    m_alignGroup->setTitle(tr("Panel alignment"));
}

// HLVisGroupPanelConfigWidget

HLVisGroupPanelConfigWidget::HLVisGroupPanelConfigWidget(QWidget *parent, HLVisGroupPanelConfig *config,
                                                         bool editEnabled)
    : HLDataviewVisualElementConfigWidget(parent, config, editEnabled)
    , m_tabs(new QTabWidget(this))
    , m_lout(new HLVisGroupPanelLoutConfigWidget(m_tabs))
    , m_gen(new HLVisGroupPanelGenConfigWidget(m_tabs))
    , m_scroll(new HLVScrollTransparentArea(m_tabs))
    , m_appear(new HLVisGroupPanelAppearConfigWidget())
    , m_execGen(
          this, QStringLiteral("ve_group_gen_"), [](HLVisGroupPanelConfig &c, AcqError &) { return &c; },
          [](HLVisGroupPanelConfigWidget &e) { return e.showPage(GeneralPage); })
    , m_execAppear(
          this, QStringLiteral("ve_group_appear_"),
          [](HLVisGroupPanelConfig &c, AcqError &) { return c.appearance(); },
          [](HLVisGroupPanelConfigWidget &e) { return e.showPage(AppearancePage); })
{
    // The pages start as children of the tab widget, and the layouts below move them into plain
    // tab containers. That is why showPage returns the inner editors and not the widgets that
    // QTabWidget holds.
    setObjectName(QStringLiteral("HLVisGroupPanelConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(m_tabs);
    m_lout->setObjectName(QStringLiteral("lout"));
    m_gen->setObjectName(QStringLiteral("gen"));
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_appear->setObjectName(QStringLiteral("appear"));
    // The appearance page was created without a parent; here it gets its place in the widget tree.
    m_scroll->setWidget(m_appear);
    auto *tabLout = new QWidget(m_tabs);
    tabLout->setObjectName(QStringLiteral("tabLout"));
    auto *loutLayout = new QVBoxLayout(tabLout);
    loutLayout->addWidget(m_lout);
    auto *tabGen = new QWidget(m_tabs);
    tabGen->setObjectName(QStringLiteral("tabGen"));
    auto *genLayout = new QVBoxLayout(tabGen);
    genLayout->addWidget(m_gen);
    auto *tabAppear = new QWidget(m_tabs);
    tabAppear->setObjectName(QStringLiteral("tabAppear"));
    auto *appearLayout = new QVBoxLayout(tabAppear);
    appearLayout->addWidget(m_scroll);
    // The order must match the Page enum, since showPage and retranslateUi use its values as tab
    // indexes: ElementsPage 0, GeneralPage 1, AppearancePage 2. The titles stay empty until
    // retranslateUi.
    m_tabs->addTab(tabLout, QString());
    m_tabs->addTab(tabGen, QString());
    m_tabs->addTab(tabAppear, QString());

    // The layout page takes the group directly. The other two are set up through their executors,
    // whose getters return the group itself for "General" and its appearance for "Appearance".
    m_lout->init(config, editEnabled);
    m_execGen.init(m_gen, editEnabled);
    m_execAppear.init(m_appear, editEnabled);
    retranslateUi();
}

HLVisGroupPanelConfigWidget::~HLVisGroupPanelConfigWidget()
{
    // The executors are members of this widget and are destroyed before the pages, which are
    // deleted later as children.
    m_gen->setEditHost(nullptr);
    m_appear->setEditHost(nullptr);
}

// Switches the tab and returns the editor inside it. The executors call this to bring up the page
// an edit belongs to, so a new page needs its own branch here, or it would fall through to the
// layout page.
QWidget *HLVisGroupPanelConfigWidget::showPage(Page page)
{
    m_tabs->setCurrentIndex(page);
    if (page == GeneralPage)
        return m_gen;
    if (page == AppearancePage)
        return m_appear;
    return m_lout;
}

// Opens the layout tab even for a null element, but then has no editor to return.
HLBaseConfigWidget *HLVisGroupPanelConfigWidget::showChildElement(HLConfigDataviewLayoutElement *element)
{
    showPage(ElementsPage);
    if (!element)
        return nullptr;
    // Selecting in the layout editor reaches the element editor by the connection made in the
    // layout page's init, so the current editor is asked for only after the selection.
    m_lout->layoutEditor()->selectElement(element);
    return m_lout->elementEditor()->currentConfigWidget();
}

void HLVisGroupPanelConfigWidget::saveUiState()
{
    // The tab index is stored under this widget's name, while the layout page stores its splitter
    // under its own, so the two don't share a group.
    HLUiStateWidgetSettings settings(QStringLiteral("HLVisGroupPanelConfigWidget"));
    HLUiStateHelpers::saveTabIndex(m_tabs, settings, HLUiStateKeys::pageNum());
    m_lout->saveUiState();
}

void HLVisGroupPanelConfigWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("HLVisGroupPanelConfigWidget"));
    // The fallback 0 is ElementsPage, so reordering the enum would change the tab shown first.
    HLUiStateHelpers::restoreTabIndex(m_tabs, settings, HLUiStateKeys::pageNum(), 0);
    m_lout->restoreUiState();
}

void HLVisGroupPanelConfigWidget::retranslateUi()
{
    m_tabs->setTabText(ElementsPage, tr("Visual Elements"));
    m_tabs->setTabText(GeneralPage, tr("General"));
    m_tabs->setTabText(AppearancePage, tr("Appearance"));
}

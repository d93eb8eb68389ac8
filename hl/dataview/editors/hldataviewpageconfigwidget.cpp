/*
 * Shows one page in two tabs, its layout and its background, and turns background changes into
 * operations. setPage is the centre: it moves the signal connections to the new page, hands its
 * layout to the layout editor and rebinds the background editor. A background change goes from the
 * editor to its host, HLDataviewPageConfigOpExecBg, which supplies functions that find the page's
 * background and its editor again later, without holding on to this widget. The finish tracker
 * brings the "Appearance" tab forward when such an operation ends. init has to run before the tool
 * bar exists.
 */
#include "hl/dataview/editors/hldataviewpageconfigwidget.h"

#include "hl/dataview/editors/hldataviewconfigpanel.h"
#include "hl/dataview/editors/hldataviewelementconfigwidget.h"
#include "hl/dataview/editors/hldataviewlayoutconfigwidget.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Shared by the constructor and the destructor, so the tab index is read back from the group it
// was saved in.
QString uiStateGroup()
{
    return QStringLiteral("HLDataviewPageConfigWidget");
}
} // namespace

// HLDataviewOpPageBgFinishTrackerBg

HLModificationOpBgFinishTracker *HLDataviewOpPageBgFinishTrackerBg::clone() const
{
    // Copies as the derived type, so the clone keeps the opFinished below that opens the
    // "Appearance" tab.
    return new HLDataviewOpPageBgFinishTrackerBg(*this);
}

void HLDataviewOpPageBgFinishTrackerBg::opFinished(HLConfig *target, HLConfigModificationOp *op,
                                                   const HLConfigModificationOpAction &action)
{
    // The base class handles the operation first; the panel is asked for only afterwards and may
    // be null, in which case no tab is switched.
    HLDataviewOpPageBgFinishTracker::opFinished(target, op, action);
    HLDataviewConfigPanel *panel = configPanel();
    if (!panel)
        return;
    panel->pageConfig()->showAppearance();
}

// HLDataviewPageConfigOpExecBg

void HLDataviewPageConfigOpExecBg::setEditEnabled(bool editEnabled)
{
    // With a page, init binds its background and sets the edit state in one call. Without one
    // there is nothing to bind, so just the state changes. The host is set in both cases.
    HLOptionalBackgroundConfigWidget *bg = m_editor->backgroundEditor();
    if (HLConfigDataviewPage *page = m_editor->page())
        bg->init(page->appearance()->background(), editEnabled);
    else
        bg->setEditEnabled(editEnabled);
    bg->setEditHost(this);
}

bool HLDataviewPageConfigOpExecBg::submit(HLOptionalBackgroundConfigSubOp edit)
{
    // The page test comes first and stops the call when no page is shown, because valueName() and
    // focusKey() use the page without checking it.
    return m_editor->page() && HLEmbeddedEditPage::submit(std::move(edit));
}

HLDataviewPageConfigOpExecBg::FindValue HLDataviewPageConfigOpExecBg::valueFinder() const
{
    // The lambda captures this tracker by value, not the page pointer or the host, so it can
    // search whatever configuration root it is given. If the page is not found the result is null
    // and err is left for the caller.
    const HLDataviewOpPageBgFinishTracker page(m_editor->page());
    return [page](HLConfig *root, AcqError &err) -> HLConfigOptionalBackground * {
        HLConfigDataviewPage *found = page.findPage(root, err);
        return found ? found->appearance()->background() : nullptr;
    };
}

HLDataviewPageConfigOpExecBg::FindEditor HLDataviewPageConfigOpExecBg::editorFinder() const
{
    const HLDataviewOpPageBgFinishTrackerBg page(m_editor->page());
    return [page](HLConfig *root, const HLConfigModificationOpAction &action) -> QWidget * {
        // Runs on a temporary copy because opFinished is not const and the captured tracker is. It
        // goes before the panel lookup so that the page's tab is already in front when the
        // background editor is returned; no operation is passed.
        HLDataviewOpPageBgFinishTrackerBg(page).opFinished(root, nullptr, action);
        HLDataviewConfigPanel *panel = HLDataviewOpPageBgFinishTracker::configPanel();
        return panel ? panel->pageConfig()->backgroundEditor() : nullptr;
    };
}

QString HLDataviewPageConfigOpExecBg::valueName() const
{
    return HLDataviewPageConfigWidget::tr("page \"%1\" background").arg(m_editor->page()->title());
}

HLEditFocusKey HLDataviewPageConfigOpExecBg::focusKey() const
{
    // Built on the page's instance id rather than its title, so renaming the page does not change
    // the key.
    return HLEditFocusKey{QString(), m_editor->page()->instanceId().text(), QStringLiteral("dv_page")};
}

// HLDataviewPageConfigWidget

HLDataviewPageConfigWidget::HLDataviewPageConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_execBg(new HLDataviewPageConfigOpExecBg(this))
{
    // m_groupBox has no value before this call and is the parent of the tabs right after it, so
    // the frame has to be built first.
    QVBoxLayout *boxLayout =
        hlDataviewEditorFrame(this, QStringLiteral("HLDataviewPageConfigWidget"), m_groupBox, "verticalLayout_4");
    m_tabs = new QTabWidget(m_groupBox);
    m_tabs->setObjectName(QStringLiteral("tabs"));

    m_tabLout = new QWidget();
    m_tabLout->setObjectName(QStringLiteral("tabLout"));
    auto *loutLayout = new QVBoxLayout(m_tabLout);
    loutLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_lout = new HLDataviewLayoutConfigWidget(m_tabLout);
    m_lout->setObjectName(QStringLiteral("lout"));
    loutLayout->addWidget(m_lout);
    // Both tabs are added without text; retranslateUi() fills in the titles, finding each tab by
    // its widget and not by a fixed index.
    m_tabs->addTab(m_tabLout, QString());

    m_tabAppear = new QWidget();
    m_tabAppear->setObjectName(QStringLiteral("tabAppear"));
    auto *appearLayout = new QVBoxLayout(m_tabAppear);
    appearLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    auto *appear = new QWidget(m_tabAppear);
    appear->setObjectName(QStringLiteral("appear"));
    auto *grid = new QGridLayout(appear);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    auto *formHost = new QWidget(appear);
    formHost->setObjectName(QStringLiteral("widget"));
    auto *form = new QFormLayout(formHost);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_bgLabel = new QLabel(formHost);
    m_bgLabel->setObjectName(QStringLiteral("label"));
    auto *bgHost = new QWidget(formHost);
    bgHost->setObjectName(QStringLiteral("widget_2"));
    auto *bgLayout = new QHBoxLayout(bgHost);
    bgLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    bgLayout->setContentsMargins(0, 0, 0, 0);
    m_bg = new HLOptionalBackgroundConfigWidget(bgHost);
    m_bg->setObjectName(QStringLiteral("bg"));
    bgLayout->addWidget(m_bg);
    bgLayout->addItem(new QSpacerItem(190, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->addRow(m_bgLabel, bgHost);
    grid->addWidget(formHost, 0, 0);
    grid->addItem(new QSpacerItem(43, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(20, 191, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    appearLayout->addWidget(appear);
    m_tabs->addTab(m_tabAppear, QString());

    boxLayout->addWidget(m_tabs);
    m_tabs->setCurrentIndex(0);
    // Needs the group box, both tabs and the label, so it cannot move above their creation.
    retranslateUi();

    connect(m_lout, &HLDataviewLayoutConfigWidget::currentElementChanged, this,
            &HLDataviewPageConfigWidget::currentElementChanged);
    HLUiStateWidgetSettings settings(uiStateGroup());
    // Possible only once both tabs have been added; the first tab is the default when nothing was
    // saved.
    HLUiStateHelpers::restoreTabIndex(m_tabs, settings, HLUiStateKeys::pageNum(), 0);
}

HLDataviewPageConfigWidget::~HLDataviewPageConfigWidget()
{
    // The child widgets are still alive here, since QWidget deletes them in its own destructor
    // after this body, so the current tab can still be read.
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTabIndex(m_tabs, settings, HLUiStateKeys::pageNum());
    // The background editor goes with the form, after the executor it points to.
    m_bg->setEditHost(nullptr);
}

void HLDataviewPageConfigWidget::retranslateUi()
{
    updateTitle();
    m_tabs->setTabText(m_tabs->indexOf(m_tabLout), tr("Visual Elements"));
    m_bgLabel->setText(tr("Background"));
    m_tabs->setTabText(m_tabs->indexOf(m_tabAppear), tr("Appearance"));
}

void HLDataviewPageConfigWidget::init(bool editEnabled)
{
    m_lout->init(editEnabled, true);
    setEditEnabled(editEnabled);
    setEnabled(editEnabled);
    // Goes through the host and not straight to the background editor, so the editor also gets its
    // host here.
    m_execBg->setEditEnabled(editEnabled);
    // The tool bar is made once; a repeated init would otherwise add a second one with the same
    // actions.
    if (!m_toolBar) {
        m_toolBar = new HLSideToolBarCtl(m_tabLout, m_lout, Qt::AlignBottom);
        for (QAction *action : m_lout->actions())
            m_toolBar->addAction(action);
    }
}

HLConfigDataviewLayoutElement *HLDataviewPageConfigWidget::currentElement() const
{
    return m_lout->currentElement();
}

void HLDataviewPageConfigWidget::selectElement(HLConfigDataviewLayoutElement *element)
{
    m_tabs->setCurrentWidget(m_tabLout);
    m_lout->selectElement(element);
}

void HLDataviewPageConfigWidget::showAppearance()
{
    m_tabs->setCurrentWidget(m_tabAppear);
    m_bg->setFocus(Qt::OtherFocusReason);
}

void HLDataviewPageConfigWidget::setPage(HLConfigDataviewPage *page)
{
    // Setting the same page again is fine, since the old connections go before new ones are made.
    // pageRemoved belongs to the window and needs its own disconnect. When called from the
    // destroyed signal, the QPointer is already null, so the dying page is not touched.
    if (m_page) {
        disconnect(m_page, nullptr, this, nullptr);
        disconnect(m_page->window(), &HLConfigDataviewWindow::pageRemoved, this,
                   &HLDataviewPageConfigWidget::onPageRemoved);
    }
    m_page = page;
    if (page) {
        m_lout->setLayout(page->layout());
        setConfig(page, true);
        connect(page, &HLConfigDataviewPage::titleChanged, this, &HLDataviewPageConfigWidget::updateTitle);
        connect(page->window(), &HLConfigDataviewWindow::pageRemoved, this, &HLDataviewPageConfigWidget::onPageRemoved);
        // A data view deleted at once (a configuration loaded anew) takes its pages along without signals.
        connect(page, &QObject::destroyed, this, [this]() { setPage(nullptr); });
    } else {
        resetConfig();
        m_lout->setLayout(nullptr);
    }
    // Both calls read m_page, so they follow its assignment.
    bindBackground();
    updateTitle();
}

void HLDataviewPageConfigWidget::bindBackground()
{
    if (m_page) {
        // Keeps the edit state the editor has now; changing pages neither enables nor disables
        // editing.
        m_bg->init(m_page->appearance()->background(), m_bg->isEditEnabled());
    } else {
        m_bg->backgroundEditor()->resetConfig();
        m_bg->resetConfig();
    }
}

void HLDataviewPageConfigWidget::onPageRemoved(HLConfigDataviewPage *page)
{
    // The window reports the removal of any of its pages; only that of the shown page clears the
    // form.
    if (page && page == m_page)
        setPage(nullptr);
}

void HLDataviewPageConfigWidget::updateTitle()
{
    m_groupBox->setTitle(m_page ? tr("Page \"%1\" parameters").arg(m_page->title()) : QString());
}

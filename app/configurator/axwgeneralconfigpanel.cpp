/*
 * Puts three sub-pages into a tab widget and passes one document on to each of them. The
 * information page takes the document itself; the other two take the parts that belong to them,
 * found from the root of its configuration. The destructor stores the current sub-tab and the
 * constructor restores it, so the choice outlives the widget.
 */
#include "app/configurator/axwgeneralconfigpanel.h"

#include "app/axwexperimentconfig.h"
#include "app/configurator/axwscriptinfoconfigpage.h"
#include "hl/config/dicts/hlconfigdictionariesctl.h"
#include "hl/config/exec/hlconfigexecctl.h"
#include "hl/config/hlconfig.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/panels/hldictionariesconfigpanel.h"
#include "hl/widgets/panels/hlexecctlconfigpanel.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString uiStateGroup = QStringLiteral("AXWGeneralConfigPanel");
const QString keyPageNum = QStringLiteral("PageNum");
} // namespace

AXWGeneralConfigPanel::AXWGeneralConfigPanel(QWidget *parent)
    : HLBaseWidget(parent)
{
    setObjectName(QStringLiteral("AXWGeneralConfigPanel"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    layout->addWidget(m_pages);

    m_info = new AXWScriptInfoConfigPage;
    m_info->setObjectName(QStringLiteral("pageInfo"));
    m_pages->addTab(m_info, QString());
    m_dictionaries = new HLDictionariesConfigPanel;
    m_dictionaries->setObjectName(QStringLiteral("pageDict"));
    m_pages->addTab(m_dictionaries, QString());
    m_execCtl = new HLExecCtlConfigPanel;
    m_execCtl->setObjectName(QStringLiteral("pageExecCtl"));
    m_pages->addTab(m_execCtl, QString());
    m_pages->setCurrentIndex(2);
    retranslateUi();

    // Runs after the three tabs are added, because an index can select only a tab that exists.
    HLUiStateWidgetSettings settings(uiStateGroup);
    HLUiStateHelpers::restoreTabIndex(m_pages, settings, keyPageNum, 0);
}

AXWGeneralConfigPanel::~AXWGeneralConfigPanel()
{
    HLUiStateWidgetSettings settings(uiStateGroup);
    HLUiStateHelpers::saveTabIndex(m_pages, settings, keyPageNum);
}

void AXWGeneralConfigPanel::setConfig(AXWExperimentConfig *document, bool editEnabled)
{
    m_info->setConfig(document, editEnabled);
    // A null document gives a null root; both panels below then get null and no lookup is made.
    HLConfig *root = document ? document->config() : nullptr;
    m_dictionaries->setConfig(root ? HLConfigDictionariesCtl::fromRoot(root) : nullptr, editEnabled);
    m_execCtl->setConfig(root ? HLConfigExecCtl::fromRoot(root) : nullptr, editEnabled);
}

bool AXWGeneralConfigPanel::showPage(QWidget *page)
{
    // indexOf gives -1 for a widget that is no tab here. Without this check the tab would stay as
    // it is and the caller would still be told true.
    if (!page || m_pages->indexOf(page) < 0)
        return false;
    m_pages->setCurrentWidget(page);
    return true;
}

void AXWGeneralConfigPanel::retranslateUi()
{
    // The constructor adds the tabs with empty titles and relies on this call. Looking each page
    // up by widget keeps the titles right if the tab order changes.
    m_pages->setTabText(m_pages->indexOf(m_info), tr("Information"));
    m_pages->setTabText(m_pages->indexOf(m_dictionaries), tr("Dictionaries"));
    m_pages->setTabText(m_pages->indexOf(m_execCtl), tr("Execution Control"));
}

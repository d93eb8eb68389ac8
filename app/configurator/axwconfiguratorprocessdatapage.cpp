/*
 * Puts two panels into sub-tabs and carries the current sub-tab over from one instance to the
 * next. The constructor builds the tabs and then applies the stored index, the destructor stores
 * it again, and showPage() lets the owner switch by widget.
 */
#include "app/configurator/axwconfiguratorprocessdatapage.h"

#include "hl/chui/framesel/hlframeselectorspanel.h"
#include "hl/chui/hlprocesschannelspanel.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString uiStateGroup = QStringLiteral("AXWConfiguratorProcessDataPage");
const QString keyPageNum = QStringLiteral("PageNum");
} // namespace

AXWConfiguratorProcessDataPage::AXWConfiguratorProcessDataPage(QWidget *parent)
    : HLBaseWidget(parent)
{
    setObjectName(QStringLiteral("AXWConfiguratorProcessDataPage"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    layout->addWidget(m_pages);

    m_frames = new HLFrameSelectorsPanel;
    m_frames->setObjectName(QStringLiteral("cfgPageFrames"));
    m_pages->addTab(m_frames, QString());
    m_procChannels = new HLProcessChannelsPanel;
    m_procChannels->setObjectName(QStringLiteral("cfgPageProcessCh"));
    m_pages->addTab(m_procChannels, QString());
    // Index 1 is Process Modules, the second tab added. The restore below runs later and may
    // replace it.
    m_pages->setCurrentIndex(1);
    retranslateUi();

    HLUiStateWidgetSettings settings(uiStateGroup);
    HLUiStateHelpers::restoreTabIndex(m_pages, settings, keyPageNum, 0);
}

AXWConfiguratorProcessDataPage::~AXWConfiguratorProcessDataPage()
{
    HLUiStateWidgetSettings settings(uiStateGroup);
    HLUiStateHelpers::saveTabIndex(m_pages, settings, keyPageNum);
}

bool AXWConfiguratorProcessDataPage::showPage(QWidget *page)
{
    // indexOf() gives -1 for a foreign widget. AXWConfiguratorWidget::showPage() relies on the
    // false to go on looking elsewhere.
    if (!page || m_pages->indexOf(page) < 0)
        return false;
    m_pages->setCurrentWidget(page);
    return true;
}

void AXWConfiguratorProcessDataPage::retranslateUi()
{
    // Tabs are found by widget, so reordering them does not mix up the titles.
    m_pages->setTabText(m_pages->indexOf(m_frames), tr("Frames"));
    m_pages->setTabText(m_pages->indexOf(m_procChannels), tr("Process Modules"));
}

/*
 * Runs the pages of one device as a single widget: it binds and refreshes them, keeps their view
 * state and brings one to the front by role. Pages enter through addPage(), and the order of those
 * calls sets the refresh order and decides which page wins when two play the same role. The role
 * methods go through showPage() and findPage() to the virtual activatePage(), which showChannel()
 * calls too, so overriding that one method affects both routes.
 */
#include "hl/devui/hldeviceconfigwidget.h"

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hldeviceplugin.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"

namespace {
// Null for a page with no widget or with one of another class; the loops that save, restore and
// refresh skip such a page.
HLBaseConfigWidget *configWidget(HLDeviceConfigPage *page)
{
    return qobject_cast<HLBaseConfigWidget *>(page->widget());
}
} // namespace

HLDeviceConfigWidget::HLDeviceConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLBaseConfigWidget(parent, editEnabled)
    , m_device(device)
{}

HLDeviceConfigWidget *HLDeviceConfigWidget::create(HLConfigDevice *device, bool editEnabled)
{
    if (!device)
        return nullptr;
    const auto factory = HLDevicePlugin::Family::instance().hook<HLDeviceConfigWidgetHook>(device->plugin());
    // The factory is tested first because calling an empty std::function throws.
    return factory ? factory(device, editEnabled) : nullptr;
}

void HLDeviceConfigWidget::saveUiState()
{
    saveActivePage();
    for (HLDeviceConfigPage *page : qAsConst(m_pages)) {
        if (HLBaseConfigWidget *widget = configWidget(page))
            widget->saveUiState();
    }
}

void HLDeviceConfigWidget::restoreUiState()
{
    restoreActivePage();
    for (HLDeviceConfigPage *page : qAsConst(m_pages)) {
        if (HLBaseConfigWidget *widget = configWidget(page))
            widget->restoreUiState();
    }
}

void HLDeviceConfigWidget::updateFromConfig()
{
    if (HLSeqAdcFreqConfigCtl *ctl = adcFreqCtl())
        ctl->uiUpdate();
    for (HLDeviceConfigPage *page : qAsConst(m_pages)) {
        if (HLBaseConfigWidget *widget = configWidget(page))
            widget->uiUpdate();
    }
    // An override can count on the frequency control and the pages having been refreshed already.
    afterUpdate();
}

HLSeqAdcFreqConfigCtl *HLDeviceConfigWidget::adcFreqCtl() const
{
    return nullptr;
}

QWidget *HLDeviceConfigWidget::dinSyncFreqWidget() const
{
    return nullptr;
}

void HLDeviceConfigWidget::showAdcPage()
{
    showPage(HLDeviceConfigPageIds::adc());
}

void HLDeviceConfigWidget::showOutPage()
{
    showPage(HLDeviceConfigPageIds::out());
}

void HLDeviceConfigWidget::showDacPage()
{
    showPage(HLDeviceConfigPageIds::dac());
}

void HLDeviceConfigWidget::showDoutPage()
{
    showPage(HLDeviceConfigPageIds::dout());
}

void HLDeviceConfigWidget::showDinPage()
{
    showPage(HLDeviceConfigPageIds::din());
}

void HLDeviceConfigWidget::showSyncPage()
{
    showPage(HLDeviceConfigPageIds::sync());
}

void HLDeviceConfigWidget::showSyncMarksPage()
{
    showPage(HLDeviceConfigPageIds::syncMarks());
}

void HLDeviceConfigWidget::showMiscPage()
{
    showPage(HLDeviceConfigPageIds::misc());
}

void HLDeviceConfigWidget::activatePage(HLDeviceConfigPage *page, const QString &pageId)
{
    page->showSection(pageId);
    page->setActive(true);
}

bool HLDeviceConfigWidget::showChannel(const QString &configKey)
{
    for (HLDeviceConfigPage *page : qAsConst(m_pages)) {
        // selectChannel() both asks and acts: a true result means the page has already selected
        // the channel, so the search must stop there.
        if (page->selectChannel(configKey)) {
            activatePage(page, QString());
            return true;
        }
    }
    return false;
}

void HLDeviceConfigWidget::saveActivePage() {}

void HLDeviceConfigWidget::restoreActivePage() {}

void HLDeviceConfigWidget::addPage(HLDeviceConfigPage *page)
{
    // The list holds bare pointers and nothing here deletes a page, so a page must stay alive as
    // long as this widget uses it.
    m_pages.append(page);
    // The edit flag is read once, at this moment, and handed to the page.
    page->setDevice(m_device, isEditEnabled());
}

HLDeviceConfigPage *HLDeviceConfigWidget::findPage(const QString &pageId) const
{
    for (HLDeviceConfigPage *page : m_pages) {
        // Whole ids are compared, so looking for "sync" does not find a page that lists only
        // "syncmarks".
        if (page->pageIds().contains(pageId))
            return page;
    }
    return nullptr;
}

void HLDeviceConfigWidget::showPage(const QString &pageId)
{
    // When no page plays the role, nothing happens and the current page stays in front.
    if (HLDeviceConfigPage *page = findPage(pageId))
        activatePage(page, pageId);
}

void HLDeviceConfigWidget::afterUpdate() {}

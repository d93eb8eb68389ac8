/*
 * Puts the pages of a device widget into a QTabWidget and remembers the front tab by its roles
 * instead of its index, since tab positions differ between models. Saving maps the current tab
 * widget back to its page and writes that page's role list. Restoring tries the list in order and
 * goes through activatePage(), so the page also gets its section and active calls.
 */
#include "hl/devui/hldeviceconfigtabswidget.h"

#include "hl/devui/hldeviceconfigpage.h"
#include "hl/edit/hluistatesettings.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString &uiStateGroup()
{
    static const QString group = QStringLiteral("HLDeviceConfigTabsWidget");
    return group;
}
const QString &activeRoleKey()
{
    static const QString key = QStringLiteral("ActiveRole");
    return key;
}
} // namespace

HLDeviceConfigTabsWidget::HLDeviceConfigTabsWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigWidget(parent, device, editEnabled)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDeviceConfigTabsWidget"));
    resize(400, 300);
    setWindowTitle(QString());
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->setTabsClosable(false);
    m_pages->setTabBarAutoHide(true);
    m_layout->addWidget(m_pages);
}

void HLDeviceConfigTabsWidget::activatePage(HLDeviceConfigPage *page, const QString &pageId)
{
    HLDeviceConfigWidget::activatePage(page, pageId);
    QWidget *widget = page->widget();
    // A page may have no widget or one that is not a tab here; the base activation above has then
    // still run.
    if (widget && m_pages->indexOf(widget) >= 0)
        m_pages->setCurrentWidget(widget);
}

void HLDeviceConfigTabsWidget::saveActivePage()
{
    QWidget *current = m_pages->currentWidget();
    // Returning here leaves the roles stored earlier untouched.
    if (!current)
        return;
    for (HLDeviceConfigPage *page : pages()) {
        if (page->widget() == current) {
            HLUiStateWidgetSettings settings(uiStateGroup());
            settings.setValue(activeRoleKey(), page->pageIds());
            return;
        }
    }
}

void HLDeviceConfigTabsWidget::restoreActivePage()
{
    const HLUiStateWidgetSettings settings(uiStateGroup());
    const QStringList roles = settings.value(activeRoleKey()).toStringList();
    // With "din" and "default" stored, a model where no page plays "din" opens its "default" page
    // instead.
    for (const QString &role : roles) {
        if (HLDeviceConfigPage *page = findPage(role)) {
            activatePage(page, role);
            return;
        }
    }
}

void HLDeviceConfigTabsWidget::addPage(HLDeviceConfigPage *page)
{
    // Binding comes first, so the page already knows its device when title() is asked for the tab
    // text.
    HLDeviceConfigWidget::addPage(page);
    if (QWidget *widget = page->widget())
        m_pages->addTab(widget, page->title());
}

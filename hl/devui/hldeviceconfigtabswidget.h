#ifndef HLDEVICECONFIGTABSWIDGET_H
#define HLDEVICECONFIGTABSWIDGET_H

#include "hl/devui/hldeviceconfigwidget.h"

class QTabWidget;
class QVBoxLayout;

// A device configuration widget that shows its pages as tabs (no tab bar while there is one page) and keeps the
// kind of page last in front in the view-state group "HLDeviceConfigTabsWidget", shared by every model: leaving
// one device on its digital-input tab opens the next device that has one on its digital-input tab too.
class HLDeviceConfigTabsWidget : public HLDeviceConfigWidget
{
    Q_OBJECT
public:
    HLDeviceConfigTabsWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    void activatePage(HLDeviceConfigPage *page, const QString &pageId) override;
    // Stores the roles of the page in front ("ActiveRole"); nothing when no page is.
    void saveActivePage() override;
    // Activates the page of the first stored role that a page plays; the current tab stays when none does.
    void restoreActivePage() override;

    // Binds the page and adds its widget as a tab, titled by the page; the models call it in their
    // constructors in their tab order.
    void addPage(HLDeviceConfigPage *page);

    QTabWidget *tabs() const { return m_pages; }

private:
    QVBoxLayout *m_layout;
    QTabWidget *m_pages;
};

#endif // HLDEVICECONFIGTABSWIDGET_H

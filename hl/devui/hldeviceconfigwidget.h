#ifndef HLDEVICECONFIGWIDGET_H
#define HLDEVICECONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <QList>
#include <QString>

#include <functional>

class HLConfigDevice;
class HLDeviceConfigPage;
class HLDeviceConfigWidget;
class HLSeqAdcFreqConfigCtl;

// The configuration widget factory of a device kind, attached by type id to HLPluginFamily<HLDevicePlugin> from
// hlDevuiRegister(): a new widget without parent for the configured device, editable or not.
struct HLDeviceConfigWidgetHook
{
    using Factory = std::function<HLDeviceConfigWidget *(HLConfigDevice *device, bool editEnabled)>;
};

// The configuration widget of one configured device: its pages, found by the roles they play. The devices panel
// creates it through the device kind's HLDeviceConfigWidgetHook, refreshes it once, restores its view state when
// it is shown and saves it when it is hidden. GUI thread only.
class HLDeviceConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    HLDeviceConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    // The kind's widget for the device (HLDeviceConfigWidgetHook), or null when its kind has none.
    static HLDeviceConfigWidget *create(HLConfigDevice *device, bool editEnabled);

    // saveActivePage / restoreActivePage, then the view state of every page's widget.
    void saveUiState() override;
    void restoreUiState() override;
    // The ADC frequency control first, then every page's widget in page order, then afterUpdate().
    void updateFromConfig() override;

    // The shared ADC frequency control of a page, or null.
    virtual HLSeqAdcFreqConfigCtl *adcFreqCtl() const;
    // The editor of the digital inputs' synchronous frequency, or null.
    virtual QWidget *dinSyncFreqWidget() const;
    virtual void showAdcPage();
    virtual void showOutPage();
    virtual void showDacPage();
    virtual void showDoutPage();
    virtual void showDinPage();
    virtual void showSyncPage();
    virtual void showSyncMarksPage();
    virtual void showMiscPage();
    // The page's section of that id, then the page made active.
    virtual void activatePage(HLDeviceConfigPage *page, const QString &pageId);
    // Activates the first page that selects the channel of that configuration key; false when none has it.
    virtual bool showChannel(const QString &configKey);
    // Keep and bring back which page was in front; nothing by default.
    virtual void saveActivePage();
    virtual void restoreActivePage();

    // Appends the page and binds it to this widget's device and edit flag.
    void addPage(HLDeviceConfigPage *page);
    // The first page, in the order added, that plays that role; null when none does.
    HLDeviceConfigPage *findPage(const QString &pageId) const;
    void showPage(const QString &pageId);

    HLConfigDevice *device() const { return m_device; }
    const QList<HLDeviceConfigPage *> &pages() const { return m_pages; }

protected:
    // Runs at the end of updateFromConfig; nothing by default.
    virtual void afterUpdate();

private:
    QList<HLDeviceConfigPage *> m_pages;
    HLConfigDevice *m_device;
};

#endif // HLDEVICECONFIGWIDGET_H

#ifndef HLDEVICECONFIGPAGE_H
#define HLDEVICECONFIGPAGE_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <QString>
#include <QStringList>

class HLConfigDevice;

// The roles a device configuration page answers to, so that operations can bring "the ADC page" of any model
// to the front. A model's main page lists "default" besides its own ids.
class HLDeviceConfigPageIds
{
public:
    static const QString &adc();
    static const QString &dac();
    static const QString &defaultId();
    static const QString &din();
    static const QString &dout();
    static const QString &dsp();
    static const QString &misc();
    static const QString &out();
    static const QString &sync();
    static const QString &syncMarks();
};

// One page of a device's configuration widget, bound once to the configured device it edits. GUI thread only.
class HLDeviceConfigPage
{
public:
    virtual ~HLDeviceConfigPage();

    // Every role the page plays (HLDeviceConfigPageIds).
    virtual QStringList pageIds() const = 0;
    // The translated tab title.
    virtual QString title() const = 0;
    // The page's widget; null by default. When it is an HLBaseConfigWidget it gets bound to the device and its
    // view state is kept with the device widget's.
    virtual QWidget *widget();
    // Called with true when the page is brought to the front.
    virtual void setActive(bool active);
    // Selects the channel of that configuration key in the page's table; false when it is not on this page.
    virtual bool selectChannel(const QString &configKey);
    // Called by setDevice after binding, before the widget's first refresh.
    virtual void onDeviceSet();
    // Shows the part of the page the id names.
    virtual void showSection(const QString &pageId);

    // Binds the page: keeps both, binds the widget without refreshing it, onDeviceSet, then refreshes the widget.
    void setDevice(HLConfigDevice *device, bool editEnabled);
    HLConfigDevice *device() const { return m_device; }
    bool editEnabled() const { return m_editEnabled; }

private:
    HLConfigDevice *m_device = nullptr;
    bool m_editEnabled = false;
};

// The base of the per-model pages: a configuration widget that is its own page.
class HLDeviceConfigPageWidget : public HLBaseConfigWidget, public HLDeviceConfigPage
{
    Q_OBJECT
public:
    explicit HLDeviceConfigPageWidget(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
};

#endif // HLDEVICECONFIGPAGE_H

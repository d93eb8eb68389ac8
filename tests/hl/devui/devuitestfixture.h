#ifndef DEVUITESTFIXTURE_H
#define DEVUITESTFIXTURE_H

// A configuration under the modification tracker with a configurator whose Devices page is a small panel that
// records the devices it is asked to select and keeps one configuration widget per device; the test model's
// device kind is registered while the fixture lives.

#include "acq/devices/acqdeviceinfo.h"
#include "acq/devices/acqdeviceinterface.h"
#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/devui/hldeviceconfigwidget.h"
#include "hl/devui/hldevicesconfigpanelbase.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "tests/common/axwtestdevicemodel.h"
#include "tests/common/axwtestpagescontrol.h"
#include "tests/common/axwtestpipelinedevice.h"

#include <QAction>
#include <QHash>
#include <QStringList>

#include <memory>

namespace DevuiTest {

inline const TestModel::DevicePlugin &testKind()
{
    static const TestModel::DevicePlugin kind;
    return kind;
}

// A reference of the test model, "M1 (serial)", found by its serial number.
inline Acq::DeviceRef *testRef(const QString &serial,
                               const Acq::DeviceInterface &iface = Acq::DeviceInterfaces::usb())
{
    return new Acq::DeviceRef(Acq::DeviceInfo(&TestModel::TypeInfo::m1(), serial), iface,
                              Acq::DeviceRefMethods::serialNumber());
}

inline TestModel::Config &testConfig(HLConfigDevice *device)
{
    return *static_cast<TestModel::Config *>(device->devConfig().data());
}

// The Devices page: selecting a device shows its widget (made through the kind's HLDeviceConfigWidgetHook on
// first use, as the real panel does); dropWidgets() deletes them all, as a language switch does.
class Panel : public HLDevicesConfigPanelBase
{
public:
    ~Panel() override { dropWidgets(); }

    void setup(HLConfigDevicesCtl *devices, bool editEnabled) override
    {
        setConfig(devices, editEnabled, false);
        connect(devices, &HLConfigDevicesCtl::deviceRemoved, this, [this](HLConfigDevice *device) {
            if (m_current && m_current->device() == device)
                m_current = nullptr;
            delete m_widgets.take(device);
        });
    }
    void setHWAccess(HLDeviceConfigHWAccess *) override {}
    void selectDevice(HLConfigDevice *device) override
    {
        if (!device)
            return;
        selected.append(device->displayName());
        HLDeviceConfigWidget *&widget = m_widgets[device];
        if (!widget)
            widget = HLDeviceConfigWidget::create(device, isEditEnabled());
        m_current = widget;
    }
    HLDeviceConfigWidget *currentDeviceWidget() const override { return m_current; }

    void dropWidgets()
    {
        qDeleteAll(m_widgets);
        m_widgets.clear();
        m_current = nullptr;
    }

    // The display names of the devices selected, in order.
    QStringList selected;

private:
    QHash<HLConfigDevice *, HLDeviceConfigWidget *> m_widgets;
    HLDeviceConfigWidget *m_current = nullptr;
};

// The descriptions of the history, oldest first, read by undoing and redoing everything.
inline QStringList history()
{
    HLConfigModificationTracker *tracker = HLConfigModificationTracker::instance();
    QStringList texts;
    while (tracker->position() > 0) {
        texts.prepend(tracker->undoAction()->text());
        tracker->undo();
    }
    while (tracker->position() < tracker->historySize())
        tracker->redo();
    return texts;
}

class Fixture
{
public:
    Fixture()
    {
        HLDevicePlugin::Family::instance().add(testKind());
        tracker()->setConfig(&root);
        pages.devices = &panel;
        panel.setup(devices(), true);
    }
    ~Fixture()
    {
        tracker()->clear();
        HLDevicePlugin::Family::instance().remove(testKind());
    }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    static HLConfigModificationTracker *tracker() { return HLConfigModificationTracker::instance(); }
    HLConfigDevicesCtl *devices() { return HLConfigDevicesCtl::fromRoot(&root); }
    // A test model device placed into the configuration directly, outside the history.
    HLConfigDevice *addTestDevice(const QString &serial)
    {
        AcqError err;
        return devices()->addDevice(&testKind(), testRef(serial), err);
    }

    HLConfig root;
    AxwTest::PagesControl pages;
    Panel panel;
};

} // namespace DevuiTest

#endif // DEVUITESTFIXTURE_H

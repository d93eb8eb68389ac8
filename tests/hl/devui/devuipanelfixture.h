#ifndef DEVUIPANELFIXTURE_H
#define DEVUIPANELFIXTURE_H

// The real devices panel over a configuration under the modification tracker, as the configurator's Devices page,
// and the test model's device kind with a configuration widget of two tabs, the first holding a line edit.

#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/config/hlconfig.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/hldevicesconfigpanel.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "tests/common/axwtestpagescontrol.h"
#include "tests/hl/devui/devuitestfixture.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

namespace DevuiTest {

class EditPage : public HLDeviceConfigPageWidget
{
public:
    EditPage(const QString &title, const QStringList &ids)
        : m_title(title)
        , m_ids(ids)
    {
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
    }
    QStringList pageIds() const override { return m_ids; }
    QString title() const override { return m_title; }

    QLineEdit *edit;

private:
    QString m_title;
    QStringList m_ids;
};

// Keeps the test model's configuration widget (tabs "ADC" and "Inputs") attached while it lives.
class TestWidgetScope
{
public:
    TestWidgetScope()
    {
        m_previous = HLDevicePlugin::Family::instance().attach<HLDeviceConfigWidgetHook>(
            testKind().typeId(), [](HLConfigDevice *device, bool editEnabled) -> HLDeviceConfigWidget * {
                auto *widget = new HLDeviceConfigTabsWidget(nullptr, device, editEnabled);
                widget->addPage(new EditPage(QStringLiteral("ADC"), {QStringLiteral("default"), QStringLiteral("adc")}));
                widget->addPage(new EditPage(QStringLiteral("Inputs"), {QStringLiteral("din")}));
                return widget;
            });
    }
    ~TestWidgetScope() { HLDevicePlugin::Family::instance().attach<HLDeviceConfigWidgetHook>(testKind().typeId(), m_previous); }
    TestWidgetScope(const TestWidgetScope &) = delete;
    TestWidgetScope &operator=(const TestWidgetScope &) = delete;

private:
    HLDeviceConfigWidgetHook::Factory m_previous;
};

class PanelFixture
{
public:
    // The panel is set up by setup(), so a test can place devices and view state first.
    PanelFixture()
    {
        HLDevicePlugin::Family::instance().add(testKind());
        tracker()->setConfig(&root);
    }
    ~PanelFixture()
    {
        panel.reset();
        tracker()->clear();
        HLDevicePlugin::Family::instance().remove(testKind());
    }
    PanelFixture(const PanelFixture &) = delete;
    PanelFixture &operator=(const PanelFixture &) = delete;

    HLDevicesConfigPanel *setup(bool editEnabled = true)
    {
        panel = std::make_unique<HLDevicesConfigPanel>();
        pages.devices = panel.get();
        panel->setup(devices(), editEnabled);
        return panel.get();
    }

    static HLConfigModificationTracker *tracker() { return HLConfigModificationTracker::instance(); }
    HLConfigDevicesCtl *devices() { return HLConfigDevicesCtl::fromRoot(&root); }
    HLConfigDevice *addTestDevice(const QString &serial)
    {
        AcqError err;
        return devices()->addDevice(&testKind(), testRef(serial), err);
    }

    HLConfig root;
    AxwTest::PagesControl pages;
    TestWidgetScope widgets;
    std::unique_ptr<HLDevicesConfigPanel> panel;
};

} // namespace DevuiTest

#endif // DEVUIPANELFIXTURE_H

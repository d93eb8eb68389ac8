/*
 * Supplies the role ids that device pages share and the sequence that binds a page to its device.
 * Each id is a function-local static, built on the first call and returned by reference after
 * that. The base page's virtual methods do nothing or answer null or false, and setDevice() works
 * with those defaults as well.
 */
#include "hl/devui/hldeviceconfigpage.h"

#include "hl/config/devices/hlconfigdevice.h"

const QString &HLDeviceConfigPageIds::adc()
{
    static const QString id = QStringLiteral("adc");
    return id;
}

const QString &HLDeviceConfigPageIds::dac()
{
    static const QString id = QStringLiteral("dac");
    return id;
}

const QString &HLDeviceConfigPageIds::defaultId()
{
    static const QString id = QStringLiteral("default");
    return id;
}

const QString &HLDeviceConfigPageIds::din()
{
    static const QString id = QStringLiteral("din");
    return id;
}

const QString &HLDeviceConfigPageIds::dout()
{
    static const QString id = QStringLiteral("dout");
    return id;
}

const QString &HLDeviceConfigPageIds::dsp()
{
    static const QString id = QStringLiteral("dsp");
    return id;
}

const QString &HLDeviceConfigPageIds::misc()
{
    static const QString id = QStringLiteral("misc");
    return id;
}

const QString &HLDeviceConfigPageIds::out()
{
    static const QString id = QStringLiteral("out");
    return id;
}

const QString &HLDeviceConfigPageIds::sync()
{
    static const QString id = QStringLiteral("sync");
    return id;
}

const QString &HLDeviceConfigPageIds::syncMarks()
{
    static const QString id = QStringLiteral("syncmarks");
    return id;
}

HLDeviceConfigPage::~HLDeviceConfigPage() = default;

QWidget *HLDeviceConfigPage::widget()
{
    return nullptr;
}

void HLDeviceConfigPage::setActive(bool) {}

bool HLDeviceConfigPage::selectChannel(const QString &)
{
    return false;
}

void HLDeviceConfigPage::onDeviceSet() {}

void HLDeviceConfigPage::showSection(const QString &) {}

void HLDeviceConfigPage::setDevice(HLConfigDevice *device, bool editEnabled)
{
    // Both members are stored before anything else runs, so an onDeviceSet() override can already
    // read device() and editEnabled().
    m_device = device;
    m_editEnabled = editEnabled;
    // Null for a page without a widget or with a plain one; such a page gets onDeviceSet() only.
    auto *configWidget = qobject_cast<HLBaseConfigWidget *>(widget());
    if (configWidget)
        configWidget->setConfig(device, editEnabled, false);
    onDeviceSet();
    // The refresh comes last so that it shows whatever onDeviceSet() has prepared.
    if (configWidget)
        configWidget->uiUpdate();
}

HLDeviceConfigPageWidget::HLDeviceConfigPageWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{}

/*
 * Fills the shared one-table page with the asynchronous output model when the device is set, and
 * refreshes that model's rows on later updates.
 */
#include "hl/devui/mbxout/mbx520configwidget.h"

MBX520OutConfigPage::MBX520OutConfigPage(QWidget *parent)
    : MBXDigConfigPage(parent, QStringLiteral("MBX520OutConfigPage"), tr("Discrete outputs"))
{}

QStringList MBX520OutConfigPage::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::dout()};
    return ids;
}

QString MBX520OutConfigPage::title() const
{
    return tr("Discrete Output");
}

void MBX520OutConfigPage::onDeviceSet()
{
    // The rows are set up before the view receives the model; attachModel also passes on the edit
    // flag.
    m_model.setOutDigConfig(device());
    attachModel(&m_model);
}

void MBX520OutConfigPage::updateFromConfig()
{
    m_model.updateAllData();
}

MBX520ConfigWidget::MBX520ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_outPage(new MBX520OutConfigPage)
{
    addPage(m_outPage);
}

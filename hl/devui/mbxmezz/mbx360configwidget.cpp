/*
 * Connects the ADC page to the device's configuration. Setting the device builds the channel rows
 * and, on an editable page, connects the frequency editor. From then on a refresh copies the
 * configuration into the editor and the table, while a typed frequency goes the other way, as an
 * operation run by the modification tracker, and ends in a refresh.
 */
#include "hl/devui/mbxmezz/mbx360configwidget.h"

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbxmezz/mbx360configop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QFormLayout>

MBX360ConfigAdcPage::MBX360ConfigAdcPage(QWidget *parent)
    : MBXModuleAdcPage(parent, QStringLiteral("MBX360ConfigAdcPage"), tr("ADC Channels"))
    , m_freq(new HLFreqConfigWidget(this))
{
    m_freq->setObjectName(MBX360ConfigAdcOp::adcFreq().key());
    form()->addRow(tr("Channel frequency"), m_freq);
}

QString MBX360ConfigAdcPage::title() const
{
    return tr("ADC");
}

void MBX360ConfigAdcPage::onDeviceSet()
{
    m_model.setEditEnabled(editEnabled());
    m_model.setAdcConfig(device());
    channelsView()->setChannelsModel(&m_model, editEnabled(), 1);
    if (editEnabled())
        connect(m_freq, &HLFreqConfigWidget::valueChangedFromUi, this, &MBX360ConfigAdcPage::setAdcFreq);
    stats()->setDeviceConfig(device());
}

void MBX360ConfigAdcPage::updateFromConfig()
{
    const Acq::MBX360AdcConfig *adc = device() ? MBX360ConfigAdcOp::adcOf(*device()) : nullptr;
    if (!adc)
        return;
    // The edit's property reads the request (adcReqFreq), but the value shown comes from
    // adcChFreq, so after an edit the two may differ.
    m_freq->setValue(adc->adcChFreq());
    m_model.updateAllData();
}

void MBX360ConfigAdcPage::setAdcFreq(double freq)
{
    // A value change arriving while the page refreshes must not be recorded as a new edit.
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(new MBX360ConfigOpSetAdcFreq(*device(), freq));
    // The editor shows the frequency the module makes of the request.
    uiUpdate();
}

MBX360ConfigWidget::MBX360ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_adcPage(new MBX360ConfigAdcPage)
{
    addPage(m_adcPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}

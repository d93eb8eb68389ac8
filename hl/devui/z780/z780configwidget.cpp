/*
 * Assembles the pages of a Z780 device into tabs, three of them for every device and two that
 * depend on its type. The constructor makes each page and hands it to addPage() in tab order. The
 * accessors forward to the page that owns the control, so callers need not know which tab it is
 * on.
 */
#include "hl/devui/z780/z780configwidget.h"

#include "acq/z780/acqz780config.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/z780/z780adcconfigwidget.h"
#include "hl/devui/z780/z780bfconfigwidget.h"
#include "hl/devui/z780/z780dinconfigwidget.h"
#include "hl/devui/z780/z780miscconfigwidget.h"
#include "hl/devui/z780/z780outconfigwidget.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

Z780ConfigWidget::Z780ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_adc(new Z780AdcConfigWidget)
    , m_out(new Z780OutConfigWidget)
    , m_din(new Z780DinConfigWidget)
{
    setObjectName(QStringLiteral("Z780ConfigWidget"));
    addPage(m_adc);
    addPage(m_out);
    addPage(m_din);
    // A null device, another kind of configuration or missing type information all end in a null
    // type, which leaves just the three common tabs.
    const auto *config = device ? qobject_cast<const Acq::z780Config *>(device->devConfig().data()) : nullptr;
    const Acq::z780TypeInfo *type = config ? config->typeInfo() : nullptr;
    if (type && type->bfPresent()) {
        m_bf = new Z780BfConfigWidget;
        addPage(m_bf);
    }
    if (type && type->extUSrcSupport()) {
        m_misc = new Z780MiscConfigWidget;
        addPage(m_misc);
    }
}

HLSeqAdcFreqConfigCtl *Z780ConfigWidget::adcFreqCtl() const
{
    return m_adc->adcFreqCtl();
}

QWidget *Z780ConfigWidget::dinSyncFreqWidget() const
{
    return m_din->freqEdit();
}

Z780SyncConfigWidget *Z780ConfigWidget::syncWidget() const
{
    return m_adc->syncWidget();
}

void Z780ConfigWidget::showBfPage()
{
    showPage(HLDeviceConfigPageIds::dsp());
}

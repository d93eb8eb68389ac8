#ifndef Z780CONFIGWIDGET_H
#define Z780CONFIGWIDGET_H

#include "hl/devui/hldeviceconfigtabswidget.h"

class HLSeqAdcFreqConfigCtl;
class Z780AdcConfigWidget;
class Z780BfConfigWidget;
class Z780DinConfigWidget;
class Z780MiscConfigWidget;
class Z780OutConfigWidget;
class Z780SyncConfigWidget;

// The configuration widget of every Z780 family member (U780, P780, U240): the tabs "ADC", "Output" and
// "Discrete Input", then "Blackfin DSP" when the configured modification has the signal processor and
// "Miscellaneous" when the type has the external devices' supply setting. The tabs are chosen once, from the
// configured device's type; a page that is not a tab is never made. GUI thread only.
class Z780ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    Z780ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    HLSeqAdcFreqConfigCtl *adcFreqCtl() const override;
    QWidget *dinSyncFreqWidget() const override;

    Z780AdcConfigWidget *adcPage() const { return m_adc; }
    Z780OutConfigWidget *outPage() const { return m_out; }
    Z780DinConfigWidget *dinPage() const { return m_din; }
    // Null on a device without them.
    Z780BfConfigWidget *bfPage() const { return m_bf; }
    Z780MiscConfigWidget *miscPage() const { return m_misc; }
    Z780SyncConfigWidget *syncWidget() const;
    // Brings the signal processor page to the front; nothing on a device without it.
    void showBfPage();

private:
    Z780AdcConfigWidget *m_adc;
    Z780OutConfigWidget *m_out;
    Z780DinConfigWidget *m_din;
    Z780BfConfigWidget *m_bf = nullptr;
    Z780MiscConfigWidget *m_misc = nullptr;
};

#endif // Z780CONFIGWIDGET_H

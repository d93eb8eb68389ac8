#ifndef MBX340CONFIGWIDGET_H
#define MBX340CONFIGWIDGET_H

#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbxpar/mbx340channelsmodel.h"
#include "hl/devui/mbxpar/mbxicpconfigadcpage.h"

// The MBX340's ADC page: the four channels with range, AC coupling, input mode and sensor output resistance, the
// 16 frequencies from 117.188 kHz down, the data format and, on the modification with ICP inputs, the current
// source. Every change is one undoable operation. GUI thread only.
class MBX340ConfigAdcPage : public MBXIcpConfigAdcPage
{
    Q_OBJECT
public:
    explicit MBX340ConfigAdcPage(QWidget *parent = nullptr);

    MBX340ChannelsModel *mbxChannelsModel() { return &m_model; }

protected:
    bool hasIcpInputs() const override;
    void rebuildRows() override;
    HLConfigModificationOp *freqOp(int code) const override;
    HLConfigModificationOp *dataFmtOp(int format) const override;
    HLConfigModificationOp *iSrcOp(int value) const override;

private:
    MBX340ChannelsModel m_model;
};

// The MBX340's configuration widget: the ADC page, then the module's "Synchromarks" page.
class MBX340ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX340ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    MBX340ConfigAdcPage *adcPage() const { return m_adcPage; }

private:
    MBX340ConfigAdcPage *m_adcPage;
};

#endif // MBX340CONFIGWIDGET_H

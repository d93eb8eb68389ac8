#ifndef MBX350CONFIGWIDGET_H
#define MBX350CONFIGWIDGET_H

#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbxpar/mbx350channelsmodel.h"
#include "hl/devui/mbxpar/mbxicpconfigadcpage.h"

// The MBX350's ADC page: the eight ICP channels with their sensor output resistance, the eight frequencies from
// 78.125 kHz down, the data format and the current source. Every change is one undoable operation. GUI thread
// only.
class MBX350ConfigAdcPage : public MBXIcpConfigAdcPage
{
    Q_OBJECT
public:
    explicit MBX350ConfigAdcPage(QWidget *parent = nullptr);

protected:
    void rebuildRows() override;
    HLConfigModificationOp *freqOp(int code) const override;
    HLConfigModificationOp *dataFmtOp(int format) const override;
    HLConfigModificationOp *iSrcOp(int value) const override;

private:
    MBX350ChannelsModel m_model;
};

// The MBX350's configuration widget: the ADC page, then the module's "Synchromarks" page.
class MBX350ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX350ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    MBX350ConfigAdcPage *adcPage() const { return m_adcPage; }

private:
    MBX350ConfigAdcPage *m_adcPage;
};

#endif // MBX350CONFIGWIDGET_H

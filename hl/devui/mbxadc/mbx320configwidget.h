#ifndef MBX320CONFIGWIDGET_H
#define MBX320CONFIGWIDGET_H

#include "acq/mbx/mbx320/acqmbx320config.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbxadc/mbxconfigadcpage.h"

class HLSpinBox;

// The MBX320's ADC page: the MBX310's fields (channel table, ADC frequency, start and conversion modes) plus the zero
// measurement mode and the number of background channels. The count box never goes below what the configuration
// asks while the background zero measurement is active (1), nor shows a count the configuration does not hold.
// Every change is one undoable operation. GUI thread only.
class MBX320ConfigAdcPage : public MBXConfigAdcPage
{
    Q_OBJECT
public:
    explicit MBX320ConfigAdcPage(QWidget *parent = nullptr);

    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    HLComboBox *startModeList() const { return m_startMode; }
    HLComboBox *convModeList() const { return m_convMode; }
    HLComboBox *zeroMeasModeList() const { return m_zeroMeasMode; }
    HLSpinBox *bgChCntBox() const { return m_bgChCnt; }
    HLAdcStdSeq32ChannelsModel *channelsModel() { return &m_model; }

public slots:
    void setStartMode();
    void setConvMode();
    void setZeroMeasMode();
    void setBgChCnt();

private:
    HLComboBox *m_startMode;
    HLComboBox *m_convMode;
    HLComboBox *m_zeroMeasMode;
    HLSpinBox *m_bgChCnt;
    HLAdcStdSeq32ChannelsModel m_model;
};

// The MBX320's configuration widget: the ADC page, then the module's "Synchromarks" page.
class MBX320ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX320ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    // The ADC page's frequency control.
    HLSeqAdcFreqConfigCtl *adcFreqCtl() const override;
    MBX320ConfigAdcPage *adcPage() const { return m_adcPage; }

private:
    MBX320ConfigAdcPage *m_adcPage;
};

Q_DECLARE_METATYPE(Acq::MBX320AdcConfig::SyncMode)

#endif // MBX320CONFIGWIDGET_H

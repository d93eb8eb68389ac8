#ifndef MBX310CONFIGWIDGET_H
#define MBX310CONFIGWIDGET_H

#include "acq/mbx/mbx310/acqmbx310config.h"
#include "hl/devui/channels/hladcstdseq32channelsmodel.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbxadc/mbxconfigadcpage.h"

// The MBX310's ADC page: the 32-entry channel table, the ADC frequency (the channel frequency follows from it), the
// acquisition start mode and the conversion start mode. Every change is one undoable operation. GUI thread only.
class MBX310ConfigAdcPage : public MBXConfigAdcPage
{
    Q_OBJECT
public:
    explicit MBX310ConfigAdcPage(QWidget *parent = nullptr);

    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    HLComboBox *startModeList() const { return m_startMode; }
    HLComboBox *convModeList() const { return m_convMode; }
    HLAdcStdSeq32ChannelsModel *channelsModel() { return &m_model; }

public slots:
    void setStartMode();
    void setConvMode();

private:
    HLComboBox *m_startMode;
    HLComboBox *m_convMode;
    HLAdcStdSeq32ChannelsModel m_model;
};

// The MBX310's configuration widget: the ADC page, then the module's "Synchromarks" page.
class MBX310ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX310ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    // The ADC page's frequency control.
    HLSeqAdcFreqConfigCtl *adcFreqCtl() const override;
    MBX310ConfigAdcPage *adcPage() const { return m_adcPage; }

private:
    MBX310ConfigAdcPage *m_adcPage;
};

Q_DECLARE_METATYPE(Acq::MBX310AdcConfig::SyncMode)

#endif // MBX310CONFIGWIDGET_H

#ifndef Z780ADCCONFIGWIDGET_H
#define Z780ADCCONFIGWIDGET_H

#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/z780/z780adcchannelsmodel.h"

class HLDevChannelsConfigView;
class HLDeviceConfigTransfStatsWidget;
class HLSeqAdcFreqConfigCtl;
class HLSeqAdcFreqConfigCtlWidget;
class Z780SyncConfigWidget;

// The ADC page of a Z780 device: "ADC Channels" over the channel table (with "HW Avg" where the type averages),
// then the "Data acquisition frequency" block with the transfer speeds under it, and the synchronisation block at
// the right, whose reference frequency edits refresh the frequency block at once. It answers "default", "adc" and
// "sync". The view state (frequency unit "FreqUnit", table columns "ChannelsView", the blocks' own) is kept in the
// group "Z780AdcConfigWidget". GUI thread only.
class Z780AdcConfigWidget : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    explicit Z780AdcConfigWidget(QWidget *parent = nullptr);

    QStringList pageIds() const override;
    QString title() const override;
    bool selectChannel(const QString &configKey) override;
    void onDeviceSet() override;
    void updateFromConfig() override;
    void saveUiState() override;
    void restoreUiState() override;

    HLDevChannelsConfigView *channelsView() const { return m_view; }
    Z780AdcChannelsModel *channelsModel() { return &m_model; }
    HLSeqAdcFreqConfigCtlWidget *freqBlock() const { return m_freqBlock; }
    // Null until the page is bound.
    HLSeqAdcFreqConfigCtl *adcFreqCtl() const;
    Z780SyncConfigWidget *syncWidget() const { return m_sync; }

private:
    Z780AdcChannelsModel m_model;
    HLDevChannelsConfigView *m_view;
    HLSeqAdcFreqConfigCtlWidget *m_freqBlock;
    HLDeviceConfigTransfStatsWidget *m_stats;
    Z780SyncConfigWidget *m_sync;
};

#endif // Z780ADCCONFIGWIDGET_H

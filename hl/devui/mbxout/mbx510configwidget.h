#ifndef MBX510CONFIGWIDGET_H
#define MBX510CONFIGWIDGET_H

#include "hl/devui/channels/hldiginchannelconfigui.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbxout/mbxdigconfigpage.h"

class HLDeviceConfigTransfStatsWidget;
class MBXDinFreqEdit;

// The MBX510's input table: the standard digital input columns.
using MBX510ConfigChannelsModel = HLDigInChannelsConfigModel;

// The MBX510's "Discrete Input" page: the 16 input lines, the frequency they are read at (the editor shows the
// frequency the module will use) and the transfer speeds. View state group "MBX510InConfigPage": "TableView",
// "FreqUnit" (kHz by default), then the speeds. GUI thread only.
class MBX510InConfigPage : public MBXDigConfigPage
{
    Q_OBJECT
public:
    explicit MBX510InConfigPage(QWidget *parent = nullptr);

    QStringList pageIds() const override;
    QString title() const override;
    void onDeviceSet() override;
    void saveUiState() override;
    void restoreUiState() override;
    void updateFromConfig() override;

    MBX510ConfigChannelsModel *channelsModel() { return &m_model; }
    MBXDinFreqEdit *freqEdit() const { return m_freq; }
    HLDeviceConfigTransfStatsWidget *stats() const { return m_stats; }

    // Appends the "Input Frequency" row to layout; the editor's parent is page.
    static MBXDinFreqEdit *addFreqRow(QWidget *page, QLayout *layout);

public slots:
    void setDinFreq(double freq);
    void updateDinFreq();

private:
    MBX510ConfigChannelsModel m_model;
    MBXDinFreqEdit *m_freq;
    HLDeviceConfigTransfStatsWidget *m_stats;
};

// The MBX510's configuration widget: the input page, then the module's sync-marks page.
class MBX510ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX510ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    QWidget *dinSyncFreqWidget() const override;
    MBX510InConfigPage *inPage() const { return m_inPage; }

private:
    MBX510InConfigPage *m_inPage;
};

#endif // MBX510CONFIGWIDGET_H

#ifndef MBX420DINCONFIGWIDGET_H
#define MBX420DINCONFIGWIDGET_H

#include "hl/devui/channels/hldiginchannelconfigui.h"
#include "hl/devui/mbxout/mbxdinfreqedit.h"
#include "hl/edit/hlbaseconfigwidget.h"

class HLConfigDevice;
class HLDevChannelsConfigView;

// "Discrete Inputs" of the MBX420's input/output page: the input lines and the frequency they are read at
// (0.01 Hz up to the module's maximum once bound, 1500000 Hz before); the editor shows the frequency the module
// will use. View state group "MBX420DinConfigWidget" (the frequency unit). GUI thread only.
class MBX420DinConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit MBX420DinConfigWidget(QWidget *parent = nullptr);

    // Once, by the page.
    void setDevice(HLConfigDevice *device, bool editEnabled);
    bool selectChannel(const QString &configKey);

    void saveUiState() override;
    void restoreUiState() override;
    void updateFromConfig() override;

    HLConfigDevice *device() const { return m_device; }
    HLDigInChannelsConfigModel *channelsModel() { return &m_model; }
    HLDevChannelsConfigView *channelsView() const { return m_view; }
    MBXDinFreqEdit *freqEdit() const { return m_freq; }

public slots:
    void setDinFreq(double freq);
    void updateDinFreq();

private:
    HLConfigDevice *m_device = nullptr;
    HLDigInChannelsConfigModel m_model;
    HLDevChannelsConfigView *m_view;
    MBXDinFreqEdit *m_freq;
};

#endif // MBX420DINCONFIGWIDGET_H

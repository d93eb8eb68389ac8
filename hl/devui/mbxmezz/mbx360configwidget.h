#ifndef MBX360CONFIGWIDGET_H
#define MBX360CONFIGWIDGET_H

#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbx/mbxmoduleadcpage.h"
#include "hl/devui/mbxmezz/mbx360channelsmodel.h"

class HLFreqConfigWidget;

// The MBX360's "ADC" page: the channels its mezzanines back and the channel frequency as a free value; the editor
// shows the frequency the module makes of the request at each refresh. Without the edit flag the editor takes
// input that reaches nothing. The view state is kept in the group "MBX360ConfigAdcPage". GUI thread only.
class MBX360ConfigAdcPage : public MBXModuleAdcPage
{
    Q_OBJECT
public:
    explicit MBX360ConfigAdcPage(QWidget *parent = nullptr);

    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    MBX360ChannelsModel *channelsModel() { return &m_model; }
    HLFreqConfigWidget *freqEdit() const { return m_freq; }

public slots:
    // Requests the frequency (Hz) as one operation.
    void setAdcFreq(double freq);

private:
    MBX360ChannelsModel m_model;
    HLFreqConfigWidget *m_freq;
};

// The MBX360's configuration widget: the ADC page, then the module's "Synchromarks" page.
class MBX360ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX360ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    MBX360ConfigAdcPage *adcPage() const { return m_adcPage; }

private:
    MBX360ConfigAdcPage *m_adcPage;
};

#endif // MBX360CONFIGWIDGET_H

#ifndef MBX330CONFIGWIDGET_H
#define MBX330CONFIGWIDGET_H

#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbxadc/mbxconfigadcpage.h"
#include "hl/devui/mbxpar/mbx330channelsmodel.h"

class QCheckBox;

// The MBX330's ADC page: the four channels with their ranges, the frequency chosen from the 25 codes, the AC
// coupling and the zero mode. Every change is one undoable operation. GUI thread only.
class MBX330ConfigAdcPage : public MBXConfigAdcPage
{
    Q_OBJECT
public:
    explicit MBX330ConfigAdcPage(QWidget *parent = nullptr);

    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    HLComboBox *freqList() const { return m_freq; }
    HLComboBox *acModeList() const { return m_acMode; }
    QCheckBox *zeroModeBox() const { return m_zeroMode; }
    MBX330ChannelsModel *channelsModel() { return &m_model; }

public slots:
    void setAdcFreq();
    void setAcMode();
    void setZeroMode();

private:
    HLComboBox *m_freq;
    HLComboBox *m_acMode;
    QCheckBox *m_zeroMode;
    MBX330ChannelsModel m_model;
};

// The MBX330's configuration widget: the ADC page, then the module's "Synchromarks" page.
class MBX330ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX330ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    MBX330ConfigAdcPage *adcPage() const { return m_adcPage; }

private:
    MBX330ConfigAdcPage *m_adcPage;
};

#endif // MBX330CONFIGWIDGET_H

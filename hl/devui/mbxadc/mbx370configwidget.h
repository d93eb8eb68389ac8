#ifndef MBX370CONFIGWIDGET_H
#define MBX370CONFIGWIDGET_H

#include "acq/mbx/mbx370/acqmbx370config.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbxadc/mbx370channelsmodel.h"
#include "hl/devui/mbxadc/mbxconfigadcpage.h"

// The MBX370's ADC page: the 16 channels with their measurement modes, the ADC and channel frequencies (in Hz until
// another unit is chosen), the synchronisation mode and the autocalibration mode. Every change is one undoable
// operation. GUI thread only.
class MBX370ConfigAdcPage : public MBXConfigAdcPage
{
    Q_OBJECT
public:
    explicit MBX370ConfigAdcPage(QWidget *parent = nullptr);

    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    HLComboBox *syncModeList() const { return m_syncMode; }
    HLComboBox *autoCbrModeList() const { return m_autoCbrMode; }
    MBX370ChannelsModel *channelsModel() { return &m_model; }

public slots:
    void setSyncMode();
    // Also shows the channel frequency again, whatever became of the change.
    void setAutoCbrMode();

private:
    HLComboBox *m_syncMode;
    HLComboBox *m_autoCbrMode;
    MBX370ChannelsModel m_model;
};

// The MBX370's configuration widget: the ADC page, then the module's "Synchromarks" page.
class MBX370ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX370ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    // The ADC page's frequency control.
    HLSeqAdcFreqConfigCtl *adcFreqCtl() const override;
    MBX370ConfigAdcPage *adcPage() const { return m_adcPage; }

private:
    MBX370ConfigAdcPage *m_adcPage;
};

Q_DECLARE_METATYPE(Acq::MBX370AdcConfig::SyncMode)
Q_DECLARE_METATYPE(Acq::MBX370AdcConfig::AutoCbrMode)

#endif // MBX370CONFIGWIDGET_H

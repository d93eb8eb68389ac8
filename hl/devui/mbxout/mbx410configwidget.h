#ifndef MBX410CONFIGWIDGET_H
#define MBX410CONFIGWIDGET_H

#include "acq/mbx/mbx410/acqmbx410config.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbxout/mbxoutchannelsmodels.h"
#include "hl/devui/mbxout/mbxoutconfigop.h"

class HLComboBox;
class HLDevChannelsConfigView;
class HLDeviceConfigTransfStatsWidget;
class HLFreqConfigWidget;
class QCheckBox;

using MBX410ChannelUI = MBXDacChannelUI<Acq::MBX410OutConfig>;

// The MBX410's DAC table: one MBX410ChannelUI per DAC channel.
class MBX410ChannelsModel : public MBXDacChannelsModel
{
    Q_OBJECT
public:
    explicit MBX410ChannelsModel(QObject *parent = nullptr);
};

// The MBX410's "Output" page: the DAC table, the generation mode ("Asyncronous", "Syncronous Cycle", "Syncronous
// Stream"), the generation frequency (enabled in the synchronous modes; it shows what the module will generate),
// external start and echo. The table shows "Signal" in the synchronous modes and "Init value" otherwise, also after
// a restored header state. Every change is one undoable operation. The view state is kept in the group
// "MBX410OutConfigPage". GUI thread only.
class MBX410OutConfigPage : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    using GenMode = MBXOutGenMode;

    explicit MBX410OutConfigPage(QWidget *parent = nullptr);
    ~MBX410OutConfigPage() override;

    QStringList pageIds() const override;
    QString title() const override;
    bool selectChannel(const QString &configKey) override;
    void onDeviceSet() override;
    void saveUiState() override;
    void restoreUiState() override;
    void updateFromConfig() override;

    MBX410ChannelsModel *channelsModel() { return &m_model; }
    HLDevChannelsConfigView *channelsView() const { return m_view; }
    HLComboBox *genModeList() const { return m_genMode; }
    HLFreqConfigWidget *genFreqEdit() const { return m_genFreq; }
    QCheckBox *externalStartBox() const { return m_extStart; }
    QCheckBox *echoBox() const { return m_echo; }
    HLDeviceConfigTransfStatsWidget *stats() const { return m_stats; }

public slots:
    void setGenFreq(double val);
    // The achieved frequency shown again (it depends on the enabled channels).
    void updateGenFreq();
    void setGenMode();
    void updateGenMode();
    void setExternalStart();
    void setEcho();

private:
    Acq::MBX410OutConfig *out() const;
    void showGenFreq();

    MBX410ChannelsModel m_model;
    HLDevChannelsConfigView *m_view;
    HLComboBox *m_genMode;
    HLFreqConfigWidget *m_genFreq;
    QCheckBox *m_extStart;
    QCheckBox *m_echo;
    HLDeviceConfigTransfStatsWidget *m_stats;
};

// The MBX410's configuration widget: the output page alone (no tab bar).
class MBX410ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX410ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    MBX410OutConfigPage *outPage() const { return m_outPage; }

private:
    MBX410OutConfigPage *m_outPage;
};

#endif // MBX410CONFIGWIDGET_H

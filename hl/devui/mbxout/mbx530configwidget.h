#ifndef MBX530CONFIGWIDGET_H
#define MBX530CONFIGWIDGET_H

#include "hl/devui/channels/hldiginchannelconfigui.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "acq/mbx/mbx530/acqmbx530config.h"
#include "hl/devui/mbxout/mbxoutchannelsmodels.h"

#include <QList>

class HLComboBox;
class HLDevChannelsConfigView;
class HLDeviceConfigTransfStatsWidget;
class MBXDinFreqEdit;
class QGridLayout;
class QSplitter;

// The MBX530's input table: the standard digital input columns; updateViewChannels shows the lines of input ports.
class MBX530ConfigInChannelsModel : public HLDigInChannelsConfigModel
{
    Q_OBJECT
public:
    using HLDigInChannelsConfigModel::HLDigInChannelsConfigModel;

public slots:
    // Shows exactly the rows whose line is available, refreshes them and fits the view's height.
    void updateViewChannels(HLDevChannelsConfigView &view);
};

// The MBX530's output table: En, Channel, Custom name, "Init value", "Source channel"; updateViewChannels shows the
// lines of output ports.
class MBX530ConfigOutChannelsModel : public MBXDigOutAsyncChannelsModel
{
    Q_OBJECT
public:
    using MBXDigOutAsyncChannelsModel::MBXDigOutAsyncChannelsModel;

public slots:
    void updateViewChannels(HLDevChannelsConfigView &view);
};

// The MBX530's "Output and Input" page: the input and output tables side by side, each listing the lines of its
// ports; the input frequency (the editor shows the frequency the module will use), the transfer speeds and
// "Ports direction" with one "Input"/"Output" selector per port. A direction change is one MBX530ConfigOpSetPortDir
// and moves the port's eight lines between the tables; on a read-only page the selectors make no operation. The
// view state is kept in the group "MBX530ConfigWidget". GUI thread only.
class MBX530InOutConfigPage : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    explicit MBX530InOutConfigPage(QWidget *parent = nullptr);

    QStringList pageIds() const override;
    QString title() const override;
    bool selectChannel(const QString &configKey) override;
    void onDeviceSet() override;
    void saveUiState() override;
    void restoreUiState() override;
    void updateFromConfig() override;

    MBX530ConfigInChannelsModel *inModel() { return &m_inModel; }
    MBX530ConfigOutChannelsModel *outModel() { return &m_outModel; }
    HLDevChannelsConfigView *inView() const { return m_inView; }
    HLDevChannelsConfigView *outView() const { return m_outView; }
    // In port order; empty until the device is set.
    const QList<HLComboBox *> &portDirBoxes() const { return m_portDirs; }
    MBXDinFreqEdit *freqEdit() const { return m_freq; }
    QSplitter *splitter() const { return m_splitter; }
    HLDeviceConfigTransfStatsWidget *stats() const { return m_stats; }

public slots:
    void onPortDirChanged();
    void updateChannelViews();
    void setDinFreq(double freq);
    void updateDinFreq();

private:
    void createPortDirs();

    MBX530ConfigInChannelsModel m_inModel;
    MBX530ConfigOutChannelsModel m_outModel;
    QSplitter *m_splitter;
    HLDevChannelsConfigView *m_inView;
    HLDevChannelsConfigView *m_outView;
    MBXDinFreqEdit *m_freq;
    HLDeviceConfigTransfStatsWidget *m_stats;
    QGridLayout *m_portsGrid;
    QList<HLComboBox *> m_portDirs;
};

// The MBX530's configuration widget: the input/output page, then the module's sync-marks page.
class MBX530ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX530ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    QWidget *dinSyncFreqWidget() const override;
    MBX530InOutConfigPage *inOutPage() const { return m_inOutPage; }

private:
    MBX530InOutConfigPage *m_inOutPage;
};

Q_DECLARE_METATYPE(Acq::MBX530Config::PortDir)

#endif // MBX530CONFIGWIDGET_H

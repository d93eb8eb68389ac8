#ifndef MBX420CONFIGWIDGET_H
#define MBX420CONFIGWIDGET_H

#include "acq/mbx/mbx420/acqmbx420config.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbxout/mbxoutconfigop.h"

class HLComboBox;
class HLDeviceConfigTransfStatsWidget;
class HLFreqConfigWidget;
class MBX420DacConfigWidget;
class MBX420DinConfigWidget;
class MBX420DoutConfigWidget;
class QCheckBox;

// The MBX420's "Output and Input" page: the DAC, digital output and digital input tables, the generation frequency
// (a standard one from the list, or typed with "Manual setup"; it shows what the module will generate), the
// generation mode, and in "Syncronous Stream" the start synchronisation (the slave source with "Slave"). The digital
// inputs are enabled while the output settings allow reading them synchronously. Every change is one undoable
// operation; the page keeps no view state of its own. GUI thread only.
class MBX420InOutConfigPage : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    using GenMode = MBXOutGenMode;

    explicit MBX420InOutConfigPage(QWidget *parent = nullptr);
    ~MBX420InOutConfigPage() override;

    QStringList pageIds() const override;
    QString title() const override;
    bool selectChannel(const QString &configKey) override;
    void onDeviceSet() override;
    void saveUiState() override;
    void restoreUiState() override;
    void updateFromConfig() override;

    // Gives the focus to the start mode or the slave source box (MBX420ConfigOp's keys) and enables the slave source
    // box by the configured start mode; nothing for another key.
    void focusField(const QString &key);

    MBX420DacConfigWidget *dacWidget() const { return m_dac; }
    MBX420DoutConfigWidget *doutWidget() const { return m_dout; }
    MBX420DinConfigWidget *dinWidget() const { return m_din; }
    QWidget *genFreqBlock() const { return m_freqBlock; }
    HLComboBox *stdFreqList() const { return m_stdFreq; }
    HLFreqConfigWidget *manualFreqEdit() const { return m_manualFreq; }
    QCheckBox *manualFreqBox() const { return m_manualEn; }
    HLComboBox *genModeList() const { return m_genMode; }
    HLComboBox *startModeList() const { return m_startMode; }
    HLComboBox *slaveSrcList() const { return m_slaveSrc; }
    HLDeviceConfigTransfStatsWidget *stats() const { return m_stats; }

public slots:
    void setManualGenFreq();
    void setManualGenFreqEn();
    void setStdGenFreq();
    void setGenMode();
    void setSyncStartMode();
    void setSyncSlaveSrc();
    void updateGenFreq();
    void updateGenMode();
    void updateDin();

private:
    Acq::MBX420OutConfig *out() const;
    Acq::MBX420SyncConfig *sync() const;
    void updateSlaveSrc();

    MBX420DacConfigWidget *m_dac;
    MBX420DoutConfigWidget *m_dout;
    MBX420DinConfigWidget *m_din;
    QWidget *m_freqBlock;
    HLComboBox *m_stdFreq;
    HLFreqConfigWidget *m_manualFreq;
    QCheckBox *m_manualEn;
    HLComboBox *m_genMode;
    HLComboBox *m_startMode;
    HLComboBox *m_slaveSrc;
    HLDeviceConfigTransfStatsWidget *m_stats;
};

// The MBX420's configuration widget: the input/output page, then the module's sync-marks page.
class MBX420ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX420ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    // The digital-input frequency editor.
    QWidget *dinSyncFreqWidget() const override;
    MBX420InOutConfigPage *inOutPage() const { return m_inOutPage; }

private:
    MBX420InOutConfigPage *m_inOutPage;
};

Q_DECLARE_METATYPE(Acq::MBX420OutConfig::StdFreq)
Q_DECLARE_METATYPE(Acq::MBX420SyncConfig::StartMode)
Q_DECLARE_METATYPE(Acq::MBX420SyncConfig::SlaveSrc)

#endif // MBX420CONFIGWIDGET_H

#ifndef MBXCRATESYNCCONFIGPAGE_H
#define MBXCRATESYNCCONFIGPAGE_H

#include "acq/mbx/acqmbxcrateconfig.h"
#include "hl/devui/hldeviceconfigpage.h"

#include <QMetaType>

class HLComboBox;
class HLConfigModificationOp;
class HLDeviceConfigTransfStatsWidget;
class QCheckBox;
class QGroupBox;
class QLabel;

// The crate's page "Synchromarks": the SYNC connector's outputs, the START and SECOND marks the crate makes and
// the synchronous start of its modules by the START mark, with the crate's transfer speeds below. It answers to
// "default", "sync" and "syncmarks". Every change is one undoable operation. GUI thread only.
class MBXCrateSyncConfigPage : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    explicit MBXCrateSyncConfigPage(QWidget *parent = nullptr);

    QStringList pageIds() const override;
    QString title() const override;
    void onDeviceSet() override;
    void saveUiState() override;
    void restoreUiState() override;
    void updateFromConfig() override;
    void retranslateUi() override;

    QCheckBox *syncCfgEnable() const { return m_syncCfgEnable; }
    QCheckBox *doutsEnable() const { return m_doutsEnable; }
    HLComboBox *dout1Mode() const { return m_dout1Mode; }
    HLComboBox *dout2Mode() const { return m_dout2Mode; }
    HLComboBox *startMarksMode() const { return m_startMode; }
    HLComboBox *secondMarksMode() const { return m_secondMode; }
    QCheckBox *startModulesByMark() const { return m_startModulesByMark; }
    QGroupBox *doutsCfgGroup() const { return m_doutsGroup; }
    QGroupBox *marksGroup() const { return m_marksGroup; }
    HLDeviceConfigTransfStatsWidget *stats() const { return m_stats; }

public slots:
    void setSyncCfgEnabled();
    void setDoutsEnabled();
    void setDout1Mode();
    void setDout2Mode();
    void setStartMarkMode();
    void setSecondMarkMode();
    void setChildrenSyncStart();
    // Both groups follow "Enable Synchronization Configuration" (their boxes stay disabled without editing).
    void updateCfgEnabled();
    // The output modes are editable when editing is on and the outputs are enabled.
    void updateDoutEnabled();

private:
    void fillBoxes();
    void submit(HLConfigModificationOp *op);

    QGroupBox *m_group;
    QCheckBox *m_syncCfgEnable;
    QGroupBox *m_doutsGroup;
    QLabel *m_doutsEnableLabel;
    QCheckBox *m_doutsEnable;
    QLabel *m_dout1Label;
    HLComboBox *m_dout1Mode;
    QLabel *m_dout2Label;
    HLComboBox *m_dout2Mode;
    QGroupBox *m_marksGroup;
    QLabel *m_startLabel;
    HLComboBox *m_startMode;
    QLabel *m_secondLabel;
    HLComboBox *m_secondMode;
    QGroupBox *m_childrenGroup;
    QLabel *m_startModulesLabel;
    QCheckBox *m_startModulesByMark;
    HLDeviceConfigTransfStatsWidget *m_stats;
};

Q_DECLARE_METATYPE(Acq::MBXCrateSyncConfig::DigOutMode)
Q_DECLARE_METATYPE(Acq::MBXCrateSyncConfig::StartMarkMode)
Q_DECLARE_METATYPE(Acq::MBXCrateSyncConfig::SecondMarkMode)

#endif // MBXCRATESYNCCONFIGPAGE_H

#ifndef MBXMODULESYNCMARKSCONFIGPAGE_H
#define MBXMODULESYNCMARKSCONFIGPAGE_H

#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/mbx/mbxmodulesyncmarkschannelsconfigmodel.h"

class HLDevChannelsConfigView;
class HLFreqConfigWidget;
class QCheckBox;
class QLabel;

// A crate module's page "Synchromarks": its mark counter channels, the frequency they are received at and whether
// the module holds its data back until the first START mark. The wait can be chosen only while the crate makes
// marks and does not start its modules by the START mark itself (then it is ticked). Keeps the table's columns
// ("ChannelsView") and the frequency unit ("FreqUnit", kHz by default) in the view-state group
// "MBXModuleSyncMarksConfigPage". GUI thread only.
class MBXModuleSyncMarksConfigPage : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    explicit MBXModuleSyncMarksConfigPage(QWidget *parent = nullptr);

    QStringList pageIds() const override;
    QString title() const override;
    bool selectChannel(const QString &configKey) override;
    void onDeviceSet() override;
    void saveUiState() override;
    void restoreUiState() override;
    void updateFromConfig() override;
    void retranslateUi() override;

    HLDevChannelsConfigView *channelsView() const { return m_view; }
    HLFreqConfigWidget *marksRecvFreq() const { return m_freq; }
    QCheckBox *waitStartMark() const { return m_wait; }
    MBXModuleSyncMarksChannelsConfigModel *channelsModel() { return &m_model; }

    static const QString &uiStateGroup();

public slots:
    void setWaitStartMark();

private:
    QLabel *m_label;
    HLDevChannelsConfigView *m_view;
    QLabel *m_freqLabel;
    HLFreqConfigWidget *m_freq;
    QLabel *m_waitLabel;
    QCheckBox *m_wait;
    MBXModuleSyncMarksChannelsConfigModel m_model;
    bool m_viewBound = false;
};

#endif // MBXMODULESYNCMARKSCONFIGPAGE_H

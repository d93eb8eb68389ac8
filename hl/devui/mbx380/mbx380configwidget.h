#ifndef MBX380CONFIGWIDGET_H
#define MBX380CONFIGWIDGET_H

#include "acq/mbx/mbx380/acqmbx380config.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbx/mbxmoduleadcpage.h"
#include "hl/devui/mbx380/mbx380channelsmodel.h"
#include "hl/widgets/channels/hlinputsinglechrefconfigwidget.h"

#include <memory>

class HLComboBox;
class HLFreqConfigWidget;
class HLMultiUnitValueEdit;
class HLSpinBox;
class MBX380ConfigAdcPage;
class QCheckBox;
class QGroupBox;

// The host of the frame generation event picker: each of its edits runs as an MBX380ConfigOpFrameGenEvent on the
// page's device, through the modification tracker.
class MBX380ConfigOpExecEventChRef : public HLInputSingleChConfigSubOpExecutor
{
public:
    // page: not owned; it owns the host.
    explicit MBX380ConfigOpExecEventChRef(MBX380ConfigAdcPage *page);

    // Binds the page's picker to the device's frame request generator input, with this host.
    void attach(bool editEnabled);
    bool submit(HLInputSingleChConfigSubOp edit) override;

private:
    MBX380ConfigAdcPage *m_page;
};

// The MBX380's "ADC" page: the two channels, the ADC frequency, the synchronisation and group modes, the frame and
// history sizes with their durations, the frame frequency with its interval, the frame transfer time, the frame
// generation event (programmatic mode), the interface rate, keep-alive sending and write auto-suspend. Sizes show
// what the configuration made of the request (limited by the enabled channels); a duration typed is turned into
// the nearest whole number of samples at the achieved ADC frequency. Every change is one undoable operation; the
// enabling follows the boxes' current modes at each refresh. The view state is kept in the group
// "MBX380ConfigAdcPage". GUI thread only.
class MBX380ConfigAdcPage : public MBXModuleAdcPage
{
    Q_OBJECT
public:
    explicit MBX380ConfigAdcPage(QWidget *parent = nullptr);
    ~MBX380ConfigAdcPage() override;

    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    // Gives the focus to the editor of the field named by a property key of MBX380ConfigAdcOp (or its frame
    // generation event key); nothing for another name.
    void focusField(const QString &key);

    MBX380ChannelsModel *channelsModel() { return &m_model; }
    HLFreqConfigWidget *adcFreqEdit() const { return m_adcFreq; }
    HLComboBox *syncModeList() const { return m_syncMode; }
    HLComboBox *groupModeList() const { return m_groupMode; }
    QGroupBox *frameGroup() const { return m_frameGroup; }
    HLSpinBox *frameSizeBox() const { return m_frameSize; }
    HLMultiUnitValueEdit *frameDurationEdit() const { return m_frameTime; }
    HLSpinBox *histSizeBox() const { return m_histSize; }
    HLMultiUnitValueEdit *histDurationEdit() const { return m_histTime; }
    HLFreqConfigWidget *frameFreqEdit() const { return m_frameFreq; }
    HLMultiUnitValueEdit *frameIntervalEdit() const { return m_frameInterval; }
    HLMultiUnitValueEdit *frameTransfTimeEdit() const { return m_transfTime; }
    HLInputSingleChRefConfigWidget *eventPicker() const { return m_eventPicker; }
    HLComboBox *ifaceRateList() const { return m_ifaceRate; }
    QCheckBox *keepAliveBox() const { return m_keepAlive; }
    QCheckBox *wrAutoSuspendBox() const { return m_wrAutoSuspend; }

public slots:
    void setAdcFreq();
    void setFrameFreq();
    void setFrameInterval();
    void setSyncMode();
    void setGroupMode();
    void setFrameSize();
    void setFrameDuration();
    void setHistorySize();
    void setHistoryDuration();
    void setIfaceRate();
    void setKeepAlivEn();
    void setWrAutoSuspendEn();
    // A channel was enabled or disabled: the device's configuration is updated and the page shown again.
    void updateConfig();
    void updateUiState();

protected:
    // The units of the frequencies and times.
    void saveEditors(HLUiStateWidgetSettings &settings) const override;
    void restoreEditors(HLUiStateWidgetSettings &settings) override;

private:
    Acq::MBX380AdcConfig *adc() const;
    // The whole number of samples nearest to a duration at the achieved ADC frequency, within 0 .. INT_MAX.
    int durationPoints(double seconds) const;

    MBX380ChannelsModel m_model;
    std::unique_ptr<MBX380ConfigOpExecEventChRef> m_eventExec;
    HLFreqConfigWidget *m_adcFreq;
    HLComboBox *m_syncMode;
    HLComboBox *m_groupMode;
    QGroupBox *m_frameGroup;
    HLSpinBox *m_frameSize;
    HLMultiUnitValueEdit *m_frameTime;
    HLSpinBox *m_histSize;
    HLMultiUnitValueEdit *m_histTime;
    HLFreqConfigWidget *m_frameFreq;
    HLMultiUnitValueEdit *m_frameInterval;
    HLMultiUnitValueEdit *m_transfTime;
    HLInputSingleChRefConfigWidget *m_eventPicker;
    HLComboBox *m_ifaceRate;
    QCheckBox *m_keepAlive;
    QCheckBox *m_wrAutoSuspend;
};

// The MBX380's configuration widget: the ADC page, then the module's "Synchromarks" page.
class MBX380ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX380ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    MBX380ConfigAdcPage *adcPage() const { return m_adcPage; }

private:
    MBX380ConfigAdcPage *m_adcPage;
};

Q_DECLARE_METATYPE(Acq::MBX380AdcConfig::SyncMode)
Q_DECLARE_METATYPE(Acq::MBX380AdcConfig::GroupMode)
Q_DECLARE_METATYPE(Acq::MBX380AdcConfig::IfaceTransfRate)

#endif // MBX380CONFIGWIDGET_H

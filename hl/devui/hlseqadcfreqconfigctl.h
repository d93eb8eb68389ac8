#ifndef HLSEQADCFREQCONFIGCTL_H
#define HLSEQADCFREQCONFIGCTL_H

#include <QObject>
#include <QPointer>

class HLConfigDevice;
class HLDevChannelsConfigModel;
class HLFreqConfigWidget;
class HLUiStateSettingsStoreIface;
class QCheckBox;
class QSettings;
namespace Acq {
class DevAdcSeqBaseConfig;
class Unit;
} // namespace Acq

// The shared editor of a sequential (multiplexed) ADC's frequencies on a device's pages: the ADC frequency, the
// channel frequency and whether the channel frequency is held at its maximum. It binds the given widgets to the
// device's Acq::DevAdcSeqBaseConfig and turns every edit of the user into an undoable operation for the
// modification tracker; HLDeviceConfigWidget::adcFreqCtl hands it out so that the operations can focus the edited
// control. Its parent is the ADC frequency widget. On a read-only page it makes no operation and its fields are
// disabled. GUI thread only.
class HLSeqAdcFreqConfigCtl : public QObject
{
    Q_OBJECT
public:
    // channelsModel: the device's channel table, whose changes of the enabled channels move the frequencies (may be
    // null); adcChFreqWidget and maxChFreqCheckBox may be null. Fills the widgets without making operations.
    HLSeqAdcFreqConfigCtl(HLConfigDevice *device, HLDevChannelsConfigModel *channelsModel,
                          HLFreqConfigWidget *adcFreqWidget, HLFreqConfigWidget *adcChFreqWidget,
                          QCheckBox *maxChFreqCheckBox, bool editEnabled);

    HLConfigDevice *device() const { return m_device; }
    // The device's sequential ADC configuration, or null when the device has none.
    Acq::DevAdcSeqBaseConfig *adcConfig() const;
    HLFreqConfigWidget *adcFreqWidget() const { return m_adcFreqWidget; }
    // Null when the page has none.
    HLFreqConfigWidget *adcChFreqWidget() const;
    QCheckBox *maxChFreqCheckBox() const;
    bool hasChFreq() const { return m_hasChFreq; }
    bool isEditEnabled() const { return m_editEnabled; }

    // The ADC frequency widget's unit multiplier under key + "UnitMultCoef" of the group settings is positioned in.
    void saveUiState(QSettings *settings, const QString &key) const;
    void restoreUiState(QSettings *settings, const QString &key, int defaultMult);

signals:
    void modified();
    // After the control changed the ADC frequency, with the value asked for.
    void adcFreqChanged(double val);

public slots:
    // Refreshes the device configuration, then shows the channel and the ADC frequency.
    void updateAdcFreq();
    // Refreshes the device configuration, then shows the channel frequency.
    void updateAdcChFreq();
    // Shows the configuration's frequencies and flag in the widgets without making operations. Called in the GUI
    // thread, by HLDeviceConfigWidget::updateFromConfig before any page refreshes and by the pages whenever a
    // setting that moves the frequencies changed.
    virtual void uiUpdate();
    // The user's edits (ignored while the widgets are filled, and on a read-only page): each executes its
    // operation, refreshes the device configuration and shows what the configuration made of the request.
    void setAdcFreq(double val);
    void setAdcChFreq(double val);
    void chkMaxChFreqChanged(int val);

private:
    // Runs the device configuration's update; false when the device or its ADC configuration is gone.
    bool refreshConfig();
    void showChFreq();
    void showAdcFreq();

    QPointer<HLConfigDevice> m_device;
    HLFreqConfigWidget *m_adcFreqWidget;
    QPointer<HLFreqConfigWidget> m_adcChFreqWidget;
    QPointer<QCheckBox> m_maxChFreqCheckBox;
    bool m_hasChFreq = false;
    bool m_editEnabled;
    bool m_updating = false;
};

// The view-state routines of the control, beside those of hl/widgets.
namespace HLUiStateHelpers {
// The ADC frequency widget's multiplier under prefix + "UnitMultCoef".
void saveAdcFreqCtl(const HLSeqAdcFreqConfigCtl *ctl, HLUiStateSettingsStoreIface &settings, const QString &prefix);
// Without a stored multiplier the one of defaultUnit is selected.
void restoreAdcFreqCtl(HLSeqAdcFreqConfigCtl *ctl, HLUiStateSettingsStoreIface &settings, const QString &prefix,
                       const Acq::Unit &defaultUnit);
} // namespace HLUiStateHelpers

#endif // HLSEQADCFREQCONFIGCTL_H

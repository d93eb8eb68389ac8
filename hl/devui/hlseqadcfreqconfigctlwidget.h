#ifndef HLSEQADCFREQCONFIGCTLWIDGET_H
#define HLSEQADCFREQCONFIGCTLWIDGET_H

#include <QWidget>

class HLConfigDevice;
class HLDevChannelsConfigModel;
class HLFreqConfigWidget;
class HLSeqAdcFreqConfigCtl;
class QCheckBox;
class QGroupBox;
class QLabel;

// The "Data acquisition frequency" block of a sequential ADC's device page: the ADC frequency, the channel
// frequency and "Use max channel frequency", driven by an HLSeqAdcFreqConfigCtl once setDevice binds it. The page
// hands the control out through HLDeviceConfigWidget::adcFreqCtl and keeps its view state through
// HLUiStateHelpers::saveAdcFreqCtl / restoreAdcFreqCtl. GUI thread only.
class HLSeqAdcFreqConfigCtlWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLSeqAdcFreqConfigCtlWidget(QWidget *parent = nullptr);

    // Binds the block, once: on a device whose ADC has no separate channel frequency the check-box row is removed
    // and deleted first; then the control is made over the two fields, the check box (or none) and the edit flag.
    // Later calls change nothing.
    void setDevice(HLConfigDevice *device, HLDevChannelsConfigModel *channelsModel, bool editEnabled);

    HLFreqConfigWidget *adcFreqWidget() const { return m_adcFreq; }
    HLFreqConfigWidget *adcChFreqWidget() const { return m_adcChFreq; }
    // Null once setDevice removed the row.
    QCheckBox *maxChFreqCheckBox() const { return m_maxChFreq; }
    // Null until setDevice.
    HLSeqAdcFreqConfigCtl *controller() const { return m_ctl; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QGroupBox *m_groupBox;
    QLabel *m_adcFreqLabel;
    HLFreqConfigWidget *m_adcFreq;
    HLFreqConfigWidget *m_adcChFreq;
    QLabel *m_adcChFreqLabel;
    QWidget *m_maxChFreqRow;
    QLabel *m_maxChFreqLabel;
    QCheckBox *m_maxChFreq;
    HLSeqAdcFreqConfigCtl *m_ctl = nullptr;
};

#endif // HLSEQADCFREQCONFIGCTLWIDGET_H

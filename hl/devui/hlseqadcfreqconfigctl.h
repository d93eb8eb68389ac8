#ifndef HLSEQADCFREQCONFIGCTL_H
#define HLSEQADCFREQCONFIGCTL_H

#include <QObject>

// The shared editor of a sequential ADC's frequencies (ADC frequency, channel frequency, maximal channel
// frequency) on a device's pages; HLDeviceConfigWidget::adcFreqCtl hands it out. Only its refresh is declared so
// far; the controls, their operations and the constructor over the device come with the frequency pages.
class HLSeqAdcFreqConfigCtl : public QObject
{
    Q_OBJECT
public:
    explicit HLSeqAdcFreqConfigCtl(QObject *parent = nullptr);

public slots:
    // Shows the device configuration's frequencies in the controls without making operations. Called in the GUI
    // thread, by HLDeviceConfigWidget::updateFromConfig before any page refreshes.
    virtual void uiUpdate();
};

#endif // HLSEQADCFREQCONFIGCTL_H

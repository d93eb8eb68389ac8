#ifndef Z780SYNCCONFIGWIDGET_H
#define Z780SYNCCONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

class HLComboBox;
class HLConfigDevice;
class HLFreqConfigWidget;
class HLMultiUnitValueEdit;
class HLSpinBox;
class QGroupBox;
class QLabel;

// The synchronisation block of a Z780 device's ADC page: "Sync Mode" (the reference frequency, internal from a
// list or external in an editor, the reference and the start sources), and, on types that have them, "Analog
// Sync" (channel, mode, range and threshold) and "Sync IO modes" (TRIG and INT lines). The lists hold what the
// device's type offers; a configured value no item carries shows the first item and makes no edit. Every change
// is one Z780SyncConfigOp edit; without the edit flag the "Sync Mode" editors are disabled and nothing makes an
// edit. The external frequency's unit is kept under "ExtRefFreqUnits" in the group "Z780SyncConfigWidget".
// GUI thread only.
class Z780SyncConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit Z780SyncConfigWidget(QWidget *parent = nullptr);

    // Binds the block once.
    void setDevice(HLConfigDevice *device, bool editEnabled);
    HLConfigDevice *device() const { return m_device; }

    void updateFromConfig() override;
    void saveUiState() override;
    void restoreUiState() override;

    HLComboBox *freqModeList() const { return m_freqMode; }
    HLComboBox *startModeList() const { return m_startMode; }
    HLComboBox *intRefFreqList() const { return m_intRefFreq; }
    HLFreqConfigWidget *extRefFreqEdit() const { return m_extRefFreq; }
    QGroupBox *analogGroup() const { return m_analogGroup; }
    HLSpinBox *adcChNumEdit() const { return m_adcChNum; }
    HLComboBox *adcChModeList() const { return m_adcChMode; }
    HLComboBox *adcChRangeList() const { return m_adcChRange; }
    HLMultiUnitValueEdit *thresholdEdit() const { return m_threshold; }
    QGroupBox *ioGroup() const { return m_ioGroup; }
    HLComboBox *trigIoModeList() const { return m_trigIoMode; }
    HLComboBox *intIoModeList() const { return m_intIoMode; }

signals:
    // A reference frequency setting was edited: the frequencies derived from it changed.
    void refFreqChanged();

public slots:
    void setSyncFreqMode();
    void setSyncStartMode();
    void setInternalRefFreq();
    void setExternalRefFreq();
    void setSyncAdcChNum();
    void setSyncAdcChMode();
    void setSyncAdcChRange();
    void setSyncAdcThreshold();
    void setSyncTrigIoMode();
    void setSyncIntIoMode();

private:
    void showRefFreqRow();
    void showAdcChNum();
    void showAdcThreshold();

    HLConfigDevice *m_device = nullptr;
    bool m_analogShown = false;
    bool m_ioShown = false;
    QLabel *m_intRefFreqLabel;
    HLComboBox *m_intRefFreq;
    QLabel *m_extRefFreqLabel;
    HLFreqConfigWidget *m_extRefFreq;
    HLComboBox *m_freqMode;
    HLComboBox *m_startMode;
    QGroupBox *m_analogGroup;
    HLSpinBox *m_adcChNum;
    HLComboBox *m_adcChMode;
    HLComboBox *m_adcChRange;
    HLMultiUnitValueEdit *m_threshold;
    QGroupBox *m_ioGroup;
    HLComboBox *m_trigIoMode;
    HLComboBox *m_intIoMode;
};

#endif // Z780SYNCCONFIGWIDGET_H

#ifndef Z780OUTCONFIGWIDGET_H
#define Z780OUTCONFIGWIDGET_H

#include "acq/devices/output/acqdevoutconfig.h"
#include "hl/devui/hldeviceconfigpage.h"

class HLComboBox;
class HLFreqConfigWidget;
class QGroupBox;
class QLabel;
class Z780DacConfigWidget;
class Z780DOutConfigWidget;

// The output page of a Z780 device ("Output"; it answers "out", "dac" and "dout"): "DAC Channels" (only when the
// modification has DAC outputs) and "Discrete outputs" in a scroll area, then "Syncronous Output" with the
// generation frequency (it shows the frequency the device will generate) and the generation mode ("Cycle" where
// the type offers it, "Stream"). Every change is one undoable operation. The frequency unit is kept under
// "FreqUnit" in the group "Z780OutConfigWidget", then the blocks' states. GUI thread only.
class Z780OutConfigWidget : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    explicit Z780OutConfigWidget(QWidget *parent = nullptr);
    ~Z780OutConfigWidget() override;

    QStringList pageIds() const override;
    QString title() const override;
    bool selectChannel(const QString &configKey) override;
    void onDeviceSet() override;
    void saveUiState() override;
    void restoreUiState() override;
    void updateFromConfig() override;
    void retranslateUi() override;

    Z780DacConfigWidget *dacWidget() const { return m_dac; }
    Z780DOutConfigWidget *doutWidget() const { return m_dout; }
    HLFreqConfigWidget *genFreqEdit() const { return m_genFreq; }
    HLComboBox *genModeList() const { return m_genMode; }

public slots:
    void setGenFreq();
    void setGenMode();
    void updateGenFreq();

private:
    Z780DacConfigWidget *m_dac;
    Z780DOutConfigWidget *m_dout;
    QGroupBox *m_syncGroup;
    QLabel *m_genFreqLabel;
    QLabel *m_genModeLabel;
    HLFreqConfigWidget *m_genFreq;
    HLComboBox *m_genMode;
};

Q_DECLARE_METATYPE(Acq::DevOutSyncConfig::RamMode)

#endif // Z780OUTCONFIGWIDGET_H

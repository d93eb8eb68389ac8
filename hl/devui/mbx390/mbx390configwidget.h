#ifndef MBX390CONFIGWIDGET_H
#define MBX390CONFIGWIDGET_H

#include "acq/mbx/mbx390/acqmbx390config.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbx/mbxmoduleadcpage.h"
#include "hl/devui/mbx390/mbx390channelsmodel.h"

class HLComboBox;
class HLDevAdcHwTarePanel;
class HLFreqConfigWidget;
class QCheckBox;

// The MBX390's "ADC" page: the eight bridge channels with their bridge types, the "Hardware Tare" action, the
// acquisition mode, reference, alternating reference, calibration coefficients, quarter-bridge resistor, FIR and
// IIR filters, and the resulting channel frequency. The editors are enabled by MBX390AdcRules at each refresh; an
// editable page also switches off what the rules leave unavailable (inside the edit that caused it, else leaving
// the script modified), a read-only one never writes. Every change is one undoable operation. The view state is
// kept in the group "MBX390ConfigAdcPage". GUI thread only.
class MBX390ConfigAdcPage : public MBXModuleAdcPage
{
    Q_OBJECT
public:
    explicit MBX390ConfigAdcPage(QWidget *parent = nullptr);

    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    MBX390ChannelsModel *channelsModel() { return &m_model; }
    HLDevAdcHwTarePanel *tarePanel() const { return m_tare; }
    HLComboBox *acqModeList() const { return m_acqMode; }
    HLComboBox *refList() const { return m_ref; }
    QCheckBox *altRefBox() const { return m_altRef; }
    HLComboBox *cbrModeList() const { return m_cbrMode; }
    HLComboBox *qbResistorList() const { return m_qbResistor; }
    HLComboBox *firList() const { return m_fir; }
    QCheckBox *iirBox() const { return m_iir; }
    HLFreqConfigWidget *chFreqEdit() const { return m_chFreq; }

public slots:
    void setAcqMode();
    void setVref();
    void setAlternatingRefRef();
    void setCbrMode();
    void setQbResistor();
    void setFIR();
    void setIIR();
    // The number of enabled channels changed: the device's configuration is updated and the page shown again.
    void updateConfig();

private:
    Acq::MBX390AdcConfig *adc() const;
    // The calibration list rebuilt for what is available, silently, the configured mode selected.
    void updateCbrList(const Acq::MBX390AdcConfig &adc);
    void updateEnabling(const Acq::MBX390AdcConfig &adc);

    MBX390ChannelsModel m_model;
    HLDevAdcHwTarePanel *m_tare;
    HLComboBox *m_acqMode;
    HLComboBox *m_ref;
    QCheckBox *m_altRef;
    HLComboBox *m_cbrMode;
    HLComboBox *m_qbResistor;
    HLComboBox *m_fir;
    QCheckBox *m_iir;
    HLFreqConfigWidget *m_chFreq;
};

// The MBX390's configuration widget: the ADC page, then the module's "Synchromarks" page.
class MBX390ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX390ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    MBX390ConfigAdcPage *adcPage() const { return m_adcPage; }

private:
    MBX390ConfigAdcPage *m_adcPage;
};

Q_DECLARE_METATYPE(Acq::MBX390AdcConfig::AcqMode)
Q_DECLARE_METATYPE(Acq::MBX390AdcConfig::RefValue)
Q_DECLARE_METATYPE(Acq::MBX390AdcConfig::CbrMode)
Q_DECLARE_METATYPE(Acq::MBX390AdcConfig::QuarterBridgeResistor)

#endif // MBX390CONFIGWIDGET_H

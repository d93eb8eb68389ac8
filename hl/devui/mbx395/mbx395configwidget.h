#ifndef MBX395CONFIGWIDGET_H
#define MBX395CONFIGWIDGET_H

#include "acq/mbx/mbx395/acqmbx395config.h"
#include "hl/devui/hldeviceconfigtabswidget.h"
#include "hl/devui/mbx395/mbx395channelsmodel.h"
#include "hl/devui/mbxadc/mbxconfigadcpage.h"

class HLDevAdcHwTarePanel;
class HLDoubleSpinBox;
class HLSpinBox;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QStackedWidget;

// The MBX395's "ADC" page: the sixteen channels, "Hardware Tare", the frequency block, the sensors supply current
// (shown as the module will really drive it), the required commutation time with the achieved one (dark green when
// met, dark red when not), channel 16 for the reference, tare coefficients, single-channel mode, the manual filter
// and the background measurements. The editors are enabled by MBX395AdcRules at each refresh and disabled without
// the edit flag; an editable page also switches off the channels the rules leave unavailable (inside the edit that
// caused it, else leaving the script modified), a read-only one never writes. Every change is one undoable
// operation except the required commutation time, which is written directly and leaves the script modified. The
// view state is kept in the group "MBX395ConfigAdcPage" (frequencies in Hz until another unit is chosen). GUI
// thread only.
class MBX395ConfigAdcPage : public MBXConfigAdcPage
{
    Q_OBJECT
public:
    explicit MBX395ConfigAdcPage(QWidget *parent = nullptr);

    // "default" and "adc": the module has no synchronisation settings of its own here.
    QStringList pageIds() const override;
    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    MBX395ChannelsModel *channelsModel() { return &m_model; }
    HLDevAdcHwTarePanel *tarePanel() const { return m_tare; }
    HLDoubleSpinBox *iSrcBox() const { return m_iSrc; }
    HLDoubleSpinBox *swTimeBox() const { return m_swTime; }
    QCheckBox *ch16Box() const { return m_ch16; }
    QCheckBox *tareBox() const { return m_tareEn; }
    QCheckBox *singleChBox() const { return m_single; }
    QCheckBox *manualFilterBox() const { return m_manual; }
    HLComboBox *filterTypeList() const { return m_filterType; }
    QStackedWidget *odrStack() const { return m_odr; }
    HLComboBox *sinc5List() const { return m_sinc5; }
    QLineEdit *sinc3RateEdit() const { return m_sinc3Rate; }
    HLSpinBox *sinc3DivBox() const { return m_sinc3Div; }
    HLComboBox *eh50List() const { return m_eh50; }
    QLineEdit *resultSwTimeEdit() const { return m_resultSw; }
    QLineEdit *filterNotchEdit() const { return m_notch; }
    QGroupBox *filterGroup() const { return m_filterGroup; }
    QGroupBox *bgGroup() const { return m_bgGroup; }
    QCheckBox *bgZeroBox() const { return m_bgZero; }
    QCheckBox *bgUrefBox() const { return m_bgUref; }

public slots:
    void setSingleChMode();
    void setCh16ForUref();
    void setTareEnabled();
    void setISrc();
    void setFilterManualEn();
    void setFilterManualParams();
    void setSwTimeReq();
    void setBgZeroCorr();
    void setBgUrefCorr();
    void updateSingleChMode();
    void updateFilterParams();

private:
    Acq::MBX395AdcConfig *adc() const;

    MBX395ChannelsModel m_model;
    HLDevAdcHwTarePanel *m_tare;
    HLDoubleSpinBox *m_iSrc;
    HLDoubleSpinBox *m_swTime;
    QCheckBox *m_ch16;
    QCheckBox *m_tareEn;
    QCheckBox *m_single;
    QGroupBox *m_filterGroup;
    QCheckBox *m_manual;
    HLComboBox *m_filterType;
    QStackedWidget *m_odr;
    HLComboBox *m_sinc5;
    QLineEdit *m_sinc3Rate;
    HLSpinBox *m_sinc3Div;
    HLComboBox *m_eh50;
    QLineEdit *m_notch;
    QLineEdit *m_resultSw;
    QGroupBox *m_bgGroup;
    QCheckBox *m_bgZero;
    QCheckBox *m_bgUref;
    // Set while the page shows the resulting current: that is no request.
    bool m_iSrcRefresh = false;
};

// The MBX395's configuration widget: the ADC page, then the module's "Synchromarks" page.
class MBX395ConfigWidget : public HLDeviceConfigTabsWidget
{
    Q_OBJECT
public:
    MBX395ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled);

    // The ADC page's frequency control.
    HLSeqAdcFreqConfigCtl *adcFreqCtl() const override;
    MBX395ConfigAdcPage *adcPage() const { return m_adcPage; }

private:
    MBX395ConfigAdcPage *m_adcPage;
};

Q_DECLARE_METATYPE(Acq::MBX395AdcConfig::FilterType)

#endif // MBX395CONFIGWIDGET_H

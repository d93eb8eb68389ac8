#ifndef HLVISLEDINDICATORCONFIGWIDGET_H
#define HLVISLEDINDICATORCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/elements/hlvisledindicatorconfig.h"

class HLColorGradientConfigWidget;
class HLConfigInput;
class HLConfigTimeDataPointView;
class HLInputSingleChRefConfigWidget;
class HLTimeDataPointViewConfigWidget;
class HLVisLedIndicatorConfigWidget;
class QGroupBox;
class QLabel;
class QTabWidget;

// The LED's sub-editors' edits as the LED's: the channel ("viselem_led_chref_") and the data display
// ("viselem_led_datapt_view_"), both shown on "General" with the focus on their editor.
using HLVisLedIndicatorOpExecChRef =
    HLDataviewElementConfigOpSubExec<HLVisLedIndicatorConfig, HLConfigInput, HLVisLedIndicatorConfigWidget>;
using HLVisLedIndicatorChRefConfigOp = HLVisLedIndicatorOpExecChRef;
using HLVisLedIndicatorChRefOpBgFinishTracker = HLVisLedIndicatorOpExecChRef::Tracker;
using HLVisLedIndicatorOpExecTimeDataPointView =
    HLDataviewElementConfigOpSubExec<HLVisLedIndicatorConfig, HLConfigTimeDataPointView, HLVisLedIndicatorConfigWidget>;
using HLVisLedIndicatorTimeDataPointViewConfigOp = HLVisLedIndicatorOpExecTimeDataPointView;
using HLVisLedIndicatorTimeDataPointViewOpBgFinishTracker = HLVisLedIndicatorOpExecTimeDataPointView::Tracker;

// The gradient of the lit ("viselem_led_appear_state_grad_On") or the dark state ("..._Off"), named
// "visual element '%1' on state indicator" (or "off"); shown on "Appearance" with the focus on its editor. The two
// states never merge.
class HLVisLedIndicatorOpExecStateColor final
    : public HLDataviewElementConfigOpSubExec<HLVisLedIndicatorConfig, HLConfigColorGradient,
                                              HLVisLedIndicatorConfigWidget>
{
public:
    HLVisLedIndicatorOpExecStateColor(HLVisLedIndicatorConfigWidget *editor, bool on);
    bool isOn() const { return m_on; }

protected:
    QString valueName() const override;

private:
    bool m_on;
};
using HLVisLedIndicatorStateColorConfigOp = HLVisLedIndicatorOpExecStateColor;
using HLVisLedIndicatorStateColorOpBgFinishTracker = HLVisLedIndicatorOpExecStateColor::Tracker;

// The editor of an LED indicator: "General" (the channel and the data view mode) and "Appearance" (the on and off
// gradients). The tab shown last comes back next time (group "HLVisLedIndicatorConfigWidget"). GUI thread only.
class HLVisLedIndicatorConfigWidget final : public HLDataviewVisualElementConfigWidget
{
    Q_OBJECT
public:
    HLVisLedIndicatorConfigWidget(QWidget *parent, HLVisLedIndicatorConfig *config, bool editEnabled);
    ~HLVisLedIndicatorConfigWidget() override;

    enum Page { GeneralPage, AppearancePage };

    QTabWidget *tabs() const { return m_tabs; }
    HLInputSingleChRefConfigWidget *channelEditor() const { return m_channel; }
    HLTimeDataPointViewConfigWidget *dataViewEditor() const { return m_dataView; }
    HLColorGradientConfigWidget *colorEditor(bool on) const { return on ? m_onColor : m_offColor; }
    // The sub-editor on its page shown, with the focus.
    QWidget *showEditor(QWidget *editor);

    void saveUiState() override;
    void restoreUiState() override;
    void retranslateUi() override;

private:
    QTabWidget *m_tabs;
    QWidget *m_general;
    QLabel *m_channelLabel;
    HLInputSingleChRefConfigWidget *m_channel;
    QGroupBox *m_dataViewBox;
    HLTimeDataPointViewConfigWidget *m_dataView;
    QWidget *m_appear;
    QLabel *m_onLabel;
    QLabel *m_offLabel;
    HLColorGradientConfigWidget *m_onColor;
    HLColorGradientConfigWidget *m_offColor;
    HLVisLedIndicatorOpExecChRef m_execChannel;
    HLVisLedIndicatorOpExecTimeDataPointView m_execDataView;
    HLVisLedIndicatorOpExecStateColor m_execOn;
    HLVisLedIndicatorOpExecStateColor m_execOff;
};

#endif // HLVISLEDINDICATORCONFIGWIDGET_H

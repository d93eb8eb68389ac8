#ifndef HLVISSWITCHCONFIGWIDGET_H
#define HLVISSWITCHCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/elementeditors/hlvistabbedelementconfigwidget.h"
#include "hl/dataview/elements/hlvisswitchconfig.h"
#include "hl/edit/hlembeddededit.h"

class HLColorGradientConfigWidget;
class HLConfigInput;
class HLInputSingleChRefConfigWidget;
class HLTextLineValueConfigWidget;
class HLTextStyleConfigWidget;
class HLTimeOptionalLenConfigWidget;
class HLVisSwitchConfigWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;

// The switch's edits: of the switch itself from "General" ("ve_switch_gen_") and of its appearance from
// "Appearance" ("ve_sw_appear_"), shown on their tab after undo and redo.
using HLVisSwitchConfigOpExecGen =
    HLDataviewElementConfigOpSubExec<HLVisSwitchConfig, HLVisSwitchConfig, HLVisSwitchConfigWidget>;
using HLVisSwitchConfigOpGen = HLVisSwitchConfigOpExecGen;
using HLVisSwitchConfigOpBgFinishTrackerGen = HLVisSwitchConfigOpExecGen::Tracker;
using HLVisSwitchConfigOpExecAppear =
    HLDataviewElementConfigOpSubExec<HLVisSwitchConfig, HLVisSwitchAppearConfig, HLVisSwitchConfigWidget>;
using HLVisSwitchConfigOpAppear = HLVisSwitchConfigOpExecAppear;
using HLVisSwitchConfigOpBgFinishTrackerAppear = HLVisSwitchConfigOpExecAppear::Tracker;

// Inside the switch's edits: the force-deactivation channel ("sw_deact_chref_", "%1 force deactivate"), the maximum
// active time ("sw_maxactivetime_", "%1 maximum activated interval") and the custom name of the activation event
// ("activated_evt_customname", "%1 activated event custom name"); undo focuses their editor.
using HLVisSwitchGenConfigOpForceDeactChRef = HLEmbeddedSubHost<HLVisSwitchConfig, HLConfigInput>;
using HLVisSwitchGenConfigOpExecForceDeactChRef = HLVisSwitchGenConfigOpForceDeactChRef;
using HLVisSwitchGenConfigOpMaxActiveTime = HLEmbeddedSubHost<HLVisSwitchConfig, HLConfigTimeOptionalLen>;
using HLVisSwitchGenConfigOpExecMaxActiveTime = HLVisSwitchGenConfigOpMaxActiveTime;
using HLVisSwitchGenConfigOpActivateEvtText = HLEmbeddedSubHost<HLVisSwitchConfig, HLConfigTextValue>;
using HLVisSwitchGenConfigOpExecActivateEvtText = HLVisSwitchGenConfigOpActivateEvtText;
using HLVisSwitchGenConfigSubOp = HLEmbeddedEdit<HLVisSwitchConfig>;
using HLVisSwitchGenConfigSubOpExecutorPtr = HLEmbeddedEditor<HLVisSwitchConfig>;

// A state's look inside the appearance's ("appear_state_On" or "appear_state_Off", "%1 on state" or "%1 off
// state"); undo focuses that state's editor.
using HLVisSwitchAppearConfigOpState = HLEmbeddedSubHost<HLVisSwitchAppearConfig, HLVisSwitchStateAppearConfig>;
using HLVisSwitchAppearConfigOpExecState = HLVisSwitchAppearConfigOpState;
using HLVisSwitchStateConfigSubOp = HLEmbeddedEdit<HLVisSwitchStateAppearConfig>;
using HLVisSwitchAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLVisSwitchAppearConfig>;

// Inside a state's edits: its text ("switch_state_text_value_") and text style ("switch_state_style_value_"), the
// state's name passed on; its background ("switch_state_bg_color_", "%1 background") and disabled background
// ("switch_state_dis_bg_color_", "%1 disabled background").
using HLVisSwitchStateTextValueConfigOp = HLEmbeddedSubHost<HLVisSwitchStateAppearConfig, HLConfigTextValue>;
using HLVisSwitchStateOpExecTextValue = HLVisSwitchStateTextValueConfigOp;
using HLVisSwitchStateTextStyleConfigOp = HLEmbeddedSubHost<HLVisSwitchStateAppearConfig, HLConfigTextStyle>;
using HLVisSwitchStateOpExecTextStyle = HLVisSwitchStateTextStyleConfigOp;
using HLVisSwitchStateOpBgColor = HLEmbeddedSubHost<HLVisSwitchStateAppearConfig, HLConfigColorGradient>;
using HLVisSwitchStateOpExecBgColor = HLVisSwitchStateOpBgColor;
using HLVisSwitchStateDisabledBgColorConfigOp = HLVisSwitchStateOpBgColor;
using HLVisSwitchStateOpExecDisabledBgColor = HLVisSwitchStateOpBgColor;
using HLVisSwitchStateConfigSubOpExecutorPtr = HLEmbeddedEditor<HLVisSwitchStateAppearConfig>;

// The position a run begins with ("initial_state"): "Change %1 initial state from 'Off' to 'On'"; never merges, no
// step when the position stays; undo focuses the check box.
struct HLVisSwitchGenConfigSubOpSetInitialState final : HLVisSwitchGenConfigSubOp
{
    HLVisSwitchGenConfigSubOpSetInitialState(const HLVisSwitchConfig &config, bool on);
};

// "General": the force-deactivation channel, the maximum active time, the name of the activation event and the
// initial position.
class HLVisSwitchGenConfigWidget final : public HLBaseConfigWidget, public HLEmbeddedEditor<HLVisSwitchConfig>
{
    Q_OBJECT
public:
    explicit HLVisSwitchGenConfigWidget(QWidget *parent = nullptr);
    ~HLVisSwitchGenConfigWidget() override;

    // config is not owned and may be null.
    void init(HLVisSwitchConfig *config, bool editEnabled);
    HLInputSingleChRefConfigWidget *deactChannelEditor() const { return m_deact; }
    HLTimeOptionalLenConfigWidget *maxActiveTimeEditor() const { return m_maxActive; }
    HLTextLineValueConfigWidget *activatedEventNameEditor() const { return m_eventName; }
    QCheckBox *initialStateBox() const { return m_initial; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    // The check box's state as an edit; nothing unless modifyAllowed().
    void setSwInitialState();

protected:
    HLVisSwitchConfig *editedValue() const override;

private:
    QLabel *m_deactLabel;
    HLInputSingleChRefConfigWidget *m_deact;
    QLabel *m_maxActiveLabel;
    HLTimeOptionalLenConfigWidget *m_maxActive;
    QLabel *m_eventNameLabel;
    HLTextLineValueConfigWidget *m_eventName;
    QLabel *m_initialLabel;
    QCheckBox *m_initial;
    HLVisSwitchGenConfigOpExecForceDeactChRef m_deactHost;
    HLVisSwitchGenConfigOpExecMaxActiveTime m_maxActiveHost;
    HLVisSwitchGenConfigOpExecActivateEvtText m_eventNameHost;
    QMetaObject::Connection m_initialConnection;
};

// One state's look: "Text", "Background (en)", "Background (dis)" and "Text Style".
class HLVisSwitchStateConfigWidget final : public HLBaseConfigWidget,
                                           public HLEmbeddedEditor<HLVisSwitchStateAppearConfig>
{
    Q_OBJECT
public:
    explicit HLVisSwitchStateConfigWidget(QWidget *parent = nullptr);
    ~HLVisSwitchStateConfigWidget() override;

    void init(HLVisSwitchStateAppearConfig *config, bool editEnabled);
    HLTextLineValueConfigWidget *textEditor() const { return m_text; }
    HLColorGradientConfigWidget *bgColorEditor() const { return m_bg; }
    HLColorGradientConfigWidget *disabledBgColorEditor() const { return m_disBg; }
    HLTextStyleConfigWidget *textStyleEditor() const { return m_style; }

    void retranslateUi() override;

protected:
    HLVisSwitchStateAppearConfig *editedValue() const override;

private:
    QLabel *m_textLabel;
    HLTextLineValueConfigWidget *m_text;
    QLabel *m_bgLabel;
    HLColorGradientConfigWidget *m_bg;
    QLabel *m_disBgLabel;
    HLColorGradientConfigWidget *m_disBg;
    QGroupBox *m_styleGroup;
    HLTextStyleConfigWidget *m_style;
    HLVisSwitchStateOpExecTextValue m_textHost;
    HLVisSwitchStateOpExecBgColor m_bgHost;
    HLVisSwitchStateOpExecDisabledBgColor m_disBgHost;
    HLVisSwitchStateOpExecTextStyle m_styleHost;
};

// "Appearance": the looks of the on and the off state side by side.
class HLVisSwitchAppearConfigWidget final : public HLBaseConfigWidget, public HLEmbeddedEditor<HLVisSwitchAppearConfig>
{
    Q_OBJECT
public:
    explicit HLVisSwitchAppearConfigWidget(QWidget *parent = nullptr);
    ~HLVisSwitchAppearConfigWidget() override;

    void init(HLVisSwitchAppearConfig *config, bool editEnabled);
    HLVisSwitchStateConfigWidget *stateEditor(bool on) const { return on ? m_on : m_off; }
    HLVisSwitchStateConfigWidget *onEditor() const { return m_on; }
    HLVisSwitchStateConfigWidget *offEditor() const { return m_off; }

    void retranslateUi() override;

protected:
    HLVisSwitchAppearConfig *editedValue() const override;

private:
    QGroupBox *m_onGroup;
    HLVisSwitchStateConfigWidget *m_on;
    QGroupBox *m_offGroup;
    HLVisSwitchStateConfigWidget *m_off;
    HLVisSwitchAppearConfigOpExecState m_onHost;
    HLVisSwitchAppearConfigOpExecState m_offHost;
};

// The editor of a switch: "General" and "Appearance" (the first shown when made; the tab shown last comes back,
// group "HLVisSwitchConfigWidget"). GUI thread only.
class HLVisSwitchConfigWidget final : public HLVisTabbedElementConfigWidget
{
    Q_OBJECT
public:
    HLVisSwitchConfigWidget(QWidget *parent, HLVisSwitchConfig *config, bool editEnabled);
    ~HLVisSwitchConfigWidget() override;

    enum Page { GeneralPage, AppearancePage };

    HLVisSwitchGenConfigWidget *generalPage() const { return m_gen; }
    HLVisSwitchAppearConfigWidget *appearancePage() const { return m_appear; }

private:
    HLVisSwitchGenConfigWidget *m_gen;
    HLVisSwitchAppearConfigWidget *m_appear;
    HLVisSwitchConfigOpExecGen m_execGen;
    HLVisSwitchConfigOpExecAppear m_execAppear;
};

#endif // HLVISSWITCHCONFIGWIDGET_H

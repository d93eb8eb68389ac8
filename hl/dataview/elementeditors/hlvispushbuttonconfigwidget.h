#ifndef HLVISPUSHBUTTONCONFIGWIDGET_H
#define HLVISPUSHBUTTONCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/elementeditors/hlvistabbedelementconfigwidget.h"
#include "hl/dataview/elementeditors/hlviseventvariantsedit.h"
#include "hl/dataview/elementeditors/hlviseventvariantspage.h"
#include "hl/dataview/elements/hlvispushbuttonconfig.h"
#include "hl/edit/hlembeddededit.h"

class HLConfigChannel;
class HLConfigTextValue;
class HLEventTextSelectorConfigWidget;
class HLEventsSelectorConfigWidget;
class HLInputSingleChRefConfigWidget;
class HLTextLineValueConfigWidget;
class HLTextStyleConfigWidget;
class HLVisPushButtonAppearConfigWidget;
class HLVisPushButtonConfigWidget;
class QGroupBox;
class QLabel;
class QTabWidget;

// The button's edits: of the button itself from "General" ("ve_pushbtn_gen_") and of its appearance from
// "Appearance" ("ve_btn_appear_"), shown on their tab after undo and redo.
using HLVisPushButtonConfigOpExecGen =
    HLDataviewElementConfigOpSubExec<HLVisPushButtonConfig, HLVisPushButtonConfig, HLVisPushButtonConfigWidget>;
using HLVisPushButtonConfigOpGen = HLVisPushButtonConfigOpExecGen;
using HLVisPushButtonConfigOpBgFinishTrackerGen = HLVisPushButtonConfigOpExecGen::Tracker;
using HLVisPushButtonConfigOpExecAppear =
    HLDataviewElementConfigOpSubExec<HLVisPushButtonConfig, HLVisPushButtonAppearConfig, HLVisPushButtonConfigWidget>;
using HLVisPushButtonConfigOpAppear = HLVisPushButtonConfigOpExecAppear;
using HLVisPushButtonConfigOpBgFinishTrackerAppear = HLVisPushButtonConfigOpExecAppear::Tracker;

// Inside the button's edits: the captions ("ve_btn_txt", the button's name passed on), the disable channel
// ("btn_disable_chref_", "%1 disable") and the custom name of the click event ("btn_click_evt_customname", "%1 click
// event custom name"); undo focuses their editor.
using HLVisPushButtonGenConfigOpEventText = HLEmbeddedSubHost<HLVisPushButtonConfig, HLConfigEventText>;
using HLVisPushButtonGenConfigOpExecEventText = HLVisPushButtonGenConfigOpEventText;
using HLVisPushButtonGenConfigOpDisableChRef = HLEmbeddedSubHost<HLVisPushButtonConfig, HLConfigInput>;
using HLVisPushButtonGenConfigOpExecDisableChRef = HLVisPushButtonGenConfigOpDisableChRef;
using HLVisPushButtonGenConfigOpClickEventName = HLEmbeddedSubHost<HLVisPushButtonConfig, HLConfigTextValue>;
using HLVisPushButtonGenConfigOpExecClickEventName = HLVisPushButtonGenConfigOpClickEventName;

// A look's edits inside the appearance's ("ve_btn_evt_appear_" and the event channel's key), named "%1 event '%2'
// appearance" or "%1 default appearance"; its text style's inside the look's ("ve_btn_appear_var_textstyle_").
using HLVisPushButtonAppearConfigOpAppearVariant =
    HLEmbeddedSubHost<HLVisPushButtonAppearConfig, HLVisPushButtonAppearVariantConfig>;
using HLVisPushButtonAppearConfigOpExecVariant =
    HLVisEventVariantHost<HLVisPushButtonAppearConfig, HLVisPushButtonAppearVariantConfig,
                          HLVisPushButtonAppearConfigWidget>;
using HLVisPushButtonAppearVariantTextStyleConfigOp =
    HLEmbeddedSubHost<HLVisPushButtonAppearVariantConfig, HLConfigTextStyle>;
using HLVisPushButtonAppearVariantConfigOpExecTextStyle = HLVisPushButtonAppearVariantTextStyleConfigOp;

// Replaces the events with a look of their own ("ve_btn_appear_evt_ref").
struct HLVisPushButtonAppearConfigSubOpChangeEventsRef final
    : HLVisEventsRefEdit<HLVisPushButtonAppearConfig, HLVisPushButtonAppearConfigWidget>
{
    explicit HLVisPushButtonAppearConfigSubOpChangeEventsRef(const HLChannelsRefChangeJson &change);
};

// "General": the captions, the disable channel and the name of the click event.
class HLVisPushButtonGenConfigWidget final : public HLBaseConfigWidget, public HLEmbeddedEditor<HLVisPushButtonConfig>
{
    Q_OBJECT
public:
    explicit HLVisPushButtonGenConfigWidget(QWidget *parent = nullptr);
    ~HLVisPushButtonGenConfigWidget() override;

    // config is not owned and may be null.
    void init(HLVisPushButtonConfig *config, bool editEnabled);
    HLEventTextSelectorConfigWidget *textEditor() const { return m_text; }
    HLInputSingleChRefConfigWidget *disableChannelEditor() const { return m_disable; }
    HLTextLineValueConfigWidget *clickEventNameEditor() const { return m_clickName; }

    void retranslateUi() override;

protected:
    HLVisPushButtonConfig *editedValue() const override;

private:
    QGroupBox *m_textGroup;
    HLEventTextSelectorConfigWidget *m_text;
    QLabel *m_disableLabel;
    HLInputSingleChRefConfigWidget *m_disable;
    QLabel *m_clickNameLabel;
    HLTextLineValueConfigWidget *m_clickName;
    HLVisPushButtonGenConfigOpExecEventText m_textHost;
    HLVisPushButtonGenConfigOpExecDisableChRef m_disableHost;
    HLVisPushButtonGenConfigOpExecClickEventName m_clickNameHost;
};

// One look: "Text Style".
class HLVisPushButtonAppearVariantConfigWidget final : public HLBaseConfigWidget,
                                                       public HLEmbeddedEditor<HLVisPushButtonAppearVariantConfig>
{
    Q_OBJECT
public:
    explicit HLVisPushButtonAppearVariantConfigWidget(QWidget *parent = nullptr);
    ~HLVisPushButtonAppearVariantConfigWidget() override;

    void init(HLVisPushButtonAppearVariantConfig *config, bool editEnabled);
    HLTextStyleConfigWidget *textStyleEditor() const { return m_style; }

    void retranslateUi() override;

protected:
    HLVisPushButtonAppearVariantConfig *editedValue() const override;

private:
    QLabel *m_styleLabel;
    HLTextStyleConfigWidget *m_style;
    HLVisPushButtonAppearVariantConfigOpExecTextStyle m_styleHost;
};

// "Appearance": the events with a look of their own and, below, the look of the row chosen there.
class HLVisPushButtonAppearConfigWidget final : public HLVisEventVariantsPage,
                                                public HLEmbeddedEditor<HLVisPushButtonAppearConfig>
{
    Q_OBJECT
public:
    explicit HLVisPushButtonAppearConfigWidget(QWidget *parent = nullptr);
    ~HLVisPushButtonAppearConfigWidget() override;

    void init(HLVisPushButtonAppearConfig *config, bool editEnabled);
    HLVisPushButtonAppearVariantConfigWidget *variantEditor() const { return m_variant; }
    // The look of the event channel with that key (the default look for an empty key), or null.
    static HLVisPushButtonAppearVariantConfig *variantOf(HLVisPushButtonAppearConfig &config, const QString &chKey);

    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override;

    void onEventSelectionChanged(HLConfigChannel *evtCh) override;

protected:
    HLVisPushButtonAppearConfig *editedValue() const override;

private:
    HLVisPushButtonAppearConfigOpExecVariant m_variantHost;
    HLVisPushButtonAppearVariantConfigWidget *m_variant;
};

// The editor of a push button: "General" and "Appearance" ("Appearance" shown when made; the tab shown last comes
// back, group "HLVisPushButtonConfigWidget"). GUI thread only.
class HLVisPushButtonConfigWidget final : public HLVisTabbedElementConfigWidget
{
    Q_OBJECT
public:
    HLVisPushButtonConfigWidget(QWidget *parent, HLVisPushButtonConfig *config, bool editEnabled);
    ~HLVisPushButtonConfigWidget() override;

    enum Page { GeneralPage, AppearancePage };

    HLVisPushButtonGenConfigWidget *generalPage() const { return m_gen; }
    HLVisPushButtonAppearConfigWidget *appearancePage() const { return m_appear; }

private:
    HLVisPushButtonGenConfigWidget *m_gen;
    HLVisPushButtonAppearConfigWidget *m_appear;
    HLVisPushButtonConfigOpExecGen m_execGen;
    HLVisPushButtonConfigOpExecAppear m_execAppear;
};

#endif // HLVISPUSHBUTTONCONFIGWIDGET_H

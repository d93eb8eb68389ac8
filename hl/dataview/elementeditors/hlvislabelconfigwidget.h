#ifndef HLVISLABELCONFIGWIDGET_H
#define HLVISLABELCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/elementeditors/hlviseventvariantsedit.h"
#include "hl/dataview/elementeditors/hlvistabbedelementconfigwidget.h"
#include "hl/dataview/elements/hlvislabelconfig.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

#include <QCoreApplication>

class HLAlignmentConfigWidget;
class HLConfigChannel;
class HLEventTextSelectorConfigWidget;
class HLEventsSelectorConfigWidget;
class HLTextStyleConfigWidget;
class HLVisLabelAppearConfigWidget;
class HLVisLabelConfigWidget;
class QGroupBox;
class QLabel;
class QTabWidget;

// The text style ("ve_lbl_appear_var_textstyle_") and alignment ("ve_lbl_appear_var_aling_") editors' edits inside
// a variant's, named "%1 text".
using HLVisLabelAppearVariantTextStyleConfigOp = HLEmbeddedSubHost<HLVisLabelAppearVariantConfig, HLConfigTextStyle>;
using HLVisLabelAppearVariantConfigOpExecTextStyle = HLVisLabelAppearVariantTextStyleConfigOp;
using HLVisLabelAppearVariantTextAlignConfigOp = HLEmbeddedSubHost<HLVisLabelAppearVariantConfig, HLConfigAlignment>;
using HLVisLabelAppearVariantConfigOpExecTextAlign = HLVisLabelAppearVariantTextAlignConfigOp;
// A variant's edits inside the appearance's: keyed by the event channel's configuration key (empty for the default
// look), found again by it, named "%1 event '%2' appearance" or "%1 default appearance"; undo selects the row.
using HLVisLabelAppearConfigOpAppearVariant = HLEmbeddedSubHost<HLVisLabelAppearConfig, HLVisLabelAppearVariantConfig>;
// The event text editor's edits inside the label's ("ve_lbl_txt"), the label's name passed on.
using HLVisLabelGenConfigOpEventText = HLEmbeddedSubHost<HLVisLabelConfig, HLConfigEventText>;
using HLVisLabelGenConfigOpExecEventText = HLVisLabelGenConfigOpEventText;

// The label's edits: of the label itself from "General" ("ve_label_gen_") and of its appearance from "Appearance"
// ("ve_label_appear_"), shown on their tab after undo and redo.
using HLVisLabelConfigOpExecGen = HLDataviewElementConfigOpSubExec<HLVisLabelConfig, HLVisLabelConfig, HLVisLabelConfigWidget>;
using HLVisLabelConfigOpGen = HLVisLabelConfigOpExecGen;
using HLVisLabelConfigOpExecAppear =
    HLDataviewElementConfigOpSubExec<HLVisLabelConfig, HLVisLabelAppearConfig, HLVisLabelConfigWidget>;
using HLVisLabelConfigOpAppear = HLVisLabelConfigOpExecAppear;

// Replaces the events of the appearance variants ("ve_lbl_appear_evt_ref"): the appearance selector's input gets
// the after side of the change (none when empty); undo loads the input's stored form. Never merges.
struct HLVisLabelAppearConfigSubOpChangeEventsRef
    : HLVisEventsRefEdit<HLVisLabelAppearConfig, HLVisLabelAppearConfigWidget>
{
    explicit HLVisLabelAppearConfigSubOpChangeEventsRef(const HLChannelsRefChangeJson &change);
};

// One look: "Text Style" and "Text alignment".
class HLVisLabelAppearVariantConfigWidget final : public HLBaseConfigWidget,
                                                  public HLEmbeddedEditor<HLVisLabelAppearVariantConfig>
{
    Q_OBJECT
public:
    explicit HLVisLabelAppearVariantConfigWidget(QWidget *parent = nullptr);
    ~HLVisLabelAppearVariantConfigWidget() override;

    void init(HLVisLabelAppearVariantConfig *config, bool editEnabled);
    HLTextStyleConfigWidget *textStyleEditor() const { return m_style; }
    HLAlignmentConfigWidget *alignmentEditor() const { return m_align; }

    void retranslateUi() override;

protected:
    HLVisLabelAppearVariantConfig *editedValue() const override;

private:
    QLabel *m_styleLabel;
    HLTextStyleConfigWidget *m_style;
    QGroupBox *m_alignGroup;
    HLAlignmentConfigWidget *m_align;
    HLVisLabelAppearVariantTextStyleConfigOp m_styleHost;
    HLVisLabelAppearVariantTextAlignConfigOp m_alignHost;
};

// The variant editor's host: hands each edit up as one of the variant of the event current then.
class HLVisLabelAppearConfigOpExecVariant final : public HLEmbeddedEditHost<HLVisLabelAppearVariantConfig>
{
public:
    explicit HLVisLabelAppearConfigOpExecVariant(HLVisLabelAppearConfigWidget *widget)
        : m_widget(widget)
    {}
    bool submit(HLEmbeddedEdit<HLVisLabelAppearVariantConfig> edit) override;

private:
    HLVisLabelAppearConfigWidget *m_widget;
};

// "Appearance": the events with a look of their own and, below, the look of the row chosen there.
class HLVisLabelAppearConfigWidget final : public HLBaseConfigWidget,
                                           public HLInputConfigRefChangeOpExecutor,
                                           public HLEmbeddedEditor<HLVisLabelAppearConfig>
{
    Q_OBJECT
public:
    explicit HLVisLabelAppearConfigWidget(QWidget *parent = nullptr);
    ~HLVisLabelAppearConfigWidget() override;

    void init(HLVisLabelAppearConfig *config, bool editEnabled);
    HLEventsSelectorConfigWidget *eventsSelector() const { return m_evtSelector; }
    HLVisLabelAppearVariantConfigWidget *variantEditor() const { return m_variant; }
    HLConfigChannel *currentEventChannel() const;
    void selectVariant(const QString &key);

    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override;
    void retranslateUi() override;

public slots:
    void onEventSelectionChanged(HLConfigChannel *evtCh);

protected:
    HLVisLabelAppearConfig *editedValue() const override;

private:
    HLVisLabelAppearConfigOpExecVariant m_variantHost;
    HLEventsSelectorConfigWidget *m_evtSelector;
    QGroupBox *m_variantGroup;
    HLVisLabelAppearVariantConfigWidget *m_variant;
};

// "General": the default text and the text of each event.
class HLVisLabelGenConfigWidget final : public HLBaseConfigWidget, public HLEmbeddedEditor<HLVisLabelConfig>
{
    Q_OBJECT
public:
    explicit HLVisLabelGenConfigWidget(QWidget *parent = nullptr);
    ~HLVisLabelGenConfigWidget() override;

    void init(HLVisLabelConfig *config, bool editEnabled);
    HLEventTextSelectorConfigWidget *textEditor() const { return m_text; }

    void retranslateUi() override;

protected:
    HLVisLabelConfig *editedValue() const override;

private:
    QGroupBox *m_group;
    HLEventTextSelectorConfigWidget *m_text;
    HLVisLabelGenConfigOpEventText m_textHost;
};

// The editor of a text label: "General" and "Appearance"; the tab shown last comes back (group
// "HLVisLabelConfigWidget"). GUI thread only.
class HLVisLabelConfigWidget final : public HLVisTabbedElementConfigWidget
{
    Q_OBJECT
public:
    HLVisLabelConfigWidget(QWidget *parent, HLVisLabelConfig *config, bool editEnabled);
    ~HLVisLabelConfigWidget() override;

    enum Page { GeneralPage, AppearancePage };

    HLVisLabelGenConfigWidget *generalPage() const { return m_gen; }
    HLVisLabelAppearConfigWidget *appearancePage() const { return m_appear; }

private:
    HLVisLabelGenConfigWidget *m_gen;
    HLVisLabelAppearConfigWidget *m_appear;
    HLVisLabelConfigOpExecGen m_execGen;
    HLVisLabelConfigOpExecAppear m_execAppear;
};

#endif // HLVISLABELCONFIGWIDGET_H

#ifndef HLVISNUMINDICATORCONFIGWIDGET_H
#define HLVISNUMINDICATORCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/elementeditors/hlvistabbedelementconfigwidget.h"
#include "hl/dataview/elementeditors/hlviseventvariantsedit.h"
#include "hl/dataview/elementeditors/hlviseventvariantspage.h"
#include "hl/dataview/elements/hlvisnumindicatorconfig.h"
#include "hl/edit/hlembeddededit.h"

class HLConfigChannel;
class HLConfigTimeDataPointView;
class HLEventsSelectorConfigWidget;
class HLInputSingleChRefConfigWidget;
class HLTextValueIndicatorAppearConfigWidget;
class HLTimeDataPointViewConfigWidget;
class HLVisNumIndicatorAppearConfigWidget;
class HLVisNumIndicatorConfigWidget;
class QGroupBox;
class QLabel;
class QTabWidget;

// The indicator's edits: of the indicator itself from "General" ("ve_numind_gen_") and of its appearance from
// "Appearance" ("ve_numind_appear_"), shown on their tab after undo and redo.
using HLVisNumIndicatorOpExecGen =
    HLDataviewElementConfigOpSubExec<HLVisNumIndicatorConfig, HLVisNumIndicatorConfig, HLVisNumIndicatorConfigWidget>;
using HLVisNumIndicatorConfigOpGen = HLVisNumIndicatorOpExecGen;
using HLVisNumIndicatorConfigOpBgFinishTrackerGen = HLVisNumIndicatorOpExecGen::Tracker;
using HLVisNumIndicatorOpExecAppear = HLDataviewElementConfigOpSubExec<HLVisNumIndicatorConfig,
                                                                       HLVisNumIndicatorAppearConfig,
                                                                       HLVisNumIndicatorConfigWidget>;
using HLVisNumIndicatorConfigOpAppear = HLVisNumIndicatorOpExecAppear;
using HLVisNumIndicatorAppearOpBgFinishUpdater = HLVisNumIndicatorOpExecAppear::Tracker;

// The channel ("ve_numind_chref_") and the data display ("ve_numind_datapt_view_") inside the indicator's edits,
// its name passed on; undo focuses their editor.
using HLVisNumIndicatorGenConfigOpChRef = HLEmbeddedSubHost<HLVisNumIndicatorConfig, HLConfigInput>;
using HLVisNumIndicatorGenConfigOpExecChRef = HLVisNumIndicatorGenConfigOpChRef;
using HLVisNumIndicatorGenConfigOpTimeDataPointView =
    HLEmbeddedSubHost<HLVisNumIndicatorConfig, HLConfigTimeDataPointView>;
using HLVisNumIndicatorGenConfigOpExecTimeDataPointView = HLVisNumIndicatorGenConfigOpTimeDataPointView;

// A look's edits inside the appearance's ("ve_numind_evt_appear_" and the event channel's key), named "%1 event
// '%2' appearance" or "%1 default appearance".
using HLVisNumIndicatorAppearConfigOpAppearVariant =
    HLEmbeddedSubHost<HLVisNumIndicatorAppearConfig, HLConfigTextValueIndicatorAppear>;
using HLVisNumIndicatorOpExecAppearVariant =
    HLVisEventVariantHost<HLVisNumIndicatorAppearConfig, HLConfigTextValueIndicatorAppear,
                          HLVisNumIndicatorAppearConfigWidget>;

// Replaces the events with a look of their own ("ve_numind_appear_evt_ref").
struct HLVisNumIndicatorAppearConfigSubOpChangeEventsRef final
    : HLVisEventsRefEdit<HLVisNumIndicatorAppearConfig, HLVisNumIndicatorAppearConfigWidget>
{
    explicit HLVisNumIndicatorAppearConfigSubOpChangeEventsRef(const HLChannelsRefChangeJson &change);
};

// "General": the channel and the data view mode.
class HLVisNumIndicatorGenConfigWidget final : public HLBaseConfigWidget, public HLEmbeddedEditor<HLVisNumIndicatorConfig>
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorGenConfigWidget(QWidget *parent = nullptr);
    ~HLVisNumIndicatorGenConfigWidget() override;

    // config is not owned and may be null.
    void init(HLVisNumIndicatorConfig *config, bool editEnabled);
    HLInputSingleChRefConfigWidget *channelEditor() const { return m_channel; }
    HLTimeDataPointViewConfigWidget *dataViewEditor() const { return m_dataView; }

    void retranslateUi() override;

protected:
    HLVisNumIndicatorConfig *editedValue() const override;

private:
    QLabel *m_channelLabel;
    HLInputSingleChRefConfigWidget *m_channel;
    QGroupBox *m_dataViewGroup;
    HLTimeDataPointViewConfigWidget *m_dataView;
    HLVisNumIndicatorGenConfigOpExecChRef m_channelHost;
    HLVisNumIndicatorGenConfigOpExecTimeDataPointView m_dataViewHost;
};

// "Appearance": the events with a look of their own and, below, the look of the row chosen there.
class HLVisNumIndicatorAppearConfigWidget final : public HLVisEventVariantsPage,
                                                  public HLEmbeddedEditor<HLVisNumIndicatorAppearConfig>
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorAppearConfigWidget(QWidget *parent = nullptr);
    ~HLVisNumIndicatorAppearConfigWidget() override;

    void init(HLVisNumIndicatorAppearConfig *config, bool editEnabled);
    HLTextValueIndicatorAppearConfigWidget *variantEditor() const { return m_appear; }
    // The look of the event channel with that key (the default look for an empty key), or null.
    static HLConfigTextValueIndicatorAppear *variantOf(HLVisNumIndicatorAppearConfig &config, const QString &chKey);

    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override;

    void onEventSelectionChanged(HLConfigChannel *evtCh) override;

protected:
    HLVisNumIndicatorAppearConfig *editedValue() const override;

private:
    HLVisNumIndicatorOpExecAppearVariant m_variantHost;
    HLTextValueIndicatorAppearConfigWidget *m_appear;
};

// The editor of a numerical indicator: "General" and "Appearance"; the tab shown last comes back (group
// "HLVisNumIndicatorConfigWidget"). GUI thread only.
class HLVisNumIndicatorConfigWidget final : public HLVisTabbedElementConfigWidget
{
    Q_OBJECT
public:
    HLVisNumIndicatorConfigWidget(QWidget *parent, HLVisNumIndicatorConfig *config, bool editEnabled);
    ~HLVisNumIndicatorConfigWidget() override;

    enum Page { GeneralPage, AppearancePage };

    HLVisNumIndicatorGenConfigWidget *generalPage() const { return m_gen; }
    HLVisNumIndicatorAppearConfigWidget *appearancePage() const { return m_appear; }

private:
    HLVisNumIndicatorGenConfigWidget *m_gen;
    HLVisNumIndicatorAppearConfigWidget *m_appear;
    HLVisNumIndicatorOpExecGen m_execGen;
    HLVisNumIndicatorOpExecAppear m_execAppear;
};

#endif // HLVISNUMINDICATORCONFIGWIDGET_H

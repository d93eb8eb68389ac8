#ifndef HLVISNUMINDICATORSCONFIGWIDGET_H
#define HLVISNUMINDICATORSCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/editors/hldataviewvisualelementconfigwidget.h"
#include "hl/dataview/elements/hlvisnumindicatorsconfig.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"
#include "hl/widgets/channels/hlchannelsrefchangejson.h"

#include <memory>

class HLAlignmentConfigWidget;
class HLConfigAdjacentPosBox;
class HLConfigModificationOp;
class HLHorizontalAlignmentBox;
class HLInputChannelRefConfigWidget;
class HLSideToolBarCtl;
class HLTextStyleConfigWidget;
class HLTextValueIndicatorAppearConfigWidget;
class HLTitleConfigWidget;
class HLVisGroupAppearConfigWidget;
class HLVisNumIndicatorsConfigWidget;
class QAction;
class QGroupBox;
class QLabel;
class QTabWidget;
class TableParamsView;

// The hosts of the panel editor's pages, each a snapshot edit of its part of the panel found again by the element's
// address: "General" the panel ("ve_numinds_gen_"), "Appearance" its look ("ve_numinds_appear_"); after undo and
// redo the editor shows the page.
using HLVisNumIndicatorsConfigOpGen =
    HLDataviewElementConfigOpSubExec<HLVisNumIndicatorsConfig, HLVisNumIndicatorsConfig, HLVisNumIndicatorsConfigWidget>;
using HLVisNumIndicatorsConfigOpExecGen = HLVisNumIndicatorsConfigOpGen;
using HLVisNumIndicatorsConfigOpBgFinishTrackerGen = HLVisNumIndicatorsConfigOpGen::Tracker;
using HLVisNumIndicatorsConfigOpAppear = HLDataviewElementConfigOpSubExec<HLVisNumIndicatorsConfig,
                                                                          HLVisNumIndicatorsAppearConfig,
                                                                          HLVisNumIndicatorsConfigWidget>;
using HLVisNumIndicatorsConfigOpExecAppear = HLVisNumIndicatorsConfigOpAppear;
using HLVisNumIndicatorsConfigOpBgFinishTrackerAppear = HLVisNumIndicatorsConfigOpAppear::Tracker;

// The embedded editors' hosts inside the pages: the title ("title_", which names itself "%1 title"); the panel ("panel_", "%1
// panel"), the captions ("labels_", "%1 labels") and the indicators ("indicators_", "%1 indicators") of the look; the
// panel's alignment ("align_") and group look ("group_"), the captions' text style ("textstyle_"), each with its
// owner's name. After undo and redo the sub-page of the edit is shown.
using HLVisNumIndicatorsGenConfigOpTitle = HLEmbeddedSubHost<HLVisNumIndicatorsConfig, HLConfigTitle>;
using HLVisNumIndicatorsGenConfigOpExecTitle = HLVisNumIndicatorsGenConfigOpTitle;
using HLVisNumIndicatorsAppearConfigOpPanel =
    HLEmbeddedSubHost<HLVisNumIndicatorsAppearConfig, HLVisNumIndicatorsPanelAppearConfig>;
using HLVisNumIndicatorsAppearConfigOpExecPanel = HLVisNumIndicatorsAppearConfigOpPanel;
using HLVisNumIndicatorsAppearConfigOpLabels =
    HLEmbeddedSubHost<HLVisNumIndicatorsAppearConfig, HLVisNumIndicatorsLabelAppearConfig>;
using HLVisNumIndicatorsAppearConfigOpExecLabels = HLVisNumIndicatorsAppearConfigOpLabels;
using HLVisNumIndicatorsAppearConfigOpIndicators =
    HLEmbeddedSubHost<HLVisNumIndicatorsAppearConfig, HLConfigTextValueIndicatorAppear>;
using HLVisNumIndicatorsAppearConfigOpExecIndicators = HLVisNumIndicatorsAppearConfigOpIndicators;
using HLVisNumIndicatorsPanelAppearConfigOpAlign = HLEmbeddedSubHost<HLVisNumIndicatorsPanelAppearConfig, HLConfigAlignment>;
using HLVisNumIndicatorsPanelAppearConfigOpExecAlign = HLVisNumIndicatorsPanelAppearConfigOpAlign;
using HLVisNumIndicatorsPanelAppearConfigOpGroup =
    HLEmbeddedSubHost<HLVisNumIndicatorsPanelAppearConfig, HLConfigVisGroupAppear>;
using HLVisNumIndicatorsPanelAppearConfigOpExecGroup = HLVisNumIndicatorsPanelAppearConfigOpGroup;
using HLVisNumIndicatorsLabelAppearConfigOpTextStyle =
    HLEmbeddedSubHost<HLVisNumIndicatorsLabelAppearConfig, HLConfigTextStyle>;
using HLVisNumIndicatorsLabelAppearConfigOpExecTextStyle = HLVisNumIndicatorsLabelAppearConfigOpTextStyle;

// "General": the title. GUI thread only.
class HLVisNumIndicatorsGenConfigWidget final : public HLBaseConfigWidget, public HLEmbeddedEditor<HLVisNumIndicatorsConfig>
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorsGenConfigWidget(QWidget *parent = nullptr);
    ~HLVisNumIndicatorsGenConfigWidget() override;

    // config is not owned and may be null.
    void init(HLVisNumIndicatorsConfig *config, bool editEnabled);
    HLTitleConfigWidget *titleEditor() const { return m_title; }

    void retranslateUi() override;

protected:
    HLVisNumIndicatorsConfig *editedValue() const override
    {
        return static_cast<HLVisNumIndicatorsConfig *>(config());
    }

private:
    QLabel *m_titleLabel;
    HLTitleConfigWidget *m_title;
    HLVisNumIndicatorsGenConfigOpTitle m_titleHost;
};

// "Panel": the group look beside the panel's alignment in its cell. GUI thread only.
class HLVisNumIndicatorsPanelAppearConfigWidget final : public HLBaseConfigWidget,
                                                        public HLEmbeddedEditor<HLVisNumIndicatorsPanelAppearConfig>
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorsPanelAppearConfigWidget(QWidget *parent = nullptr);
    ~HLVisNumIndicatorsPanelAppearConfigWidget() override;

    void init(HLVisNumIndicatorsPanelAppearConfig *config, bool editEnabled);
    HLVisGroupAppearConfigWidget *groupEditor() const { return m_group; }
    HLAlignmentConfigWidget *alignmentEditor() const { return m_align; }

    void retranslateUi() override;

protected:
    HLVisNumIndicatorsPanelAppearConfig *editedValue() const override
    {
        return static_cast<HLVisNumIndicatorsPanelAppearConfig *>(config());
    }

private:
    HLVisGroupAppearConfigWidget *m_group;
    QGroupBox *m_alignGroup;
    HLAlignmentConfigWidget *m_align;
    HLVisNumIndicatorsPanelAppearConfigOpAlign m_alignHost;
    HLVisNumIndicatorsPanelAppearConfigOpGroup m_groupHost;
};

// "Labels": the captions' side of the indicator, their alignment and text style. The side is disabled and no box
// makes an edit while editing is disabled. GUI thread only.
class HLVisNumIndicatorsLabelAppearConfigWidget final : public HLBaseConfigWidget,
                                                        public HLEmbeddedEditor<HLVisNumIndicatorsLabelAppearConfig>
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorsLabelAppearConfigWidget(QWidget *parent = nullptr);
    ~HLVisNumIndicatorsLabelAppearConfigWidget() override;

    void init(HLVisNumIndicatorsLabelAppearConfig *config, bool editEnabled);
    HLConfigAdjacentPosBox *positionBox() const { return m_position; }
    HLHorizontalAlignmentBox *alignmentBox() const { return m_alignment; }
    HLTextStyleConfigWidget *textStyleEditor() const { return m_textStyle; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    // The box's value as an edit; nothing unless modifyAllowed().
    void setPosition();
    void setHorizontalAlignment();

protected:
    HLVisNumIndicatorsLabelAppearConfig *editedValue() const override
    {
        return static_cast<HLVisNumIndicatorsLabelAppearConfig *>(config());
    }

private:
    QList<QLabel *> m_labels;
    HLConfigAdjacentPosBox *m_position;
    HLHorizontalAlignmentBox *m_alignment;
    HLTextStyleConfigWidget *m_textStyle;
    HLVisNumIndicatorsLabelAppearConfigOpTextStyle m_textStyleHost;
    QList<QMetaObject::Connection> m_connections;
};

// "Appearance": "Panel", "Labels" and "Indicators" ("Indicators" shown first; the page shown last comes back with
// the editor's state, group "HLVisNumIndicatorsAppearConfigWidget"). GUI thread only.
class HLVisNumIndicatorsAppearConfigWidget final : public HLBaseConfigWidget,
                                                   public HLEmbeddedEditor<HLVisNumIndicatorsAppearConfig>
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorsAppearConfigWidget(QWidget *parent = nullptr);
    ~HLVisNumIndicatorsAppearConfigWidget() override;

    enum Page { PanelPage, LabelsPage, IndicatorsPage };

    void init(HLVisNumIndicatorsAppearConfig *config, bool editEnabled);
    QTabWidget *tabs() const { return m_tabs; }
    HLVisNumIndicatorsPanelAppearConfigWidget *panelPage() const { return m_panel; }
    HLVisNumIndicatorsLabelAppearConfigWidget *labelsPage() const { return m_labels; }
    HLTextValueIndicatorAppearConfigWidget *indicatorsPage() const { return m_indicators; }
    // The page shown, then given.
    QWidget *showPage(Page page);

    void saveUiState() override;
    void restoreUiState() override;
    void retranslateUi() override;

protected:
    HLVisNumIndicatorsAppearConfig *editedValue() const override
    {
        return static_cast<HLVisNumIndicatorsAppearConfig *>(config());
    }

private:
    QTabWidget *m_tabs;
    HLVisNumIndicatorsPanelAppearConfigWidget *m_panel;
    HLVisNumIndicatorsLabelAppearConfigWidget *m_labels;
    HLTextValueIndicatorAppearConfigWidget *m_indicators;
    HLVisNumIndicatorsAppearConfigOpPanel m_panelHost;
    HLVisNumIndicatorsAppearConfigOpLabels m_labelsHost;
    HLVisNumIndicatorsAppearConfigOpIndicators m_indicatorsHost;
};

// The table of the panel's indicators, one row per indicator in list order: "Channel name", "Custom name", "Row"
// and "Column" (counted from 1, 1 to 100), "Value view mode", "Interpolation" ("Linear", "Off") and "Refresh
// Interval" (10 ms to 3600 s, in ms, s or min). An edit goes to the executor as the indicator's operation. GUI
// thread only.
class HLVisNumIndicatorsChannelsConfigModel final : public HLChannelsMappedConfigModel
{
    Q_OBJECT
public:
    // Runs an operation (taken); true unless it failed.
    using Execute = std::function<bool(HLConfigModificationOp *op)>;

    explicit HLVisNumIndicatorsChannelsConfigModel(Execute execute);
    ~HLVisNumIndicatorsChannelsConfigModel() override;

    enum Column { ColChannelName, ColCustomName, ColRow, ColColumn, ColViewMode, ColInterpolation, ColRefresh };

    void setReadOnly(bool on) { readOnly = on; }
};

// "Channels": the input's channel reference above the table of the indicators; with editing enabled a tool bar
// adds another indicator of the selected row's channel ("Ctrl+A") and removes the selected one ("Del") while its
// channel has another. The actions' shortcuts act only while the focus is in the table or its tool bar. GUI thread
// only.
class HLVisNumIndicatorsChannelsConfigWidget final : public HLBaseConfigWidget, public HLInputConfigRefChangeOpExecutor
{
    Q_OBJECT
public:
    explicit HLVisNumIndicatorsChannelsConfigWidget(QWidget *parent = nullptr);
    // Saves the table's state.
    ~HLVisNumIndicatorsChannelsConfigWidget() override;

    void init(HLVisNumIndicatorsChannelsConfig *config, bool editEnabled);
    bool execRefChange(HLConfigInput *input, HLChannelsRefChangeJson *change) override;

    HLInputChannelRefConfigWidget *inputRefEditor() const { return m_inputRef; }
    TableParamsView *channelsView() const { return m_view; }
    HLVisNumIndicatorsChannelsConfigModel *model() const { return m_model.get(); }
    QAction *actionAdd() const { return m_add; }
    QAction *actionRemove() const { return m_remove; }
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    // The indicator of the first selected row, or null.
    HLVisNumIndicatorsChannelConfig *selectedConfig() const;
    // Selects the indicator's row and focuses the table; an empty key leaves the selection, no such row clears it.
    void selectConfig(const HLConfigChannelMappedKey &key);
    // Runs op (taken) when editing is allowed; true unless it failed or was refused.
    bool execute(HLConfigModificationOp *op);

    void saveUiState() override;
    void restoreUiState() override;
    void retranslateUi() override;

public slots:
    void addParameter();
    void removeParameter();
    void updateActionsState();

private:
    HLVisNumIndicatorsChannelsConfig *channelsConfig() const
    {
        return static_cast<HLVisNumIndicatorsChannelsConfig *>(config());
    }

    std::unique_ptr<HLVisNumIndicatorsChannelsConfigModel> m_model;
    HLInputChannelRefConfigWidget *m_inputRef;
    QGroupBox *m_group;
    TableParamsView *m_view;
    QAction *m_add;
    QAction *m_remove;
    HLSideToolBarCtl *m_toolBar = nullptr;
};

// The editor of a numerical indicators panel: "Channels", "General" and "Appearance" ("General" shown first; the
// page shown last comes back with the editor's state, group "HLVisNumIndicatorsConfigWidget"). GUI thread only.
class HLVisNumIndicatorsConfigWidget final : public HLDataviewVisualElementConfigWidget
{
    Q_OBJECT
public:
    HLVisNumIndicatorsConfigWidget(QWidget *parent, HLVisNumIndicatorsConfig *config, bool editEnabled);
    ~HLVisNumIndicatorsConfigWidget() override;

    enum Page { ChannelsPage, GeneralPage, AppearancePage };

    HLVisNumIndicatorsConfig *panelConfig() const { return static_cast<HLVisNumIndicatorsConfig *>(elementConfig()); }
    QTabWidget *tabs() const { return m_tabs; }
    HLVisNumIndicatorsChannelsConfigWidget *channelsPage() const { return m_channels; }
    HLVisNumIndicatorsGenConfigWidget *generalPage() const { return m_general; }
    HLVisNumIndicatorsAppearConfigWidget *appearancePage() const { return m_appear; }
    // The hosts of "General" and "Appearance".
    HLVisNumIndicatorsConfigOpGen &generalHost() { return m_genHost; }
    HLVisNumIndicatorsConfigOpAppear &appearHost() { return m_appearHost; }
    // The page shown, then given.
    HLVisNumIndicatorsChannelsConfigWidget *showChannelsPage();
    HLVisNumIndicatorsGenConfigWidget *showGeneralPage();
    HLVisNumIndicatorsAppearConfigWidget *showAppearancePage();

    void saveUiState() override;
    void restoreUiState() override;
    void retranslateUi() override;

private:
    QTabWidget *m_tabs;
    HLVisNumIndicatorsChannelsConfigWidget *m_channels;
    HLVisNumIndicatorsGenConfigWidget *m_general;
    HLVisNumIndicatorsAppearConfigWidget *m_appear;
    HLVisNumIndicatorsConfigOpGen m_genHost;
    HLVisNumIndicatorsConfigOpAppear m_appearHost;
};

#endif // HLVISNUMINDICATORSCONFIGWIDGET_H

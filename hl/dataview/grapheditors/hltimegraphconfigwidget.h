#ifndef HLTIMEGRAPHCONFIGWIDGET_H
#define HLTIMEGRAPHCONFIGWIDGET_H

#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/grapheditors/hlgraphchannelconfigmodel.h"
#include "hl/dataview/grapheditors/hlgraphchannelconfigop.h"
#include "hl/dataview/grapheditors/hlgraphchannelsconfigwidget.h"
#include "hl/dataview/grapheditors/hlgraphconfigwidget.h"
#include "hl/dataview/model/hltimegraphconfig.h"

class HLGraphAppearConfigWidget;
class HLGraphCursorTraceConfigWidget;
class HLGraphTitleConfigWidget;
class HLTimeGraphConfigWidget;
class HLTimeGraphValueAxesConfigWidget;
class QGroupBox;
class QLabel;
class QTabWidget;

// The channel reference of the time graph's input: "Change visual element '%1' channels reference config".
class HLTimeGraphConfigOpChangeInputRef final : public HLGraphConfigOpChangeInputRef
{
public:
    // Takes change.
    HLTimeGraphConfigOpChangeInputRef(const HLTimeGraphConfig *config, HLChannelsRefChangeJson *change);
};

// The value axis a plotted channel is drawn against, by axis id (-1: none); an axis that is gone fails with
// "Specified axis not found in visual element configuration" and the channel keeps its axis.
class HLTimeGraphConfigOpChangeChAxis final : public HLGraphChannelConfigOp
{
public:
    // axis may be null (none).
    HLTimeGraphConfigOpChangeChAxis(const HLTimeGraphChannelConfig *channel, const HLConfigGraphValueAxis *axis);

    QString description() const override;
    bool hasEffect() const override { return m_oldAxisId != m_newAxisId; }
    int oldAxisId() const { return m_oldAxisId; }
    int newAxisId() const { return m_newAxisId; }

protected:
    void execChannel(HLConfigDataviewVisualElement *config, HLConfigGraphChannel *channel, AcqError &err) override;
    void undoChannel(HLConfigDataviewVisualElement *config, HLConfigGraphChannel *channel, AcqError &err) override;

private:
    // waitForAxis: an axis id the graph lacks is kept unbound instead of failing.
    void bind(HLConfigDataviewVisualElement *config, HLConfigGraphChannel *channel, int axisId, bool waitForAxis,
              AcqError &err);

    // The id the channel's axis pointer held; unbound, its axis was away and undo keeps the id waiting for it.
    int m_oldAxisId;
    bool m_oldBound;
    int m_newAxisId;
};

// The title's edits as the time graph's: key prefix "viselem_timegraph_graph_title_", shown on the "General" page.
using HLTimeGraphConfigOpTitle = HLDataviewElementConfigOpSubExec<HLTimeGraphConfig, HLConfigGraphTitle, HLTimeGraphConfigWidget>;
using HLTimeGraphGenConfigOpExecTitle = HLTimeGraphConfigOpTitle;
using HLTimeGraphConfigOpTitleBgFinishTracker = HLTimeGraphConfigOpTitle::Tracker;

// The appearance's edits as the time graph's: key prefix "viselem_graph_appear_", shown on the "Appearance" page.
using HLTimeGraphAppearConfigOp =
    HLDataviewElementConfigOpSubExec<HLTimeGraphConfig, HLConfigGraphAppear, HLTimeGraphConfigWidget>;
using HLTimeGraphGenConfigOpExecAppear = HLTimeGraphAppearConfigOp;
using HLTimeGraphAppearConfigOpBgFinishTracker = HLTimeGraphAppearConfigOp::Tracker;

// The time graph's channel table: the graph channel columns and "Value Axis" (the name of the channel's axis; the
// choices are the graph's axis names, the first axis of a name wins).
class HLTimeGraphChannelConfigModel final : public HLGraphChannelConfigModel
{
    Q_OBJECT
public:
    explicit HLTimeGraphChannelConfigModel(HLTimeGraphConfig *config);
    ~HLTimeGraphChannelConfigModel() override;

    enum { ColValueAxis = ColColor + 1 };

protected:
    void itemAdded(int row, HLConfigChannelMapped *item) override;

private:
    void refreshAxisColumn();
};

// "Channels" of the time graph (HLGraphChannelsConfigWidget). GUI thread only.
class HLTimeGraphChannelsConfigWidget final : public HLGraphChannelsConfigWidget
{
    Q_OBJECT
public:
    HLTimeGraphChannelsConfigWidget(QWidget *parent, HLTimeGraphConfig *config, bool editEnabled);

    HLTimeGraphChannelConfigModel *model() const
    {
        return static_cast<HLTimeGraphChannelConfigModel *>(channelsModel());
    }

protected:
    HLConfigModificationOp *inputRefOp(HLChannelsRefChangeJson *change) const override;
};

// "General": the title and the cursor values trace mode. GUI thread only.
class HLTimeGraphGenConfigPage final : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    HLTimeGraphGenConfigPage(QWidget *parent, HLTimeGraphConfig *config, bool editEnabled);

    HLGraphTitleConfigWidget *titleEditor() const { return m_title; }
    HLGraphCursorTraceConfigWidget *traceEditor() const { return m_trace; }

    void retranslateUi() override;

private:
    QLabel *m_titleLabel;
    HLGraphTitleConfigWidget *m_title;
    QGroupBox *m_traceBox;
    HLGraphCursorTraceConfigWidget *m_trace;
};

// The editor of a time graph: "Channels", "General", "Value Axes" and "Appearance". The tab shown last comes back
// next time (group "HLTimeGraphConfigWidget"), then the appearance editor's own. GUI thread only.
class HLTimeGraphConfigWidget final : public HLGraphConfigWidget
{
    Q_OBJECT
public:
    HLTimeGraphConfigWidget(QWidget *parent, HLTimeGraphConfig *config, bool editEnabled);
    ~HLTimeGraphConfigWidget() override;

    enum Page { ChannelsPage, GeneralPage, ValueAxesPage, AppearancePage };

    HLTimeGraphConfig *graphConfig() const { return static_cast<HLTimeGraphConfig *>(elementConfig()); }
    QTabWidget *tabs() const { return m_tabs; }
    HLTimeGraphChannelsConfigWidget *channelsPage() const { return m_channels; }
    HLTimeGraphGenConfigPage *generalPage() const { return m_general; }
    HLTimeGraphValueAxesConfigWidget *valueAxesPage() const { return m_axes; }
    HLGraphAppearConfigWidget *appearancePage() const { return m_appear; }

    // "Channels" with the channel's row selected.
    void showChannel(const QString &channelKey) override;
    // "Value Axes" with the axis of this id selected.
    void selectValueAxis(int axisId);
    // The title editor, its page shown.
    HLGraphTitleConfigWidget *titleEditor();
    // The appearance editor, its page shown.
    HLGraphAppearConfigWidget *appearEditor();

    void saveUiState() override;
    void restoreUiState() override;
    void retranslateUi() override;

private:
    QTabWidget *m_tabs;
    HLTimeGraphConfigOpTitle m_titleExecutor;
    HLTimeGraphGenConfigOpExecAppear m_appearExecutor;
    HLTimeGraphChannelsConfigWidget *m_channels;
    HLTimeGraphGenConfigPage *m_general;
    HLTimeGraphValueAxesConfigWidget *m_axes;
    HLGraphAppearConfigWidget *m_appear;
};

#endif // HLTIMEGRAPHCONFIGWIDGET_H

#ifndef HLSPECTRUMGRAPHCONFIGWIDGET_H
#define HLSPECTRUMGRAPHCONFIGWIDGET_H

#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/dataview/editors/hldataviewelementconfigop.h"
#include "hl/dataview/grapheditors/hlgraphchannelconfigmodel.h"
#include "hl/dataview/grapheditors/hlgraphchannelconfigop.h"
#include "hl/dataview/grapheditors/hlgraphchannelsconfigwidget.h"
#include "hl/dataview/grapheditors/hlgraphconfigwidget.h"
#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"

#include <memory>

class HLDataDisplayFormatRealConfigWidget;
class HLGraphAxisScaleConfigWidget;
class HLGraphTitleConfigWidget;
class HLSpectrumGraphAxesConfigWidget;
class HLSpectrumGraphChannelsConfigWidget;
class HLSpectrumGraphConfigWidget;
class HLSpectrumGraphFreqAxisConfigWidget;
class HLSpectrumGraphGenConfigWidget;
class HLGraphAppearConfigWidget;
class HLSpectrumGraphValueAxisConfigWidget;
class HLSpectrumGraphValueDbScaleConfigWidget;
class QGroupBox;
class QLabel;
class QTabWidget;

// The element level of the editor's pages: every edit one snapshot edit of the part, keyed by the page's prefix and
// shown on its page after undo and redo. "General": the whole configuration ("ve_spectrumgraph_gen_"); "Axes": the
// axes ("viselem_spgraph_axes_").
using HLSpectrumGraphConfigOpGen =
    HLDataviewElementConfigOpSubExec<HLSpectrumGraphConfig, HLSpectrumGraphConfig, HLSpectrumGraphConfigWidget>;
using HLSpectrumGraphConfigOpExecGen = HLSpectrumGraphConfigOpGen;
using HLSpectrumGraphAxesConfigOp =
    HLDataviewElementConfigOpSubExec<HLSpectrumGraphConfig, HLSpectrumGraphAxesConfig, HLSpectrumGraphConfigWidget>;
using HLSpectrumGraphConfigOpExecAxes = HLSpectrumGraphAxesConfigOp;
// "Appearance": the graph's look ("viselem_spgraph_appear_").
using HLSpectrumGraphAppearConfigOp =
    HLDataviewElementConfigOpSubExec<HLSpectrumGraphConfig, HLConfigGraphAppear, HLSpectrumGraphConfigWidget>;
using HLSpectrumGraphGenConfigOpExecAppear = HLSpectrumGraphAppearConfigOp;

// The levels inside the pages (key prefix; name): the title ("ve_spectrumgraph_title_"; as handed down), the value
// axis ("value_axis_"; "%1 value axis") and the frequency axis ("freq_axis_"; "%1 frequency axis"), their scales
// ("scale_"), the decibel scale ("dbscale_") and the axis values formats ("axis_vals_fmt_"), named as handed down.
using HLSpectrumGraphConfigOpTitle = HLEmbeddedSubHost<HLSpectrumGraphConfig, HLConfigGraphTitle>;
using HLSpectrumGraphGenConfigOpExecTitle = HLSpectrumGraphConfigOpTitle;
using HLSpectrumGraphAxesConfigOpValueAxis = HLEmbeddedSubHost<HLSpectrumGraphAxesConfig, HLSpectrumGraphValueAxisConfig>;
using HLSpectrumGraphAxesConfigOpExecValueAxis = HLSpectrumGraphAxesConfigOpValueAxis;
using HLSpectrumGraphAxesConfigOpFreqAxis = HLEmbeddedSubHost<HLSpectrumGraphAxesConfig, HLSpectrumGraphFreqAxisConfig>;
using HLSpectrumGraphAxesConfigOpExecFreqAxis = HLSpectrumGraphAxesConfigOpFreqAxis;
using HLSpectrumGraphValueAxisConfigOpScale = HLEmbeddedSubHost<HLSpectrumGraphValueAxisConfig, HLConfigGraphAxisScale>;
using HLSpectrumGraphValueAxisConfigOpExecScale = HLSpectrumGraphValueAxisConfigOpScale;
using HLSpectrumGraphValueAxisConfigOpDbScale =
    HLEmbeddedSubHost<HLSpectrumGraphValueAxisConfig, HLSpectrumGraphValueDbScaleConfig>;
using HLSpectrumGraphValueAxisConfigOpExecDbScale = HLSpectrumGraphValueAxisConfigOpDbScale;
using HLSpectrumGraphValueAxisConfigOpAxisValuesFormat =
    HLEmbeddedSubHost<HLSpectrumGraphValueAxisConfig, HLConfigDataDisplayFormatReal>;
using HLSpectrumGraphValueAxisConfigOpExecAxisValuesFormat = HLSpectrumGraphValueAxisConfigOpAxisValuesFormat;
using HLSpectrumGraphFreqAxisConfigOpScale = HLEmbeddedSubHost<HLSpectrumGraphFreqAxisConfig, HLConfigGraphAxisScale>;
using HLSpectrumGraphFreqAxisConfigOpExecScale = HLSpectrumGraphFreqAxisConfigOpScale;
using HLSpectrumGraphFreqAxisConfigOpAxisValuesFormat =
    HLEmbeddedSubHost<HLSpectrumGraphFreqAxisConfig, HLConfigDataDisplayFormatReal>;
using HLSpectrumGraphFreqAxisConfigOpExecAxisValuesFormat = HLSpectrumGraphFreqAxisConfigOpAxisValuesFormat;

// The channel reference of the spectrum graph's input: "Change visual element '%1' channels reference config".
class HLSpectrumGraphConfigOpChangeInputRef final : public HLGraphConfigOpChangeInputRef
{
public:
    // Takes change.
    HLSpectrumGraphConfigOpChangeInputRef(const HLSpectrumGraphConfig *config, HLChannelsRefChangeJson *change);
};

// An edit of one spectrum channel of the graph: found again as the graph channel edits are; a channel that is no
// spectrum channel fails with "Specified channel not found in visual element configuration".
class HLSpectrumGraphChannelConfigOp : public HLGraphChannelConfigOp
{
public:
    explicit HLSpectrumGraphChannelConfigOp(const HLSpectrumGraphChannelConfig *channel);

protected:
    void execChannel(HLConfigDataviewVisualElement *config, HLConfigGraphChannel *channel, AcqError &err) final;
    void undoChannel(HLConfigDataviewVisualElement *config, HLConfigGraphChannel *channel, AcqError &err) final;
    virtual void execSpectrumChannel(HLSpectrumGraphChannelConfig *channel, AcqError &err) = 0;
    virtual void undoSpectrumChannel(HLSpectrumGraphChannelConfig *channel, AcqError &err) = 0;
};

// The channel's decibel zero level: "Change visual element '%1' channel '%2' decibel zero level from %3 to %4"; no
// effect when both are equal as the channel compares them.
class HLSpectrumGraphConfigOpSetDbZeroValue final : public HLSpectrumGraphChannelConfigOp
{
public:
    HLSpectrumGraphConfigOpSetDbZeroValue(const HLSpectrumGraphChannelConfig *channel, double newValue);

    QString description() const override;
    bool hasEffect() const override;

protected:
    void execSpectrumChannel(HLSpectrumGraphChannelConfig *channel, AcqError &err) override;
    void undoSpectrumChannel(HLSpectrumGraphChannelConfig *channel, AcqError &err) override;

private:
    double m_old;
    double m_new;
};

// The spectrum graph's channel table: the graph channel columns and "Decibel Scale Zero Value": the channel's value
// range with the zero type "Channel range", else its own level, editable only with the decibel scale on and the
// type "Custom level" (inactive with the scale off or the type "Max signal"). GUI thread only.
class HLSpectrumGraphChannelsConfigModel final : public HLGraphChannelConfigModel
{
    Q_OBJECT
public:
    explicit HLSpectrumGraphChannelsConfigModel(HLSpectrumGraphConfig *config);
    ~HLSpectrumGraphChannelsConfigModel() override;

    enum { ColZeroDbValue = ColColor + 1 };

protected:
    void itemAdded(int row, HLConfigChannelMapped *item) override;

private:
    void refreshZeroColumn();
};

// "Channels" of the spectrum graph (HLGraphChannelsConfigWidget). GUI thread only.
class HLSpectrumGraphChannelsConfigWidget final : public HLGraphChannelsConfigWidget
{
    Q_OBJECT
public:
    HLSpectrumGraphChannelsConfigWidget(QWidget *parent, HLSpectrumGraphConfig *config, bool editEnabled);

    HLSpectrumGraphChannelsConfigModel *model() const
    {
        return static_cast<HLSpectrumGraphChannelsConfigModel *>(channelsModel());
    }

protected:
    HLConfigModificationOp *inputRefOp(HLChannelsRefChangeJson *change) const override;
};

// "General": the title. Its edits go to the general host. GUI thread only.
class HLSpectrumGraphGenConfigWidget final : public HLBaseConfigWidget, public HLEmbeddedEditor<HLSpectrumGraphConfig>
{
    Q_OBJECT
public:
    explicit HLSpectrumGraphGenConfigWidget(QWidget *parent = nullptr);
    ~HLSpectrumGraphGenConfigWidget() override;

    // config is not owned and may be null.
    void init(HLSpectrumGraphConfig *config, bool editEnabled);
    HLGraphTitleConfigWidget *titleEditor() const { return m_title; }

    void retranslateUi() override;

protected:
    HLSpectrumGraphConfig *editedValue() const override { return static_cast<HLSpectrumGraphConfig *>(config()); }

private:
    QLabel *m_titleLabel;
    HLGraphTitleConfigWidget *m_title;
    HLSpectrumGraphGenConfigOpExecTitle m_titleHost;
};

// "Value Axis": the decibel scale, the scale and the axis values format. GUI thread only.
class HLSpectrumGraphValueAxisConfigWidget final : public HLBaseConfigWidget,
                                                   public HLEmbeddedEditor<HLSpectrumGraphValueAxisConfig>
{
    Q_OBJECT
public:
    explicit HLSpectrumGraphValueAxisConfigWidget(QWidget *parent = nullptr);
    ~HLSpectrumGraphValueAxisConfigWidget() override;

    // axis is not owned and may be null.
    void init(HLSpectrumGraphValueAxisConfig *axis, bool editEnabled);
    HLSpectrumGraphValueDbScaleConfigWidget *dbScaleEditor() const { return m_dbScale; }
    HLGraphAxisScaleConfigWidget *scaleEditor() const { return m_scale; }
    HLDataDisplayFormatRealConfigWidget *axisValuesFormatEditor() const { return m_format; }

    void retranslateUi() override;

protected:
    HLSpectrumGraphValueAxisConfig *editedValue() const override
    {
        return static_cast<HLSpectrumGraphValueAxisConfig *>(config());
    }

private:
    QGroupBox *m_dbScaleGroup;
    QGroupBox *m_scaleGroup;
    QGroupBox *m_formatGroup;
    HLSpectrumGraphValueDbScaleConfigWidget *m_dbScale;
    HLGraphAxisScaleConfigWidget *m_scale;
    HLDataDisplayFormatRealConfigWidget *m_format;
    HLSpectrumGraphValueAxisConfigOpExecDbScale m_dbScaleHost;
    HLSpectrumGraphValueAxisConfigOpExecScale m_scaleHost;
    HLSpectrumGraphValueAxisConfigOpExecAxisValuesFormat m_formatHost;
};

// "Frequency Axis": the scale and the axis values format. GUI thread only.
class HLSpectrumGraphFreqAxisConfigWidget final : public HLBaseConfigWidget,
                                                  public HLEmbeddedEditor<HLSpectrumGraphFreqAxisConfig>
{
    Q_OBJECT
public:
    explicit HLSpectrumGraphFreqAxisConfigWidget(QWidget *parent = nullptr);
    ~HLSpectrumGraphFreqAxisConfigWidget() override;

    // axis is not owned and may be null.
    void init(HLSpectrumGraphFreqAxisConfig *axis, bool editEnabled);
    HLGraphAxisScaleConfigWidget *scaleEditor() const { return m_scale; }
    HLDataDisplayFormatRealConfigWidget *axisValuesFormatEditor() const { return m_format; }

    void retranslateUi() override;

protected:
    HLSpectrumGraphFreqAxisConfig *editedValue() const override
    {
        return static_cast<HLSpectrumGraphFreqAxisConfig *>(config());
    }

private:
    QGroupBox *m_scaleGroup;
    QGroupBox *m_formatGroup;
    HLGraphAxisScaleConfigWidget *m_scale;
    HLDataDisplayFormatRealConfigWidget *m_format;
    HLSpectrumGraphFreqAxisConfigOpExecScale m_scaleHost;
    HLSpectrumGraphFreqAxisConfigOpExecAxisValuesFormat m_formatHost;
};

// "Axes": "Value Axis" and "Frequency Axis"; the tab shown last comes back (group
// "HLSpectrumGraphAxesConfigWidget"). GUI thread only.
class HLSpectrumGraphAxesConfigWidget final : public HLBaseConfigWidget,
                                              public HLEmbeddedEditor<HLSpectrumGraphAxesConfig>
{
    Q_OBJECT
public:
    explicit HLSpectrumGraphAxesConfigWidget(QWidget *parent = nullptr);
    ~HLSpectrumGraphAxesConfigWidget() override;

    enum Page { ValueAxisPage, FreqAxisPage };

    // axes is not owned and may be null.
    void init(HLSpectrumGraphAxesConfig *axes, bool editEnabled);
    QTabWidget *tabs() const { return m_tabs; }
    HLSpectrumGraphValueAxisConfigWidget *valueAxisPage() const { return m_value; }
    HLSpectrumGraphFreqAxisConfigWidget *freqAxisPage() const { return m_freq; }

    void saveUiState() override;
    void restoreUiState() override;
    void retranslateUi() override;

protected:
    HLSpectrumGraphAxesConfig *editedValue() const override
    {
        return static_cast<HLSpectrumGraphAxesConfig *>(config());
    }

private:
    QTabWidget *m_tabs;
    HLSpectrumGraphValueAxisConfigWidget *m_value;
    HLSpectrumGraphFreqAxisConfigWidget *m_freq;
    HLSpectrumGraphAxesConfigOpExecValueAxis m_valueHost;
    HLSpectrumGraphAxesConfigOpExecFreqAxis m_freqHost;
};

// The editor of a spectrum graph: "Channels", "General", "Axes" and "Appearance". The tab shown last comes back next
// time (group "HLSpectrumGraphConfigWidget"), then the axes and appearance pages' own. GUI thread only.
class HLSpectrumGraphConfigWidget final : public HLGraphConfigWidget
{
    Q_OBJECT
public:
    HLSpectrumGraphConfigWidget(QWidget *parent, HLSpectrumGraphConfig *config, bool editEnabled);
    ~HLSpectrumGraphConfigWidget() override;

    enum Page { ChannelsPage, GeneralPage, AxesPage, AppearancePage };

    HLSpectrumGraphConfig *graphConfig() const { return static_cast<HLSpectrumGraphConfig *>(elementConfig()); }
    QTabWidget *tabs() const { return m_tabs; }
    HLSpectrumGraphChannelsConfigWidget *channelsPage() const { return m_channels; }
    HLSpectrumGraphGenConfigWidget *generalPage() const { return m_general; }
    HLSpectrumGraphAxesConfigWidget *axesPage() const { return m_axes; }
    HLGraphAppearConfigWidget *appearancePage() const { return m_appear; }

    // "Channels" with the channel's row selected.
    void showChannel(const QString &channelKey) override;
    // The page brought to the front.
    QWidget *showPage(Page page);
    HLSpectrumGraphConfigOpExecGen &genExecutor() { return m_genExecutor; }
    HLSpectrumGraphConfigOpExecAxes &axesExecutor() { return m_axesExecutor; }
    HLSpectrumGraphGenConfigOpExecAppear &appearExecutor() { return m_appearExecutor; }

    void saveUiState() override;
    void restoreUiState() override;
    void retranslateUi() override;

private:
    QTabWidget *m_tabs;
    HLSpectrumGraphConfigOpExecGen m_genExecutor;
    HLSpectrumGraphConfigOpExecAxes m_axesExecutor;
    HLSpectrumGraphGenConfigOpExecAppear m_appearExecutor;
    HLSpectrumGraphChannelsConfigWidget *m_channels;
    HLSpectrumGraphGenConfigWidget *m_general;
    HLSpectrumGraphAxesConfigWidget *m_axes;
    HLGraphAppearConfigWidget *m_appear;
};

#endif // HLSPECTRUMGRAPHCONFIGWIDGET_H

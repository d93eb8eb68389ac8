#ifndef HLGRAPHGENERALAPPEARCONFIGWIDGET_H
#define HLGRAPHGENERALAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hlbackgroundconfigwidget.h"
#include "hl/dataview/appear/hlgraphdatabreakconfigwidget.h"
#include "hl/dataview/appear/hlgraphtitleappearconfigwidget.h"
#include "hl/dataview/model/hlconfiggraphappear.h"

class HLConfigGraphCapInfo;
class QGroupBox;

// A graph's backgrounds: "Base Background" (the whole graph) and the plot area's, either one "Axis Rect Background"
// row (it edits the background used while storage is enabled) or, for graphs that show whether storage is enabled,
// the "Storage enabled" and "Storage disabled" rows of the "Axis Rect Background" group.
using HLGraphBackgroundConfigSubOp = HLEmbeddedEdit<HLConfigGraphBackgroundAppear>;
using HLGraphBackgroundConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphBackgroundAppear>;
using HLGraphBackgroundConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphBackgroundAppear>;
// The hosts: "base_bg_" ("%1 base background"), "aisx_rect_bg_en_" and "aisx_rect_bg_dis_" ("%1 axis rect
// background on storage enabled" / "... disabled"); after undo and redo the background editor gets the focus.
using HLGraphBackgroundConfigOpBaseBg = HLEmbeddedSubHost<HLConfigGraphBackgroundAppear, HLConfigBackground>;
using HLGraphBackgroundConfigOpExecBaseBg = HLGraphBackgroundConfigOpBaseBg;
using HLGraphBackgroundConfigOpAxisRectBg = HLGraphBackgroundConfigOpBaseBg;
using HLGraphBackgroundConfigOpExecAxisRectBg = HLGraphBackgroundConfigOpBaseBg;

class HLGraphBackgroundConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphBackgroundAppear>
{
    Q_OBJECT
public:
    explicit HLGraphBackgroundConfigWidget(QWidget *parent = nullptr);
    ~HLGraphBackgroundConfigWidget() override;

    // bg is not owned and may be null; the rows caps does not offer are hidden for good (null caps offers
    // everything).
    void init(HLConfigGraphBackgroundAppear *bg, const HLConfigGraphCapInfo *caps, bool editEnabled);
    HLConfigGraphBackgroundAppear *backgroundConfig() const
    {
        return static_cast<HLConfigGraphBackgroundAppear *>(config());
    }
    bool storageVariantsShown() const { return m_storageVariants; }
    HLBackgroundConfigWidget *baseEditor() const { return m_base; }
    // The editor of the background used while storage is enabled: "axisRectEn", or the single row's "axisRect".
    HLBackgroundConfigWidget *enabledEditor() const { return m_storageVariants ? m_axisRectEn : m_axisRect; }
    HLBackgroundConfigWidget *disabledEditor() const { return m_axisRectDis; }
    HLBackgroundConfigWidget *singleRowEditor() const { return m_axisRect; }
    QGroupBox *axisRectGroup() const { return m_axisRectGroup; }

    void retranslateUi() override;

protected:
    HLConfigGraphBackgroundAppear *editedValue() const override { return backgroundConfig(); }

private:
    QLabel *m_baseLabel;
    HLBackgroundConfigWidget *m_base;
    QLabel *m_axisRectLabel;
    HLBackgroundConfigWidget *m_axisRect;
    QGroupBox *m_axisRectGroup;
    QLabel *m_enLabel;
    HLBackgroundConfigWidget *m_axisRectEn;
    QLabel *m_disLabel;
    HLBackgroundConfigWidget *m_axisRectDis;
    bool m_storageVariants = true;
    HLGraphBackgroundConfigOpBaseBg m_baseHost;
    HLGraphBackgroundConfigOpAxisRectBg m_enHost;
    HLGraphBackgroundConfigOpAxisRectBg m_disHost;
};

// The General tab of a graph's appearance: "Background", "Data Break" (graphs without data breaks have none),
// "Title", "Legend" and "Data load indication". Every edit goes, prefixed, to the owner's host; the name passed on
// unchanged.
using HLGraphGeneralAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphAppear>;
using HLGraphGeneralAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphAppear>;
using HLGraphGeneralAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphAppear>;
// The hosts: "graph_bg_", "graph_title_", "graph_Legend_", "graph_databreak_", "graph_loadind_"; after undo and redo
// the child editor gets the focus.
using HLGraphGeneralConfigOpBackground = HLEmbeddedSubHost<HLConfigGraphAppear, HLConfigGraphBackgroundAppear>;
using HLGraphGeneralAppearConfigOpExecBackground = HLGraphGeneralConfigOpBackground;
using HLGraphGeneralConfigOpTitle = HLEmbeddedSubHost<HLConfigGraphAppear, HLConfigGraphTitleAppear>;
using HLGraphGeneralAppearConfigOpExecTitle = HLGraphGeneralConfigOpTitle;
using HLGraphGeneralConfigOpLegend = HLEmbeddedSubHost<HLConfigGraphAppear, HLConfigGraphLegendAppear>;
using HLGraphGeneralAppearConfigOpExecLegend = HLGraphGeneralConfigOpLegend;
using HLGraphGeneralConfigOpDataBreak = HLEmbeddedSubHost<HLConfigGraphAppear, HLConfigGraphDataBreakAppear>;
using HLGraphGeneralAppearConfigOpExecDataBreak = HLGraphGeneralConfigOpDataBreak;
using HLGraphGeneralConfigOpLoadIndication =
    HLEmbeddedSubHost<HLConfigGraphAppear, HLConfigGraphLoadIndicationAppear>;
using HLGraphGeneralAppearConfigOpExecLoadIndication = HLGraphGeneralConfigOpLoadIndication;

class HLGraphGeneralAppearConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphAppear>
{
    Q_OBJECT
public:
    explicit HLGraphGeneralAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphGeneralAppearConfigWidget() override;

    // appear is not owned and may be null; what its graph offers is asked of the graph owning it.
    void init(HLConfigGraphAppear *appear, bool editEnabled);
    HLConfigGraphAppear *appearConfig() const { return static_cast<HLConfigGraphAppear *>(config()); }
    HLGraphBackgroundConfigWidget *backgroundEditor() const { return m_background; }
    HLGraphTitleAppearConfigWidget *titleEditor() const { return m_title; }
    HLGraphLegendAppearConfigWidget *legendEditor() const { return m_legend; }
    HLGraphDataBreakConfigWidget *dataBreakEditor() const { return m_dataBreak; }
    HLGraphLoadIndicationAppearConfigWidget *loadIndicationEditor() const { return m_loadIndication; }
    QGroupBox *dataBreakGroup() const { return m_dataBreakGroup; }

protected:
    HLConfigGraphAppear *editedValue() const override { return appearConfig(); }

private:
    HLGraphBackgroundConfigWidget *m_background;
    QGroupBox *m_dataBreakGroup;
    HLGraphDataBreakConfigWidget *m_dataBreak;
    HLGraphTitleAppearConfigWidget *m_title;
    HLGraphLegendAppearConfigWidget *m_legend;
    HLGraphLoadIndicationAppearConfigWidget *m_loadIndication;
    HLGraphGeneralConfigOpBackground m_backgroundHost;
    HLGraphGeneralConfigOpTitle m_titleHost;
    HLGraphGeneralConfigOpLegend m_legendHost;
    HLGraphGeneralConfigOpDataBreak m_dataBreakHost;
    HLGraphGeneralConfigOpLoadIndication m_loadIndicationHost;
};

#endif // HLGRAPHGENERALAPPEARCONFIGWIDGET_H

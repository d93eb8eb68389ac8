#ifndef HLGRAPHTITLEAPPEARCONFIGWIDGET_H
#define HLGRAPHTITLEAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/model/hlconfiggraphtitleappear.h"

class HLConfigGraphCapInfo;
class QCheckBox;
class QLabel;

// The look of a graph's title and legend: shown or not, the text style and, for the legend, whether it shows each
// channel's last value. The check boxes make edits only while editing is enabled; undo and redo focus the box
// changed, or the text style editor. GUI thread only.

using HLGraphTitleAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphTitleAppear>;
using HLGraphTitleAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphTitleAppear>;
using HLGraphTitleAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphTitleAppear>;
// The text style's host: "title_textstyle_", "%1 title".
using HLGraphTitleAppearConfigOpTextStyle = HLEmbeddedSubHost<HLConfigGraphTitleAppear, HLConfigTextStyle>;
using HLGraphTitleAppearConfigOpExecTextStyle = HLGraphTitleAppearConfigOpTextStyle;

// Key "title_visible", "%2 %1 title display" (Enable / Disable); never merges.
struct HLGraphTitleAppearConfigSubOpSetVisible : HLGraphTitleAppearConfigSubOp
{
    HLGraphTitleAppearConfigSubOpSetVisible(bool oldVisible, bool newVisible);
};

class HLGraphTitleAppearConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphTitleAppear>
{
    Q_OBJECT
public:
    explicit HLGraphTitleAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphTitleAppearConfigWidget() override;

    // appear is not owned and may be null.
    void init(HLConfigGraphTitleAppear *appear, bool editEnabled);
    HLConfigGraphTitleAppear *titleConfig() const { return static_cast<HLConfigGraphTitleAppear *>(config()); }
    QCheckBox *visibleBox() const { return m_visible; }
    HLTextStyleConfigWidget *textStyleEditor() const { return m_textStyle; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    // Builds the change from the box; nothing unless modifyAllowed().
    void setTitleVisible();

protected:
    HLConfigGraphTitleAppear *editedValue() const override { return titleConfig(); }

private:
    QLabel *m_visibleLabel;
    QCheckBox *m_visible;
    QLabel *m_styleLabel;
    HLTextStyleConfigWidget *m_textStyle;
    HLGraphTitleAppearConfigOpTextStyle m_styleHost;
};

using HLGraphLegendAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphLegendAppear>;
using HLGraphLegendAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphLegendAppear>;
using HLGraphLegendAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphLegendAppear>;
// The text style's host: "legend_textstyle_", "%1 legend".
using HLGraphLegendAppearConfigOpTextStyle = HLEmbeddedSubHost<HLConfigGraphLegendAppear, HLConfigTextStyle>;
using HLGraphLegendAppearConfigOpExecTextStyle = HLGraphLegendAppearConfigOpTextStyle;

// Key "legend_visible", "%2 %1 legend display"; never merges.
struct HLGraphLegendAppearConfigSubOpSetVisible : HLGraphLegendAppearConfigSubOp
{
    HLGraphLegendAppearConfigSubOpSetVisible(bool oldVisible, bool newVisible);
};

// Key "legend_showvals", "%2 %1 graph values display on legend"; never merges.
struct HLGraphLegendAppearConfigSubOpSetShowValues : HLGraphLegendAppearConfigSubOp
{
    HLGraphLegendAppearConfigSubOpSetShowValues(bool oldShow, bool newShow);
};

// "Show last graph values" is there only for graphs that offer it.
class HLGraphLegendAppearConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphLegendAppear>
{
    Q_OBJECT
public:
    explicit HLGraphLegendAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphLegendAppearConfigWidget() override;

    // appear is not owned and may be null; null caps offers everything.
    void init(HLConfigGraphLegendAppear *appear, const HLConfigGraphCapInfo *caps, bool editEnabled);
    HLConfigGraphLegendAppear *legendConfig() const { return static_cast<HLConfigGraphLegendAppear *>(config()); }
    QCheckBox *visibleBox() const { return m_visible; }
    QCheckBox *showValuesBox() const { return m_showValues; }
    QLabel *showValuesLabel() const { return m_showValuesLabel; }
    HLTextStyleConfigWidget *textStyleEditor() const { return m_textStyle; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    // Build the change from the box; nothing unless modifyAllowed().
    void setLegendVisible();
    void setShowValues();

protected:
    HLConfigGraphLegendAppear *editedValue() const override { return legendConfig(); }

private:
    QLabel *m_visibleLabel;
    QCheckBox *m_visible;
    QLabel *m_styleLabel;
    HLTextStyleConfigWidget *m_textStyle;
    QLabel *m_showValuesLabel;
    QCheckBox *m_showValues;
    HLGraphLegendAppearConfigOpTextStyle m_styleHost;
};

#endif // HLGRAPHTITLEAPPEARCONFIGWIDGET_H

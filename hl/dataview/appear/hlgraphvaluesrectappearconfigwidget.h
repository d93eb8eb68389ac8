#ifndef HLGRAPHVALUESRECTAPPEARCONFIGWIDGET_H
#define HLGRAPHVALUESRECTAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hlcustomborderconfigwidget.h"
#include "hl/dataview/appear/hlgraphtracepointappearconfigwidget.h"
#include "hl/dataview/appear/hloptionalbackgroundconfigwidget.h"
#include "hl/dataview/appear/hloptionaltextappearconfigwidget.h"
#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/model/hlconfiggraphcursorappear.h"

class QLabel;

using HLGraphValuesRectAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphValuesRectAppear>;
using HLGraphValuesRectAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphValuesRectAppear>;
using HLGraphValuesRectAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphValuesRectAppear>;

// The hosts of the five embedded editors, seen from the values box: the background ("bg_", "%1 background"), the
// border ("border_", "%1 border"), the anchor point ("tracept_", "%1 anchor point"), the text style ("textstyle_",
// the name unchanged) and the title ("title_", "%1 title"); after undo and redo the child editor gets the focus.
using HLGraphValuesRectConfigOpBg = HLEmbeddedSubHost<HLConfigGraphValuesRectAppear, HLConfigOptionalBackground>;
using HLGraphValuesRectAppearConfigOpExecBg = HLGraphValuesRectConfigOpBg;
using HLGraphValuesRectConfigOpBorder = HLEmbeddedSubHost<HLConfigGraphValuesRectAppear, HLConfigCustomBorder>;
using HLGraphValuesRectAppearConfigOpExecBorder = HLGraphValuesRectConfigOpBorder;
using HLGraphValuesRectConfigOpTracePoint =
    HLEmbeddedSubHost<HLConfigGraphValuesRectAppear, HLConfigGraphTracePointAppear>;
using HLGraphValuesRectAppearConfigOpExecTracePoint = HLGraphValuesRectConfigOpTracePoint;
using HLGraphValuesRectAppearConfigOpTextStyle = HLEmbeddedSubHost<HLConfigGraphValuesRectAppear, HLConfigTextStyle>;
using HLGraphValuesRectAppearConfigOpExecTextStyle = HLGraphValuesRectAppearConfigOpTextStyle;
using HLGraphValuesRectAppearConfigOpTitle =
    HLEmbeddedSubHost<HLConfigGraphValuesRectAppear, HLConfigOptionalTextAppear>;
using HLGraphValuesRectAppearConfigOpExecTitle = HLGraphValuesRectAppearConfigOpTitle;

// The box of value texts a graph shows at a cursor, a marker or a measurement: "Background", "Border", "Anchor
// Point", "Text Style" and "Title" (hidden for good when the box has no title). Every change goes, prefixed, to the
// owner's host. GUI thread only.
class HLGraphValuesRectAppearConfigWidget : public HLBaseConfigWidget,
                                            public HLEmbeddedEditor<HLConfigGraphValuesRectAppear>
{
    Q_OBJECT
public:
    explicit HLGraphValuesRectAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphValuesRectAppearConfigWidget() override;

    // rect is not owned and may be null.
    void init(HLConfigGraphValuesRectAppear *rect, bool editEnabled);
    HLConfigGraphValuesRectAppear *rectConfig() const { return static_cast<HLConfigGraphValuesRectAppear *>(config()); }
    // The background behind the box, for the border's and the anchor point's previews; not owned, may be null.
    void setPreviewBackground(HLStoredObject *background);
    HLOptionalBackgroundConfigWidget *backgroundEditor() const { return m_bg; }
    HLCustomBorderConfigWidget *borderEditor() const { return m_border; }
    HLGraphTracePointAppearConfigWidget *tracePointEditor() const { return m_tracePoint; }
    HLTextStyleConfigWidget *textStyleEditor() const { return m_textStyle; }
    HLOptionalTextAppearConfigWidget *titleEditor() const { return m_title; }
    QLabel *titleLabel() const { return m_titleLabel; }

    void retranslateUi() override;

protected:
    HLConfigGraphValuesRectAppear *editedValue() const override { return rectConfig(); }

private:
    QLabel *m_bgLabel;
    QLabel *m_borderLabel;
    QLabel *m_pointLabel;
    QLabel *m_textLabel;
    QLabel *m_titleLabel;
    HLOptionalBackgroundConfigWidget *m_bg;
    HLCustomBorderConfigWidget *m_border;
    HLGraphTracePointAppearConfigWidget *m_tracePoint;
    HLTextStyleConfigWidget *m_textStyle;
    HLOptionalTextAppearConfigWidget *m_title;
    HLGraphValuesRectConfigOpBg m_bgHost;
    HLGraphValuesRectConfigOpBorder m_borderHost;
    HLGraphValuesRectConfigOpTracePoint m_tracePointHost;
    HLGraphValuesRectAppearConfigOpTextStyle m_textStyleHost;
    HLGraphValuesRectAppearConfigOpTitle m_titleHost;
};

#endif // HLGRAPHVALUESRECTAPPEARCONFIGWIDGET_H

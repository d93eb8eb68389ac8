#ifndef HLTEXTVALUEINDICATORAPPEARCONFIGWIDGET_H
#define HLTEXTVALUEINDICATORAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hlbackgroundconfigwidget.h"
#include "hl/dataview/appear/hlborderconfigwidget.h"
#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/model/hlconfigindicatorappear.h"
#include "hl/widgets/values/hlchannelvaluedisplayformatconfigwidget.h"

class QGroupBox;
class QLabel;

using HLTextValueIndicatorAppearConfigSubOp = HLEmbeddedEdit<HLConfigTextValueIndicatorAppear>;
using HLTextValueIndicatorAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigTextValueIndicatorAppear>;
using HLTextValueIndicatorAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigTextValueIndicatorAppear>;
using HLTextValueIndicatorAppearConfigWidgetOpFinishUpdater = HLTextValueIndicatorAppearConfigSubOp::Show;

// The hosts of the four embedded editors, seen from the indicator's appearance: the text style ("textstyle_"), the
// background ("bg_"), the border ("border_"), each with the owner's name unchanged, and the value format
// ("valfmt_", named "%1 value"). After undo and redo the child editor gets the focus.
using HLTextValueIndicatorAppearConfigOpTextStyle =
    HLEmbeddedSubHost<HLConfigTextValueIndicatorAppear, HLConfigTextStyle>;
using HLTextValueIndicatorAppearConfigOpExecTextStyle = HLTextValueIndicatorAppearConfigOpTextStyle;
using HLTextValueIndicatorAppearConfigOpBackground =
    HLEmbeddedSubHost<HLConfigTextValueIndicatorAppear, HLConfigBackground>;
using HLTextValueIndicatorAppearConfigOpExecBackground = HLTextValueIndicatorAppearConfigOpBackground;
using HLTextValueIndicatorAppearConfigOpBorder =
    HLEmbeddedSubHost<HLConfigTextValueIndicatorAppear, HLConfigWidgetBorder>;
using HLTextValueIndicatorAppearConfigOpExecBorder = HLTextValueIndicatorAppearConfigOpBorder;
using HLTextValueIndicatorAppearConfigOpValueFormat =
    HLEmbeddedSubHost<HLConfigTextValueIndicatorAppear, HLConfigChannelValueDisplayFormat>;
using HLTextValueIndicatorAppearConfigOpExecValueFormat = HLTextValueIndicatorAppearConfigOpValueFormat;

// The look of a text value indicator: text style, background, border and value format, four embedded editors whose
// changes go, prefixed, to the owner's host; this editor changes nothing itself and each child follows the edit
// flag. GUI thread only.
class HLTextValueIndicatorAppearConfigWidget : public HLBaseConfigWidget,
                                               public HLEmbeddedEditor<HLConfigTextValueIndicatorAppear>
{
    Q_OBJECT
public:
    explicit HLTextValueIndicatorAppearConfigWidget(QWidget *parent = nullptr);
    ~HLTextValueIndicatorAppearConfigWidget() override;

    // config is not owned and may be null.
    void init(HLConfigTextValueIndicatorAppear *config, bool editEnabled);
    HLConfigTextValueIndicatorAppear *appearConfig() const
    {
        return static_cast<HLConfigTextValueIndicatorAppear *>(config());
    }
    HLTextStyleConfigWidget *textStyleEditor() const { return m_textStyle; }
    HLBackgroundConfigWidget *backgroundEditor() const { return m_background; }
    HLBorderConfigWidget *borderEditor() const { return m_border; }
    HLChannelValueDisplayFormatConfigWidget *valueFormatEditor() const { return m_valueFmt; }

    void retranslateUi() override;

protected:
    HLConfigTextValueIndicatorAppear *editedValue() const override { return appearConfig(); }

private:
    QLabel *m_textStyleLabel;
    QLabel *m_backgroundLabel;
    QGroupBox *m_borderGroup;
    QGroupBox *m_valueFmtGroup;
    HLTextStyleConfigWidget *m_textStyle;
    HLBackgroundConfigWidget *m_background;
    HLBorderConfigWidget *m_border;
    HLChannelValueDisplayFormatConfigWidget *m_valueFmt;
    HLTextValueIndicatorAppearConfigOpExecBorder m_borderHost;
    HLTextValueIndicatorAppearConfigOpExecBackground m_backgroundHost;
    HLTextValueIndicatorAppearConfigOpExecTextStyle m_textStyleHost;
    HLTextValueIndicatorAppearConfigOpExecValueFormat m_valueFmtHost;
};

#endif // HLTEXTVALUEINDICATORAPPEARCONFIGWIDGET_H

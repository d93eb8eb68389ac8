#ifndef HLGRAPHLINEAPPEARCONFIGWIDGET_H
#define HLGRAPHLINEAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hlgraphlineendingconfigwidget.h"
#include "hl/dataview/appear/hlpenconfigwidget.h"

// The line appearance editor's edits, handed to its host.
using HLGraphLineAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphLineAppear>;
using HLGraphLineAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphLineAppear>;
using HLGraphLineAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphLineAppear>;

// The hosts of the three embedded editors, seen from the line: the pen ("line_pen_", the owner's name unchanged)
// and the upper and lower endings ("line_ending_upper_" / "line_ending_lower_", "%1 upper ending decoration" /
// "%1 lower ending decoration"); after undo and redo the child editor gets the focus.
using HLGraphLineAppearConfigOpPen = HLEmbeddedSubHost<HLConfigGraphLineAppear, HLConfigPen>;
using HLGraphLineAppearConfigOpExecPen = HLGraphLineAppearConfigOpPen;
using HLGraphLineAppearConfigOpLineEnding = HLEmbeddedSubHost<HLConfigGraphLineAppear, HLConfigGraphLineEnding>;
using HLGraphLineAppearConfigOpExecLineEnding = HLGraphLineAppearConfigOpLineEnding;

// A graph line in one row: the lower ending (shown for two-ended lines only), the pen and the upper ending, the
// endings' previews in the line's colour. Changes go, prefixed, to the owner's host. GUI thread only.
class HLGraphLineAppearConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphLineAppear>
{
    Q_OBJECT
public:
    explicit HLGraphLineAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphLineAppearConfigWidget() override;

    // line is not owned and may be null.
    void init(HLConfigGraphLineAppear *line, bool editEnabled);
    HLConfigGraphLineAppear *lineConfig() const { return static_cast<HLConfigGraphLineAppear *>(config()); }
    // The background the previews are drawn on; not owned, may be null.
    void setPreviewBackground(HLStoredObject *background);
    HLPenConfigWidget *penEditor() const { return m_pen; }
    HLGraphLineEndingConfigWidget *upperEditor() const { return m_upper; }
    HLGraphLineEndingConfigWidget *lowerEditor() const { return m_lower; }

protected:
    HLConfigGraphLineAppear *editedValue() const override { return lineConfig(); }

private:
    HLGraphLineEndingConfigWidget *m_lower;
    HLPenConfigWidget *m_pen;
    HLGraphLineEndingConfigWidget *m_upper;
    HLGraphLineAppearConfigOpPen m_penHost;
    HLGraphLineAppearConfigOpLineEnding m_upperHost;
    HLGraphLineAppearConfigOpLineEnding m_lowerHost;
};

#endif // HLGRAPHLINEAPPEARCONFIGWIDGET_H

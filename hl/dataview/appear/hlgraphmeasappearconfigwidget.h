#ifndef HLGRAPHMEASAPPEARCONFIGWIDGET_H
#define HLGRAPHMEASAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hlgraphlineappearconfigwidget.h"
#include "hl/dataview/appear/hlgraphvaluesrectappearconfigwidget.h"
#include "hl/dataview/model/hlconfiggraphmeasappear.h"

class QGroupBox;

using HLGraphMeasAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphMeasAppear>;
using HLGraphMeasAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphMeasAppear>;
using HLGraphMeasAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphMeasAppear>;
// The children's hosts: the connection line ("cline_", "%1 connection line") and the values box ("values_rect_",
// "%1 values rect"); after undo and redo the child editor gets the focus.
using HLGraphMeasAppearConfigOpLine = HLEmbeddedSubHost<HLConfigGraphMeasAppear, HLConfigGraphLineAppear>;
using HLGraphMeasAppearConfigOpExecLine = HLGraphMeasAppearConfigOpLine;
using HLGraphMeasAppearConfigOpValuesRect = HLEmbeddedSubHost<HLConfigGraphMeasAppear, HLConfigGraphValuesRectAppear>;
using HLGraphMeasAppearConfigOpExecValuesRect = HLGraphMeasAppearConfigOpValuesRect;

// How a graph's measurements look: "Line" (the connection line) and the "Values rect" box with its title, at the top
// left, at most 500 pixels wide. Every change goes, prefixed, to the owner's host. GUI thread only.
class HLGraphMeasAppearConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphMeasAppear>
{
    Q_OBJECT
public:
    explicit HLGraphMeasAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphMeasAppearConfigWidget() override;

    // meas is not owned and may be null.
    void init(HLConfigGraphMeasAppear *meas, bool editEnabled);
    HLConfigGraphMeasAppear *measConfig() const { return static_cast<HLConfigGraphMeasAppear *>(config()); }
    // The plot background the previews are drawn on; not owned, may be null.
    void setPreviewBackground(HLStoredObject *background);
    HLGraphLineAppearConfigWidget *lineEditor() const { return m_line; }
    HLGraphValuesRectAppearConfigWidget *valuesRectEditor() const { return m_rect; }

    void retranslateUi() override;

protected:
    HLConfigGraphMeasAppear *editedValue() const override { return measConfig(); }

private:
    QLabel *m_lineLabel;
    HLGraphLineAppearConfigWidget *m_line;
    QGroupBox *m_rectGroup;
    HLGraphValuesRectAppearConfigWidget *m_rect;
    HLGraphMeasAppearConfigOpLine m_lineHost;
    HLGraphMeasAppearConfigOpValuesRect m_rectHost;
};

#endif // HLGRAPHMEASAPPEARCONFIGWIDGET_H

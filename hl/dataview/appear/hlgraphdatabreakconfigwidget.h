#ifndef HLGRAPHDATABREAKCONFIGWIDGET_H
#define HLGRAPHDATABREAKCONFIGWIDGET_H

#include "hl/dataview/appear/hlpenconfigwidget.h"
#include "hl/dataview/appear/hltextstyleconfigwidget.h"
#include "hl/dataview/model/hlconfiggraphdatabreakappear.h"
#include "hl/dataview/model/hlconfiggraphloadindicationappear.h"

class HLUnitValueEdit;
class QCheckBox;
class QLabel;

// The line a graph draws where its recorded data break off: "Line Style", its pen.
using HLGraphDataBreakConfigSubOp = HLEmbeddedEdit<HLConfigGraphDataBreakAppear>;
using HLGraphDataBreakConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphDataBreakAppear>;
using HLGraphDataBreakConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphDataBreakAppear>;
// The pen's host: "databreak_pen_", "%1 data break indication line"; after undo and redo the pen editor gets the
// focus.
using HLGraphDataBreakAppearConfigPenOp = HLEmbeddedSubHost<HLConfigGraphDataBreakAppear, HLConfigPen>;
using HLGraphDataBreakConfigOpExecPen = HLGraphDataBreakAppearConfigPenOp;

class HLGraphDataBreakConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphDataBreakAppear>
{
    Q_OBJECT
public:
    explicit HLGraphDataBreakConfigWidget(QWidget *parent = nullptr);
    ~HLGraphDataBreakConfigWidget() override;

    // appear is not owned and may be null.
    void init(HLConfigGraphDataBreakAppear *appear, bool editEnabled);
    HLConfigGraphDataBreakAppear *dataBreakConfig() const
    {
        return static_cast<HLConfigGraphDataBreakAppear *>(config());
    }
    // The background the pen's preview is drawn on; not owned, may be null.
    void setPreviewBackground(HLStoredObject *background) { m_pen->setPreviewBackground(background); }
    HLPenConfigWidget *penEditor() const { return m_pen; }

    void retranslateUi() override;

protected:
    HLConfigGraphDataBreakAppear *editedValue() const override { return dataBreakConfig(); }

private:
    QLabel *m_label;
    HLPenConfigWidget *m_pen;
    HLGraphDataBreakAppearConfigPenOp m_penHost;
};

// The indication a graph shows while it loads stored data: "Visible", "Display delay" (0 to 9999 ms, one edit when
// the typing ends) and "Text Style".
using HLGraphLoadIndicationAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphLoadIndicationAppear>;
using HLGraphLoadIndicationAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphLoadIndicationAppear>;
using HLGraphLoadIndicationAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphLoadIndicationAppear>;
// The text style's host: "loadind_textstyle_", "%1 load indication".
using HLGraphLoadIndicationAppearConfigOpTextStyle =
    HLEmbeddedSubHost<HLConfigGraphLoadIndicationAppear, HLConfigTextStyle>;
using HLGraphLoadIndicationAppearConfigOpExecTextStyle = HLGraphLoadIndicationAppearConfigOpTextStyle;

// Key "loadind_visible", "%2 %1 load indication display"; never merges.
struct HLGraphLoadIndicationAppearConfigSubOpSetVisible : HLGraphLoadIndicationAppearConfigSubOp
{
    HLGraphLoadIndicationAppearConfigSubOpSetVisible(bool oldVisible, bool newVisible);
};

// Key "loadind_delay", "Change %1 load indication display delay from %2 to %3 ms"; never merges.
struct HLGraphLoadIndicationAppearConfigSubOpSetDisplayDelay : HLGraphLoadIndicationAppearConfigSubOp
{
    HLGraphLoadIndicationAppearConfigSubOpSetDisplayDelay(int oldDelay, int newDelay);
};

class HLGraphLoadIndicationAppearConfigWidget : public HLBaseConfigWidget,
                                                public HLEmbeddedEditor<HLConfigGraphLoadIndicationAppear>
{
    Q_OBJECT
public:
    explicit HLGraphLoadIndicationAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphLoadIndicationAppearConfigWidget() override;

    // appear is not owned and may be null.
    void init(HLConfigGraphLoadIndicationAppear *appear, bool editEnabled);
    HLConfigGraphLoadIndicationAppear *indicationConfig() const
    {
        return static_cast<HLConfigGraphLoadIndicationAppear *>(config());
    }
    QCheckBox *visibleBox() const { return m_visible; }
    HLUnitValueEdit *delayEdit() const { return m_delay; }
    HLTextStyleConfigWidget *textStyleEditor() const { return m_textStyle; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    // Build the change from the control; nothing unless modifyAllowed().
    void setIndVisible();
    void setIndDelay();

protected:
    HLConfigGraphLoadIndicationAppear *editedValue() const override { return indicationConfig(); }

private:
    QLabel *m_visibleLabel;
    QCheckBox *m_visible;
    QLabel *m_delayLabel;
    HLUnitValueEdit *m_delay;
    QLabel *m_styleLabel;
    HLTextStyleConfigWidget *m_textStyle;
    HLGraphLoadIndicationAppearConfigOpTextStyle m_styleHost;
};

#endif // HLGRAPHDATABREAKCONFIGWIDGET_H

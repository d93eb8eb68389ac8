#ifndef HLGRAPHTRACEPOINTAPPEARPARAMSWIDGET_H
#define HLGRAPHTRACEPOINTAPPEARPARAMSWIDGET_H

#include "hl/dataview/appear/hlpenconfigwidget.h"
#include "hl/dataview/model/hlconfiggraphcursorappear.h"

#include <QList>

class HLDoubleSpinBox;
class HLGraphTracePointStyleBox;
class QLabel;

// The trace point parameters editor's edits, handed to its host.
using HLGraphTracePointAppearParamsSubOp = HLEmbeddedEdit<HLConfigGraphTracePointAppear>;
using HLGraphTracePointAppearParamsSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphTracePointAppear>;
using HLGraphTracePointAppearParamsSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphTracePointAppear>;

// The pen's host: "pen_", the name unchanged; after undo and redo the pen editor gets the focus.
using HLGraphTracePointAppearConfigOpPen = HLEmbeddedSubHost<HLConfigGraphTracePointAppear, HLConfigPen>;
using HLGraphTracePointAppearParamsOpExecPen = HLGraphTracePointAppearConfigOpPen;

// Key "style", "%1 style change from '%2' to '%3'"; neither merges.
struct HLGraphTracePointAppearParamsSubOpSetStyle : HLGraphTracePointAppearParamsSubOp
{
    HLGraphTracePointAppearParamsSubOpSetStyle(const HLConfigGraphTracePointStyle &oldStyle,
                                               const HLConfigGraphTracePointStyle &newStyle);
};

// Key "size", "%1 size change from %2 to %3"; sizes equal but for 1e-12 of their size change nothing.
struct HLGraphTracePointAppearParamsSubOpSetSize : HLGraphTracePointAppearParamsSubOp
{
    HLGraphTracePointAppearParamsSubOpSetSize(double oldSize, double newSize);
};

// Style, pen ("Line") and size (0 to 25 pixels) of a trace point. Changes go to the owner's host. Read-only or
// disabled and connected to nothing while editing is disabled. GUI thread only.
class HLGraphTracePointAppearParamsWidget : public HLBaseConfigWidget,
                                            public HLEmbeddedEditor<HLConfigGraphTracePointAppear>
{
    Q_OBJECT
public:
    explicit HLGraphTracePointAppearParamsWidget(QWidget *parent = nullptr);
    ~HLGraphTracePointAppearParamsWidget() override;

    // point is not owned and may be null.
    void init(HLConfigGraphTracePointAppear *point, bool editEnabled);
    HLConfigGraphTracePointAppear *pointConfig() const { return static_cast<HLConfigGraphTracePointAppear *>(config()); }
    void setPreviewBackground(HLStoredObject *background) { m_pen->setPreviewBackground(background); }
    HLGraphTracePointStyleBox *styleBox() const { return m_style; }
    HLPenConfigWidget *penEditor() const { return m_pen; }
    HLDoubleSpinBox *sizeBox() const { return m_size; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;
    void retranslateUi() override;

public slots:
    void setStyle();
    void setPointSize();

protected:
    HLConfigGraphTracePointAppear *editedValue() const override { return pointConfig(); }

private:
    HLGraphTracePointStyleBox *m_style;
    HLPenConfigWidget *m_pen;
    HLDoubleSpinBox *m_size;
    QList<QLabel *> m_labels;
    QList<QMetaObject::Connection> m_connections;
    HLGraphTracePointAppearConfigOpPen m_penHost;
};

#endif // HLGRAPHTRACEPOINTAPPEARPARAMSWIDGET_H

#ifndef HLGRAPHCURSORAPPEARCONFIGWIDGET_H
#define HLGRAPHCURSORAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hlgraphvaluesrectappearconfigwidget.h"
#include "hl/dataview/appear/hlpenconfigwidget.h"

class QGroupBox;

// A graph cursor's look: "Vertical line" (its pen) and the "Values rect" box.
using HLGraphCursorAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphCursorAppear>;
using HLGraphCursorAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphCursorAppear>;
using HLGraphCursorAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphCursorAppear>;
// The children's hosts: the line's pen ("cursor_vline_", "%1 vertical line") and the values box ("values_rect_",
// "%1 values rect"); after undo and redo the child editor gets the focus.
using HLGraphCursorAppearConfigOpVlinePen = HLEmbeddedSubHost<HLConfigGraphCursorAppear, HLConfigPen>;
using HLGraphCursorAppearConfigOpExecVlinePen = HLGraphCursorAppearConfigOpVlinePen;
using HLGraphCursorAppearConfigOpValuesRect =
    HLEmbeddedSubHost<HLConfigGraphCursorAppear, HLConfigGraphValuesRectAppear>;
using HLGraphCursorAppearConfigOpExecValuesRect = HLGraphCursorAppearConfigOpValuesRect;

class HLGraphCursorAppearConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphCursorAppear>
{
    Q_OBJECT
public:
    explicit HLGraphCursorAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphCursorAppearConfigWidget() override;

    // cursor is not owned and may be null.
    void init(HLConfigGraphCursorAppear *cursor, bool editEnabled);
    HLConfigGraphCursorAppear *cursorConfig() const { return static_cast<HLConfigGraphCursorAppear *>(config()); }
    // The plot background the previews are drawn on; not owned, may be null.
    void setPreviewBackground(HLStoredObject *background);
    HLPenConfigWidget *lineEditor() const { return m_vline; }
    HLGraphValuesRectAppearConfigWidget *valuesRectEditor() const { return m_rect; }

    void retranslateUi() override;

protected:
    HLConfigGraphCursorAppear *editedValue() const override { return cursorConfig(); }

private:
    QLabel *m_lineLabel;
    HLPenConfigWidget *m_vline;
    QGroupBox *m_rectGroup;
    HLGraphValuesRectAppearConfigWidget *m_rect;
    HLGraphCursorAppearConfigOpVlinePen m_vlineHost;
    HLGraphCursorAppearConfigOpValuesRect m_rectHost;
};

// The tracer's look, one cursor; the markers' (HLGraphMarkerAppearConfigWidget) is built the same way.
using HLGraphTracerAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphTracerAppear>;
using HLGraphTracerAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphTracerAppear>;
using HLGraphTracerAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphTracerAppear>;
// The cursor's host: "tracer_cursor_" for the tracer, "cursor_" for the markers, the name unchanged.
using HLGraphTracerAppearConfigOpCursor = HLEmbeddedSubHost<HLConfigGraphTracerAppear, HLConfigGraphCursorAppear>;
using HLGraphTracerAppearConfigOpExecCursor = HLGraphTracerAppearConfigOpCursor;

// The cursor editor at the top left, at most 500 pixels wide; no text of its own. GUI thread only.
class HLGraphTracerAppearConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphTracerAppear>
{
    Q_OBJECT
public:
    explicit HLGraphTracerAppearConfigWidget(QWidget *parent = nullptr);
    ~HLGraphTracerAppearConfigWidget() override;

    // tracer is not owned and may be null.
    void init(HLConfigGraphTracerAppear *tracer, bool editEnabled);
    HLConfigGraphTracerAppear *tracerConfig() const { return static_cast<HLConfigGraphTracerAppear *>(config()); }
    void setPreviewBackground(HLStoredObject *background) { m_cursor->setPreviewBackground(background); }
    HLGraphCursorAppearConfigWidget *cursorEditor() const { return m_cursor; }

protected:
    // For the markers' editor: its object name and its cursor's key prefix.
    HLGraphTracerAppearConfigWidget(QWidget *parent, const char *name, const QString &cursorPrefix);
    HLConfigGraphTracerAppear *editedValue() const override { return tracerConfig(); }

private:
    HLGraphCursorAppearConfigWidget *m_cursor;
    HLGraphTracerAppearConfigOpCursor m_cursorHost;
};

using HLGraphMarkerAppearConfigSubOp = HLGraphTracerAppearConfigSubOp;
using HLGraphMarkerAppearConfigSubOpExecutor = HLGraphTracerAppearConfigSubOpExecutor;
using HLGraphMarkerAppearConfigSubOpExecutorPtr = HLGraphTracerAppearConfigSubOpExecutorPtr;
using HLGraphMarkerAppearConfigOpCursor = HLGraphTracerAppearConfigOpCursor;
using HLGraphMarkerAppearConfigOpExecCursor = HLGraphTracerAppearConfigOpCursor;

// The look shared by all markers of a graph: one cursor, its values box with a title. GUI thread only.
class HLGraphMarkerAppearConfigWidget final : public HLGraphTracerAppearConfigWidget
{
    Q_OBJECT
public:
    explicit HLGraphMarkerAppearConfigWidget(QWidget *parent = nullptr);

    HLConfigGraphMarkerAppear *markerConfig() const { return static_cast<HLConfigGraphMarkerAppear *>(config()); }
};

#endif // HLGRAPHCURSORAPPEARCONFIGWIDGET_H

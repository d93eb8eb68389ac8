#ifndef HLGRAPHTITLECONFIGWIDGET_H
#define HLGRAPHTITLECONFIGWIDGET_H

#include "hl/dataview/model/hlconfiggraphvalueaxes.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"

class HLTextLineValueConfigWidget;

using HLGraphTitleConfigSubOp = HLEmbeddedEdit<HLConfigGraphTitle>;
using HLGraphTitleConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphTitle>;
using HLGraphTitleConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphTitle>;

// The host of the title's text line: its edits seen from the title, key prefix "graph_title_text_", named
// "<name> title"; after undo and redo the line gets the focus.
using HLGraphTitleConfigOpText = HLEmbeddedSubHost<HLConfigGraphTitle, HLConfigTextValue>;
using HLGraphTitleConfigOpExecText = HLGraphTitleConfigOpText;

// The text of a graph's title in one line; quick typing is one step. The owner calls init, then sets its host.
// Read-only while editing is disabled. GUI thread only.
class HLGraphTitleConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphTitle>
{
    Q_OBJECT
public:
    explicit HLGraphTitleConfigWidget(QWidget *parent = nullptr);
    ~HLGraphTitleConfigWidget() override;

    // config is not owned and may be null.
    void init(HLConfigGraphTitle *config, bool editEnabled);
    void setSubOpExecutor(HLGraphTitleConfigSubOpExecutor *executor) { setEditHost(executor); }
    HLConfigGraphTitle *titleConfig() const { return static_cast<HLConfigGraphTitle *>(config()); }
    HLTextLineValueConfigWidget *textEditor() const { return m_text; }

protected:
    HLConfigGraphTitle *editedValue() const override { return titleConfig(); }

private:
    HLTextLineValueConfigWidget *m_text;
    HLGraphTitleConfigOpExecText m_textHost;
};

#endif // HLGRAPHTITLECONFIGWIDGET_H

#ifndef HLTITLECONFIGWIDGET_H
#define HLTITLECONFIGWIDGET_H

#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/widgets/values/hltextlinevalueconfigwidget.h"

// The title editor's edits, handed to its host.
using HLTitleConfigSubOp = HLEmbeddedEdit<HLConfigTitle>;
using HLTitleConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigTitle>;
using HLTitleConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigTitle>;
using HLTitleConfigWidgetOpFinishUpdater = HLTitleConfigSubOp::Show;

// The host of the embedded text line: its changes seen from the title, key prefix "_title_text_", named
// "%1 title"; they merge as the text line's do. After undo and redo the text line gets the focus.
using HLTitleConfigOpText = HLEmbeddedSubHost<HLConfigTitle, HLConfigTextValue>;
using HLTitleConfigOpExecText = HLTitleConfigOpText;
using HLTitleConfigWidgetOpFinishUpdaterText = HLTitleConfigOpText::Editor;

// The text of a title in one line. Changes go to the owner's host (without one they apply at once, unrecorded).
// Read-only and reporting nothing while editing is disabled. GUI thread only.
class HLTitleConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigTitle>
{
    Q_OBJECT
public:
    explicit HLTitleConfigWidget(QWidget *parent = nullptr);
    ~HLTitleConfigWidget() override;

    // config is not owned and may be null.
    void init(HLConfigTitle *config, bool editEnabled);
    HLConfigTitle *titleConfig() const { return static_cast<HLConfigTitle *>(config()); }
    HLTextLineValueConfigWidget *textEditor() const { return m_text; }

protected:
    HLConfigTitle *editedValue() const override { return titleConfig(); }

private:
    HLTextLineValueConfigWidget *m_text;
    HLTitleConfigOpText m_textHost;
};

#endif // HLTITLECONFIGWIDGET_H

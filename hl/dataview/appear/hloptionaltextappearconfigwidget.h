#ifndef HLOPTIONALTEXTAPPEARCONFIGWIDGET_H
#define HLOPTIONALTEXTAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hltextstyleconfigwidget.h"

class QCheckBox;

// The optional text editor's edits, handed to its host.
using HLOptionalTextAppearConfigSubOp = HLEmbeddedEdit<HLConfigOptionalTextAppear>;
using HLOptionalTextAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigOptionalTextAppear>;
using HLOptionalTextAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigOptionalTextAppear>;
using HLOptionalTextAppearConfigWidgetOpFinishUpdater = HLOptionalTextAppearConfigSubOp::Show;

// Key "opttext_visible", "%2 display %1" (Enable / Disable); never merges.
struct HLOptionalTextAppearConfigSubOpSetVisible : HLOptionalTextAppearConfigSubOp
{
    HLOptionalTextAppearConfigSubOpSetVisible(bool oldVisible, bool newVisible);
};

// The host of the embedded text style editor: its changes seen from the optional text, key prefix "opttext_style_",
// the owner's name passed on unchanged; after undo and redo the text style editor gets the focus.
using HLOptionalTextConfigOpTextStyle = HLEmbeddedSubHost<HLConfigOptionalTextAppear, HLConfigTextStyle>;
using HLOptionalTextAppearConfigOpExecTextStyle = HLOptionalTextConfigOpTextStyle;
using HLOptionalTextAppearConfigWidgetOpFinishUpdaterStyle = HLOptionalTextConfigOpTextStyle::Editor;

// A text that can be hidden: its text style and a check box that shows it. The style stays editable while the
// text is hidden. Changes go to the owner's host. Disabled, read-only and connected to nothing while editing is
// disabled. GUI thread only.
class HLOptionalTextAppearConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigOptionalTextAppear>
{
    Q_OBJECT
public:
    explicit HLOptionalTextAppearConfigWidget(QWidget *parent = nullptr);
    ~HLOptionalTextAppearConfigWidget() override;

    // config is not owned and may be null.
    void init(HLConfigOptionalTextAppear *config, bool editEnabled);
    HLConfigOptionalTextAppear *textConfig() const { return static_cast<HLConfigOptionalTextAppear *>(config()); }
    HLTextStyleConfigWidget *textStyleEditor() const { return m_textStyle; }
    QCheckBox *visibleBox() const { return m_visible; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;

public slots:
    // Builds the change from the check box's state; nothing unless modifyAllowed().
    void setTextVisible();

protected:
    HLConfigOptionalTextAppear *editedValue() const override { return textConfig(); }

private:
    HLTextStyleConfigWidget *m_textStyle;
    QCheckBox *m_visible;
    HLOptionalTextConfigOpTextStyle m_styleHost;
    QMetaObject::Connection m_visibleConnection;
};

#endif // HLOPTIONALTEXTAPPEARCONFIGWIDGET_H

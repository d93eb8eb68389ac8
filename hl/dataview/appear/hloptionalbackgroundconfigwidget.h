#ifndef HLOPTIONALBACKGROUNDCONFIGWIDGET_H
#define HLOPTIONALBACKGROUNDCONFIGWIDGET_H

#include "hl/dataview/appear/hlbackgroundconfigwidget.h"

class HLOptionalBackgroundConfigWidget;
class QCheckBox;

using HLOptionalBackgroundConfigSubOp = HLEmbeddedEdit<HLConfigOptionalBackground>;
using HLOptionalBackgroundConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigOptionalBackground>;
using HLOptionalBackgroundConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigOptionalBackground>;
using HLOptionalBackgroundConfigWidgetOpFinishUpdater = HLOptionalBackgroundConfigSubOp::Show;

// Switched on and off again in quick succession leaves no step.
struct HLOptionalBackgroundConfigSubOpSetEnabled : HLOptionalBackgroundConfigSubOp
{
    HLOptionalBackgroundConfigSubOpSetEnabled(bool oldEnabled, bool newEnabled);
};

// The host of the embedded colour editor: its changes seen from the optional background, key prefix "optbg_bg_",
// the owner's name passed on unchanged; after undo and redo the colour editor gets the keyboard focus.
using HLOptionalBackgroundConfigOpBg = HLEmbeddedSubHost<HLConfigOptionalBackground, HLConfigBackground>;
using HLOptionalBackgroundConfigOpExecBg = HLOptionalBackgroundConfigOpBg;
using HLOptionalBackgroundConfigWidgetOpFinishUpdaterOpBg = HLOptionalBackgroundConfigOpBg::Editor;

// A custom background: its colour and a check box that switches it on. The colour stays editable while the
// custom background is off. Changes go to the owner's host ("bg_enabled", and the colour's as
// "optbg_bg_background_color"); quick changes of one setting merge into one. Read-only while editing
// is disabled. GUI thread only.
class HLOptionalBackgroundConfigWidget
    : public HLBaseConfigWidget,
      public HLEmbeddedEditor<HLConfigOptionalBackground>
{
    Q_OBJECT
public:
    explicit HLOptionalBackgroundConfigWidget(QWidget *parent = nullptr);
    ~HLOptionalBackgroundConfigWidget() override;

    // Binds the editor and its colour editor; config is not owned and may be null.
    void init(HLConfigOptionalBackground *config, bool editEnabled);
    HLConfigOptionalBackground *backgroundConfig() const { return static_cast<HLConfigOptionalBackground *>(config()); }
    HLBackgroundConfigWidget *backgroundEditor() const { return m_bg; }
    QCheckBox *enabledBox() const { return m_en; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;
    void retranslateUi() override;

public slots:
    // Builds the switch from the check box's state; nothing unless modifyAllowed().
    void setBgEnabled();

protected:
    HLConfigOptionalBackground *editedValue() const override { return backgroundConfig(); }

private:
    HLBackgroundConfigWidget *m_bg;
    QCheckBox *m_en;
    HLOptionalBackgroundConfigOpBg m_bgHost;
};

#endif // HLOPTIONALBACKGROUNDCONFIGWIDGET_H

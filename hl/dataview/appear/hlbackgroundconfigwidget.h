#ifndef HLBACKGROUNDCONFIGWIDGET_H
#define HLBACKGROUNDCONFIGWIDGET_H

#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"

class HLBackgroundConfigWidget;
class HLColorConfigWidget;

using HLBackgroundConfigSubOp = HLEmbeddedEdit<HLConfigBackground>;
using HLBackgroundConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigBackground>;
using HLBackgroundConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigBackground>;
using HLBackgroundConfigWidgetOpFinishUpdater = HLBackgroundConfigSubOp::Show;

// Colours picked one after another in quick succession are one step.
struct HLBackgroundConfigOpSetBgColor : HLBackgroundConfigSubOp
{
    HLBackgroundConfigOpSetBgColor(const HLConfigBrush &oldBrush, const HLConfigBrush &newBrush);
};

// The colour of a background: one swatch. A change (merge key "background_color", description "%1 color change")
// goes to the owner's host; quick changes of the colour merge into one. The owner binds it with setConfig
// (background, editEnabled, true) and sets its host. Read-only while editing is
// disabled. GUI thread only.
class HLBackgroundConfigWidget : public HLBaseConfigWidget,
                                 public HLEmbeddedEditor<HLConfigBackground>
{
    Q_OBJECT
public:
    explicit HLBackgroundConfigWidget(QWidget *parent = nullptr);

    HLConfigBackground *backgroundConfig() const { return static_cast<HLConfigBackground *>(config()); }
    HLColorConfigWidget *colorEdit() const { return m_bgColor; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;

public slots:
    // Builds the colour change from the swatch's colour; nothing unless modifyAllowed().
    void setBgColor();

protected:
    HLConfigBackground *editedValue() const override { return backgroundConfig(); }

private:
    HLColorConfigWidget *m_bgColor;
};

#endif // HLBACKGROUNDCONFIGWIDGET_H

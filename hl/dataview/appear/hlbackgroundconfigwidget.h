#ifndef HLBACKGROUNDCONFIGWIDGET_H
#define HLBACKGROUNDCONFIGWIDGET_H

#include "hl/dataview/hlconfigappearobjects.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationsubop.h"

class HLBackgroundConfigSubOp;
class HLBackgroundConfigWidget;
class HLColorConfigWidget;

using HLBackgroundConfigWidgetOpFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLBackgroundConfigSubOp, HLBackgroundConfigWidget>;

class HLBackgroundConfigSubOp
    : public HLConfigModificationSubOp<HLConfigBackground, HLBackgroundConfigWidgetOpFinishUpdater,
                                       HLBackgroundConfigSubOp>
{};

using HLBackgroundConfigSubOpExecutor = HLConfigModificationSubOpExecutor<HLBackgroundConfigSubOp, HLConfigBackground>;
using HLBackgroundConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLBackgroundConfigSubOp, HLConfigBackground>;

// The colour of a background: one swatch. A change is a sub-operation (merge key "background_color", description
// "%1 color change") handed to the owner's executor; quick changes of the colour merge into one. The owner binds
// it with setConfig (background, editEnabled, true) and installs its executor. Read-only while editing is
// disabled. GUI thread only.
class HLBackgroundConfigWidget : public HLBaseConfigWidget,
                                 public HLConfigSubOpWidget<HLBackgroundConfigSubOp, HLConfigBackground>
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
    HLConfigBackground *subOpConfig() const override { return backgroundConfig(); }

private:
    HLColorConfigWidget *m_bgColor;
};

#endif // HLBACKGROUNDCONFIGWIDGET_H

#ifndef HLCOLORGRADIENTCONFIGWIDGET_H
#define HLCOLORGRADIENTCONFIGWIDGET_H

#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"

#include <QList>

class HLColorConfigWidget;
class HLColorGradientConfigWidget;
class QLabel;

using HLColorGradientConfigSubOp = HLEmbeddedEdit<HLConfigColorGradient>;
using HLColorGradientConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigColorGradient>;
using HLColorGradientConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigColorGradient>;
using HLColorGradientConfigWidgetOpFinishUpdater = HLColorGradientConfigSubOp::Show;

// The change of one end of the gradient; start tells which.
struct HLColorGradientConfigSubOpSetColor : HLColorGradientConfigSubOp
{
    HLColorGradientConfigSubOpSetColor(bool start, const HLConfigColor &oldColor, const HLConfigColor &newColor);
};
struct HLColorGradientConfigSubOpSetStartColor : HLColorGradientConfigSubOpSetColor
{
    HLColorGradientConfigSubOpSetStartColor(const HLConfigColor &oldColor, const HLConfigColor &newColor)
        : HLColorGradientConfigSubOpSetColor(true, oldColor, newColor)
    {}
};
struct HLColorGradientConfigSubOpSetEndColor : HLColorGradientConfigSubOpSetColor
{
    HLColorGradientConfigSubOpSetEndColor(const HLConfigColor &oldColor, const HLConfigColor &newColor)
        : HLColorGradientConfigSubOpSetColor(false, oldColor, newColor)
    {}
};

// A two-colour gradient: start "->" end. Each colour change is an edit of its own ("gradient_start_color",
// "gradient_end_color"; "Change %1 gradient start color" / "... end color") handed to the owner's host; none
// merges. Read-only and not connected while editing is disabled. GUI thread only.
class HLColorGradientConfigWidget : public HLBaseConfigWidget,
                                    public HLEmbeddedEditor<HLConfigColorGradient>
{
    Q_OBJECT
public:
    explicit HLColorGradientConfigWidget(QWidget *parent = nullptr);

    // Binds the editor; config is not owned and may be null.
    void init(HLConfigColorGradient *config, bool editEnabled);
    HLConfigColorGradient *gradientConfig() const { return static_cast<HLConfigColorGradient *>(config()); }
    HLColorConfigWidget *startEdit() const { return m_start; }
    HLColorConfigWidget *endEdit() const { return m_end; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    // Build the change from the edit's colour; nothing unless modifyAllowed().
    void setStartColor();
    void setEndColor();

protected:
    HLConfigColorGradient *editedValue() const override { return gradientConfig(); }

private:
    HLColorConfigWidget *m_start;
    QLabel *m_label;
    HLColorConfigWidget *m_end;
    QList<QMetaObject::Connection> m_connections;
};

#endif // HLCOLORGRADIENTCONFIGWIDGET_H

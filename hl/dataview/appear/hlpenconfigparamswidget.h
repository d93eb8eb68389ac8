#ifndef HLPENCONFIGPARAMSWIDGET_H
#define HLPENCONFIGPARAMSWIDGET_H

#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/values/hlenumvaluebox.h"

#include <QList>

class HLColorConfigWidget;
class HLDoubleSpinBox;
class QLabel;

Q_DECLARE_METATYPE(const HLConfigLineStyle *)

// The line styles in their order; "Solid line" at construction.
class HLLineStyleBox : public HLEnumValueBox<HLConfigLineStyle>
{
    Q_OBJECT
public:
    explicit HLLineStyleBox(QWidget *parent = nullptr);

    // Null when the current item holds none.
    const HLConfigLineStyle *currentLineStyle() const { return value(); }
    // Item 0 for a style no item holds.
    void setLineStyle(const HLConfigLineStyle *style) { setValue(style); }
};

// The pen parameters editor's edits, handed to its host.
using HLPenConfigParamsSubOp = HLEmbeddedEdit<HLConfigPenParams>;
using HLPenConfigParamsSubOpExecutor = HLEmbeddedEditHost<HLConfigPenParams>;
using HLPenConfigParamsSubOpExecutorPtr = HLEmbeddedEditor<HLConfigPenParams>;
using HLPenConfigParamsWidgetOpFinishUpdater = HLPenConfigParamsSubOp::Show;

// Key "pen_color", "%1 color change"; none of the three merges.
struct HLPenConfigParamsSubOpSetColor : HLPenConfigParamsSubOp
{
    HLPenConfigParamsSubOpSetColor(const HLConfigColor &oldColor, const HLConfigColor &newColor);
};

// Key "line_style", "%1 style change from '%2' to '%3'".
struct HLPenConfigParamsSubOpSetLineStyle : HLPenConfigParamsSubOp
{
    HLPenConfigParamsSubOpSetLineStyle(const HLConfigLineStyle &oldStyle, const HLConfigLineStyle &newStyle);
};

// Key "line_width", "%1 width change from %2 to %3"; widths equal but for 1e-12 of their size change nothing.
struct HLPenConfigParamsSubOpSetLineWidth : HLPenConfigParamsSubOp
{
    HLPenConfigParamsSubOpSetLineWidth(double oldWidth, double newWidth);
};

// Colour, line style and width of a pen. Changes go to the owner's host. Read-only or disabled and connected to
// nothing while editing is disabled. GUI thread only.
class HLPenConfigParamsWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigPenParams>
{
    Q_OBJECT
public:
    explicit HLPenConfigParamsWidget(QWidget *parent = nullptr);

    // params is not owned and may be null.
    void init(HLConfigPenParams *params, bool editEnabled);
    HLConfigPenParams *paramsConfig() const { return static_cast<HLConfigPenParams *>(config()); }
    HLColorConfigWidget *colorEdit() const { return m_color; }
    HLLineStyleBox *styleBox() const { return m_style; }
    HLDoubleSpinBox *widthBox() const { return m_width; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;
    void retranslateUi() override;

public slots:
    // Build the change from the control's value; nothing unless modifyAllowed().
    void setColor();
    void setLineStyle();
    void setWidth();

protected:
    HLConfigPenParams *editedValue() const override { return paramsConfig(); }

private:
    HLColorConfigWidget *m_color;
    HLLineStyleBox *m_style;
    HLDoubleSpinBox *m_width;
    QList<QLabel *> m_labels;
    QList<QMetaObject::Connection> m_connections;
};

#endif // HLPENCONFIGPARAMSWIDGET_H

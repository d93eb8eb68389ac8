#ifndef HLBORDERCONFIGWIDGET_H
#define HLBORDERCONFIGWIDGET_H

#include "hl/dataview/model/hlconfigappearobjects.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/values/hlenumvaluebox.h"

#include <QList>

class HLColorConfigWidget;
class HLSpinBox;
class QCheckBox;
class QLabel;

Q_DECLARE_METATYPE(const HLConfigWidgetBorderStyle *)

// The border line styles in their order; "Solid line" at construction.
class HLBorderStyleBox : public HLEnumValueBox<HLConfigWidgetBorderStyle>
{
    Q_OBJECT
public:
    explicit HLBorderStyleBox(QWidget *parent = nullptr);
};

// The border editor's edits, handed to its host; none merges.
using HLBorderConfigSubOp = HLEmbeddedEdit<HLConfigWidgetBorder>;
using HLBorderConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigWidgetBorder>;
using HLBorderConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigWidgetBorder>;
using HLBorderConfigWidgetOpFinishUpdater = HLBorderConfigSubOp::Show;

// "border_visible", "%2 %1 border display".
struct HLBorderConfigSubOpSetVisible : HLBorderConfigSubOp
{
    HLBorderConfigSubOpSetVisible(bool oldVisible, bool newVisible);
};

// "border_custom_appear", "%2 %1 border custom appearance".
struct HLBorderConfigSubOpSetCustomAppearance : HLBorderConfigSubOp
{
    HLBorderConfigSubOpSetCustomAppearance(bool oldCustom, bool newCustom);
};

// "border_color", "Change %1 border color".
struct HLBorderConfigSubOpSetColor : HLBorderConfigSubOp
{
    HLBorderConfigSubOpSetColor(const HLConfigColor &oldColor, const HLConfigColor &newColor);
};

// "border_style", "Change %1 border style from %2 to %3".
struct HLBorderConfigSubOpSetStyle : HLBorderConfigSubOp
{
    HLBorderConfigSubOpSetStyle(const HLConfigWidgetBorderStyle &oldStyle, const HLConfigWidgetBorderStyle &newStyle);
};

// "border_width", "Change %1 border width from %2 to %3".
struct HLBorderConfigSubOpSetWidth : HLBorderConfigSubOp
{
    HLBorderConfigSubOpSetWidth(int oldWidth, int newWidth);
};

// "border_radius", "Change %1 border rounding radius from %2 to %3".
struct HLBorderConfigOpSetRadius : HLBorderConfigSubOp
{
    HLBorderConfigOpSetRadius(int oldRadius, int newRadius);
};

// A widget's border: shown or not, default or custom look, and the custom colour, style, width and corner radius
// (enabled while the border is shown with a custom look). Changes go to the owner's host. Disabled or read-only and
// connected to nothing while editing is disabled. GUI thread only.
class HLBorderConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigWidgetBorder>
{
    Q_OBJECT
public:
    explicit HLBorderConfigWidget(QWidget *parent = nullptr);

    // config is not owned and may be null.
    void init(HLConfigWidgetBorder *config, bool editEnabled);
    HLConfigWidgetBorder *borderConfig() const { return static_cast<HLConfigWidgetBorder *>(config()); }
    QCheckBox *visibleBox() const { return m_visible; }
    QCheckBox *customBox() const { return m_custom; }
    HLColorConfigWidget *colorEdit() const { return m_color; }
    HLBorderStyleBox *styleBox() const { return m_style; }
    HLSpinBox *widthBox() const { return m_width; }
    HLSpinBox *radiusBox() const { return m_radius; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;
    void retranslateUi() override;

public slots:
    // Build the change from the control's value; nothing unless modifyAllowed().
    void setBorderParamVisible();
    void setBorderParamCustomEn();
    void setBorderParamColor();
    void setBorderParamStyle();
    void setBorderParamWidth();
    void setBorderParamRadius();
    // Enables the controls by the two check boxes and the edit flag.
    void uiStateUpdate();

protected:
    HLConfigWidgetBorder *editedValue() const override { return borderConfig(); }

private:
    QCheckBox *m_visible;
    QCheckBox *m_custom;
    HLColorConfigWidget *m_color;
    HLBorderStyleBox *m_style;
    HLSpinBox *m_width;
    HLSpinBox *m_radius;
    QList<QLabel *> m_labels;
    QList<QMetaObject::Connection> m_connections;
};

#endif // HLBORDERCONFIGWIDGET_H

/*
 * Edits a widget's border through six controls: two check boxes, a colour swatch, a style box and
 * two spin boxes. Each control's signal calls a setter that submits one edit with the configured
 * value as old and the control's value as new. The two check boxes also gate the rest:
 * uiStateUpdate works out from them and the edit flag which controls are enabled. Connections
 * exist only while editing is enabled, so init has to be called again to switch editing on with
 * working controls.
 */
#include "hl/dataview/appear/hlborderconfigwidget.h"

#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/edits/hlspinbox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace {
// Shared by the show closures below: takes the getter of a control as a member pointer, calls it
// on the widget and focuses the result. The cast is unchecked, so the widget has to be an
// HLBorderConfigWidget.
template <class Control> void focus(QWidget &widget, Control *(HLBorderConfigWidget::*control)() const)
{
    (static_cast<HLBorderConfigWidget &>(widget).*control)()->setFocus(Qt::OtherFocusReason);
}
} // namespace

HLBorderStyleBox::HLBorderStyleBox(QWidget *parent)
    : HLEnumValueBox<HLConfigWidgetBorderStyle>(HLConfigWidgetBorderStyles::all(), &HLConfigWidgetBorderStyles::solid(),
                                                parent)
{}

HLBorderConfigSubOpSetVisible::HLBorderConfigSubOpSetVisible(bool oldVisible, bool newVisible)
{
    key = QStringLiteral("border_visible");
    describe = [newVisible](const QString &name, const std::any &) {
        // The name fills %1 and the enable text %2, though %2 stands first in the sentence.
        // Passing both to one arg() call fills them in a single pass, so a "%2" inside the name is
        // left alone.
        return HLBorderConfigWidget::tr("%2 %1 border display")
            .arg(name, HLConfigModificationOpsTextHelpers::enableText(newVisible));
    };
    apply = [newVisible](HLConfigWidgetBorder &border, AcqError &) { border.setVisible(newVisible); };
    show = [](QWidget &w, const HLConfigModificationOpAction &) { focus(w, &HLBorderConfigWidget::visibleBox); };
    changes = oldVisible != newVisible;
}

HLBorderConfigSubOpSetCustomAppearance::HLBorderConfigSubOpSetCustomAppearance(bool oldCustom, bool newCustom)
{
    key = QStringLiteral("border_custom_appear");
    describe = [newCustom](const QString &name, const std::any &) {
        return HLBorderConfigWidget::tr("%2 %1 border custom appearance")
            .arg(name, HLConfigModificationOpsTextHelpers::enableText(newCustom));
    };
    apply = [newCustom](HLConfigWidgetBorder &border, AcqError &) { border.setCustomAppearance(newCustom); };
    show = [](QWidget &w, const HLConfigModificationOpAction &) { focus(w, &HLBorderConfigWidget::customBox); };
    changes = oldCustom != newCustom;
}

HLBorderConfigSubOpSetColor::HLBorderConfigSubOpSetColor(const HLConfigColor &oldColor, const HLConfigColor &newColor)
{
    key = QStringLiteral("border_color");
    describe = [](const QString &name, const std::any &) {
        return HLBorderConfigWidget::tr("Change %1 border color").arg(name);
    };
    // Captures a copy of the colour, so the edit stays valid when the swatch changes later.
    apply = [newColor](HLConfigWidgetBorder &border, AcqError &) { border.setColor(newColor); };
    show = [](QWidget &w, const HLConfigModificationOpAction &) { focus(w, &HLBorderConfigWidget::colorEdit); };
    changes = oldColor != newColor;
}

HLBorderConfigSubOpSetStyle::HLBorderConfigSubOpSetStyle(const HLConfigWidgetBorderStyle &oldStyle,
                                                         const HLConfigWidgetBorderStyle &newStyle)
{
    key = QStringLiteral("border_style");
    // Both styles are kept by address, so the style objects have to outlive the edit.
    describe = [from = &oldStyle, to = &newStyle](const QString &name, const std::any &) {
        return HLBorderConfigWidget::tr("Change %1 border style from %2 to %3")
            .arg(name, from->displayName(), to->displayName());
    };
    apply = [to = &newStyle](HLConfigWidgetBorder &border, AcqError &) { border.setStyle(*to); };
    show = [](QWidget &w, const HLConfigModificationOpAction &) { focus(w, &HLBorderConfigWidget::styleBox); };
    // Styles are compared by address, unlike the colours, numbers and flags of the other edits,
    // which are compared by value.
    changes = &oldStyle != &newStyle;
}

HLBorderConfigSubOpSetWidth::HLBorderConfigSubOpSetWidth(int oldWidth, int newWidth)
{
    key = QStringLiteral("border_width");
    describe = [oldWidth, newWidth](const QString &name, const std::any &) {
        // Each arg() fills the lowest marker left: for the name "Gauge" and a width going from 1
        // to 3 this reads "Change Gauge border width from 1 to 3".
        return HLBorderConfigWidget::tr("Change %1 border width from %2 to %3").arg(name).arg(oldWidth).arg(newWidth);
    };
    apply = [newWidth](HLConfigWidgetBorder &border, AcqError &) { border.setWidth(newWidth); };
    show = [](QWidget &w, const HLConfigModificationOpAction &) { focus(w, &HLBorderConfigWidget::widthBox); };
    changes = oldWidth != newWidth;
}

HLBorderConfigOpSetRadius::HLBorderConfigOpSetRadius(int oldRadius, int newRadius)
{
    key = QStringLiteral("border_radius");
    describe = [oldRadius, newRadius](const QString &name, const std::any &) {
        return HLBorderConfigWidget::tr("Change %1 border rounding radius from %2 to %3")
            .arg(name)
            .arg(oldRadius)
            .arg(newRadius);
    };
    apply = [newRadius](HLConfigWidgetBorder &border, AcqError &) { border.setRadius(newRadius); };
    show = [](QWidget &w, const HLConfigModificationOpAction &) { focus(w, &HLBorderConfigWidget::radiusBox); };
    changes = oldRadius != newRadius;
}

HLBorderConfigWidget::HLBorderConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLBorderConfigWidget"));
    resize(269, 185);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_visible = new QCheckBox(this);
    m_visible->setObjectName(QStringLiteral("visible"));
    m_custom = new QCheckBox(this);
    m_custom->setObjectName(QStringLiteral("custom"));
    m_color = new HLColorConfigWidget(this);
    m_color->setObjectName(QStringLiteral("color"));
    m_style = new HLBorderStyleBox(this);
    m_style->setObjectName(QStringLiteral("style"));
    m_width = new HLSpinBox(this);
    m_width->setObjectName(QStringLiteral("width"));
    m_radius = new HLSpinBox(this);
    m_radius->setObjectName(QStringLiteral("radius"));
    for (HLSpinBox *box : {m_width, m_radius}) {
        // Width and radius share the range 0 to 99.
        box->setRange(0, 99);
        box->setSingleStep(1);
    }
    // The two arrays run in parallel and fix the row order. Row i = 2, for example, puts label_3
    // beside the colour swatch, and retranslateUi() has to list its texts in the same order.
    const char *names[] = {"label", "label_2", "label_3", "label_4", "label_5", "label_6"};
    QWidget *controls[] = {m_visible, m_custom, m_color, m_style, m_width, m_radius};
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(names[i]));
        form->addRow(label, controls[i]);
        m_labels << label;
    }
    // Sets the label texts by index, so it has to follow the loop that fills m_labels.
    retranslateUi();
}

void HLBorderConfigWidget::init(HLConfigWidgetBorder *config, bool editEnabled)
{
    // Dropped before the new config is set, so control changes made meanwhile cannot come back as
    // edits, and a repeated init does not leave a setter connected twice.
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    HLBaseConfigWidget::setConfig(config, editEnabled, true);
    editEnabledChanged(editEnabled);
    uiStateUpdate();
    if (!editEnabled)
        return;
    // Qt calls slots in the order they were connected, so for both check boxes the setter runs
    // before uiStateUpdate. The enabled states are then worked out after the edit was submitted
    // and the box refreshed.
    m_connections
        << connect(m_visible, &QCheckBox::stateChanged, this, &HLBorderConfigWidget::setBorderParamVisible)
        << connect(m_custom, &QCheckBox::stateChanged, this, &HLBorderConfigWidget::setBorderParamCustomEn)
        << connect(m_color, &HLColorConfigWidget::colorConfigChanged, this, &HLBorderConfigWidget::setBorderParamColor)
        << connect(m_style, &HLComboBox::currentItemChanged, this, &HLBorderConfigWidget::setBorderParamStyle)
        << connect(m_width, &HLSpinBox::currentNumberChanged, this, &HLBorderConfigWidget::setBorderParamWidth)
        << connect(m_radius, &HLSpinBox::currentNumberChanged, this, &HLBorderConfigWidget::setBorderParamRadius)
        << connect(m_visible, &QCheckBox::stateChanged, this, &HLBorderConfigWidget::uiStateUpdate)
        << connect(m_custom, &QCheckBox::stateChanged, this, &HLBorderConfigWidget::uiStateUpdate);
}

void HLBorderConfigWidget::updateFromConfig()
{
    // With no configuration the controls keep their values, but their enabled states are still
    // worked out below.
    if (HLConfigWidgetBorder *border = borderConfig()) {
        m_visible->setChecked(border->isVisible());
        m_custom->setChecked(border->isCustomAppearance());
        m_color->setColorConfig(border->color());
        m_style->setValue(&border->style());
        m_width->setValue(border->width());
        m_radius->setValue(border->radius());
    }
    // Called directly because the check boxes are connected to nothing while editing is disabled,
    // so their changes would not trigger it.
    uiStateUpdate();
}

void HLBorderConfigWidget::editEnabledChanged(bool editable)
{
    m_visible->setEnabled(editable);
    m_custom->setEnabled(editable);
    m_style->setEnabled(editable);
    // Colour, width and radius become read-only and not disabled, so a custom border's values stay
    // readable while editing is off.
    m_color->setReadOnly(!editable);
    m_width->setReadOnly(!editable);
    m_radius->setReadOnly(!editable);
    // Has to come last: it narrows the states set above, for instance disabling the style box
    // again while no custom look is chosen.
    uiStateUpdate();
}

void HLBorderConfigWidget::retranslateUi()
{
    // QT_TR_NOOP only marks the texts for extraction; tr() looks them up in the loop, so a later
    // call picks up a new language. The order is that of the rows built in the constructor.
    const char *texts[] = {QT_TR_NOOP("Visible"), QT_TR_NOOP("Custom apperance"),
                           QT_TR_NOOP("Color"),   QT_TR_NOOP("Style"),
                           QT_TR_NOOP("Width"),   QT_TR_NOOP("Corner radius")};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels.at(i)->setText(tr(texts[i]));
}

void HLBorderConfigWidget::uiStateUpdate()
{
    const bool visible = m_visible->isChecked();
    // The custom look counts only while the border is shown. With "visible" ticked and "custom"
    // not, the custom box is enabled and the four controls below it are disabled. With "visible"
    // cleared all five are disabled, though the custom box keeps its tick.
    const bool custom = visible && m_custom->isChecked();
    m_custom->setEnabled(visible && isEditEnabled());
    m_style->setEnabled(custom && isEditEnabled());
    // These three ignore the edit flag here, since editEnabledChanged() covers it by making them
    // read-only.
    m_color->setEnabled(custom);
    m_width->setEnabled(custom);
    m_radius->setEnabled(custom);
}

void HLBorderConfigWidget::setBorderParamVisible()
{
    if (!modifyAllowed())
        return;
    // The check box already shows the new state while the configuration still holds the old one,
    // which gives the edit both sides.
    submitEdit(HLBorderConfigSubOpSetVisible(borderConfig()->isVisible(), m_visible->isChecked()));
    // Returns the check box to the configured state if the edit was not taken.
    uiUpdate();
}

void HLBorderConfigWidget::setBorderParamCustomEn()
{
    if (!modifyAllowed())
        return;
    submitEdit(HLBorderConfigSubOpSetCustomAppearance(borderConfig()->isCustomAppearance(), m_custom->isChecked()));
    uiUpdate();
}

void HLBorderConfigWidget::setBorderParamColor()
{
    // The swatch may hold no colour; without this test the dereference below would fail.
    if (!modifyAllowed() || !m_color->colorConfig())
        return;
    submitEdit(HLBorderConfigSubOpSetColor(borderConfig()->color(), *m_color->colorConfig()));
    uiUpdate();
}

void HLBorderConfigWidget::setBorderParamStyle()
{
    if (!modifyAllowed() || !m_style->value())
        return;
    // Passes references to the style objects themselves, which the edit needs for its comparison
    // by address.
    submitEdit(HLBorderConfigSubOpSetStyle(borderConfig()->style(), *m_style->value()));
    uiUpdate();
}

// The spin boxes keep the typed value: a refresh now would move the cursor while the user types.
void HLBorderConfigWidget::setBorderParamWidth()
{
    if (modifyAllowed())
        submitEdit(HLBorderConfigSubOpSetWidth(borderConfig()->width(), m_width->value()));
}

void HLBorderConfigWidget::setBorderParamRadius()
{
    // The old radius is read from the configuration at each call. If 12 arrives as 1 and then 12
    // and the first edit was applied, the second one goes from 1 to 12.
    if (modifyAllowed())
        submitEdit(HLBorderConfigOpSetRadius(borderConfig()->radius(), m_radius->value()));
}

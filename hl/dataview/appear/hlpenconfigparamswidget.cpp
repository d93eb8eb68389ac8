/*
 * Edits the colour, line style and width of a pen, each through its own control. A control's
 * signal leads to a slot that compares the stored value with the new one in a small edit object
 * and submits it; the edit's apply function later writes to whatever parameters it is given.
 * Loading runs the other way through updateFromConfig(). init() ties both directions to one set of
 * parameters and may be called again for another.
 */
#include "hl/dataview/appear/hlpenconfigparamswidget.h"

#include "hl/dataview/values/hlcolorconfigwidget.h"
#include "hl/widgets/edits/hldoublespinbox.h"

#include <QFormLayout>
#include <QLabel>

HLLineStyleBox::HLLineStyleBox(QWidget *parent)
    : HLEnumValueBox<HLConfigLineStyle>(HLConfigLineStyles::all(), &HLConfigLineStyles::solid(), parent)
{}

HLPenConfigParamsSubOpSetColor::HLPenConfigParamsSubOpSetColor(const HLConfigColor &oldColor,
                                                               const HLConfigColor &newColor)
{
    key = QStringLiteral("pen_color");
    describe = [](const QString &name, const std::any &) {
        return HLPenConfigParamsWidget::tr("%1 color change").arg(name);
    };
    // The colour is captured by value, so the edit can be applied after the colour control has
    // moved on to another one.
    apply = [newColor](HLConfigPenParams &params, AcqError &) { params.setColor(newColor); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLPenConfigParamsWidget &>(widget).colorEdit()->setFocus(Qt::OtherFocusReason);
    };
    changes = oldColor != newColor;
}

HLPenConfigParamsSubOpSetLineStyle::HLPenConfigParamsSubOpSetLineStyle(const HLConfigLineStyle &oldStyle,
                                                                       const HLConfigLineStyle &newStyle)
{
    key = QStringLiteral("line_style");
    // Styles are held by address, not copied, so both objects must outlive the edit and its
    // description.
    describe = [from = &oldStyle, to = &newStyle](const QString &name, const std::any &) {
        return HLPenConfigParamsWidget::tr("%1 style change from '%2' to '%3'")
            .arg(name, from->displayName(), to->displayName());
    };
    apply = [to = &newStyle](HLConfigPenParams &params, AcqError &) { params.setLineStyle(*to); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLPenConfigParamsWidget &>(widget).styleBox()->setFocus(Qt::OtherFocusReason);
    };
    // Identity decides here, not content: two separate style objects with the same display name
    // still count as a change.
    changes = &oldStyle != &newStyle;
}

HLPenConfigParamsSubOpSetLineWidth::HLPenConfigParamsSubOpSetLineWidth(double oldWidth, double newWidth)
{
    key = QStringLiteral("line_width");
    describe = [oldWidth, newWidth](const QString &name, const std::any &) {
        // The 'g' format drops trailing zeros: going from 1 to 2.5 reads "from 1 to 2.5", not
        // "from 1.00 to 2.50".
        return HLPenConfigParamsWidget::tr("%1 width change from %2 to %3")
            .arg(name, QString::number(oldWidth, 'g'), QString::number(newWidth, 'g'));
    };
    apply = [newWidth](HLConfigPenParams &params, AcqError &) { params.setLineWidth(newWidth); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<HLPenConfigParamsWidget &>(widget).widthBox()->setFocus(Qt::OtherFocusReason);
    };
    changes = !hlConfigAppearSameDouble(oldWidth, newWidth);
}

HLPenConfigParamsWidget::HLPenConfigParamsWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLPenConfigParamsWidget"));
    resize(213, 101);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_color = new HLColorConfigWidget(this);
    m_color->setObjectName(QStringLiteral("color"));
    m_style = new HLLineStyleBox(this);
    m_style->setObjectName(QStringLiteral("style"));
    m_width = new HLDoubleSpinBox(this);
    m_width->setObjectName(QStringLiteral("width"));
    m_width->setDecimals(2);
    // With two decimals, 99.99 is the largest width that still has two digits before the point; 0
    // is allowed.
    m_width->setRange(0, 99.99);
    m_width->setSingleStep(1);
    m_width->setValue(1);
    const char *names[] = {"label", "label_2", "label_3"};
    QWidget *controls[] = {m_color, m_style, m_width};
    // Names and controls are paired by index, and m_labels is filled in the same order.
    // retranslateUi() relies on it: 0 is colour, 1 is style, 2 is width, so a new row must be
    // added in both places.
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(names[i]));
        form->addRow(label, controls[i]);
        m_labels << label;
    }
    // Has to follow the loop, because it reads m_labels at 0 to 2 and the list is empty before.
    retranslateUi();
}

void HLPenConfigParamsWidget::init(HLConfigPenParams *params, bool editEnabled)
{
    // Old connections go before the new parameters are loaded, so filling the controls is not
    // taken for user input and a repeated init() does not submit each change twice.
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    HLBaseConfigWidget::setConfig(params, editEnabled, false);
    editEnabledChanged(editEnabled);
    uiUpdate();
    // Connected last, after uiUpdate(), for the same reason; with editing disabled the list simply
    // stays empty.
    if (editEnabled)
        m_connections << connect(m_color, &HLColorConfigWidget::colorConfigChanged, this,
                                 &HLPenConfigParamsWidget::setColor)
                      << connect(m_style, &HLComboBox::currentItemChanged, this, &HLPenConfigParamsWidget::setLineStyle)
                      << connect(m_width, &HLDoubleSpinBox::currentNumberChanged, this,
                                 &HLPenConfigParamsWidget::setWidth);
}

void HLPenConfigParamsWidget::updateFromConfig()
{
    // Without parameters the controls keep what they last showed; nothing is cleared.
    if (HLConfigPenParams *params = paramsConfig()) {
        m_color->setColorConfig(params->color());
        m_style->setLineStyle(&params->lineStyle());
        m_width->setValue(params->lineWidth());
    }
}

void HLPenConfigParamsWidget::editEnabledChanged(bool editable)
{
    m_color->setReadOnly(!editable);
    m_style->setEnabled(editable);
    m_width->setReadOnly(!editable);
}

void HLPenConfigParamsWidget::retranslateUi()
{
    m_labels.at(0)->setText(tr("Color"));
    m_labels.at(1)->setText(tr("Style"));
    m_labels.at(2)->setText(tr("Width"));
}

void HLPenConfigParamsWidget::setColor()
{
    // colorConfig() is a pointer and may be null, so it is tested before being dereferenced below.
    // setLineStyle() does the same with the current style.
    if (!modifyAllowed() || !m_color->colorConfig())
        return;
    submitEdit(HLPenConfigParamsSubOpSetColor(paramsConfig()->color(), *m_color->colorConfig()));
    uiUpdate();
}

void HLPenConfigParamsWidget::setLineStyle()
{
    if (!modifyAllowed() || !m_style->currentLineStyle())
        return;
    submitEdit(HLPenConfigParamsSubOpSetLineStyle(paramsConfig()->lineStyle(), *m_style->currentLineStyle()));
    uiUpdate();
}

void HLPenConfigParamsWidget::setWidth()
{
    if (!modifyAllowed())
        return;
    // The spin box keeps the typed value: a refresh now would move the cursor while the user types.
    submitEdit(HLPenConfigParamsSubOpSetLineWidth(paramsConfig()->lineWidth(), m_width->value()));
}

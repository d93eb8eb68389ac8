/*
 * Shows the autoscale flag and the maximum and minimum of a graph axis scale in a form and turns
 * each change by the user into an edit operation. A control's signal runs a slot, which asks
 * modifyAllowed, builds an operation from the configured old value and the control's new one,
 * passes it to submitEdit and then refreshes the form. The slots never write to the scale
 * themselves; only an operation's apply function does. The operations keep plain values, not
 * pointers to the widget or the scale, and get both as arguments when they are used.
 */
#include "hl/dataview/grapheditors/hlgraphaxisscaleconfigwidget.h"

#include "hl/dataview/model/hlconfigappearvalues.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace {
// Limits what the two value edits accept, on both sides of zero. It is not checked again when an
// operation is applied.
constexpr double valueLimit = 1000000000.0;

// Formats values for the descriptions only. The apply functions carry the double itself, so
// rounding in this text never reaches the configuration.
QString number(double value)
{
    return QString::number(value, 'g', -1);
}

// The value edits' common settings.
HLUnitValueEdit *valueEdit(QWidget *parent, const char *name)
{
    // Keyboard tracking is off so that a number is reported once typing is finished. With tracking
    // on, as in Qt's spin boxes, typing 150 would report 1, 15 and 150, and each would become an
    // edit of its own.
    auto *edit = new HLUnitValueEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setKeyboardTracking(false);
    edit->setDecimals(3);
    edit->setRange(-valueLimit, valueLimit);
    return edit;
}

// Wraps a choice of control into a function that gives it the keyboard focus. The static_cast is
// unchecked, so the result may only be called with an HLGraphAxisScaleConfigWidget. The lambdas
// passed in spell out QWidget * as their return type to match this function pointer exactly.
HLGraphAxisScaleConfigSubOp::Show focusShow(QWidget *(*control)(HLGraphAxisScaleConfigWidget &))
{
    return [control](QWidget &widget, const HLConfigModificationOpAction &) {
        control(static_cast<HLGraphAxisScaleConfigWidget &>(widget))->setFocus(Qt::OtherFocusReason);
    };
}
} // namespace

HLGraphAxisScaleConfigSubOpSetAutoscale::HLGraphAxisScaleConfigSubOpSetAutoscale(bool oldAutoscale, bool newAutoscale)
{
    key = QStringLiteral("autoscale");
    // The name fills %1 and the enable text %2, so the enable text comes first in the sentence.
    // Giving both to one arg call replaces them in a single pass: an axis name that itself
    // contains "%2" stays as it is.
    describe = [newAutoscale](const QString &name, const std::any &) {
        return HLGraphAxisScaleConfigWidget::tr("%2 %1 autoscale")
            .arg(name, HLConfigModificationOpsTextHelpers::enableText(newAutoscale));
    };
    apply = [newAutoscale](HLConfigGraphAxisScale &scale, AcqError &) { scale.setAutoscale(newAutoscale); };
    show = focusShow([](HLGraphAxisScaleConfigWidget &w) -> QWidget * { return w.autoscaleBox(); });
    // Setting the flag to the value it already has is marked as no change.
    changes = oldAutoscale != newAutoscale;
}

HLGraphAxisScaleConfigSubOpSetScaleMax::HLGraphAxisScaleConfigSubOpSetScaleMax(double oldMax, double newMax)
{
    key = QStringLiteral("scale_max");
    // The old value serves the description and the changes flag. apply knows only the new one, so
    // it cannot be used to go back.
    describe = [oldMax, newMax](const QString &name, const std::any &) {
        return HLGraphAxisScaleConfigWidget::tr("Change %1 scale maximum value from %2 to %3")
            .arg(name, number(oldMax), number(newMax));
    };
    apply = [newMax](HLConfigGraphAxisScale &scale, AcqError &) { scale.setScaleMax(newMax); };
    show = focusShow([](HLGraphAxisScaleConfigWidget &w) -> QWidget * { return w.maxEdit(); });
    // Compared through the shared helper instead of ==, so that what counts as the same number is
    // decided in one place.
    changes = !hlConfigAppearSameDouble(oldMax, newMax);
}

HLGraphAxisScaleConfigSubOpSetScaleMin::HLGraphAxisScaleConfigSubOpSetScaleMin(double oldMin, double newMin)
{
    key = QStringLiteral("scale_min");
    describe = [oldMin, newMin](const QString &name, const std::any &) {
        return HLGraphAxisScaleConfigWidget::tr("Change %1 scale minimum value from %2 to %3")
            .arg(name, number(oldMin), number(newMin));
    };
    // Writes only the minimum; the maximum is left to its own operation.
    apply = [newMin](HLConfigGraphAxisScale &scale, AcqError &) { scale.setScaleMin(newMin); };
    show = focusShow([](HLGraphAxisScaleConfigWidget &w) -> QWidget * { return w.minEdit(); });
    changes = !hlConfigAppearSameDouble(oldMin, newMin);
}

HLGraphAxisScaleConfigWidget::HLGraphAxisScaleConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphAxisScaleConfigWidget"));
    resize(311, 84);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    // The controls are created in the order of the rows, which is also Qt's default tab order:
    // autoscale, maximum, minimum.
    m_autoscaleLabel = new QLabel(this);
    m_autoscaleLabel->setObjectName(QStringLiteral("label_3"));
    m_autoscale = new QCheckBox(this);
    m_autoscale->setObjectName(QStringLiteral("autoscale"));
    form->addRow(m_autoscaleLabel, m_autoscale);
    m_maxLabel = new QLabel(this);
    m_maxLabel->setObjectName(QStringLiteral("label"));
    m_max = valueEdit(this, "maxValue");
    form->addRow(m_maxLabel, m_max);
    m_minLabel = new QLabel(this);
    m_minLabel->setObjectName(QStringLiteral("label_2"));
    m_min = valueEdit(this, "minValue");
    form->addRow(m_minLabel, m_min);
    // Has to come after all labels and the check box are created, because it sets the text of
    // each.
    retranslateUi();
}

void HLGraphAxisScaleConfigWidget::init(HLConfigGraphAxisScale *scale, bool editEnabled)
{
    setConfig(scale, editEnabled, true);
    // A read-only call makes no connections, but it does not remove those of an earlier editable
    // call either. The slots therefore ask modifyAllowed each time.
    if (!editEnabled)
        return;
    // Unique: an editor bound to one axis after another still makes one edit per change.
    connect(m_autoscale, &QCheckBox::stateChanged, this, &HLGraphAxisScaleConfigWidget::setAutoscale,
            Qt::UniqueConnection);
    // Qt can recognise a repeated connection only for a member function; a lambda in its place
    // could not be made unique.
    connect(m_min, &HLUnitValueEdit::currentNumberChanged, this, &HLGraphAxisScaleConfigWidget::setMinValue,
            Qt::UniqueConnection);
    connect(m_max, &HLUnitValueEdit::currentNumberChanged, this, &HLGraphAxisScaleConfigWidget::setMaxValue,
            Qt::UniqueConnection);
}

void HLGraphAxisScaleConfigWidget::updateFromConfig()
{
    const HLConfigGraphAxisScale *scale = scaleConfig();
    // Without a scale the controls keep what they show.
    if (!scale)
        return;
    // setChecked emits stateChanged if the box really changes, so setAutoscale can be entered from
    // here. Box and configuration then agree, and the operation it would build has changes set to
    // false.
    m_autoscale->setChecked(scale->isAutoscale());
    m_max->setValue(scale->scaleMax());
    m_min->setValue(scale->scaleMin());
}

void HLGraphAxisScaleConfigWidget::editEnabledChanged(bool enabled)
{
    // Only the edit state counts here: the two limits stay enabled while autoscale is on.
    m_autoscale->setEnabled(enabled);
    m_max->setEnabled(enabled);
    m_min->setEnabled(enabled);
}

void HLGraphAxisScaleConfigWidget::retranslateUi()
{
    m_autoscaleLabel->setText(tr("Autoscale"));
    m_maxLabel->setText(tr("Maximum value"));
    m_minLabel->setText(tr("Minimum value"));
    // The box has no text of its own because the label in the left column names it.
    m_autoscale->setText(QString());
}

void HLGraphAxisScaleConfigWidget::setAutoscale()
{
    // Has to come first, since the lines below use scaleConfig() without a null check.
    if (!modifyAllowed())
        return;
    submitEdit(HLGraphAxisScaleConfigSubOpSetAutoscale(scaleConfig()->isAutoscale(), m_autoscale->isChecked()));
    // A change the owner dropped or refused leaves the controls as the configuration is.
    uiUpdate();
}

void HLGraphAxisScaleConfigWidget::setMinValue()
{
    if (!modifyAllowed())
        return;
    // The old value is taken from the configuration and not from the edit, which already shows the
    // new number.
    submitEdit(HLGraphAxisScaleConfigSubOpSetScaleMin(scaleConfig()->scaleMin(), m_min->value()));
    // A change the owner dropped or refused leaves the controls as the configuration is.
    uiUpdate();
}

void HLGraphAxisScaleConfigWidget::setMaxValue()
{
    if (!modifyAllowed())
        return;
    // With 10 configured and 25 entered, the operation gets 10 and 25, describes the change as
    // from 10 to 25 and applies 25.
    submitEdit(HLGraphAxisScaleConfigSubOpSetScaleMax(scaleConfig()->scaleMax(), m_max->value()));
    // A change the owner dropped or refused leaves the controls as the configuration is.
    uiUpdate();
}

/*
 * Edits the style, width, length and inversion of a line ending, turning each change of a control
 * into an edit object. A control's signal calls its slot, which takes the old value from the
 * configuration and the new one from the control and submits both as one edit. The edit carries
 * its key, its description, the function applying it, the one showing it again and whether it
 * changes anything. In the other direction updateFromConfig() fills the controls, and
 * updateUiState() enables those the current style uses.
 */
#include "hl/dataview/appear/hlgraphlineendingparamswidget.h"

#include "hl/dataview/values/hlgraphappearboxes.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/edits/hldoublespinbox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace {
using Params = HLGraphLineEndingParamsWidget;

// Shows an edit by focusing the control of its row.
template <class Control> HLGraphLineEndingParamsSubOp::Show focusOn(Control *(Params::*control)() const)
{
    // Holds the getter and not the control, so the edit is not tied to one widget instance. The
    // widget passed in when the edit is shown must be an HLGraphLineEndingParamsWidget, as the
    // cast is unchecked.
    return [control](QWidget &widget, const HLConfigModificationOpAction &) {
        (static_cast<Params &>(widget).*control)()->setFocus(Qt::OtherFocusReason);
    };
}

// Up to six significant digits without trailing zeros: 2.00 becomes "2" and 24.75 stays "24.75",
// so two decimals within the spin boxes' range are kept in full.
QString number(double value)
{
    return QString::number(value, 'g');
}
} // namespace

// Keeps the addresses of both styles, not copies, so they must outlive the edit. Styles are also
// compared by address: the edit counts as a change only if the two are different objects.
HLGraphLineEndingParamsSubOpSetStyle::HLGraphLineEndingParamsSubOpSetStyle(
    const HLConfigGraphLineEndingStyle &oldStyle, const HLConfigGraphLineEndingStyle &newStyle)
{
    key = QStringLiteral("style");
    describe = [from = &oldStyle, to = &newStyle](const QString &name, const std::any &) {
        return HLGraphLineEndingParamsWidget::tr("%1 style change from '%2' to '%3'").arg(name, from->displayName(), to->displayName());
    };
    apply = [to = &newStyle](HLConfigGraphLineEnding &ending, AcqError &) { ending.setStyle(*to); };
    show = focusOn(&Params::styleBox);
    changes = &oldStyle != &newStyle;
}

HLGraphLineEndingParamsSubOpSetWidth::HLGraphLineEndingParamsSubOpSetWidth(double oldWidth, double newWidth)
{
    key = QStringLiteral("width");
    describe = [oldWidth, newWidth](const QString &name, const std::any &) {
        return HLGraphLineEndingParamsWidget::tr("%1 width change from %2 to %3").arg(name, number(oldWidth), number(newWidth));
    };
    apply = [newWidth](HLConfigGraphLineEnding &ending, AcqError &) { ending.setWidth(newWidth); };
    show = focusOn(&Params::widthBox);
    // Entering the width that is already set gives an edit marked as changing nothing.
    changes = !hlConfigAppearSameDouble(oldWidth, newWidth);
}

HLGraphLineEndingParamsSubOpSetLength::HLGraphLineEndingParamsSubOpSetLength(double oldLength, double newLength)
{
    key = QStringLiteral("length");
    describe = [oldLength, newLength](const QString &name, const std::any &) {
        return HLGraphLineEndingParamsWidget::tr("%1 length change from %2 to %3").arg(name, number(oldLength), number(newLength));
    };
    apply = [newLength](HLConfigGraphLineEnding &ending, AcqError &) { ending.setLength(newLength); };
    show = focusOn(&Params::lengthBox);
    changes = !hlConfigAppearSameDouble(oldLength, newLength);
}

HLGraphLineEndingParamsSubOpSetInverse::HLGraphLineEndingParamsSubOpSetInverse(bool oldInverse, bool newInverse)
{
    key = QStringLiteral("inverse");
    describe = [newInverse](const QString &name, const std::any &) {
        // The state text fills %2 and so stands before the name. The new state is enough here,
        // because the old one can only be its opposite.
        return HLGraphLineEndingParamsWidget::tr("%2 %1 inversion").arg(name, HLConfigModificationOpsTextHelpers::enableText(newInverse));
    };
    apply = [newInverse](HLConfigGraphLineEnding &ending, AcqError &) { ending.setInverse(newInverse); };
    show = focusOn(&Params::inverseBox);
    changes = oldInverse != newInverse;
}

HLGraphLineEndingParamsWidget::HLGraphLineEndingParamsWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphLineEndingParamsWidget"));
    resize(264, 120);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_style = new HLGraphLineEndingStyleBox(this);
    m_style->setObjectName(QStringLiteral("style"));
    auto spinBox = [this](const char *name) {
        auto *box = new HLDoubleSpinBox(this);
        box->setObjectName(QLatin1String(name));
        // Without keyboard tracking, typing 12 reports a single value when the entry is finished,
        // not 1 first and then 12.
        box->setKeyboardTracking(false);
        box->setDecimals(2);
        box->setRange(0, 25);
        box->setValue(1);
        return box;
    };
    m_width = spinBox("width");
    m_length = spinBox("length");
    m_inverse = new QCheckBox(this);
    m_inverse->setObjectName(QStringLiteral("inverse"));
    // Names and controls are paired by index, and retranslateUi() relies on the same order in
    // m_labels. A new row must be added at the same position in all three.
    const char *names[] = {"label", "label_2", "label_3", "label_4"};
    QWidget *controls[] = {m_style, m_width, m_length, m_inverse};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(names[i]));
        form->addRow(label, controls[i]);
        m_labels << label;
    }
    // Needs the labels created above, which have no text until now.
    retranslateUi();
    updateUiState();
}

// The old connections are cut first and new ones made last, so filling the controls from the new
// ending is not taken for user input. It also keeps repeated calls from connecting a slot twice.
// Without editing no slot is connected at all.
void HLGraphLineEndingParamsWidget::init(HLConfigGraphLineEnding *ending, bool editEnabled)
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    HLBaseConfigWidget::setConfig(ending, editEnabled, false);
    editEnabledChanged(editEnabled);
    uiUpdate();
    if (editEnabled)
        m_connections << connect(m_style, &HLComboBox::currentItemChanged, this, &Params::setStyle)
                      << connect(m_width, &HLDoubleSpinBox::currentNumberChanged, this, &Params::setWidth)
                      << connect(m_length, &HLDoubleSpinBox::currentNumberChanged, this, &Params::setLength)
                      << connect(m_inverse, &QCheckBox::stateChanged, this, &Params::setInverse);
}

void HLGraphLineEndingParamsWidget::updateFromConfig()
{
    // Without an ending the controls keep their values, and only their enabled state is brought up
    // to date.
    if (HLConfigGraphLineEnding *ending = endingConfig()) {
        m_style->setCurrentStyle(&ending->style());
        m_width->setValue(ending->width());
        m_length->setValue(ending->length());
        m_inverse->setChecked(ending->isInverse());
    }
    updateUiState();
}

void HLGraphLineEndingParamsWidget::updateUiState()
{
    HLConfigGraphLineEnding *ending = endingConfig();
    // A missing ending is treated like the style "none".
    const HLConfigGraphLineEndingStyle &style = ending ? ending->style() : HLConfigGraphLineEndingStyles::none();
    m_width->setEnabled(style.usesWidth());
    m_length->setEnabled(style.usesLength());
    // A check box has no read-only mode, so it is disabled when editing is off. The spin boxes
    // depend on the style alone here, since editEnabledChanged() makes them read-only.
    m_inverse->setEnabled(style.usesInverse() && isEditEnabled());
}

void HLGraphLineEndingParamsWidget::editEnabledChanged(bool editable)
{
    m_style->setEnabled(editable);
    // Looks at the edit flag only; updateUiState() has to run afterwards to take the style into
    // account as well.
    m_inverse->setEnabled(editable);
    m_width->setReadOnly(!editable);
    m_length->setReadOnly(!editable);
}

void HLGraphLineEndingParamsWidget::retranslateUi()
{
    m_labels.at(0)->setText(tr("Style"));
    m_labels.at(1)->setText(tr("Width"));
    m_labels.at(2)->setText(tr("Length"));
    m_labels.at(3)->setText(tr("Inverse"));
    // The row's label already names the check box.
    m_inverse->setText(QString());
}

// The refresh at the end is also needed after an accepted change, as the new style may use other
// parameters than the old one.
void HLGraphLineEndingParamsWidget::setStyle()
{
    if (!modifyAllowed() || !m_style->currentStyle())
        return;
    submitEdit(HLGraphLineEndingParamsSubOpSetStyle(endingConfig()->style(), *m_style->currentStyle()));
    // A change the host dropped or refused leaves the box as the configuration is.
    uiUpdate();
}

void HLGraphLineEndingParamsWidget::setWidth()
{
    if (!modifyAllowed())
        return;
    // The configuration still holds the old width at this point: with 1 stored and 2.5 in the box,
    // the edit reads "width change from 1 to 2.5" after the name.
    submitEdit(HLGraphLineEndingParamsSubOpSetWidth(endingConfig()->width(), m_width->value()));
}

void HLGraphLineEndingParamsWidget::setLength()
{
    if (!modifyAllowed())
        return;
    submitEdit(HLGraphLineEndingParamsSubOpSetLength(endingConfig()->length(), m_length->value()));
}

void HLGraphLineEndingParamsWidget::setInverse()
{
    if (!modifyAllowed())
        return;
    // The slot ignores the state number the signal carries and reads the box itself.
    submitEdit(HLGraphLineEndingParamsSubOpSetInverse(endingConfig()->isInverse(), m_inverse->isChecked()));
    uiUpdate();
}

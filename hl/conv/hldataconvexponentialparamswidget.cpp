/*
 * Shows and edits the base of an exponential converter in one spin box. A change in the box runs
 * setBaseValue(), which puts the config's old base and the box's new one into an embedded edit and
 * hands it to execSubOp(); updateFromConfig() goes the other way, from config to box. The edit
 * takes getter, setter and text from the property in baseValue(), built on first use.
 */
#include "hl/conv/hldataconvexponentialparamswidget.h"

#include "hl/config/converters/hldataconvexponentialconfig.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/widgets/edits/hldoublespinbox.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {
using Exp = HLDataConvExponentialConfig;

// Numbers in the locale of the chosen language, 6 significant digits.
const HLEditProperty<Exp, double> &baseValue()
{
    static const HLEditProperty<Exp, double> p =
        HLEditProperty<Exp, double>(QStringLiteral("baseValue"), &Exp::base, &Exp::setBaseValue)
            .withText([](const QString &name, double from, double to) {
                // The locale is read each time a text is made, so it follows a language switch
                // although the property is static. 0.1234567 is written with the digits 0.123457.
                const QLocale locale = QTranslationSwitch::instance()->locale();
                return QCoreApplication::translate("HLDataConvExponentialConfigConfigOpSetBaseVal",
                                                   "Change %1 base value from %2 to %3")
                    .arg(name, locale.toString(from, 'g', 6), locale.toString(to, 'g', 6));
            });
    return p;
}
} // namespace

HLDataConvExponentialConfigConfigOpSetBaseVal::HLDataConvExponentialConfigConfigOpSetBaseVal(double oldBase,
                                                                                             double newBase)
    : HLPropertyEmbeddedEdit(QStringLiteral("exp_base_val"), baseValue(), oldBase, newBase)
{}

HLDataConvExponentialParamsWidget::HLDataConvExponentialParamsWidget(QWidget *parent,
                                                                     HLDataConvExponentialConfig *config,
                                                                     bool editEnabled)
    : HLDataConverterParamsWidget(parent, config, editEnabled)
    , m_conv(config)
    , m_label(new QLabel(this))
    , m_base(new HLDoubleSpinBox(this))
{
    resize(376, 36);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    form->addRow(m_label, m_base);
    layout->addLayout(form);
    layout->addItem(new QSpacerItem(216, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_base->setObjectName(QStringLiteral("baseValue"));
    m_base->setKeyboardTracking(false);
    m_base->setDecimals(6);
    // The smallest positive number with six decimals, so a base of zero or below can't be entered.
    // A QDoubleSpinBox rounds its limits to its decimals; with the default two this one would
    // become 0.
    m_base->setMinimum(0.000001);
    m_base->setMaximum(99999.999999);
    // Connected even when editing is off; modifyAllowed() in the slot decides whether a change
    // becomes an edit.
    connect(m_base, &HLDoubleSpinBox::currentNumberChanged, this, &HLDataConvExponentialParamsWidget::setBaseValue);
    retranslateUi();
    uiUpdate();
}

void HLDataConvExponentialParamsWidget::updateFromConfig()
{
    if (m_conv)
        m_base->setValue(m_conv->base());
}

void HLDataConvExponentialParamsWidget::retranslateUi()
{
    m_label->setText(tr("Base Value"));
}

void HLDataConvExponentialParamsWidget::setBaseValue()
{
    // The old base has to come from the config, because the box already holds the new one.
    if (modifyAllowed() && m_conv)
        execSubOp(HLDataConvExponentialConfigConfigOpSetBaseVal(m_conv->base(), m_base->value()));
}

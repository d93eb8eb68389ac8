#include "hl/conv/hldataconvexponentialparamswidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "hl/config/converters/hldataconvexponentialconfig.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/widgets/edits/hldoublespinbox.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

HLDataConvExponentialConfig &HLDataConvExponentialConfigOp::exponential(HLConfigChannelDataConverter &config)
{
    return static_cast<HLDataConvExponentialConfig &>(config);
}

HLDataConvExponentialConfigConfigOpSetBaseVal::HLDataConvExponentialConfigConfigOpSetBaseVal(double oldBase,
                                                                                             double newBase)
    : m_old(oldBase)
    , m_new(newBase)
{}

QString HLDataConvExponentialConfigConfigOpSetBaseVal::description(const QString &parentName) const
{
    const QLocale locale = QTranslationSwitch::instance()->locale();
    return QCoreApplication::translate("HLDataConvExponentialConfigConfigOpSetBaseVal",
                                       "Change %1 base value from %2 to %3")
        .arg(parentName, locale.toString(m_old, 'g', 6), locale.toString(m_new, 'g', 6));
}

bool HLDataConvExponentialConfigConfigOpSetBaseVal::hasEffect() const
{
    return !Acq::fuzzyEqual(m_old, m_new);
}

void HLDataConvExponentialConfigConfigOpSetBaseVal::exec(HLConfigChannelDataConverter &config, AcqError &)
{
    exponential(config).setBaseValue(m_new);
}

void HLDataConvExponentialConfigConfigOpSetBaseVal::undo(HLConfigChannelDataConverter &config, AcqError &)
{
    exponential(config).setBaseValue(m_old);
}

const HLDataConverterParamsBgWgtUpdater &HLDataConvExponentialConfigConfigOpSetBaseVal::wgtUpdater() const
{
    class HLDataConvExponentialBgWgtUpdaterBaseVal final : public HLDataConverterParamsBgWgtUpdater
    {
    public:
        void update(HLDataConverterParamsWidget &widget, const HLDataConverterConfigSubOp &,
                    const HLConfigModificationOpAction &) const override
        {
            if (auto *box = widget.findChild<HLDoubleSpinBox *>(QStringLiteral("baseValue")))
                box->setFocus(Qt::OtherFocusReason);
        }
    };
    static const HLDataConvExponentialBgWgtUpdaterBaseVal updater;
    return updater;
}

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
    m_base->setMinimum(0.000001);
    m_base->setMaximum(99999.999999);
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
    if (modifyAllowed() && m_conv)
        execSubOp(new HLDataConvExponentialConfigConfigOpSetBaseVal(m_conv->base(), m_base->value()));
}

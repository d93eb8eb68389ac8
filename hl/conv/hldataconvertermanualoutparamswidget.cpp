/*
 * Frames a converter's own parameter page with its input and output ranges, and turns each user
 * change of the output range into a sub-operation. The static properties pair a getter, a setter
 * and a description text, and each operation class binds one of them to a new value and to the
 * control that gets focus. A control's signal enters a slot, which checks that modification is
 * allowed, builds the operation from the control's current value and passes it to execSubOp().
 * Changes on the converter's side come back through its signals to the two update slots.
 */
#include "hl/conv/hldataconvertermanualoutparamswidget.h"

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hlconfigchanneldataconvertermanualout.h"
#include "hl/config/hlconfig.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlunitselectionwidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>

namespace {
// Focuses one control of the output range page after undo and redo.
HLDataConverterParamsBgWgtUpdater focus(QWidget *(*pick)(HLDataConverterManualOutParamsWidget &page))
{
    // The cast makes the updater do nothing for a widget of another class, and a null control is
    // skipped as well. The closure copies pick, a plain function pointer, because it runs long
    // after focus() has returned; callers can therefore pass only lambdas without captures.
    return [pick](QWidget &widget, const HLConfigModificationOpAction &) {
        auto *page = qobject_cast<HLDataConverterManualOutParamsWidget *>(&widget);
        if (QWidget *control = page ? pick(*page) : nullptr)
            control->setFocus(Qt::OtherFocusReason);
    };
}

using Out = HLConfigChannelDataConverterManualOut;

// The context must stay equal to the one in the QT_TRANSLATE_NOOP marks below, or the lookup
// misses and the English source text is shown.
QString outTr(const char *text)
{
    return QCoreApplication::translate("HLDataConverterManualOutConfigOp", text);
}

// The description lambda keeps the bare text pointer, so text must be a string literal or live
// equally long. The three-argument arg() fills %1 to %3 in one pass, so a percent sign inside the
// name is not substituted again; %4 stays open for the unit symbol that the constructors give to
// setTextArg(). The shortest format prints 0.1 as "0.1", without rounding digits.
HLEditProperty<Out, double> rangeValue(const char *key, double (Out::*get)() const, void (Out::*set)(double),
                                       const char *text)
{
    return HLEditProperty<Out, double>(QLatin1String(key), get, set)
        .withText([text](const QString &name, double from, double to) {
            return outTr(text).arg(name, QString::number(from, 'g', QLocale::FloatingPointShortest),
                                   QString::number(to, 'g', QLocale::FloatingPointShortest));
        });
}

// Built on first use and then shared by all operations of this kind. The source text is also the
// translation key, so any edit to it detaches existing translations.
const HLEditProperty<Out, double> &maxValue()
{
    static const HLEditProperty<Out, double> p = rangeValue(
        "max", &Out::manualOutMax, &Out::setManualOutMaxValue,
        QT_TRANSLATE_NOOP("HLDataConverterManualOutConfigOp", "Change %1 result range maximum value from %2 to %3 %4"));
    return p;
}

const HLEditProperty<Out, double> &minValue()
{
    static const HLEditProperty<Out, double> p = rangeValue(
        "min", &Out::manualOutMin, &Out::setManualOutMinValue,
        QT_TRANSLATE_NOOP("HLDataConverterManualOutConfigOp", "Change %1 result range minumum value from %2 to %3 %4"));
    return p;
}

// The value is a bare pointer and the unit is not copied, so a unit must outlive the operations
// that refer to it. The text dereferences both the old and the new unit, so neither may be null.
const HLEditProperty<Out, const Acq::Unit *> &unitProperty()
{
    static const HLEditProperty<Out, const Acq::Unit *> p =
        HLEditProperty<Out, const Acq::Unit *>(
            QStringLiteral("unit"), [](const Out &out) { return &out.outUnit(); },
            [](Out &out, const Acq::Unit *unit) { out.setManualOutUnit(unit); })
            .withText([](const QString &name, const Acq::Unit *from, const Acq::Unit *to) {
                return outTr(QT_TRANSLATE_NOOP("HLDataConverterManualOutConfigOp",
                                               "Change %1 result range units from '%2' to '%3'"))
                    .arg(name, from->pluralName(), to->pluralName());
            });
    return p;
}

// The text ignores the old value, as a switch has only one other state. The wording from
// enableText() goes to %2, which stands first in the sentence, and the name to %1.
const HLEditProperty<Out, bool> &autoRange()
{
    static const HLEditProperty<Out, bool> p =
        HLEditProperty<Out, bool>(QStringLiteral("autoRange"), &Out::isAutoOutRange, &Out::setAutoOutRangeEnabled)
            .withText([](const QString &name, bool, bool on) {
                return outTr(QT_TRANSLATE_NOOP("HLDataConverterManualOutConfigOp",
                                               "%2 %1 result range automatic calculation"))
                    .arg(name, HLConfigModificationOpsTextHelpers::enableText(on));
            });
    return p;
}

} // namespace

// The unit symbol is read while the operation is built, so the description shows the unit in force
// at the time of the edit.
HLDataConverterManualOutConfigOpMaxVal::HLDataConverterManualOutConfigOpMaxVal(
    const HLConfigChannelDataConverterManualOut &config, double newValue)
    : HLDataConverterManualOutConfigOp(QStringLiteral("mout_max_value"), maxValue(), config, newValue)
{
    show = focus([](HLDataConverterManualOutParamsWidget &page) -> QWidget * { return page.outRange()->maxBox(); });
    setTextArg(config.outUnit().symbol());
}

HLDataConverterManualOutConfigOpMinVal::HLDataConverterManualOutConfigOpMinVal(
    const HLConfigChannelDataConverterManualOut &config, double newValue)
    : HLDataConverterManualOutConfigOp(QStringLiteral("mout_min_value"), minValue(), config, newValue)
{
    show = focus([](HLDataConverterManualOutParamsWidget &page) -> QWidget * { return page.outRange()->minBox(); });
    setTextArg(config.outUnit().symbol());
}

// Taking the unit by reference keeps null out of the property, but its address is stored, so a
// temporary must not be passed.
HLDataConverterManualOutConfigOpUnit::HLDataConverterManualOutConfigOpUnit(
    const HLConfigChannelDataConverterManualOut &config, const Acq::Unit &newUnit)
    : HLPropertyEmbeddedEdit(QStringLiteral("mout_unit"), unitProperty(), config, &newUnit)
{
    show = focus([](HLDataConverterManualOutParamsWidget &page) -> QWidget * { return page.outRange()->unitBox(); });
}

// Where the converter's automatic range is not switchable, autoRangeBox() is null and the focus
// step does nothing.
HLDataConverterManualOutConfigOpAutoRangeEn::HLDataConverterManualOutConfigOpAutoRangeEn(
    const HLConfigChannelDataConverterManualOut &config, bool enable)
    : HLPropertyEmbeddedEdit(QStringLiteral("mout_autorange_en"), autoRange(), config, enable)
{
    show = focus([](HLDataConverterManualOutParamsWidget &page) -> QWidget * { return page.autoRangeBox(); });
}

// inner must not be null: its parent, converter and edit flag become those of this page. m_conv is
// null if the converter has no manual output range; the page is then still laid out, but its
// ranges stay unfilled and unconnected.
HLDataConverterManualOutParamsWidget::HLDataConverterManualOutParamsWidget(HLDataConverterParamsWidget *inner)
    : HLDataConverterParamsWidget(inner->parentWidget(), inner->converterConfig(), inner->isEditEnabled())
    , m_conv(qobject_cast<HLConfigChannelDataConverterManualOut *>(inner->converterConfig()))
    , m_inner(inner)
    , m_inGroup(new QGroupBox(this))
    , m_outGroup(new QGroupBox(this))
    , m_inRange(new HLDataRangeConfigWidget(m_inGroup))
    , m_outRange(new HLDataRangeConfigWidget(m_outGroup))
{
    resize(450, 357);
    setMinimumWidth(450);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *hdr = new QHBoxLayout;
    hdr->setObjectName(QStringLiteral("hdr"));
    hdr->setContentsMargins(0, 0, 0, 0);
    m_inRange->setObjectName(QStringLiteral("inRange"));
    m_outRange->setObjectName(QStringLiteral("outRange"));
    (new QVBoxLayout(m_inGroup))->addWidget(m_inRange);
    (new QVBoxLayout(m_outGroup))->addWidget(m_outRange);
    hdr->addWidget(m_inGroup);
    hdr->addWidget(m_outGroup);
    outer->addLayout(hdr);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    central->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    // Until here inner was a sibling of this page under the same parent. Now central owns it, so
    // it is destroyed along with this page.
    inner->setParent(central);
    centralLayout->addWidget(inner);
    outer->addWidget(central);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    const bool edit = isEditEnabled();
    m_inRange->setReadOnly(true);
    m_outRange->setReadOnly(!edit);
    if (m_conv) {
        m_outRange->setUnitList(m_conv->root(), m_conv->supportedOutUnits());
        m_outRange->showDataDescr(m_conv->outDataDescr());
        m_inRange->showDataDescr(m_conv->input());
        if (m_conv->autoOutRangeSupported()) {
            if (m_conv->autoOutRangeSwitchable()) {
                // The checkbox exists only where the user may switch the mode, which is why the
                // other methods test it for null. It gets its state before the signal is
                // connected, so filling it does not submit an edit.
                m_autoRange = new QCheckBox(m_outRange);
                m_autoRange->setObjectName(QStringLiteral("autoRange"));
                m_autoRangeLabel = new QLabel(m_outRange);
                m_outRange->addRow(m_autoRangeLabel, m_autoRange);
                m_autoRange->setChecked(m_conv->isAutoOutRange());
                if (edit)
                    connect(m_autoRange, &QCheckBox::stateChanged, this,
                            &HLDataConverterManualOutParamsWidget::setAutoRange);
                else
                    m_autoRange->setEnabled(false);
            }
            // Connected even without a checkbox or edit rights, so that the value boxes follow the
            // converter's mode in those cases too.
            connect(m_conv, &HLConfigChannelDataConverterManualOut::outAutoRangeEnableChanged, this,
                    &HLDataConverterManualOutParamsWidget::updateAutoRangeUiState);
        }
        // These connections come after showDataDescr(), so the initial filling of the range cannot
        // come back as user edits.
        if (edit) {
            connect(m_outRange, &HLDataRangeConfigWidget::maxValueChanged, this,
                    &HLDataConverterManualOutParamsWidget::setManualOutMaxValue);
            connect(m_outRange, &HLDataRangeConfigWidget::minValueChanged, this,
                    &HLDataConverterManualOutParamsWidget::setManualOutMinValue);
            connect(m_outRange, &HLDataRangeConfigWidget::unitChanged, this,
                    &HLDataConverterManualOutParamsWidget::setManualOutUnit);
        }
        connect(m_conv, &HLConfigChannelDataConverterManualOut::outSupportedUnitListChanged, this,
                &HLDataConverterManualOutParamsWidget::updateUiUnitList);
        updateAutoRangeUiState();
    }
    // Has to follow the creation of the checkbox label, which gets its text only if it already
    // exists.
    retranslateUi();
    uiUpdate();
}

// Both pages need the executor, since the inner page submits its own edits independently of this
// one.
void HLDataConverterManualOutParamsWidget::setExecutor(HLDataConverterConfigSubOpExecutor *executor)
{
    HLDataConverterParamsWidget::setExecutor(executor);
    m_inner->setExecutor(executor);
}

void HLDataConverterManualOutParamsWidget::saveUiState()
{
    m_inner->saveUiState();
}

void HLDataConverterManualOutParamsWidget::restoreUiState()
{
    m_inner->restoreUiState();
}

// setChecked() emits stateChanged when the value differs, so on an editable page this can enter
// setAutoRange(), where modifyAllowed() decides whether an operation goes out.
void HLDataConverterManualOutParamsWidget::updateFromConfig()
{
    if (m_autoRange && m_conv)
        m_autoRange->setChecked(m_conv->isAutoOutRange());
    m_inner->uiUpdate();
}

void HLDataConverterManualOutParamsWidget::retranslateUi()
{
    m_inGroup->setTitle(tr("Original Range"));
    m_outGroup->setTitle(tr("Result Range"));
    if (m_autoRangeLabel)
        m_autoRangeLabel->setText(tr("Autorange"));
}

void HLDataConverterManualOutParamsWidget::setManualOutMaxValue()
{
    if (modifyAllowed() && m_conv)
        execSubOp(HLDataConverterManualOutConfigOpMaxVal(*m_conv, m_outRange->maxBox()->value()));
}

void HLDataConverterManualOutParamsWidget::setManualOutMinValue()
{
    if (modifyAllowed() && m_conv)
        execSubOp(HLDataConverterManualOutConfigOpMinVal(*m_conv, m_outRange->minBox()->value()));
}

// The selector can yield no unit, so the pointer is tested before the operation takes it by
// reference.
void HLDataConverterManualOutParamsWidget::setManualOutUnit()
{
    const Acq::Unit *unit = m_outRange->unitBox()->unit();
    if (modifyAllowed() && m_conv && unit)
        execSubOp(HLDataConverterManualOutConfigOpUnit(*m_conv, *unit));
}

void HLDataConverterManualOutParamsWidget::setAutoRange()
{
    if (!modifyAllowed() || !m_conv || !m_autoRange)
        return;
    execSubOp(HLDataConverterManualOutConfigOpAutoRangeEn(*m_conv, m_autoRange->isChecked()));
    // Reads the mode back from the converter instead of the checkbox, because the operation may
    // have been refused.
    m_outRange->setValuesEnabled(!m_conv->isAutoOutRange());
}

// With the automatic range on, setValuesEnabled(false) locks the limits; with it off they can be
// entered by hand.
void HLDataConverterManualOutParamsWidget::updateAutoRangeUiState()
{
    if (m_conv)
        m_outRange->setValuesEnabled(!m_conv->isAutoOutRange());
}

void HLDataConverterManualOutParamsWidget::updateUiUnitList()
{
    if (!m_conv)
        return;
    m_outRange->setUnitList(m_conv->root(), m_conv->supportedOutUnits());
    // Shown again after the list is replaced, so that the display matches the converter's current
    // range and unit.
    m_outRange->showDataDescr(m_conv->outDataDescr());
}

/*
 * Edits a linear converter either by its coefficients K and B or by two points. A change in a
 * control runs a slot, which wraps the new value in an operation and passes it to execSubOp; in
 * the other direction, updateFromConfig copies the converter's values into the controls of both
 * pages. uiStateUpdate then picks the page and the units from the converter, so what is shown
 * follows the stored state and not the last click. The operations at the top rest on shared
 * property tables that supply getter, setter and change text.
 */
#include "hl/conv/hldataconverterlinearparamswidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>

namespace {
// Used for the lookup at run time. The QT_TRANSLATE_NOOP marks have to spell the same name out as
// a literal, because the translation tools read the source and do not resolve a constant.
const char context[] = "HLDataConverterLinearParamsWidget";

// The linear page: the page itself or the one it wraps.
HLDataConverterLinearParamsWidget *linearPage(QWidget &widget)
{
    // The widget may be the wrapper that manualOutPage builds, so the children are searched next.
    // The result is null if neither fits, and callers must test it.
    auto *page = qobject_cast<HLDataConverterLinearParamsWidget *>(&widget);
    return page ? page : widget.findChild<HLDataConverterLinearParamsWidget *>();
}

void setupValueEdit(HLDoubleSpinBox *box, const QString &name, int decimals, double min, double max)
{
    box->setObjectName(name);
    // Without keyboard tracking a number counts only when typing is finished: entering 125 does
    // not report 1 and 12 on the way.
    box->setKeyboardTracking(false);
    // Decimals come before the limits, because a spin box rounds its limits to the decimals in
    // force. With the default of two, 99999.999999 would become 100000.00.
    box->setDecimals(decimals);
    box->setMinimum(min);
    box->setMaximum(max);
}

// Selects by the stored flag and leaves the selection alone when no item carries it.
void selectByData(HLComboBox *box, bool value)
{
    const int idx = box->findData(value);
    if (idx >= 0)
        box->setCurrentIndex(idx);
}
} // namespace

namespace {
using Linear = HLDataConverterLinearConfig;
using Flag = HLDataConverterLinearConfigOpFlag::Flag;

// Makes one entry of the table below. The lambda keeps text as a bare pointer, so it has to be a
// string literal; the translation itself happens each time the text is asked for.
HLEditProperty<Linear, bool> flagProperty(const char *key, bool (Linear::*get)() const, void (Linear::*set)(bool),
                                          Flag flag, const char *text)
{
    return HLEditProperty<Linear, bool>(QLatin1String(key), get, set)
        .withText([flag, text](const QString &name, bool from, bool to) {
            // One arg call fills all three places, so a percent sign followed by a digit in the
            // converter's name is not taken for a placeholder.
            return QCoreApplication::translate(context, text)
                .arg(name, HLDataConverterLinearConfigOpFlag::valueText(flag, from),
                     HLDataConverterLinearConfigOpFlag::valueText(flag, to));
        });
}

// By Flag.
const HLEditProperty<Linear, bool> &flagProperty(Flag flag)
{
    // The entries must stand in the order of the Flag values, since the flag's number is the
    // index. A new flag needs an entry here as well as its cases in flagKey and valueText; without
    // the entry the index would run past the end.
    static const HLEditProperty<Linear, bool> properties[] = {
        flagProperty("method", &Linear::pointsMethod, &Linear::setPointsMethod, Flag::Method,
                     QT_TRANSLATE_NOOP("HLDataConverterLinearParamsWidget",
                                       "Change %1 linear conversion  method from '%2' to '%3'")),
        flagProperty("bPlace", &Linear::bToInput, &Linear::setBToInput, Flag::BPlace,
                     QT_TRANSLATE_NOOP("HLDataConverterLinearParamsWidget",
                                       "Change %1 linear conversion B coefficient apply place from '%2' to '%3'")),
        flagProperty("kOp", &Linear::kDivisor, &Linear::setKDivisor, Flag::KMode,
                     QT_TRANSLATE_NOOP("HLDataConverterLinearParamsWidget",
                                       "Change %1 linear conversion K coefficient apply mode from '%2' to '%3'"))};
    return properties[static_cast<int>(flag)];
}

HLEditProperty<Linear, double> coefProperty(const char *key, double (Linear::*get)() const, void (Linear::*set)(double),
                                            const char *text)
{
    // The numbers are formatted with six significant digits, so 12.345679 reads 12.3457 in the
    // text, while the edit itself carries the full value.
    return HLEditProperty<Linear, double>(QLatin1String(key), get, set)
        .withText([text](const QString &name, double from, double to) {
            return QCoreApplication::translate(context, text).arg(name).arg(from).arg(to);
        });
}

// Both properties are built on the first call and live until the program ends, so the reference
// stays valid for the operations.
const HLEditProperty<Linear, double> &coefProperty(bool isK)
{
    static const HLEditProperty<Linear, double> k =
        coefProperty("k", &Linear::coefK, &Linear::setCoefK,
                     QT_TRANSLATE_NOOP("HLDataConverterLinearParamsWidget",
                                       "Change %1 linear conversion K coefficient from %2 to %3"));
    static const HLEditProperty<Linear, double> b =
        coefProperty("b", &Linear::coefB, &Linear::setCoefB,
                     QT_TRANSLATE_NOOP("HLDataConverterLinearParamsWidget",
                                       "Change %1 linear conversion B coefficient from %2 to %3"));
    return isK ? k : b;
}

// The K mode shares the final return, which gives the function a result on every path without a
// default case.
QString flagKey(Flag flag)
{
    switch (flag) {
    case Flag::Method:
        return QStringLiteral("linconv_method");
    case Flag::BPlace:
        return QStringLiteral("linconv_manual_b_place");
    case Flag::KMode:
        break;
    }
    return QStringLiteral("linconv_manual_k_mode");
}
} // namespace

// Hands the base the converter and the new value alone, unlike the shunt page's method operation,
// which is given the old value too.
HLDataConverterLinearConfigOpFlag::HLDataConverterLinearConfigOpFlag(const HLDataConverterLinearConfig &config,
                                                                     Flag flag, bool newValue)
    : HLPropertyEmbeddedEdit(flagKey(flag), flagProperty(flag), config, newValue)
{}

// Used for the change texts and, through retranslateItems, for the items of the three boxes. For
// the K mode, true gives "Divisor" and false "Multiplier".
QString HLDataConverterLinearConfigOpFlag::valueText(Flag flag, bool value)
{
    const char *text = nullptr;
    switch (flag) {
    case Flag::Method:
        text = value ? QT_TRANSLATE_NOOP("HLDataConverterLinearParamsWidget", "Points")
                     : QT_TRANSLATE_NOOP("HLDataConverterLinearParamsWidget", "Coefficients");
        break;
    case Flag::BPlace:
        text = value ? QT_TRANSLATE_NOOP("HLDataConverterLinearParamsWidget", "Original value")
                     : QT_TRANSLATE_NOOP("HLDataConverterLinearParamsWidget", "Result");
        break;
    case Flag::KMode:
        text = value ? QT_TRANSLATE_NOOP("HLDataConverterLinearParamsWidget", "Divisor")
                     : QT_TRANSLATE_NOOP("HLDataConverterLinearParamsWidget", "Multiplier");
        break;
    }
    return QCoreApplication::translate(context, text);
}

// isK picks the key and the property together; the two choices must agree, or a change of K would
// be filed under B.
HLDataConverterLinearConfigOpCoef::HLDataConverterLinearConfigOpCoef(const HLDataConverterLinearConfig &config,
                                                                     bool isK, double newValue)
    : HLPropertyEmbeddedEdit(isK ? QStringLiteral("linconv_manual_k") : QStringLiteral("linconv_manual_b"),
                             coefProperty(isK), config, newValue)
{}

// Changes one coordinate of one point. There is no property for it, so the parts of the operation
// are filled in by hand: the text, the change, the way back to the control and whether anything
// changes at all.
HLDataConverterLinearConfigOpSetPoint::HLDataConverterLinearConfigOpSetPoint(const HLDataConverterLinearConfig &config,
                                                                             bool isResult, int index, double newValue)
{
    // Originals are in the input's unit, results in the output's. Only the address is kept for the
    // text below, so the unit must outlive this operation.
    const Acq::Unit *unit = isResult ? &config.outDataDescr()->valueUnit() : &config.input()->valueUnit();
    const double old = isResult ? config.point(index).result : config.point(index).original;
    key = QStringLiteral("linconv_manual_point_val");
    // The old value was read at construction, so the text stays right after the change has been
    // applied. For index 1 of the results, from 10 to 12.5 in V, it speaks of result point 2 and
    // ends in "from 10 to 12.5 V".
    describe = [isResult, index, old, newValue, unit](const QString &name, const std::any &) {
        return tr("Change %1 linear conversion %2 point %3 value from %4 to %5 %6")
            .arg(name, isResult ? tr("result") : tr("original"))
            .arg(index + 1)
            .arg(old)
            .arg(newValue)
            .arg(unit->symbol());
    };
    // Works on the converter passed in, not on the one given to the constructor. The cast is
    // unchecked, so it must be a linear one.
    apply = [isResult, index, newValue](HLConfigChannelDataConverter &conv, AcqError &) {
        static_cast<HLDataConverterLinearConfig &>(conv).setPointValue(isResult, index, newValue);
    };
    // Looks the page up anew each time, since the editor showing the change may be another widget
    // than the one that made it. Without a linear page in it, no focus is set.
    show = [isResult, index](QWidget &editor, const HLConfigModificationOpAction &) {
        HLDataConverterLinearParamsWidget *page = linearPage(editor);
        if (QWidget *control = page ? page->pointEdit(isResult, index) : nullptr)
            control->setFocus(Qt::OtherFocusReason);
    };
    // A tolerant comparison, so a difference that is mere rounding noise does not count as a
    // change.
    changes = !Acq::fuzzyEqual(old, newValue);
}

HLDataConverterLinearParamsWidget::HLDataConverterLinearParamsWidget(QWidget *parent,
                                                                     HLDataConverterLinearConfig *config,
                                                                     bool editEnabled)
    : HLDataConverterParamsWidget(parent, config, editEnabled)
    , m_conv(config)
    , m_methodLabel(new QLabel(this))
    , m_method(new HLComboBox(this))
    , m_pages(new QStackedWidget(this))
    , m_coefsPage(new QWidget(m_pages))
    , m_pointsPage(new QWidget(m_pages))
    , m_coefsGroup(new QGroupBox(m_coefsPage))
    , m_pointsGroup(new QGroupBox(m_pointsPage))
    , m_kLabel(new QLabel(m_coefsGroup))
    , m_kOpLabel(new QLabel(m_coefsGroup))
    , m_bLabel(new QLabel(m_coefsGroup))
    , m_bPlaceLabel(new QLabel(m_coefsGroup))
    , m_origHeader(new QLabel(m_pointsGroup))
    , m_resultHeader(new QLabel(m_pointsGroup))
    , m_pt1Label(new QLabel(m_pointsGroup))
    , m_pt2Label(new QLabel(m_pointsGroup))
    , m_k(new HLDoubleSpinBox(m_coefsGroup))
    , m_kOp(new HLComboBox(m_coefsGroup))
    , m_b(new HLUnitValueEdit(m_coefsGroup))
    , m_bPlace(new HLComboBox(m_coefsGroup))
{
    resize(427, 310);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    auto *methodForm = new QFormLayout;
    methodForm->addRow(m_methodLabel, m_method);
    top->addLayout(methodForm);
    top->addItem(new QSpacerItem(305, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(top);
    outer->addWidget(m_pages);
    m_method->setObjectName(QStringLiteral("method"));
    m_pages->setObjectName(QStringLiteral("methodPages"));
    m_coefsPage->setObjectName(QStringLiteral("coefsPage"));
    m_pointsPage->setObjectName(QStringLiteral("pointsPage"));
    m_kOp->setObjectName(QStringLiteral("kOp"));
    m_bPlace->setObjectName(QStringLiteral("bPlace"));

    // Puts the group into the top left cell; the spacers to its right and below take the spare
    // room, so the group does not stretch with the page.
    const auto pageGrid = [](QWidget *page, QGroupBox *group) {
        auto *grid = new QGridLayout(page);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(group, 0, 0);
        grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
        grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    };
    pageGrid(m_coefsPage, m_coefsGroup);
    pageGrid(m_pointsPage, m_pointsGroup);
    m_pages->addWidget(m_coefsPage);
    m_pages->addWidget(m_pointsPage);

    auto *coefs = new QGridLayout(m_coefsGroup);
    coefs->addWidget(m_kLabel, 0, 0);
    coefs->addWidget(m_k, 0, 1);
    coefs->addWidget(m_kOpLabel, 0, 2);
    coefs->addWidget(m_kOp, 0, 3);
    coefs->addWidget(m_bLabel, 1, 0);
    coefs->addWidget(m_b, 1, 1);
    coefs->addWidget(m_bPlaceLabel, 1, 2);
    coefs->addWidget(m_bPlace, 1, 3);
    setupValueEdit(m_k, QStringLiteral("k"), 6, -99999.999999, 99999.999999);
    setupValueEdit(m_b, QStringLiteral("b"), 6, -99999, 99999.99);

    auto *points = new QGridLayout(m_pointsGroup);
    points->addWidget(m_origHeader, 0, 1);
    points->addWidget(m_resultHeader, 0, 2);
    points->addWidget(m_pt1Label, 1, 0);
    points->addWidget(m_pt2Label, 2, 0);
    // The first index of m_pt is 0 for originals and 1 for results, the second is the point. For
    // result 1 and index 0 the field is named "pt1out" and lands in row 1, column 2, beside the
    // "Point 1" label and under the result header.
    for (int result = 0; result < 2; ++result) {
        for (int index = 0; index < 2; ++index) {
            auto *edit = new HLUnitValueEdit(m_pointsGroup);
            setupValueEdit(
                edit,
                QStringLiteral("pt%1%2").arg(index + 1).arg(result ? QStringLiteral("out") : QStringLiteral("in")), 3,
                -999999, 999999);
            points->addWidget(edit, index + 1, result + 1);
            m_pt[result][index] = edit;
        }
    }

    // In all three boxes item 0 stands for false and item 1 for true. The slots read the flag from
    // the item data; the texts are set by retranslateUi below.
    for (HLComboBox *box : {m_method, m_kOp, m_bPlace}) {
        box->addItem(QString(), false);
        box->addItem(QString(), true);
    }
    retranslateUi();

    // Connected only after the items and ranges are in place, so setting them up runs no slot.
    // Without edit rights nothing is connected and the controls start no operation.
    if (editEnabled) {
        connect(m_method, &HLComboBox::currentItemChanged, this, &HLDataConverterLinearParamsWidget::setMethod);
        connect(m_k, &HLDoubleSpinBox::currentNumberChanged, this, &HLDataConverterLinearParamsWidget::setManualK);
        connect(m_b, &HLDoubleSpinBox::currentNumberChanged, this, &HLDataConverterLinearParamsWidget::setManualB);
        connect(m_bPlace, &HLComboBox::currentItemChanged, this, &HLDataConverterLinearParamsWidget::setBPlace);
        connect(m_kOp, &HLComboBox::currentItemChanged, this, &HLDataConverterLinearParamsWidget::setKMode);
        for (int result = 0; result < 2; ++result) {
            for (int index = 0; index < 2; ++index) {
                // The loop variables are captured by value, so each field keeps its own position
                // when setPoint runs later.
                connect(m_pt[result][index], &HLDoubleSpinBox::currentNumberChanged, this,
                        [this, result, index] { setPoint(result != 0, index); });
            }
        }
    }
    uiUpdate();
}

HLUnitValueEdit *HLDataConverterLinearParamsWidget::pointEdit(bool isResult, int index) const
{
    // Masking keeps the index inside the array: 0 and 1 pass unchanged, 2 becomes 0 and 3 becomes
    // 1.
    return m_pt[isResult ? 1 : 0][index & 1];
}

void HLDataConverterLinearParamsWidget::setMethod()
{
    if (!modifyAllowed() || !m_conv)
        return;
    execSubOp(HLDataConverterLinearConfigOpSetMethod(*m_conv, m_method->currentData().toBool()));
    // Switches the page if the converter took the new method; otherwise the old page stays.
    uiStateUpdate();
}

void HLDataConverterLinearParamsWidget::setBPlace()
{
    if (!modifyAllowed() || !m_conv)
        return;
    execSubOp(HLDataConverterLinearConfigOpSetManualBPlace(*m_conv, m_bPlace->currentData().toBool()));
    // Needed here because the unit shown at B depends on where B is applied.
    uiStateUpdate();
}

void HLDataConverterLinearParamsWidget::setKMode()
{
    if (!modifyAllowed() || !m_conv)
        return;
    execSubOp(HLDataConverterLinearConfigOpSetManualKMode(*m_conv, m_kOp->currentData().toBool()));
    uiStateUpdate();
}

// Needs no uiStateUpdate, as neither the page nor a unit depends on the value of K; the same holds
// for setManualB.
void HLDataConverterLinearParamsWidget::setManualK()
{
    if (modifyAllowed() && m_conv)
        execSubOp(HLDataConverterLinearConfigOpSetManualK(*m_conv, m_k->value()));
}

void HLDataConverterLinearParamsWidget::setManualB()
{
    if (modifyAllowed() && m_conv)
        execSubOp(HLDataConverterLinearConfigOpSetManualB(*m_conv, m_b->value()));
}

// Shared by the four point fields; the value is read from the field that the same pair of
// arguments selects in pointEdit.
void HLDataConverterLinearParamsWidget::setPoint(bool isResult, int index)
{
    if (modifyAllowed() && m_conv)
        execSubOp(HLDataConverterLinearConfigOpSetPoint(*m_conv, isResult, index, pointEdit(isResult, index)->value()));
}

void HLDataConverterLinearParamsWidget::uiStateUpdate()
{
    if (!m_conv)
        return;
    m_pages->setCurrentWidget(m_conv->pointsMethod() ? m_pointsPage : m_coefsPage);
    const Acq::Unit &in = m_conv->input()->valueUnit();
    const Acq::Unit &out = m_conv->outDataDescr()->valueUnit();
    // B is added either to the original value or to the result, and takes its unit from there.
    // With mV in and bar out, it shows mV when applied to the input and bar otherwise.
    m_b->setUnit(m_conv->bToInput() ? in : out);
    for (int index = 0; index < 2; ++index) {
        m_pt[0][index]->setUnit(in);
        m_pt[1][index]->setUnit(out);
    }
}

// Fills both pages, including the hidden one, so a later switch of method shows current values at
// once. The fields round to their decimals: a point at 1.23456 appears as 1.235.
void HLDataConverterLinearParamsWidget::updateFromConfig()
{
    if (!m_conv)
        return;
    m_k->setValue(m_conv->coefK());
    m_b->setValue(m_conv->coefB());
    selectByData(m_method, m_conv->pointsMethod());
    selectByData(m_bPlace, m_conv->bToInput());
    selectByData(m_kOp, m_conv->kDivisor());
    for (int index = 0; index < 2; ++index) {
        m_pt[0][index]->setValue(m_conv->point(index).original);
        m_pt[1][index]->setValue(m_conv->point(index).result);
    }
    uiStateUpdate();
}

void HLDataConverterLinearParamsWidget::retranslateUi()
{
    m_methodLabel->setText(tr("Method"));
    m_coefsGroup->setTitle(tr("Coefficients"));
    m_pointsGroup->setTitle(tr("Points"));
    m_kLabel->setText(tr("k"));
    m_kOpLabel->setText(tr("use as"));
    m_bLabel->setText(tr("b"));
    m_bPlaceLabel->setText(tr("apply to"));
    m_origHeader->setText(tr("Original value"));
    m_resultHeader->setText(tr("Result value"));
    m_pt1Label->setText(tr("Point 1"));
    m_pt2Label->setText(tr("Point 2"));
    retranslateItems();
}

void HLDataConverterLinearParamsWidget::retranslateItems()
{
    using Flag = HLDataConverterLinearConfigOpFlag::Flag;
    // Pairs each box with the flag it edits. The text follows from that flag and the item's data,
    // so the selection and the order of the items do not matter.
    const QList<QPair<HLComboBox *, Flag>> boxes{
        {m_method, Flag::Method}, {m_kOp, Flag::KMode}, {m_bPlace, Flag::BPlace}};
    for (const auto &box : boxes) {
        for (int i = 0; i < box.first->count(); ++i)
            box.first->setItemText(
                i, HLDataConverterLinearConfigOpFlag::valueText(box.second, box.first->itemData(i).toBool()));
    }
}

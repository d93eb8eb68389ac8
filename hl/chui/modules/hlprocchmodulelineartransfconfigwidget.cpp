/*
 * Edits the coefficients k and b of a linear transformation module, how each is applied, and the
 * output unit. A change in a field calls a slot, which wraps the new value in a snapshot operation
 * and hands it to the modification tracker; the slots never call the module's setters themselves.
 * The module's signals bring its values back through uiUpdate(), which sets m_updating so that the
 * slots ignore the field signals it causes. The property functions at the top tell each operation
 * how to read, write and describe its value.
 */
#include "hl/chui/modules/hlprocchmodulelineartransfconfigwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/chui/hlprocchmodulesop.h"
#include "hl/config/proc/hlprocchmodulelineartransfconfig.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlpropertysnapshotop.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/units/hlunitselectionwidget.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>

namespace {
// Six significant digits without thousands separators: in an English locale 12.345678 reads
// 12.3457, and 1234.5 stays 1234.5.
QString number(double value)
{
    QLocale locale = QTranslationSwitch::instance()->locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 6);
}

// Unitless, then the units of every unit group, the discrete, digital and information ones included.
QList<const Acq::Unit *> outUnits()
{
    QList<const Acq::Unit *> units{&Acq::Units::Special::unitless()};
    for (const Acq::Unit *unit : Acq::UnitsStorage::allUnits()) {
        // Unitless already stands first, so it is skipped here to keep it from appearing twice.
        if (unit != &Acq::Units::Special::unitless())
            units.append(unit);
    }
    return units;
}

using Linear = HLProcChModuleLinearTransfConfig;
// Must equal the context in the QT_TRANSLATE_NOOP marks below, or translate() finds no entry and
// returns the source text.
const char *const context = "HLProcChModuleLinearTransfGenConfigWidget";

// The values of the coefficient panel; k and b compare by Acq::fuzzyEqual.
HLEditProperty<Linear, double> coefProperty(const QString &key, double (Linear::*get)() const,
                                            void (Linear::*set)(double), const char *text)
{
    // text is captured as a bare pointer, so it has to be a string literal or something else that
    // outlives the static properties.
    return HLEditProperty<Linear, double>(key, get, set)
        .withEqual([](double a, double b) { return Acq::fuzzyEqual(a, b); })
        .withText([text](const QString &name, double from, double to) {
            // Filling all places in one arg() call keeps a module name that contains %2 intact.
            // For a module named Scale and k going from 1 to 2.5, the untranslated text is: Change
            // process module 'Scale' K coefficient from '1' to '2.5'.
            return QCoreApplication::translate(context, text).arg(name, number(from), number(to));
        });
}

QString modeName(bool div)
{
    return div ? QCoreApplication::translate("HLProcChModuleLinearTransfGenConfigWidget", "divisor")
               : QCoreApplication::translate("HLProcChModuleLinearTransfGenConfigWidget", "multiplier");
}

QString placeName(bool toIn)
{
    return toIn ? QCoreApplication::translate("HLProcChModuleLinearTransfGenConfigWidget", "original value")
                : QCoreApplication::translate("HLProcChModuleLinearTransfGenConfigWidget", "result");
}

// valueName turns the flag into a word: with modeName, a change from false to true reads from
// 'multiplier' to 'divisor'.
HLEditProperty<Linear, bool> choiceProperty(const QString &key, bool (Linear::*get)() const, void (Linear::*set)(bool),
                                            const char *text, QString (*valueName)(bool))
{
    return HLEditProperty<Linear, bool>(key, get, set)
        .withText([text, valueName](const QString &name, bool from, bool to) {
            return QCoreApplication::translate(context, text).arg(name, valueName(from), valueName(to));
        });
}

// Built at the first call and then shared by the operations on k. It is a function because its
// address serves as a template argument of LinearTransfOp. QT_TRANSLATE_NOOP only marks the text
// for collection; the translation happens in coefProperty's lambda.
const HLEditProperty<Linear, double> &kProperty()
{
    static const HLEditProperty<Linear, double> p =
        coefProperty(QStringLiteral("k"), &Linear::k, &Linear::setManualK,
                     QT_TRANSLATE_NOOP("HLProcChModuleLinearTransfGenConfigWidget",
                                       "Change process module '%1' K coefficient from '%2' to '%3'"));
    return p;
}

const HLEditProperty<Linear, double> &bProperty()
{
    static const HLEditProperty<Linear, double> p =
        coefProperty(QStringLiteral("b"), &Linear::b, &Linear::setManualB,
                     QT_TRANSLATE_NOOP("HLProcChModuleLinearTransfGenConfigWidget",
                                       "Change process module '%1' B coefficient from '%2' to '%3'"));
    return p;
}

const HLEditProperty<Linear, bool> &kDivModeProperty()
{
    static const HLEditProperty<Linear, bool> p =
        choiceProperty(QStringLiteral("kOp"), &Linear::kDivMode, &Linear::setManualKDivMode,
                       QT_TRANSLATE_NOOP("HLProcChModuleLinearTransfGenConfigWidget",
                                         "Change process module '%1' K coefficient apply mode from '%2' to '%3'"),
                       modeName);
    return p;
}

const HLEditProperty<Linear, bool> &bToInProperty()
{
    static const HLEditProperty<Linear, bool> p =
        choiceProperty(QStringLiteral("bPlace"), &Linear::bToIn, &Linear::setManualBToIn,
                       QT_TRANSLATE_NOOP("HLProcChModuleLinearTransfGenConfigWidget",
                                         "Change process module '%1' B coefficient apply place from '%2' to '%3'"),
                       placeName);
    return p;
}

// The module returns its unit by reference but takes it as a pointer, so the getter hands out the
// address. The text calls name() on both units, so neither may be null; setOutUnits() keeps to
// this by passing the address of a reference.
const HLEditProperty<Linear, const Acq::Unit *> &outUnitProperty()
{
    static const HLEditProperty<Linear, const Acq::Unit *> p =
        HLEditProperty<Linear, const Acq::Unit *>(
            QStringLiteral("unit"), [](const Linear &module) { return &module.outUnit(); },
            [](Linear &module, const Acq::Unit *unit) { module.setManualOutUnit(unit); })
            .withText([](const QString &name, const Acq::Unit *from, const Acq::Unit *to) {
                return QCoreApplication::translate(context,
                                                   QT_TRANSLATE_NOOP("HLProcChModuleLinearTransfGenConfigWidget",
                                                                     "Change process module '%1' output units "
                                                                     "from '%2' to '%3'"))
                    .arg(name, from->name(), to->name());
            });
    return p;
}

// A snapshot edit of one value of the module, found again by instance reference; undo and redo show the module.
// Never merges.
template <class T, const HLEditProperty<Linear, T> &(*property)()>
class LinearTransfOp final : public HLPropertySnapshotOp<Linear, T>
{
public:
    // The lambda looks the module up through its tracker, under the root it is given, on each
    // call. The cast yields null when the lookup finds a module of another class.
    LinearTransfOp(const Linear *module, T value)
        : HLPropertySnapshotOp<Linear, T>(
              [tracker = HLProcChModuleSpecOpBgFinishTracker(module)](HLConfig *root, AcqError &err) {
                  return qobject_cast<Linear *>(tracker.findModule(root, err));
              },
              module, property(), value, QString(), QString(), module->customName())
    {
        // this-> is required: the base class depends on T, so the compiler would not search it for
        // a bare name.
        this->addFinishTracker(HLProcChModuleSpecOpBgFinishTracker(module));
    }
};

using HLProcChModuleLinearTransfGenConfigOpChangeManualK = LinearTransfOp<double, kProperty>;
using HLProcChModuleLinearTransfGenConfigOpChangeManualB = LinearTransfOp<double, bProperty>;
using HLProcChModuleLinearTransfGenConfigOpChangeKDivMode = LinearTransfOp<bool, kDivModeProperty>;
using HLProcChModuleLinearTransfGenConfigOpChangeApplyBToIn = LinearTransfOp<bool, bToInProperty>;

// The output unit, kept as the unit itself (a unit is one object of the units storage).
using HLProcChModuleLinearTransfGenConfigOpChangeOutUnit = LinearTransfOp<const Acq::Unit *, outUnitProperty>;

void submit(HLConfigModificationOp *op)
{
    HLConfigModificationTracker::instance()->execute(op);
}
} // namespace

HLProcChModuleLinearTransfGenConfigWidget::HLProcChModuleLinearTransfGenConfigWidget(QWidget *parent)
    : QWidget(parent)
    , m_coefs(new QGroupBox(this))
    , m_outputs(new QGroupBox(this))
    , m_kLabel(new QLabel(m_coefs))
    , m_kOpLabel(new QLabel(m_coefs))
    , m_bLabel(new QLabel(m_coefs))
    , m_bPlaceLabel(new QLabel(m_coefs))
    , m_unitLabel(new QLabel(m_outputs))
    , m_k(new HLDoubleSpinBox(m_coefs))
    , m_b(new HLUnitValueEdit(m_coefs))
    , m_kOp(new HLComboBox(m_coefs))
    , m_bPlace(new HLComboBox(m_coefs))
    , m_outUnit(new HLUnitSelectionWidget(m_outputs))
{
    setObjectName(QStringLiteral("HLProcChModuleLinearTransfGenConfigWidget"));
    resize(571, 118);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_coefs->setObjectName(QStringLiteral("coefs"));
    auto *grid = new QGridLayout(m_coefs);
    m_k->setObjectName(QStringLiteral("k"));
    m_b->setObjectName(QStringLiteral("b"));
    m_kOp->setObjectName(QStringLiteral("kOp"));
    m_bPlace->setObjectName(QStringLiteral("bPlace"));
    // The list needs one common type, so m_b is cast to its base; both fields get the same
    // precision and limits.
    for (HLDoubleSpinBox *spin : {m_k, static_cast<HLDoubleSpinBox *>(m_b)}) {
        spin->setDecimals(6);
        spin->setRange(-99999.0, 99999.99);
    }
    // Item 0 carries false and item 1 true in both boxes. The slots read this data, while
    // retranslateUi() sets the texts by index, so a change of order has to be made there too. The
    // items must also exist before that call.
    m_kOp->addItem(QString(), false);
    m_kOp->addItem(QString(), true);
    m_bPlace->addItem(QString(), false);
    m_bPlace->addItem(QString(), true);
    grid->addWidget(m_kLabel, 0, 0);
    grid->addWidget(m_k, 0, 1);
    grid->addWidget(m_kOpLabel, 0, 2);
    grid->addWidget(m_kOp, 0, 3);
    grid->addWidget(m_bLabel, 1, 0);
    grid->addWidget(m_b, 1, 1);
    grid->addWidget(m_bPlaceLabel, 1, 2);
    grid->addWidget(m_bPlace, 1, 3);
    m_outputs->setObjectName(QStringLiteral("outputsProps"));
    auto *form = new QFormLayout(m_outputs);
    m_outUnit->setObjectName(QStringLiteral("outUnit"));
    m_outUnit->setMinimumSize(20, 20);
    form->addRow(m_unitLabel, m_outUnit);
    layout->addWidget(m_coefs);
    layout->addWidget(m_outputs);
    retranslateUi();
}

HLProcChModuleLinearTransfGenConfigWidget::~HLProcChModuleLinearTransfGenConfigWidget() = default;

// Call this once for a widget: the connections are not taken back, so a second call would add
// further ones and one change would be submitted more than once. With a null module the
// coefficient fields are not filled and the slots do nothing.
void HLProcChModuleLinearTransfGenConfigWidget::setConfig(HLProcChModuleLinearTransfConfig *module, bool editEnabled)
{
    m_module = module;
    {
        // Filling the unit list may change the selected unit, and the guard keeps that from
        // passing as a user's edit. The block ends it before uiUpdate() sets its own.
        const HLConfigWidgetUpdateGuard guard(m_updating);
        m_outUnit->setUnits(module ? module->root() : nullptr, outUnits(), &Acq::Units::Special::unitless());
    }
    // When editing is off the slots stay unconnected, so no field can start an operation.
    if (editEnabled) {
        connect(m_outUnit, &HLUnitSelectionWidget::unitChanged, this,
                &HLProcChModuleLinearTransfGenConfigWidget::setOutUnits);
        connect(m_k, &HLDoubleSpinBox::currentNumberChanged, this,
                &HLProcChModuleLinearTransfGenConfigWidget::setManualK);
        connect(m_b, &HLDoubleSpinBox::currentNumberChanged, this,
                &HLProcChModuleLinearTransfGenConfigWidget::setManualB);
        connect(m_bPlace, &HLComboBox::currentItemChanged, this,
                &HLProcChModuleLinearTransfGenConfigWidget::setManualBToIn);
        connect(m_kOp, &HLComboBox::currentItemChanged, this,
                &HLProcChModuleLinearTransfGenConfigWidget::setManualKDivMode);
    }
    m_outUnit->setReadOnly(!editEnabled);
    m_k->setReadOnly(!editEnabled);
    m_b->setReadOnly(!editEnabled);
    m_kOp->setEnabled(editEnabled);
    m_bPlace->setEnabled(editEnabled);
    if (module) {
        connect(module, &HLProcChModuleLinearTransfConfig::outRangeChanged, this,
                &HLProcChModuleLinearTransfGenConfigWidget::uiUpdate);
        connect(module, &HLProcChModuleLinearTransfConfig::outUnitChanged, this,
                &HLProcChModuleLinearTransfGenConfigWidget::uiUpdate);
    }
    uiUpdate();
}

void HLProcChModuleLinearTransfGenConfigWidget::uiUpdate()
{
    if (!m_module)
        return;
    // Setting a field can emit the same signal as a user's input. Without the guard a refresh
    // would submit operations for values just read from the module.
    const HLConfigWidgetUpdateGuard guard(m_updating);
    m_outUnit->setUnit(m_module->outUnit());
    // b is shown in the output unit whichever value it is applied to. The unit goes first, so the
    // number is set under the unit it belongs to.
    m_b->setUnit(m_module->outUnit());
    m_k->setValue(m_module->k());
    m_b->setValue(m_module->b());
    setComboCurrentByBoolData(m_kOp, m_module->kDivMode());
    setComboCurrentByBoolData(m_bPlace, m_module->bToIn());
}

void HLProcChModuleLinearTransfGenConfigWidget::setManualK(double k)
{
    if (m_updating || !m_module)
        return;
    submit(new HLProcChModuleLinearTransfGenConfigOpChangeManualK(m_module, k));
}

void HLProcChModuleLinearTransfGenConfigWidget::setManualB(double b)
{
    if (m_updating || !m_module)
        return;
    submit(new HLProcChModuleLinearTransfGenConfigOpChangeManualB(m_module, b));
}

// An index of -1 means no current item; its data would convert to false and be submitted as a
// choice of Result. Index 1 gives true, the original value.
void HLProcChModuleLinearTransfGenConfigWidget::setManualBToIn(int index)
{
    if (m_updating || !m_module || index < 0)
        return;
    submit(new HLProcChModuleLinearTransfGenConfigOpChangeApplyBToIn(m_module, m_bPlace->itemData(index).toBool()));
}

void HLProcChModuleLinearTransfGenConfigWidget::setManualKDivMode(int index)
{
    if (m_updating || !m_module || index < 0)
        return;
    submit(new HLProcChModuleLinearTransfGenConfigOpChangeKDivMode(m_module, m_kOp->itemData(index).toBool()));
}

// A unit is one object of the units storage, so comparing addresses is enough to drop a repeated
// choice, and the operation can keep the address after the signal has ended.
void HLProcChModuleLinearTransfGenConfigWidget::setOutUnits(const Acq::Unit &unit)
{
    if (m_updating || !m_module || &unit == &m_module->outUnit())
        return;
    submit(new HLProcChModuleLinearTransfGenConfigOpChangeOutUnit(m_module, &unit));
}

// The texts are set in code, so they have to be set again whenever Qt reports a new language.
void HLProcChModuleLinearTransfGenConfigWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void HLProcChModuleLinearTransfGenConfigWidget::retranslateUi()
{
    m_coefs->setTitle(tr("Coefficients"));
    m_kLabel->setText(tr("k"));
    m_kOpLabel->setText(tr("use as"));
    m_bLabel->setText(tr("b"));
    m_bPlaceLabel->setText(tr("apply to"));
    m_kOp->setItemText(0, tr("Multiplier"));
    m_kOp->setItemText(1, tr("Divisor"));
    m_bPlace->setItemText(0, tr("Result"));
    m_bPlace->setItemText(1, tr("Original value"));
    m_outputs->setTitle(tr("Outputs properties"));
    m_unitLabel->setText(tr("Units"));
}

// m_gen starts without a parent; build() puts it into the frame, and false there leaves out the
// calculated parameters and the second splitter.
HLProcChModuleLinearTransfConfigWidget::HLProcChModuleLinearTransfConfigWidget(QWidget *parent,
                                                                               HLConfigProcChModule *module,
                                                                               bool editEnabled)
    : HLProcChModuleGenParamsWidget(parent, module, editEnabled)
    , m_gen(new HLProcChModuleLinearTransfGenConfigWidget)
{
    setObjectName(QStringLiteral("HLProcChModuleLinearTransfConfigWidget"));
    resize(435, 298);
    m_gen->setObjectName(QStringLiteral("gen"));
    build(m_gen, false);
    // The splitter exists only after build(), which has named it inChSplitter, so the rename has
    // to follow.
    inChSplitter()->setObjectName(QStringLiteral("splitter"));
    // build() leaves binding the general part to this constructor. For a module of another class
    // the cast gives null, and the coefficients stay unfilled.
    m_gen->setConfig(qobject_cast<HLProcChModuleLinearTransfConfig *>(module), editEnabled);
}

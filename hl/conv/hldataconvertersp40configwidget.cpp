/*
 * Builds the settings page of an SP40 converter and the edit operations behind it. A change in a
 * control reaches a slot, which wraps the new value in an operation and gives it to execSubOp; the
 * operation then writes to the configuration. updateFromConfig goes the other way and copies the
 * configuration to the controls. readTeds takes a separate path: it runs a background task on a
 * copy of the sensor and stores the result directly, without an edit operation.
 */
#include "hl/conv/hldataconvertersp40configwidget.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunit.h"
#include "acq/core/acqunits.h"
#include "acq/sp40/acqsp40.h"
#include "acq/sp40/acqsp40typeinfo.h"
#include "hl/config/channels/hlconfigdatameasmode.h"
#include "hl/config/converters/hlconfigtransducertedsaccess.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/converters/hldataconvertersp40config.h"
#include "hl/config/devices/hlconfigdevicechannel.h"
#include "hl/conv/hldatarangeconfigwidget.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/core/hlopinfo.h"
#include "hl/core/qtranslationswitch.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlmessagebox.h"
#include "hl/edit/hlopprogressindication.h"
#include "hl/edit/hloptaskprogresstracker.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hltextchangetracker.h"
#include "hl/widgets/units/hlunitratiovalueedit.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "TEDS data reading": shown by the progress dialog, no notice of its own at the end.
class TedsReadOpType final : public HLOpTypeDescription
{
public:
    QString name() const override
    {
        return QCoreApplication::translate("HLDataConverterSP40ConfigWidget", "TEDS data reading");
    }
};

} // namespace

// ---- sensor type

HLDataConverterSP40ConfigOpSetSensorType::HLDataConverterSP40ConfigOpSetSensorType(HLDataConverterSP40Config *config,
                                                                                   const Acq::SP40TypeInfo *type)
{
    // Read before anything is applied: afterwards the configuration would report the new type, and
    // both the text and the comparison at the end need the previous one.
    const Acq::SP40TypeInfo *old = config->sensorType();
    key = QStringLiteral("sp40_sensor_type");
    describe = [old, type](const QString &name, const std::any &) {
        return QCoreApplication::translate("HLDataConverterSP40ConfigWidget",
                                           "Change %1 SP40 sensor type from '%2' to '%3'")
            .arg(name, old ? old->displayName() : QString(), type ? type->displayName() : QString());
    };
    apply = [type](HLConfigChannelDataConverter &conv, AcqError &) {
        // The cast has no run-time check, so the operation must be applied to an SP40 converter
        // only. The same holds for the other casts in these operations.
        auto &sp40 = static_cast<HLDataConverterSP40Config &>(conv);
        sp40.setSensorType(type);
        if (type)
            sp40.setSensitivity(type->nominalSensitivity());
    };
    // The type and the sensitivity alone.
    record = [](HLConfigChannelDataConverter &conv, AcqError &) {
        auto *sp40 = &static_cast<HLDataConverterSP40Config &>(conv);
        // The first function saves the two values, the second writes them back under the same
        // keys. The sensitivity is saved on its own because it may have been set by hand: 0.012
        // comes back as 0.012, where applying the old type again would give its nominal value.
        return HLEmbeddedPart(
            [sp40](QJsonObject &state) {
                state[QStringLiteral("type")] = hlEmbeddedStateValue(sp40->sensorType());
                state[QStringLiteral("sens")] = sp40->sensitivity();
            },
            [sp40](const QJsonObject &state, AcqError &) {
                sp40->setSensorType(
                    hlEmbeddedStateValue<const Acq::SP40TypeInfo *>(state.value(QStringLiteral("type"))));
                sp40->setSensitivity(state.value(QStringLiteral("sens")).toDouble());
            });
    };
    show = hlEmbeddedFocus(QStringLiteral("type"));
    // Types are compared by pointer, so choosing the type that is already set gives false.
    changes = old != type;
}

// ---- serial

HLDataConverterSP40ConfigOpSetSerial::HLDataConverterSP40ConfigOpSetSerial(HLDataConverterSP40Config *config,
                                                                           const HLTextChangeInfo &change)
{
    const HLTextChangeInfo text(config->sensorSerial(), change);
    key = QStringLiteral("sp40_sensor_serial");
    describe = [text](const QString &name, const std::any &) {
        return HLConfigModificationOpsTextHelpers::changeText(
            name, QCoreApplication::translate("HLDataConverterSP40ConfigWidget", "SP40 sensor serial"), text.prevText,
            text.text);
    };
    apply = [serial = text.text](HLConfigChannelDataConverter &conv, AcqError &) {
        static_cast<HLDataConverterSP40Config &>(conv).setSensorSerial(serial);
    };
    // If the serial "123" is extended to "1234" at its end, undo puts the cursor at 3 and redo at
    // 4. Without a field of that name below the editor nothing happens.
    show = [text](QWidget &editor, const HLConfigModificationOpAction &action) {
        if (auto *edit = editor.findChild<HLLineEdit *>(QStringLiteral("serial"))) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->setCursorPosition(action.isUndo() ? text.posBefore : text.posAfter);
        }
    };
    // A different cursor position is enough: the same text with the cursor going from 2 to 5 still
    // counts as a change.
    changes = text.prevText != text.text || text.posBefore != text.posAfter;
}

// ---- sensitivity

namespace {
using SP40 = HLDataConverterSP40Config;

const HLEditProperty<SP40, double> &sensitivity()
{
    // Built once, at the first call, and then shared by later sensitivity edits. It therefore
    // holds nothing that belongs to one converter; the unit of the sensor is added by the
    // operation.
    static const HLEditProperty<SP40, double> p =
        HLEditProperty<SP40, double>(QStringLiteral("sens"), &SP40::sensitivity, &SP40::setSensitivity)
            .withText([](const QString &name, double from, double to) {
                // Fetched inside the function, so the number format is that of the language in use
                // when the text is made, not when the property was built.
                const QLocale locale = QTranslationSwitch::instance()->locale();
                // The four arguments fill %1 to %4 and leave %5 open: 0.01 to 0.02 gives "from
                // 0.01 to 0.02 V/%5". The place is meant for the input unit, which depends on the
                // sensor type and so cannot be known here.
                return QCoreApplication::translate("HLDataConverterSP40ConfigWidget",
                                                   "Change %1 SP40 sensetivity from %2 to %3 %4/%5")
                    .arg(name, locale.toString(from, 'g', 6), locale.toString(to, 'g', 6),
                         Acq::Units::Voltage::V().symbol());
            });
    return p;
}

const HLEditProperty<SP40, bool> &readTedsOnStart()
{
    // The flag lives in the converter's TEDS settings and not in the converter, so two small
    // functions take the place of the member pointers used for the sensitivity.
    static const HLEditProperty<SP40, bool> p =
        HLEditProperty<SP40, bool>(
            QStringLiteral("readTedsOnStart"),
            [](const SP40 &sp40) { return sp40.tedsSettings()->readTedsDataOnStart(); },
            [](SP40 &sp40, bool on) { sp40.tedsSettings()->setReadTedsDataOnStart(on); })
            .withText([](const QString &name, bool, bool on) {
                // The sentence starts with %2, but the arguments go by number: the name fills %1
                // and the word for on or off fills %2.
                return QCoreApplication::translate("HLDataConverterSP40ConfigWidget",
                                                   "%2 %1 SP40 TEDS data on start reading")
                    .arg(name, HLConfigModificationOpsTextHelpers::enableText(on));
            });
    return p;
}
} // namespace

HLDataConverterSP40ConfigOpSetSensitivity::HLDataConverterSP40ConfigOpSetSensitivity(HLDataConverterSP40Config *config,
                                                                                     double sens)
    : HLPropertyEmbeddedEdit(QStringLiteral("sp40_sensor_sens"), sensitivity(), *config, sens)
{
    // The symbol is taken now, so a later change of type does not alter the text of this edit. The
    // configuration must have a sensor type at this point.
    setTextArg(config->sensorType()->inputUnit().symbol());
}

// ---- read TEDS on start

HLDataConverterSP40ConfigOpSetReadTEDSOnStartEn::HLDataConverterSP40ConfigOpSetReadTEDSOnStartEn(
    HLDataConverterSP40Config *config, bool en)
    : HLPropertyEmbeddedEdit(QStringLiteral("sp40_read_teds_on_start"), readTedsOnStart(), *config, en)
{}

// ---- the page

HLDataConverterSP40ConfigWidget::HLDataConverterSP40ConfigWidget(QWidget *parent, HLDataConverterSP40Config *config,
                                                                 bool editEnabled)
    : HLDataConverterParamsWidget(parent, config, editEnabled)
    , m_conv(config)
    , m_paramsGroup(new QGroupBox(this))
    , m_typeLabel(new QLabel(m_paramsGroup))
    , m_serialLabel(new QLabel(m_paramsGroup))
    , m_sensLabel(new QLabel(m_paramsGroup))
    , m_type(new HLComboBox(m_paramsGroup))
    , m_serial(new HLLineEdit(m_paramsGroup))
    , m_sens(new HLUnitRatioValueEdit(m_paramsGroup))
    , m_tedsGroup(new QGroupBox(this))
    , m_readOnStart(new QCheckBox(m_tedsGroup))
    , m_btnReadTeds(new QToolButton(m_tedsGroup))
    , m_actionReadTeds(new QAction(this))
    , m_rangeGroup(new QGroupBox(this))
    , m_outRange(new HLDataRangeConfigWidget(m_rangeGroup))
{
    resize(453, 334);
    m_type->setObjectName(QStringLiteral("type"));
    // The serial operation looks its field up by this name. Under another name undo would still
    // restore the serial, but focus and cursor would stay where they are.
    m_serial->setObjectName(QStringLiteral("serial"));
    m_sens->setObjectName(QStringLiteral("sens"));
    m_tedsGroup->setObjectName(QStringLiteral("tedsGroup"));
    m_readOnStart->setObjectName(QStringLiteral("readTedsOnStart"));
    m_btnReadTeds->setObjectName(QStringLiteral("btnReadTeds"));
    m_actionReadTeds->setObjectName(QStringLiteral("actionReadTEDS"));
    m_outRange->setObjectName(QStringLiteral("outRange"));

    auto *form = new QFormLayout(m_paramsGroup);
    form->addRow(m_typeLabel, m_type);
    form->addRow(m_serialLabel, m_serial);
    form->addRow(m_sensLabel, m_sens);
    auto *tedsLayout = new QHBoxLayout(m_tedsGroup);
    tedsLayout->addWidget(m_readOnStart);
    tedsLayout->addWidget(m_btnReadTeds);
    auto *left = new QVBoxLayout;
    left->addWidget(m_paramsGroup);
    left->addWidget(m_tedsGroup);
    left->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *rangeLayout = new QVBoxLayout(m_rangeGroup);
    rangeLayout->addWidget(m_outRange);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_rangeGroup, 0, Qt::AlignTop);

    m_serial->setMaxLength(32);
    // As in Qt's spin boxes, this holds the value signal back until typing ends, so entering 0.025
    // makes one edit and not one for each digit.
    m_sens->setKeyboardTracking(false);
    // Set before the limits, the order QDoubleSpinBox needs, because it rounds limits to its
    // current decimals: with two of them, 0.00001 would become 0.
    m_sens->setDecimals(6);
    m_sens->setMinimum(0.00001);
    m_sens->setMaximum(1.0);
    m_sens->setSingleStep(0.000001);
    m_sens->setNumeratorUnit(Acq::Units::Voltage::V());

    // Both start hidden. updateFromConfig shows the group when the input supports TEDS, and the
    // button only if there is also an owner channel to read from.
    m_tedsGroup->hide();
    m_btnReadTeds->hide();
    m_outRange->setReadOnly(true);
    if (config)
        m_outRange->showDataDescr(config->outDataDescr());
    // The pointer kept with each entry is what updateFromConfig searches for and setSensorType
    // reads back. The list is filled before the signals are connected, since the first entry added
    // becomes the current one and would otherwise look like a user's choice.
    for (const Acq::SP40TypeInfo *type : Acq::SP40TypeInfo::types())
        m_type->addItem(type->displayName(), QVariant::fromValue(type));

    // Without editing the controls are locked and their edit slots also stay unconnected, so
    // values set by updateFromConfig cannot start an operation.
    if (editEnabled) {
        connect(m_readOnStart, &QCheckBox::stateChanged, this, &HLDataConverterSP40ConfigWidget::setReadTedsOnStart);
        connect(m_type, &HLComboBox::currentItemChanged, this, &HLDataConverterSP40ConfigWidget::setSensorType);
        connect(m_sens, &HLUnitRatioValueEdit::currentNumberChanged, this,
                &HLDataConverterSP40ConfigWidget::setSensitivity);
        connect(m_serial->tracker(), &HLTextChangeTracker::textChanged, this,
                &HLDataConverterSP40ConfigWidget::setSerial);
    } else {
        m_type->setEnabled(false);
        m_readOnStart->setEnabled(false);
        m_serial->setReadOnly(true);
        m_sens->setReadOnly(true);
    }
    // Connected for a read-only page too, because the type can change from outside this page and
    // the unit shown with the sensitivity has to follow.
    if (config)
        connect(config, &HLDataConverterSP40Config::sensorTypeChanged, this,
                &HLDataConverterSP40ConfigWidget::unitsUpdate);
    retranslateUi();
    uiUpdate();
}

void HLDataConverterSP40ConfigWidget::updateFromConfig()
{
    if (!m_conv)
        return;
    // findData gives -1 for a type that is not in the list; the box then shows the first entry.
    const int idx = m_type->findData(QVariant::fromValue(m_conv->sensorType()));
    m_type->setCurrentIndex(idx < 0 ? 0 : idx);
    // Written only when it differs, because setting the text of a line edit moves the cursor to
    // the end, which would disturb someone typing. The tracker is reset after the new text is in
    // place, so that it starts from there.
    if (m_serial->text() != m_conv->sensorSerial()) {
        m_serial->setText(m_conv->sensorSerial());
        m_serial->tracker()->reset();
    }
    m_sens->setValue(m_conv->sensitivity());
    m_readOnStart->setChecked(m_conv->tedsSettings()->readTedsDataOnStart());
    unitsUpdate();

    // qobject_cast passes null through, so a missing mode and a mode of another class both end in
    // the branch that hides the TEDS controls.
    const auto *icp = qobject_cast<const HLDataMeasModeICPConfig *>(
        m_conv->input()->findSpecModeByName(HLDataSpecMeasModePlugin::icpId()));
    if (icp && icp->tedsSupported()) {
        m_tedsGroup->show();
        if (m_conv->ownerChannel()) {
            m_btnReadTeds->setDefaultAction(m_actionReadTeds);
            // This method runs again and again, and each connect would add one more connection.
            // Without the flag, one click after three updates would start three reads.
            if (!m_readConnected) {
                connect(m_actionReadTeds, &QAction::triggered, this, &HLDataConverterSP40ConfigWidget::readTeds);
                m_readConnected = true;
            }
            m_btnReadTeds->show();
        }
    } else {
        // With the group hidden the user has no check box to clear the option, so it is switched
        // off below. That write goes straight to the settings and not through an edit operation.
        m_tedsGroup->hide();
        // Only an editing view may change the configuration.
        if (isEditEnabled())
            m_conv->tedsSettings()->setReadTedsDataOnStart(false);
    }
}

void HLDataConverterSP40ConfigWidget::retranslateUi()
{
    m_paramsGroup->setTitle(tr("Transducer Parameters"));
    m_typeLabel->setText(tr("Transducer Type"));
    m_serialLabel->setText(tr("Serial Number"));
    m_sensLabel->setText(tr("Sensitivity"));
    m_tedsGroup->setTitle(tr("TEDS Data Access"));
    m_readOnStart->setText(tr("Read TEDS Data on start"));
    m_actionReadTeds->setText(tr("Read TEDS data"));
    m_actionReadTeds->setToolTip(tr("Read TEDS data"));
    m_rangeGroup->setTitle(tr("Result Range"));
}

void HLDataConverterSP40ConfigWidget::setSensorType()
{
    if (!modifyAllowed() || !m_conv)
        return;
    const auto *type = m_type->currentData().value<const Acq::SP40TypeInfo *>();
    if (type)
        execSubOp(HLDataConverterSP40ConfigOpSetSensorType(m_conv, type));
    // The operation also replaces the sensitivity by the nominal one, so the whole page is
    // refreshed and not just the type.
    uiUpdate();
}

void HLDataConverterSP40ConfigWidget::setSerial(const HLTextChangeInfo &change)
{
    if (modifyAllowed() && m_conv)
        execSubOp(HLDataConverterSP40ConfigOpSetSerial(m_conv, change));
}

void HLDataConverterSP40ConfigWidget::setSensitivity()
{
    if (modifyAllowed() && m_conv)
        execSubOp(HLDataConverterSP40ConfigOpSetSensitivity(m_conv, m_sens->value()));
}

void HLDataConverterSP40ConfigWidget::setReadTedsOnStart()
{
    if (modifyAllowed() && m_conv)
        execSubOp(HLDataConverterSP40ConfigOpSetReadTEDSOnStartEn(m_conv, m_readOnStart->isChecked()));
}

void HLDataConverterSP40ConfigWidget::unitsUpdate()
{
    // The numerator is fixed to volts in the constructor; only this part depends on the type. An
    // input unit of g makes the field read V/g.
    if (m_conv)
        m_sens->setDenominatorUnit(m_conv->sensorType()->inputUnit());
}

void HLDataConverterSP40ConfigWidget::readTeds()
{
    // Null for a missing owner as well as for an owner that is not a device channel, so one test
    // below covers both.
    const auto *channel = m_conv ? qobject_cast<HLConfigDeviceChannel *>(m_conv->ownerChannel()) : nullptr;
    // The reader is found through the converter's plugin, so the page needs no knowledge of how
    // TEDS is read. Without one, the method returns before it allocates anything.
    const auto makeTask = HLDataConverterPlugin::Family::instance().hook<HLTedsReadTaskHook>(m_conv->plugin());
    if (!channel || !channel->device() || !makeTask)
        return;
    static const TedsReadOpType opType;
    const QString opId = QStringLiteral("hl_read_teds");
    // The task may still touch the error tracker while it winds down after the finish came: it goes later.
    auto *errors = new HLErrorStdTracker(nullptr, HLErrorIndication::msgBoxIndication());
    // The task fills the transducer of this local copy, so the copy has to live as long as
    // runAndWait waits. After a failed or cancelled read it is simply dropped and the
    // configuration keeps its values.
    Acq::SP40 copy(*m_conv->sensor());
    HLBgTask *task = makeTask(channel->device(), channel->chNumber(), copy.tedsTransducer(), errors);
    const HLFinishState state = HLOpTaskProgressTracker::runAndWait(task, &opType, opId, true, window());
    // Placed before the result is tested, so the tracker is released after a failure or a cancel
    // too.
    errors->deleteLater();
    // Cancelling is tested separately, so a run that was stopped without reporting an error is not
    // stored either.
    if (!state.error.isSuccess() || state.canceled)
        return;
    m_conv->setSensorInfo(copy);
    uiUpdate();
    // The operation type brings no notice of its own at the end, so success is reported here.
    HLMessageBox::information(this, opType.name(), tr("TEDS data reading is finished successfully!"), QMessageBox::Ok);
}
